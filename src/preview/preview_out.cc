#include "preview/preview_out.h"

#include <algorithm>

#include "codepage/utf8_rule.h"

namespace vornel {
namespace {

// The bytes HtmlEntity writes as entities, and no others.
constexpr std::string_view kEscaped = "&<>\"";
constexpr bool AreTheEscapedBytes(std::string_view bytes) {
  for (int byte = 0; byte <= 0xFF; ++byte) {
    const bool escaped = !PreviewOut::HtmlEntity(static_cast<unsigned char>(byte)).empty();
    if (escaped != (bytes.find(static_cast<char>(byte)) != std::string_view::npos)) return false;
  }
  return true;
}
static_assert(AreTheEscapedBytes(kEscaped));

// Where the first byte of `line` that HTML escapes stands, or the size of `line`. A
// search for each of the few such bytes, each bounded by what the last one found, goes
// faster than a look at each byte.
std::size_t FirstEscaped(std::string_view line) {
  std::size_t first = line.size();
  for (const char byte : kEscaped) first = std::min(first, line.substr(0, first).find(byte));
  return first;
}

}  // namespace

PreviewOut& PreviewOut::WriteReport(std::string_view line, Escape escape) {
  if (escape == Escape::kNone) return Write(line);
  while (!line.empty()) {
    std::size_t plain = FirstEscaped(line);
    Write(line.substr(0, plain));
    if (plain < line.size()) Write(HtmlEntity(static_cast<unsigned char>(line[plain++])));
    line.remove_prefix(plain);
  }
  return *this;
}

}  // namespace vornel
