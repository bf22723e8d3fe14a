#include "preview/preview_out.h"

#include "codepage/utf8_rule.h"

namespace vornel {

PreviewOut& PreviewOut::WriteReport(std::string_view line, Escape escape) {
  while (!line.empty()) {
    const std::size_t length = WellFormedUtf8Length(line);
    if (length > 0) {
      Write(line.substr(0, length));
      line.remove_prefix(length);
    } else {
      WriteGlyph(static_cast<unsigned char>(line[0]), escape);
      line.remove_prefix(1);
    }
  }
  return *this;
}

}  // namespace vornel
