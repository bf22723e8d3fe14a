#include "codepage/cp437.h"

#include <array>

#include "code_page_tables_internal.h"

namespace vornel {
namespace {

// The lower half of a PC screen, byte by byte, the same whatever the code page: the
// control bytes as their symbols, 00 as a space. The upper half is the page's own,
// from the generated tables.
constexpr std::size_t kFirstUpper = 0x80;
constexpr char16_t kLowerHalf[kFirstUpper] = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,  // 00
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,  // 08
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,  // 10
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,  // 18
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027,  // 20
    0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,  // 28
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,  // 30
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,  // 38
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,  // 40
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,  // 48
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,  // 50
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,  // 58
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,  // 60
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,  // 68
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,  // 70
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302,  // 78
};

// The UTF-8 form of a character of the Basic Multilingual Plane, as all of the code
// page's are.
constexpr Utf8Glyph Encode(char16_t code_point) {
  Utf8Glyph glyph{};
  const auto byte = [](unsigned value) { return static_cast<char>(value); };
  if (code_point < 0x80) {
    glyph.bytes[0] = byte(code_point);
    glyph.size = 1;
  } else if (code_point < 0x800) {
    glyph.bytes[0] = byte(0xC0u | code_point >> 6);
    glyph.bytes[1] = byte(0x80u | (code_point & 0x3Fu));
    glyph.size = 2;
  } else {
    glyph.bytes[0] = byte(0xE0u | code_point >> 12);
    glyph.bytes[1] = byte(0x80u | (code_point >> 6 & 0x3Fu));
    glyph.bytes[2] = byte(0x80u | (code_point & 0x3Fu));
    glyph.size = 3;
  }
  return glyph;
}

// The screen's own glyphs below 80 on every page; above, the page's characters, and
// U+FFFD for a byte the page leaves undefined.
constexpr std::array<std::array<Utf8Glyph, 256>, kCodePageCount> EncodePages() {
  constexpr char16_t kReplacementCharacter = 0xFFFD;
  std::array<std::array<Utf8Glyph, 256>, kCodePageCount> pages{};
  for (std::size_t page = 0; page < kCodePageCount; ++page) {
    for (std::size_t byte = 0; byte < kFirstUpper; ++byte) {
      pages[page][byte] = Encode(kLowerHalf[byte]);
    }
    for (std::size_t byte = kFirstUpper; byte < pages[page].size(); ++byte) {
      const char16_t character = code_page_tables::kUpperHalves[page][byte - kFirstUpper];
      pages[page][byte] =
          Encode(character == code_page_tables::kUndef ? kReplacementCharacter : character);
    }
  }
  return pages;
}

constexpr std::array<std::array<Utf8Glyph, 256>, kCodePageCount> kPageGlyphs = EncodePages();

}  // namespace

constinit const std::array<Utf8Glyph, 256> kCp437Glyphs =
    kPageGlyphs[static_cast<std::size_t>(CodePage::k437)];

char16_t Cp437CodePoint(unsigned char byte) {
  if (byte < kFirstUpper) return kLowerHalf[byte];
  return code_page_tables::kUpperHalves[static_cast<std::size_t>(CodePage::k437)]
                                       [byte - kFirstUpper];
}

const std::array<Utf8Glyph, 256>& PageGlyphs(CodePage page) {
  const auto index = static_cast<std::size_t>(page);
  return kPageGlyphs[index < kCodePageCount ? index : 0];
}

}  // namespace vornel
