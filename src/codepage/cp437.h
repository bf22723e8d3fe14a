// PC code page 437, the character set of callers' screens, as UTF-8: every one of
// the 256 bytes has a glyph, the control bytes included, so nothing drawn is lost.
#ifndef VORNEL_CODEPAGE_CP437_H_
#define VORNEL_CODEPAGE_CP437_H_

#include <array>
#include <cstddef>
#include <string_view>

#include "codepage/code_page.h"

namespace vornel {

// One glyph: `size` bytes of UTF-8, one code point, padded to four bytes so that a
// copy of all four needs no branch.
struct Utf8Glyph {
  char bytes[4];
  unsigned char size;

  std::string_view View() const { return std::string_view(bytes, size); }
};

// Byte by byte, the glyphs of the code page.
extern const std::array<Utf8Glyph, 256> kCp437Glyphs;

// The character, as a code point, that a PC screen shows for `byte`.
char16_t Cp437CodePoint(unsigned char byte);

// The glyph that a PC screen shows for `byte`; 00 shows as a space.
inline const Utf8Glyph& Cp437Glyph(unsigned char byte) { return kCp437Glyphs[byte]; }

// Byte by byte, the glyphs a screen showing `page` draws: DrawnCharacter as UTF-8.
const std::array<Utf8Glyph, 256>& PageGlyphs(CodePage page);

}  // namespace vornel

#endif  // VORNEL_CODEPAGE_CP437_H_
