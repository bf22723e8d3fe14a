// The languages of the boards the PC code pages serve: which of them a text's letters
// belong to, and which pages hold each language's letters, most used first. The
// letters are CLDR's exemplar characters (scripts/generate-languages).
#ifndef VORNEL_CODEPAGE_LANGUAGES_H_
#define VORNEL_CODEPAGE_LANGUAGES_H_

#include <cstddef>
#include <cstdint>
#include <optional>

#include "codepage/code_page.h"

namespace vornel {

// In the order of the generated table, which is also the order of preference: where
// a text's letters are those of several languages, the first is the one named.
enum class Language : unsigned char {
  kGerman,
  kFrench,
  kSpanish,
  kPortuguese,
  kItalian,
  kDutch,
  kDanish,
  kNorwegian,
  kSwedish,
  kFinnish,
  kIcelandic,
  kCzech,
  kPolish,
  kSlovak,
  kSlovenian,
  kCroatian,
  kHungarian,
  kRomanian,
  kRussian,
  kUkrainian,
  kBelarusian,
  kBulgarian,
  kSerbian,
  kMacedonian,
  kGreek,
  kTurkish,
  kHebrew,
};

inline constexpr std::size_t kLanguageCount = 27;

// The language's English name: "Russian".
const char* LanguageName(Language language);

// A set of languages, a bit for each.
class LanguageSet {
 public:
  static constexpr LanguageSet All() { return LanguageSet(kAllBits); }
  static constexpr LanguageSet None() { return LanguageSet(0); }
  constexpr LanguageSet() = default;

  bool Has(Language language) const { return (bits_ >> static_cast<unsigned>(language) & 1U) != 0; }
  bool Empty() const { return bits_ == 0; }
  LanguageSet And(LanguageSet other) const { return LanguageSet(bits_ & other.bits_); }
  LanguageSet Or(LanguageSet other) const { return LanguageSet(bits_ | other.bits_); }
  // The first of the set in the order of preference; nothing when it is empty.
  std::optional<Language> First() const;
  friend bool operator==(LanguageSet, LanguageSet) = default;

 private:
  static constexpr std::uint32_t kAllBits = (std::uint32_t{1} << kLanguageCount) - 1;
  explicit constexpr LanguageSet(std::uint32_t bits) : bits_(bits) {}
  friend LanguageSet LanguagesOf(char32_t letter);
  std::uint32_t bits_ = 0;
};

// The languages whose letters include `letter`, a letter beyond ASCII in either case;
// none for ASCII, for a character no language here writes, and for anything not a
// letter. A text's languages are those of all its letters beyond ASCII together.
LanguageSet LanguagesOf(char32_t letter);

// The pages in the order boards used them, most used first: 437, 850, 866, 852, 737,
// ... Remedies name pages in this order.
inline constexpr CodePage kCodePagesByUse[kCodePageCount] = {
    CodePage::k437, CodePage::k850, CodePage::k866, CodePage::k852, CodePage::k737,
    CodePage::k857, CodePage::k862, CodePage::k865, CodePage::k860, CodePage::k863,
    CodePage::k861, CodePage::k855, CodePage::k869};

// A set of pages, a bit for each in kCodePages' order.
struct PageSet {
  std::uint16_t bits = 0;
  bool Has(CodePage page) const { return (bits >> static_cast<unsigned>(page) & 1U) != 0; }
};

// The pages that hold every letter of `language`; and those that lack only a few (at
// most four: French in 850 lacks Œ œ Ÿ).
PageSet PagesHolding(Language language);
PageSet PagesNearlyHolding(Language language);

}  // namespace vornel

#endif  // VORNEL_CODEPAGE_LANGUAGES_H_
