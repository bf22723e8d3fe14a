// The languages of a text's letters, and the pages that hold each language.
#include "codepage/languages.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "codepage/code_page.h"
#include "support/run_program.h"

namespace vornel {
namespace {

// The languages all the letters of `text` beyond ASCII belong to.
LanguageSet LanguagesOfText(std::u32string_view text) {
  LanguageSet languages = LanguageSet::All();
  for (const char32_t letter : text) {
    if (letter >= 0x80) languages = languages.And(LanguagesOf(letter));
  }
  return languages;
}

TEST(Languages, TheTextsLettersNameTheFirstLanguageTheyAllBelongTo) {
  const struct {
    std::u32string_view text;
    std::optional<Language> named;
  } kRows[] = {
      {U"уже сон, так", Language::kRussian},  // Bulgarian too; Russian comes first
      {U"съёмка", Language::kRussian},        // ё and ъ: Russian alone
      {U"прывітанне ў", Language::kBelarusian},
      {U"привіт, їжак", Language::kUkrainian},
      {U"ђак", Language::kSerbian},
      {U"ѓубре", Language::kMacedonian},
      {U"Grüße", Language::kGerman},
      {U"Øl og æbler", Language::kDanish},
      {U"škola, ř", Language::kCzech},
      {U"Zażółć gęślą", Language::kPolish},
      {U"ľad", Language::kSlovak},
      {U"ağaç şişe ılık İ", Language::kTurkish},
      {U"Ώρα ά", Language::kGreek},
      {U"שלום", Language::kHebrew},
      {U"Ő ű", Language::kHungarian},
      {U"ș ț", Language::kRomanian},
      {U"þú ð", Language::kIcelandic},
      {U"cœur", Language::kFrench},
      {U"日本語", std::nullopt},
      {U"так ü", std::nullopt},  // two scripts: no one language
      {U"→ «»", std::nullopt},   // no letters
  };
  for (std::size_t i = 0; i < std::size(kRows); ++i) {
    EXPECT_EQ(LanguagesOfText(kRows[i].text).First(), kRows[i].named) << "row " << i;
  }
}

// The pages said to hold a language hold each of its letters as a byte, and those
// said to hold it nearly lack one to four of them; no other page lacks so few.
TEST(Languages, PagesHoldingAreThoseWhoseBytesWriteTheLetters) {
  for (std::size_t i = 0; i < kLanguageCount; ++i) {
    const auto language = static_cast<Language>(i);
    int letters = 0;
    int lacking[kCodePageCount] = {};
    for (char32_t letter = 0x80; letter < 0x10000; ++letter) {
      if (!LanguagesOf(letter).Has(language)) continue;
      EXPECT_TRUE(IsLetter(letter))
          << LanguageName(language) << " U+" << std::hex << static_cast<unsigned>(letter);
      ++letters;
      for (std::size_t p = 0; p < kCodePageCount; ++p) {
        if (!ByteOf(kCodePages[p], letter)) ++lacking[p];
      }
    }
    EXPECT_GT(letters, 0) << LanguageName(language);
    for (std::size_t p = 0; p < kCodePageCount; ++p) {
      const CodePage page = kCodePages[p];
      EXPECT_EQ(PagesHolding(language).Has(page), lacking[p] == 0)
          << LanguageName(language) << " " << CodePageNumber(page);
      EXPECT_EQ(PagesNearlyHolding(language).Has(page), lacking[p] > 0 && lacking[p] <= 4)
          << LanguageName(language) << " " << CodePageNumber(page);
    }
  }
}

TEST(Languages, PagesOfTheLanguagesTheRemediesName) {
  const struct {
    Language language;
    int whole_first;  // the first page by use that holds all its letters, 0: none
    int nearly_first;
  } kRows[] = {
      {Language::kRussian, 866, 0},   {Language::kBulgarian, 866, 0},
      {Language::kUkrainian, 0, 855}, {Language::kBelarusian, 855, 866},
      {Language::kCzech, 852, 0},     {Language::kPolish, 852, 0},
      {Language::kGreek, 869, 737},   {Language::kTurkish, 857, 852},
      {Language::kHebrew, 862, 0},    {Language::kGerman, 437, 860},
      {Language::kFrench, 0, 850},    {Language::kDanish, 850, 437},
  };
  for (const auto& row : kRows) {
    int whole = 0;
    int nearly = 0;
    for (const CodePage page : kCodePagesByUse) {
      if (whole == 0 && PagesHolding(row.language).Has(page)) whole = CodePageNumber(page);
      if (nearly == 0 && PagesNearlyHolding(row.language).Has(page)) {
        nearly = CodePageNumber(page);
      }
    }
    EXPECT_EQ(whole, row.whole_first) << LanguageName(row.language);
    EXPECT_EQ(nearly, row.nearly_first) << LanguageName(row.language);
  }
}

TEST(Languages, PagesByUseAreEveryPageOnce) {
  unsigned seen = 0;
  for (const CodePage page : kCodePagesByUse) seen |= 1U << static_cast<unsigned>(page);
  EXPECT_EQ(seen, (1U << kCodePageCount) - 1);
  EXPECT_EQ(kCodePagesByUse[0], kDefaultCodePage);
}

// The table is CLDR's exemplars as installed: scripts/install-deps installs them for
// the tests, so a host without them fails here rather than passing unchecked.
TEST(Languages, TableIsWhatCldrSaysNow) {
  const std::string python = PYTHON3_PROGRAM;
  if (python.empty()) GTEST_SKIP() << "no python3 on this host";
  const test_support::ProgramResult result = test_support::RunProgram(
      python, {std::string(SOURCE_DIR) + "/scripts/generate-languages", "--check"}, SOURCE_DIR);
  EXPECT_EQ(result.exit_status, 0) << result.standard_error;
}

}  // namespace
}  // namespace vornel
