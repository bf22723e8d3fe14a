/*
 * Writes the check's report lines, as they stand or escaped for HTML, and supplies the text that
 * each byte has in HTML.
 */
#include "preview/preview_out.h"

#include <array>
#include <span>

#include "codepage/utf8_rule.h"

namespace vornel {

std::string_view PreviewOut::InHtml(unsigned char byte) {
  // Static, so that the returned view outlives the call; a view of the parameter would not.
  static constexpr auto kEveryByte = [] {
    std::array<char, 256> bytes{};
    for (std::size_t byte = 0; byte < bytes.size(); ++byte) bytes[byte] = static_cast<char>(byte);
    return bytes;
  }();
  const std::string_view entity = HtmlEntity(byte);
  return entity.empty() ? std::string_view(&kEveryByte[byte], 1) : entity;
}

PreviewOut& PreviewOut::WriteReport(std::string_view line, Escape escape) {
  if (escape == Escape::kNone) return Write(line);
  // A byte may take 8, so pieces of 16384 / 8 = 2048 bytes keep each reservation within
  // kMaxReserve.
  constexpr std::size_t kMostAtOnce = kMaxReserve / HtmlText::kRoom;
  while (!line.empty()) {
    const std::string_view piece = line.substr(0, kMostAtOnce);
    const auto* bytes = reinterpret_cast<const unsigned char*>(piece.data());
    char* at = Reserve(piece.size() * HtmlText::kRoom);
    Commit(html_text_.Append(at, std::span(bytes, piece.size())));
    line.remove_prefix(piece.size());
  }
  return *this;
}

}  // namespace vornel
