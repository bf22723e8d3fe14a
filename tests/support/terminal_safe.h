// What every report of both programs must be, whatever the files hold: well-formed
// UTF-8 with no control byte but the line feed, and none of the C1 or bidirectional
// controls. Written from the UTF-8 standard, apart from the programs' own rule.
#ifndef VORNEL_TESTS_SUPPORT_TERMINAL_SAFE_H_
#define VORNEL_TESTS_SUPPORT_TERMINAL_SAFE_H_

#include <cstddef>
#include <string_view>

namespace vornel::test_support {

// Where the first byte of `text` that breaks the rule above stands, or npos.
inline std::size_t FirstUnsafeByte(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
      if ((lead < 0x20 && lead != '\n') || lead == 0x7F) return i;
      ++i;
      continue;
    }
    std::size_t length = 0;
    char32_t code_point = 0;
    char32_t smallest = 0;
    if ((lead & 0xE0) == 0xC0) {
      length = 2, code_point = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3, code_point = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4, code_point = lead & 0x07, smallest = 0x10000;
    } else {
      return i;
    }
    if (text.size() - i < length) return i;
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return i;
      code_point = (code_point << 6) | (next & 0x3F);
    }
    if (code_point < smallest || code_point > 0x10FFFF ||
        (code_point >= 0xD800 && code_point <= 0xDFFF) ||
        (code_point >= 0x80 && code_point <= 0x9F) ||
        (code_point >= 0x202A && code_point <= 0x202E) ||
        (code_point >= 0x2066 && code_point <= 0x2069)) {
      return i;
    }
    i += length;
  }
  return std::string_view::npos;
}

}  // namespace vornel::test_support

#endif  // VORNEL_TESTS_SUPPORT_TERMINAL_SAFE_H_
