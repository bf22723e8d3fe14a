// What a character written in UTF-8 becomes in the PC code page that callers'
// terminals show (437 unless the sysop names another).
#ifndef VORNEL_CODEPAGE_UTF8_TO_CP437_H_
#define VORNEL_CODEPAGE_UTF8_TO_CP437_H_

#include <cstddef>
#include <string_view>

#include "codepage/code_page.h"

namespace vornel {

// The bytes that stand for one character, and whether they are the character itself.
struct Cp437Text {
  static constexpr std::size_t kMaxLength = 3;
  char bytes[kMaxLength] = {};
  std::size_t length = 0;
  // False when the code page has no such character and "?" stands in for it.
  bool kept = true;

  std::string_view View() const { return std::string_view(bytes, length); }
};

// A character `page` has at a byte from 80 to FF becomes that byte, printable ASCII
// stays. Punctuation, a space or a mathematical sign the page lacks takes a plain
// form: its canonical decomposition where that is one character the page has (U+037E
// becomes ";"), else its compatibility decomposition where that is ASCII (the spaces,
// "…" "..."), else a named form (curly quotes and guillemets "\"" or "'", dashes and
// the minus "-", the bullet "*", arrows "->" and "<-"); no plain form holds a bracket
// or a slash. The no-break space is a plain space on every page; anything else
// becomes "?". Never a byte below 20 nor 7F, nor one the page leaves undefined. One
// table look-up, whatever the character the page has.
Cp437Text ToCodePage(CodePage page, char32_t code_point);

inline Cp437Text ToCp437(char32_t code_point) { return ToCodePage(CodePage::k437, code_point); }

}  // namespace vornel

#endif  // VORNEL_CODEPAGE_UTF8_TO_CP437_H_
