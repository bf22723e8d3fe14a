// Which characters are letters, and what decomposed text composes to.
#include <gtest/gtest.h>

#include <optional>

#include "codepage/code_page.h"

namespace vornel {
namespace {

TEST(Letters, LettersOfEveryScriptAndNothingElse) {
  const struct {
    char32_t code_point;
    bool letter;
  } kRows[] = {
      {U'\u0416', true},
      {U'\u20AC', false},
      {U'\u2122', false},  // Ж € ™
      {U'\u3042', true},
      {U'\u6F22', true},
      {U'\u30FC', true},  // あ 漢 ー (Lm)
      {U'\u05D0', true},
      {U'\u03A9', true},
      {U'\u00DF', true},  // א Ω ß
      {U'\u00AA', true},
      {U'\u00B5', true},
      {U'\u02B0', true},  // ª µ ʰ
      {U'\u00B2', false},
      {U'\u00D7', false},
      {U'\u0308', false},  // ² × combining
      {U'\u2500', false},
      {U'\u00A0', false},
      {U'\u3000', false},  // ─, spaces
      {U'@', false},
      {U'A', true},
      {U'Z', true},  // A and Z, each
      {U'[', false},
      {U'`', false},
      {U'a', true},  // side of them
      {U'z', true},
      {U'{', false},
      {U'0', false},
      {U'\u0000', false},
      {U'\uFFDC', true},
      {U'\uFFFD', false},  // the BMP's end
      {U'\uFFFF', false},
      {U'\U00010000', true},
      {U'\U0001F600', false},
      {U'\U00020000', true},
      {U'\U0002A6DF', true},
      {U'\U0002A6E0', false},
      {U'\U0010FFFF', false},
      {char32_t{0x110000}, false},
      {char32_t{0xFFFFFFFF}, false},
  };
  for (const auto& row : kRows) {
    EXPECT_EQ(IsLetter(row.code_point), row.letter)
        << "U+" << std::hex << static_cast<unsigned long>(row.code_point);
  }
}

// The pages' own letters are letters, and their box drawing and signs are not: the
// whole upper halves, counted (866: А to я and eight more; 437: 51 of Latin, Greek and
// ª º ƒ ⁿ; 862: 437's letters outside 80 to 9A, and the 27 of Hebrew there).
TEST(Letters, CountsTheLettersOfAPage) {
  const struct {
    CodePage page;
    int letters;
  } kRows[] = {{CodePage::k866, 72}, {CodePage::k437, 51}, {CodePage::k862, 51}};
  for (const auto& row : kRows) {
    int letters = 0;
    for (unsigned byte = 0x80; byte < 256; ++byte) {
      const auto character = CharacterOf(row.page, static_cast<unsigned char>(byte));
      letters += character && IsLetter(*character) ? 1 : 0;
    }
    EXPECT_EQ(letters, row.letters) << CodePageNumber(row.page);
  }
}

TEST(Compositions, ComposeWhatThePagesHold) {
  const struct {
    char32_t base;
    char32_t mark;
    char32_t composed;
  } kRows[] = {
      {U'o', U'\u0308', U'\u00F6'},      {U'e', U'\u0301', U'\u00E9'},       // ö é
      {U'A', U'\u030A', U'\u00C5'},      {U'c', U'\u0327', U'\u00E7'},       // Å ç
      {U'n', U'\u0303', U'\u00F1'},      {U'a', U'\u0303', U'\u00E3'},       // ñ ã
      {U'S', U'\u030C', U'\u0160'},      {U'u', U'\u030A', U'\u016F'},       // Š ů
      {U'z', U'\u0307', U'\u017C'},      {U'a', U'\u0328', U'\u0105'},       // ż ą
      {U'o', U'\u030B', U'\u0151'},      {U'g', U'\u0306', U'\u011F'},       // ő ğ
      {U'I', U'\u0307', U'\u0130'},      {U'\u0438', U'\u0306', U'\u0439'},  // İ й
      {U'\u0415', U'\u0308', U'\u0401'}, {U'\u0456', U'\u0308', U'\u0457'},  // Ё ї
      {U'\u03B1', U'\u0301', U'\u03AC'}, {U'\u03CA', U'\u0301', U'\u0390'},  // ά ΐ
      {U'\u00A8', U'\u0301', U'\u0385'},                                     // ΅
  };
  for (const auto& row : kRows) {
    EXPECT_EQ(Compose(row.base, row.mark), std::optional<char32_t>(row.composed))
        << "U+" << std::hex << static_cast<unsigned long>(row.composed);
  }
}

TEST(Compositions, NothingForPairsThatMakeNoCharacterOfAPage) {
  const struct {
    char32_t base;
    char32_t mark;
  } kRows[] = {
      {U'x', U'\u0308'},       // ẍ: Unicode has it, no page does
      {U'\u00FC', U'\u0304'},  // ǖ
      {U'q', U'\u0301'},
      {U'o', U'o'},
      {U'\u0308', U'\u0308'},
      {U'o', U'\u0309'},  // ỏ
      {U'o', U'\u036F'},
      {U'o', U'\u02FF'},  // beside the marks in use
      {U'\u00F6', U'\u0308'},
      {U'\u05D0', U'\u05B7'},  // אַ: excluded from composition
      {char32_t{0xFFFFFFFF}, U'\u0308'},
      {U'o', char32_t{0xFFFFFFFF}},
      {U'\U00010000', U'\u0301'},
      {U'o', char32_t{0x110000}},
  };
  for (const auto& row : kRows) {
    EXPECT_EQ(Compose(row.base, row.mark), std::nullopt)
        << "U+" << std::hex << static_cast<unsigned long>(row.base) << " U+"
        << static_cast<unsigned long>(row.mark);
  }
}

// Every character a page holds that Unicode composes from a base and a mark comes
// back from them: a decomposed text loses no letter a page has.
TEST(Compositions, EveryPagesLettersWithMarksCompose) {
  const struct {
    CodePage page;
    char32_t base;
    char32_t mark;
  } kRows[] = {
      {CodePage::k850, U'U', U'\u0300'},      {CodePage::k852, U'r', U'\u030C'},
      {CodePage::k857, U's', U'\u0327'},      {CodePage::k860, U'O', U'\u0303'},
      {CodePage::k861, U'y', U'\u0301'},      {CodePage::k863, U'E', U'\u0302'},
      {CodePage::k865, U'a', U'\u030A'},      {CodePage::k855, U'\u043A', U'\u0301'},
      {CodePage::k866, U'\u0443', U'\u0306'}, {CodePage::k737, U'\u03C9', U'\u0301'},
      {CodePage::k869, U'\u03CB', U'\u0301'},
  };
  for (const auto& row : kRows) {
    const auto composed = Compose(row.base, row.mark);
    ASSERT_TRUE(composed) << CodePageNumber(row.page);
    EXPECT_TRUE(ByteOf(row.page, *composed))
        << CodePageNumber(row.page) << " U+" << std::hex << static_cast<unsigned long>(*composed);
  }
}

}  // namespace
}  // namespace vornel
