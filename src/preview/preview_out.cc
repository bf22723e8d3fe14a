#include "preview/preview_out.h"

#include "codepage/utf8_rule.h"

namespace vornel {

PreviewOut& PreviewOut::WriteReport(std::string_view line, Escape escape) {
  if (escape == Escape::kNone) return Write(line);
  while (!line.empty()) {
    std::size_t plain = 0;
    while (plain < line.size() && HtmlEntity(static_cast<unsigned char>(line[plain])).empty()) {
      ++plain;
    }
    Write(line.substr(0, plain));
    if (plain < line.size()) Write(HtmlEntity(static_cast<unsigned char>(line[plain++])));
    line.remove_prefix(plain);
  }
  return *this;
}

}  // namespace vornel
