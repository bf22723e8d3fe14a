// The conversion table: what each character becomes, and that the code page's bytes
// from 80 to FE each come from exactly one character.
#include "codepage/utf8_to_cp437.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "support/scratch_dir.h"

namespace vornel {
namespace {

// The one punctuation character whose canonical form some page holds beyond ASCII.
constexpr char32_t kAnoTeleia = 0x0387;
constexpr char32_t kMiddleDot = 0x00B7;

struct Conversion {
  char32_t code_point;
  std::string bytes;
  bool kept = true;
};

void PrintTo(const Conversion& c, std::ostream* os) {
  *os << "U+" << std::hex << std::uppercase << static_cast<unsigned>(c.code_point);
}

class Converts : public testing::TestWithParam<Conversion> {};

TEST_P(Converts, ToTheBytesCallersSee) {
  const Conversion& c = GetParam();
  const Cp437Text text = ToCp437(c.code_point);
  EXPECT_EQ(test_support::Escaped(std::string(text.View())), test_support::Escaped(c.bytes));
  EXPECT_EQ(text.kept, c.kept);
}

INSTANTIATE_TEST_SUITE_P(
    Cp437, Converts,
    testing::Values(
        // Letters, signs, lines and blocks at their bytes.
        Conversion{0x00E9, "\x82"}, Conversion{0x00F1, "\xA4"}, Conversion{0x00FC, "\x81"},
        Conversion{0x00C7, "\x80"}, Conversion{0x00B0, "\xF8"}, Conversion{0x00A3, "\x9C"},
        Conversion{0x2500, "\xC4"}, Conversion{0x2554, "\xC9"}, Conversion{0x2510, "\xBF"},
        Conversion{0x2588, "\xDB"}, Conversion{0x2591, "\xB0"}, Conversion{0x25A0, "\xFE"},
        Conversion{0x03B1, "\xE0"}, Conversion{0x00DF, "\xE1"}, Conversion{0x221E, "\xEC"},
        // Printable ASCII stays.
        Conversion{0x0041, "A"}, Conversion{0x007E, "~"}, Conversion{0x0020, " "},
        // Typography to ASCII.
        Conversion{0x2018, "'"}, Conversion{0x2019, "'"}, Conversion{0x201C, "\""},
        Conversion{0x201D, "\""}, Conversion{0x2013, "-"}, Conversion{0x2014, "-"},
        Conversion{0x2026, "..."}, Conversion{0x00A0, " "}, Conversion{0x2022, "*"},
        Conversion{0x2192, "->"},
        // What the code page lacks, or has only among its control bytes.
        Conversion{0x20AC, "?", false}, Conversion{0x263A, "?", false},
        Conversion{0x2665, "?", false}, Conversion{0x0000, "?", false},
        Conversion{0x007F, "?", false}, Conversion{0x000A, "?", false},
        Conversion{0xFEFF, "?", false}, Conversion{0x1F600, "?", false},
        Conversion{0x10FFFF, "?", false}),
    [](const testing::TestParamInfo<Conversion>& info) {
      char name[16];
      std::snprintf(name, sizeof name, "U%04X", static_cast<unsigned>(info.param.code_point));
      return std::string(name);
    });

TEST(Cp437, EveryHighByteButFFComesFromOneCharacterAndNoControlByteIsWritten) {
  int sources[256] = {};
  for (char32_t code_point = 0; code_point <= 0x10FFFF; ++code_point) {
    const Cp437Text text = ToCp437(code_point);
    ASSERT_GE(text.length, 1u);
    for (const char byte : text.View()) {
      const auto value = static_cast<unsigned char>(byte);
      ASSERT_TRUE(value >= 0x20 && value != 0x7F && value != 0xFF)
          << "U+" << std::hex << static_cast<unsigned>(code_point) << " gives " << +value;
    }
    // The Greek ano teleia is written as the middle dot, its canonical form.
    if (text.length == 1 && code_point != kAnoTeleia) {
      ++sources[static_cast<unsigned char>(text.bytes[0])];
    }
  }
  for (int byte = 0x80; byte <= 0xFE; ++byte) EXPECT_EQ(sources[byte], 1) << std::hex << byte;
}

// Every page writes each character it holds at its own byte and nothing else there
// but a character of which it is the canonical form: never a control byte, 7F or a
// byte the page leaves undefined. The no-break space is
// a plain space on every page, as on 437.
TEST(CodePages, EachPageWritesOnlyItsOwnCharactersAtTheirBytes) {
  for (const CodePage page : kCodePages) {
    int sources[256] = {};
    for (char32_t code_point = 0; code_point <= 0x10FFFF;
         code_point = code_point == 0x1FFFF ? 0x10FFFF : code_point + 1) {
      const Cp437Text text = ToCodePage(page, code_point);
      ASSERT_GE(text.length, 1u);
      for (const char byte : text.View()) {
        const auto value = static_cast<unsigned char>(byte);
        ASSERT_TRUE(value >= 0x20 && value != 0x7F && CharacterOf(page, value).has_value())
            << CodePageNumber(page) << ": U+" << std::hex << static_cast<unsigned>(code_point)
            << " gives " << +value;
      }
      if (text.length == 1 && text.kept) {
        const auto byte = static_cast<unsigned char>(text.bytes[0]);
        if (byte >= 0x80 && code_point == kAnoTeleia) {
          ASSERT_EQ(CharacterOf(page, byte), kMiddleDot) << CodePageNumber(page);
        } else if (byte >= 0x80) {
          ++sources[byte];
          ASSERT_EQ(CharacterOf(page, byte), code_point) << CodePageNumber(page);
        }
      }
    }
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
      const auto character = CharacterOf(page, static_cast<unsigned char>(byte));
      const int expected = character.has_value() && *character != 0x00A0 ? 1 : 0;
      EXPECT_EQ(sources[byte], expected) << CodePageNumber(page) << std::hex << " byte " << byte;
    }
    EXPECT_EQ(std::string(ToCodePage(page, 0x00A0).View()), " ") << CodePageNumber(page);
  }
}

// Punctuation a page lacks takes a plain form: its canonical form where the page has
// that, then its compatibility form where that is ASCII, then the named form; where
// the page has the character, it stays.
TEST(CodePages, PunctuationAPageLacksTakesAPlainForm) {
  const struct {
    CodePage page;
    char32_t code_point;
    std::string bytes;
    bool kept = true;
  } kRows[] = {
      {CodePage::k737, 0x037E, ";"},  // Greek question mark: canonically ";"
      {CodePage::k869, 0x037E, ";"},
      {CodePage::k437, 0x037E, ";"},
      {CodePage::k737, 0x0387, "\xFA"},      // ano teleia: the page's middle dot
      {CodePage::k852, 0x0387, "?", false},  // 852 has no middle dot
      {CodePage::k437, 0x2000, " "},         // en quad: canonically the en space, then " "
      {CodePage::k437, 0x2002, " "},         // en, em, thin and hair spaces
      {CodePage::k866, 0x2003, " "},
      {CodePage::k866, 0x2009, " "},
      {CodePage::k866, 0x200A, " "},
      {CodePage::k437, 0x3000, " "},    // ideographic space
      {CodePage::k866, 0x2026, "..."},  // ellipsis, and its shorter kin
      {CodePage::k866, 0x2025, ".."},
      {CodePage::k437, 0x203C, "!!"},        // not 437's control byte 13
      {CodePage::k437, 0xFF01, "!"},         // full width
      {CodePage::k437, 0xFF3B, "?", false},  // "[" would be mark-up
      {CodePage::k437, 0xFF0F, "?", false},  // "/" could close an item
      {CodePage::k437, 0x00AB, "\xAE"},      // 437 has the guillemets
      {CodePage::k437, 0x00BB, "\xAF"},
      {CodePage::k855, 0x00AB, "\xAE"},  // so has 855
      {CodePage::k866, 0x00AB, "\""},    // 866 and 737 lack them
      {CodePage::k866, 0x00BB, "\""},
      {CodePage::k737, 0x00AB, "\""},
      {CodePage::k737, 0x00BB, "\""},
      {CodePage::k865, 0x00AB, "\xAE"},  // 865 has only the left one
      {CodePage::k865, 0x00BB, "\""},
      {CodePage::k866, 0x2039, "'"},  // single guillemets
      {CodePage::k866, 0x203A, "'"},
      {CodePage::k866, 0x201E, "\""},  // low quotes
      {CodePage::k866, 0x201A, "'"},
      {CodePage::k866, 0x201C, "\""},  // today's quotes, dashes, minus, bullet, arrows
      {CodePage::k852, 0x2019, "'"},
      {CodePage::k737, 0x2013, "-"},
      {CodePage::k737, 0x2212, "-"},
      {CodePage::k862, 0x2022, "*"},
      {CodePage::k869, 0x2190, "<-"},
      {CodePage::k866, 0x2219, "\xF9"},      // 866 has the bullet operator itself
      {CodePage::k437, 0x2122, "?", false},  // a sign, not punctuation
  };
  for (const auto& row : kRows) {
    const Cp437Text text = ToCodePage(row.page, row.code_point);
    EXPECT_EQ(test_support::Escaped(std::string(text.View())), test_support::Escaped(row.bytes))
        << CodePageNumber(row.page) << " U+" << std::hex << static_cast<unsigned>(row.code_point);
    EXPECT_EQ(text.kept, row.kept)
        << CodePageNumber(row.page) << " U+" << std::hex << static_cast<unsigned>(row.code_point);
  }
}

}  // namespace
}  // namespace vornel
