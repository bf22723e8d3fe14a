// The languages' look-ups, built by the compiler from the generated table.
#include "codepage/languages.h"

#include <algorithm>
#include <bit>
#include <iterator>
#include <string_view>

#include "code_page_tables_internal.h"
#include "language_tables_internal.h"

namespace vornel {
namespace {

namespace tables = language_tables;

// Written in the enumerators' order, as the assertion below sees only these names and not the
// enumeration. A new language needs its enumerator, its name here and kLanguageCount changed
// together.
constexpr std::string_view kNames[] = {
    "German",    "French",   "Spanish",    "Portuguese", "Italian", "Dutch",     "Danish",
    "Norwegian", "Swedish",  "Finnish",    "Icelandic",  "Czech",   "Polish",    "Slovak",
    "Slovenian", "Croatian", "Hungarian",  "Romanian",   "Russian", "Ukrainian", "Belarusian",
    "Bulgarian", "Serbian",  "Macedonian", "Greek",      "Turkish", "Hebrew",
};

// The enumeration follows the generated table, name by name.
constexpr bool NamesFollowTheTable() {
  // Sizes come first, so that the loop cannot index past either array.
  if (std::size(kNames) != kLanguageCount || std::size(tables::kLanguages) != kLanguageCount) {
    return false;
  }
  for (std::size_t i = 0; i < kLanguageCount; ++i) {
    if (kNames[i] != tables::kLanguages[i].name) return false;
  }
  return true;
}
static_assert(NamesFollowTheTable());

// LanguagesOf searches kLetters by halving, which needs ascending order. The test is strict, so a
// letter with two rows also stops the build.
constexpr bool LettersAscend() {
  for (std::size_t i = 1; i < std::size(tables::kLetters); ++i) {
    if (tables::kLetters[i - 1].letter >= tables::kLetters[i].letter) return false;
  }
  return true;
}
static_assert(LettersAscend());

// The order stated above is the generated one, which the generator's table names.
constexpr bool PagesByUseFollowTheTable() {
  if (std::size(tables::kPagesByUse) != kCodePageCount) return false;
  for (std::size_t i = 0; i < kCodePageCount; ++i) {
    // The enumerator's value is the page's place in kPageNumbers: k850, second by use, has the
    // value 2, and kPageNumbers[2] must equal kPagesByUse[1].
    const auto index = static_cast<std::size_t>(kCodePagesByUse[i]);
    if (code_page_tables::kPageNumbers[index] != tables::kPagesByUse[i]) return false;
  }
  return true;
}
static_assert(PagesByUseFollowTheTable());

}  // namespace

// `language` indexes the table unchecked, so it must be one of the enumerators.
const char* LanguageName(Language language) {
  return tables::kLanguages[static_cast<std::size_t>(language)].name;
}

std::optional<Language> LanguageSet::First() const {
  // Counting the trailing zeros of 0 would give 32, which is no language.
  if (bits_ == 0) return std::nullopt;
  // The lowest set bit is the earliest enumerator, hence the preferred one: bits 110 in binary
  // give 1, kFrench.
  return static_cast<Language>(std::countr_zero(bits_));
}

LanguageSet LanguagesOf(char32_t letter) {
  if (letter < 0x80 || letter > 0xFFFF) return LanguageSet::None();
  const auto* const end = std::end(tables::kLetters);
  const auto* const found = std::lower_bound(
      std::begin(tables::kLetters), end, letter,
      [](const tables::LetterRow& row, char32_t wanted) { return row.letter < wanted; });
  // The search stops at the first row not below `letter`, which may belong to a later letter or be
  // the end; the end has to be ruled out before the row is read.
  if (found == end || found->letter != letter) return LanguageSet::None();
  return LanguageSet(found->languages);
}

PageSet PagesHolding(Language language) {
  return PageSet{tables::kLanguages[static_cast<std::size_t>(language)].whole};
}

PageSet PagesNearlyHolding(Language language) {
  return PageSet{tables::kLanguages[static_cast<std::size_t>(language)].nearly};
}

}  // namespace vornel
