// What a first pass over the whole news text tells the fix before it changes a line:
// its size, the byte-order marks at its start, a final Ctrl-Z, its line ends, the
// first line that holds U+FFFD, its lines by the UTF-8 rule and the letters of those
// the fix converts; for UTF-16, what would stop its decoding.
#ifndef VORNEL_FIX_TEXT_SHAPE_H_
#define VORNEL_FIX_TEXT_SHAPE_H_

#include <cstdint>

#include "codepage/letter_census.h"
#include "codepage/text_encoding.h"
#include "codepage/utf8_rule.h"
#include "fix/line_source.h"

namespace vornel {

struct TextShape {
  std::int64_t size = 0;
  std::int64_t marks = 0;  // byte-order marks at the start
  bool ctrl_z = false;     // the last byte is Ctrl-Z
  std::int64_t line_feeds = 0;
  std::int64_t carriage_return_line_feeds = 0;
  bool carriage_returns = false;
  // The first line (from 1) in which the UTF-8 rule finds U+FFFD; 0 when none does.
  std::int64_t replacement_line = 0;
  Utf8Census utf8;
  LetterCount letters;  // when counted
  int error = 0;
  TextEncoding encoding = TextEncoding::kBytes;
  // UTF-16 only: a byte left over from whole units, and the first line (from 1) that
  // holds a surrogate without its other half, 0 when none does. Either stops the fix.
  bool odd_length = false;
  std::int64_t unpaired_line = 0;

  // The line end for the pieces of a last line that has none.
  LineEnd MostCommonEnd() const {
    return carriage_return_line_feeds > line_feeds ? LineEnd::kCarriageReturnLineFeed
                                                   : LineEnd::kLineFeed;
  }
  // The bytes of the file that a character takes in the marks and the final Ctrl-Z.
  std::int64_t MarkSize() const {
    return IsUtf16(encoding) ? 2 : static_cast<std::int64_t>(kByteOrderMark.size());
  }
  std::int64_t UnitSize() const { return IsUtf16(encoding) ? 2 : 1; }
  std::int64_t ContentBegin() const { return marks * MarkSize(); }
  std::int64_t ContentEnd() const { return size - (ctrl_z ? UnitSize() : 0); }
};

// Reads the text in `file` once through, from its start, after a look at how it was
// saved; UTF-32 is only named. The letters are counted when `count_letters`; PC text
// is read on `page`.
TextShape MeasureText(host::Handle file, bool count_letters, CodePage page = kDefaultCodePage);

}  // namespace vornel

#endif  // VORNEL_FIX_TEXT_SHAPE_H_
