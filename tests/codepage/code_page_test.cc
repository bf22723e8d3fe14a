// The code pages on their own: naming them, the bytes each leaves undefined, the way
// back from character to byte, and what the screen draws.
#include "codepage/code_page.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "codepage/cp437.h"

namespace vornel {
namespace {

constexpr unsigned kFirstUpperByte = 0x80;

TEST(CodePageNames, EveryPageParsesFromItsNumberAndBack) {
  std::set<int> numbers;
  for (const CodePage page : kCodePages) {
    const int number = CodePageNumber(page);
    numbers.insert(number);
    CodePage parsed = page == CodePage::k437 ? CodePage::k869 : CodePage::k437;
    EXPECT_TRUE(ParseCodePage(std::to_string(number), parsed)) << number;
    EXPECT_EQ(parsed, page) << number;
  }
  EXPECT_EQ(numbers,
            (std::set<int>{437, 737, 850, 852, 855, 857, 860, 861, 862, 863, 865, 866, 869}));
  EXPECT_EQ(CodePageNumber(kDefaultCodePage), 437);
}

TEST(CodePageNames, RefusesAnythingButAPagesDigitsAndLeavesThePageAlone) {
  const std::string kRefused[] = {"",      "8",
                                  "86",    "8660",
                                  "0866",  " 866",
                                  "866 ",  "+866",
                                  "-866",  "cp866",
                                  "CP866", "866a",
                                  "86a",   "436",
                                  "438",   "864",
                                  "867",   "999",
                                  "000",   std::string("86\0", 3),
                                  "866\n", "99999999999999999999999",
                                  "８６６"};
  for (const std::string& text : kRefused) {
    CodePage page = CodePage::k852;
    EXPECT_FALSE(ParseCodePage(text, page)) << text;
    EXPECT_EQ(page, CodePage::k852) << text;
  }
}

// Which bytes each page leaves undefined: no character, drawn as U+FFFD, and never the
// byte written for a character.
TEST(CodePageBytes, UndefinedOnlyWhereThePageDefinesNothing) {
  const struct {
    CodePage page;
    std::vector<unsigned> undefined;
  } kPages[] = {
      {CodePage::k857, {0xD5, 0xE7, 0xF2}},
      {CodePage::k869, {0x80, 0x81, 0x82, 0x83, 0x84, 0x85, 0x87, 0x93, 0x94}},
  };
  for (const CodePage page : kCodePages) {
    std::vector<unsigned> expected;
    for (const auto& row : kPages) {
      if (row.page == page) expected = row.undefined;
    }
    std::vector<unsigned> undefined;
    for (unsigned byte = 0; byte < 256; ++byte) {
      const auto character = CharacterOf(page, static_cast<unsigned char>(byte));
      const char32_t drawn = DrawnCharacter(page, static_cast<unsigned char>(byte));
      if (!character) {
        undefined.push_back(byte);
        EXPECT_EQ(drawn, U'\uFFFD') << CodePageNumber(page) << " byte " << byte;
      } else {
        EXPECT_NE(drawn, U'\uFFFD') << CodePageNumber(page) << " byte " << byte;
      }
    }
    EXPECT_EQ(undefined, expected) << CodePageNumber(page);
  }
}

// Every byte a page writes for a character comes back from that character; control
// bytes are never written for one.
TEST(CodePageBytes, EveryCharacterAPageHoldsWritesItsOwnByte) {
  for (const CodePage page : kCodePages) {
    for (unsigned byte = 0; byte < 256; ++byte) {
      const auto character = CharacterOf(page, static_cast<unsigned char>(byte));
      if (!character) continue;
      const auto written = ByteOf(page, *character);
      if (byte < 0x20 || byte == 0x7F) {
        EXPECT_EQ(*character, char32_t{byte});
        EXPECT_FALSE(written) << CodePageNumber(page) << " control " << byte;
      } else {
        ASSERT_TRUE(written) << CodePageNumber(page) << " byte " << byte;
        EXPECT_EQ(*written, byte) << CodePageNumber(page);
      }
    }
  }
}

TEST(CodePageBytes, NoByteForWhatThePageLacks) {
  const struct {
    CodePage page;
    char32_t character;
  } kLacking[] = {
      {CodePage::k437, U'\u20AC'},
      {CodePage::k437, U'\u0416'},  // € Ж
      {CodePage::k866, U'\u00E9'},
      {CodePage::k850, U'\u0161'},  // é on 866, š on 850
      {CodePage::k437, U'\u263A'},
      {CodePage::k437, U'\u2302'},  // the glyphs of 01, 7F
      {CodePage::k437, U'\u0000'},
      {CodePage::k437, U'\n'},
      {CodePage::k437, U'\x7F'},
      {CodePage::k437, U'\x80'},
      {CodePage::k437, U'\x9F'},
      {CodePage::k869, U'\uFFFD'},
      {CodePage::k437, U'\uFFFF'},
      {CodePage::k437, U'\U00010000'},
      {CodePage::k866, U'\U0010FFFF'},
      {CodePage::k437, char32_t{0x110000}},
      {CodePage::k437, char32_t{0x100C7}},  // Ç plus a plane: no wrap-around to 80
      {CodePage::k437, char32_t{0xFFFFFFFF}},
  };
  for (const auto& row : kLacking) {
    EXPECT_FALSE(ByteOf(row.page, row.character)) << CodePageNumber(row.page) << " U+" << std::hex
                                                  << static_cast<unsigned long>(row.character);
  }
  // Each side of the one page that holds it.
  EXPECT_EQ(ByteOf(CodePage::k866, U'\u0416'), 0x86);
  EXPECT_EQ(ByteOf(CodePage::k437, U' '), 0x20);
  EXPECT_EQ(ByteOf(CodePage::k437, U'~'), 0x7E);
}

// The lower half is the screen's own and the same on every page; the upper halves are
// held to iconv by the comparison of every page.
TEST(CodePageScreen, DrawsTheScreensLowerRowOnEveryPage) {
  for (const CodePage page : kCodePages) {
    for (unsigned byte = 0; byte < kFirstUpperByte; ++byte) {
      EXPECT_EQ(DrawnCharacter(page, static_cast<unsigned char>(byte)),
                char32_t{Cp437CodePoint(static_cast<unsigned char>(byte))})
          << CodePageNumber(page) << " byte " << byte;
    }
  }
  const struct {
    CodePage page;
    unsigned char byte;
    char32_t drawn;
  } kDrawn[] = {
      {CodePage::k866, 0x80, U'\u0410'}, {CodePage::k866, 0xFF, U'\u00A0'},  // А, no-break
      {CodePage::k737, 0x80, U'\u0391'}, {CodePage::k862, 0x80, U'\u05D0'},  // Α, א
      {CodePage::k852, 0xB3, U'\u2502'}, {CodePage::k855, 0xC4, U'\u2500'},  // │ ─
      {CodePage::k869, 0x86, U'\u0386'}, {CodePage::k866, 0x01, U'\u263A'},  // Ά ☺
  };
  for (const auto& row : kDrawn) {
    EXPECT_EQ(DrawnCharacter(row.page, row.byte), row.drawn)
        << CodePageNumber(row.page) << " byte " << int{row.byte};
  }
}

}  // namespace
}  // namespace vornel
