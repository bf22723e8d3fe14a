// The code page table: complete, one code point a byte, and drawing what a PC draws.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "codepage/cp437.h"

namespace vornel {
namespace {

// The code point of one whole UTF-8 sequence, or -1 when `bytes` is not one.
long CodePoint(std::string_view bytes) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  if (bytes.size() == 1 && byte(0) < 0x80) return byte(0);
  if (bytes.size() == 2 && (byte(0) & 0xE0) == 0xC0)
    return (byte(0) & 0x1F) << 6 | (byte(1) & 0x3F);
  if (bytes.size() == 3 && (byte(0) & 0xF0) == 0xE0) {
    return (byte(0) & 0x0F) << 12 | (byte(1) & 0x3F) << 6 | (byte(2) & 0x3F);
  }
  return -1;
}

TEST(Cp437, EveryByteIsOneVisibleCodePointOfItsOwn) {
  std::set<long> seen;
  for (int byte = 1; byte < 256; ++byte) {
    const long code_point = CodePoint(Cp437Glyph(static_cast<unsigned char>(byte)).View());
    ASSERT_GE(code_point, 0x20) << "byte " << byte;  // nothing a terminal would act on
    EXPECT_NE(code_point, 0x7F) << "byte " << byte;
    EXPECT_TRUE(code_point < 0x80 || code_point >= 0xA0) << "byte " << byte;
    EXPECT_TRUE(seen.insert(code_point).second) << "byte " << byte << " repeats a glyph";
  }
  EXPECT_EQ(Cp437Glyph(0).View(), " ");
}

TEST(Cp437, DrawsWhatAPcDraws) {
  const struct {
    unsigned char byte;
    const char* utf8;
  } kGlyphs[] = {{'A', "A"},       {0xDB, "\u2588"}, {0xB0, "\u2591"}, {0x82, "\u00E9"},
                 {0x01, "\u263A"}, {0x0A, "\u25D9"}, {0x09, "\u25CB"}, {0x7F, "\u2302"},
                 {0xC9, "\u2554"}, {0xE1, "\u00DF"}, {0xFF, "\u00A0"}, {0x9E, "\u20A7"}};
  for (const auto& glyph : kGlyphs) {
    EXPECT_EQ(Cp437Glyph(glyph.byte).View(), glyph.utf8) << int{glyph.byte};
  }
}

}  // namespace
}  // namespace vornel
