// Which code page a file's PC text was written in, where the page it is checked on
// makes no words of it: the bytes of Russian stored in 866 are Greek and accented
// Latin letters in mixed case on 437, but Cyrillic words on 866.
#ifndef VORNEL_CODEPAGE_PAGE_FIT_H_
#define VORNEL_CODEPAGE_PAGE_FIT_H_

#include <cstdint>
#include <optional>
#include <string_view>

#include "codepage/code_page.h"
#include "codepage/languages.h"

namespace vornel {

// Takes a file's lines of PC text with bytes 80 to FF one by one, and reads each on
// every page (codepage/text_reading.h).
class PageFit {
 public:
  // The text is checked on `chosen`.
  explicit PageFit(CodePage chosen) : chosen_(chosen) {
    for (LanguageSet& languages : languages_) languages = LanguageSet::All();
  }

  // A whole line of PC text, numbered `line` (from 1). Only the first lines with bytes
  // from 80 up are read: a text is written in one page, and they tell which.
  void PcLine(std::string_view bytes, std::int64_t line);

  // The page the text reads as, where `chosen` makes words of fewer than half its
  // lines and another page of more than half, with four letters beyond ASCII at least
  // (a stray byte among ASCII letters is no text in another page): the one of most
  // lines, the most used first among equals; with the language of the letters it makes, when they
  // are all of one language, and the first line `chosen` makes no words of.
  struct Better {
    CodePage page = kDefaultCodePage;
    std::optional<Language> language;
    std::int64_t line = 0;
  };
  std::optional<Better> Find() const;

 private:
  CodePage chosen_;
  std::int64_t lines_ = 0;
  std::int64_t first_broken_ = 0;
  static constexpr std::int64_t kFewestLetters = 4;
  static constexpr std::int64_t kLinesRead = 64;
  std::int64_t makes_text_[kCodePageCount] = {};
  // The letters beyond ASCII of the lines each page makes words of.
  std::int64_t letters_[kCodePageCount] = {};
  // The languages of the letters each page makes of the lines it makes words of.
  LanguageSet languages_[kCodePageCount];
};

}  // namespace vornel

#endif  // VORNEL_CODEPAGE_PAGE_FIT_H_
