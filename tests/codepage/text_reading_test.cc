// What a reading of a line makes of it: the letters' scripts and cases from the
// generated tables, and which bytes make text on which page.
#include "codepage/text_reading.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "codepage/code_page.h"

namespace vornel {
namespace {

// The table of scripts holds exactly the letters, and names the scripts and cases
// that the rule tells words apart by.
TEST(LetterKinds, NameEachLettersScriptAndCase) {
  for (char32_t code_point = 0; code_point <= 0x10FFFF; ++code_point) {
    ASSERT_EQ(KindOf(code_point).IsLetter(), IsLetter(code_point))
        << std::hex << static_cast<unsigned>(code_point);
  }
  const struct {
    char32_t code_point;
    std::string_view script;
    LetterCase letter_case;
  } cases[] = {
      {U'A', "LATIN", LetterCase::kUpper},    {U'z', "LATIN", LetterCase::kLower},
      {U'é', "LATIN", LetterCase::kLower},    {U'ß', "LATIN", LetterCase::kLower},
      {U'ª', "LATIN", LetterCase::kNone},     {U'ⁿ', "LATIN", LetterCase::kNone},
      {U'µ', "GREEK", LetterCase::kLower},    {U'Ω', "GREEK", LetterCase::kUpper},
      {U'ώ', "GREEK", LetterCase::kLower},    {U'Ж', "CYRILLIC", LetterCase::kUpper},
      {U'я', "CYRILLIC", LetterCase::kLower}, {U'א', "HEBREW", LetterCase::kNone},
      {U'日', "CJK", LetterCase::kNone},      {U'の', "CJK", LetterCase::kNone},
      {U'テ', "CJK", LetterCase::kNone},      {U'ｱ', "CJK", LetterCase::kNone},
      {U'Ａ', "LATIN", LetterCase::kUpper},   {U'\U00020000', "CJK", LetterCase::kNone},
      {U'ǅ', "LATIN", LetterCase::kUpper},    {U'1', "", LetterCase::kNone},
      {U'⠪', "", LetterCase::kNone},          {U'─', "", LetterCase::kNone},
      {U'\u0301', "", LetterCase::kNone},     {0x10FFFF, "", LetterCase::kNone},
  };
  for (const auto& c : cases) {
    const LetterKind kind = KindOf(c.code_point);
    EXPECT_EQ(ScriptName(kind.script), c.script) << std::hex << static_cast<unsigned>(c.code_point);
    EXPECT_EQ(kind.letter_case, c.letter_case) << std::hex << static_cast<unsigned>(c.code_point);
  }
}

// Bytes as `page` holds them: each character of `utf8` found among the page's bytes.
std::string OnPage(CodePage page, std::u32string_view text) {
  std::string bytes;
  for (const char32_t code_point : text) {
    if (code_point < 0x80) {
      bytes += static_cast<char>(code_point);
      continue;
    }
    const std::optional<unsigned char> byte = ByteOf(page, code_point);
    EXPECT_TRUE(byte.has_value()) << CodePageNumber(page) << " " << std::hex
                                  << static_cast<unsigned>(code_point);
    bytes += static_cast<char>(byte.value_or('?'));
  }
  return bytes;
}

// One script and one case pattern to a word, every byte from 80 up a letter in one.
TEST(PageReading, MakesTextOfWordsOfOneScriptAndCase) {
  const struct {
    CodePage written, read;
    std::u32string_view text;
    bool makes_text;
  } cases[] = {
      {CodePage::k866, CodePage::k866, U"так. уже сон", true},
      {CodePage::k866, CodePage::k866, U"Мир и труд. СРОЧНО: НОВЫЕ ПРАВИЛА", true},
      {CodePage::k866, CodePage::k866, U"ПРивет", false},
      {CodePage::k866, CodePage::k866, U"приВет", false},
      {CodePage::k866, CodePage::k866, U"Привет", true},
      {CodePage::k866, CodePage::k866, U"ok", false},  // nothing from 80 up
      {CodePage::k866, CodePage::k866, U"╔══╗ меню", false},
      {CodePage::k866, CodePage::k866, U"сон°", false},
      {CodePage::k866, CodePage::k866, U"xсон", false},  // Latin and Cyrillic in a word
      {CodePage::k866, CodePage::k866, U"x сон", true},
      {CodePage::k866, CodePage::k855, U"Привет, мир", false},
      {CodePage::k866, CodePage::k437, U"так", false},
      {CodePage::k737, CodePage::k737, U"άλλα ΝΕΑ Ήταν", true},
      {CodePage::k737, CodePage::k437, U"ΝΕΑ ΤΗΣ ΕΒΔΟΜΑΔΑΣ", false},
      {CodePage::k437, CodePage::k437, U"Grüße aus Köln", true},
      {CodePage::k437, CodePage::k850, U"Grüße aus Köln", true},
      {CodePage::k437, CodePage::k865, U"Grüße aus Köln", true},
      {CodePage::k437, CodePage::k866, U"Grüße aus Köln", false},
      {CodePage::k862, CodePage::k862, U"שלום עולם", true},
      {CodePage::k852, CodePage::k852, U"Příliš žluťoučký kůň", true},
  };
  for (const auto& c : cases) {
    const std::string bytes = OnPage(c.written, c.text);
    EXPECT_EQ(PageMakesText(bytes, c.read), c.makes_text)
        << CodePageNumber(c.written) << " read as " << CodePageNumber(c.read) << " #"
        << (&c - cases);
  }
}

}  // namespace
}  // namespace vornel
