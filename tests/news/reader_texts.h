// Texts around every cut the reader makes: lines of 69 to 141 characters, separators
// long and short, CRs and NULs where they fall, and Ctrl-Z at the text's end, mid-line
// and at the 69th and 70th character. Each reader of pieces the programs keep beside
// the core reader is held to it on these.
#ifndef VORNEL_TESTS_NEWS_READER_TEXTS_H_
#define VORNEL_TESTS_NEWS_READER_TEXTS_H_

#include <string>
#include <vector>

#include "support/letters.h"

namespace vornel::test_support {

inline std::vector<std::string> ReaderTexts() {
  using namespace std::string_literals;
  return {
      "",
      "\n",
      "\r",
      "T\nb\n//\nU\n",
      "T\nb\n//",
      A(69) + "\n" + A(70) + "\n" + A(71) + "\n" + A(140) + "\n" + A(141) + "\n",
      A(70),
      A(70) + "\r\r",
      A(70) + "\r\n",
      "T\nb\n//" + A(68) + "\nb\n//" + A(69) + "\nb\n//" + A(67) + "\nb\n",
      "T\n" + A(68) + "b//c\nd\n",
      "T\nb\n" + std::string(1000, '\r') + "//\n" + A(75) + "\n",
      "T\nb\n/\r\r/\nU\nb\n/\r\n/\n",
      "T\r\nb\r\r\n\r/\r/x\r\nU",
      "T\nb\n/\0/\nc\n//\0x\nU\n"s,
      "T\0"s + A(80) + "\n" + std::string(140, '\0') + "\n",
      "\r\r\r\nb\n//\r\r\r",
      // Ctrl-Z last in the text, after a line end and on a last line without one.
      "T\nb\n//\n\x1A",
      "T\nb\x1A",
      "\x1A",
      // Ctrl-Z mid-line, and mid-text on a line of its own.
      "T\nb\x1A"
      "c\n//\n",
      "T\n\x1A\nb\n",
      // Ctrl-Z as the 69th and the 70th character, with text after it and last.
      "T\n" + A(68) + "\x1A" + "bc\n//\n",
      "T\n" + A(69) + "\x1A" + "bc\n//\n",
      "T\n" + A(68) + "\x1A",
      "T\n" + A(69) + "\x1A",
      "T\n" + A(69) + "\x1A\n",
      "T\n" + A(70) + "\x1A",
  };
}

}  // namespace vornel::test_support

#endif  // VORNEL_TESTS_NEWS_READER_TEXTS_H_
