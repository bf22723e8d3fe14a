// How a line of the news text is cut, measured and classified on its way to a page.
#ifndef VORNEL_NEWS_PAGE_RULES_H_
#define VORNEL_NEWS_PAGE_RULES_H_

#include <cstddef>
#include <cstdint>

#include "textio/text_format.h"

namespace vornel {

// Each line of the news text is one read of this size: 70 characters at most.
inline constexpr int kNewsReadSize = 71;
// Room for a read, a line feed behind its 70th character and the NUL.
inline constexpr std::size_t kNewsLineBufferSize = kNewsReadSize + 1;
// A text this long reaches the screen's last column, so a line feed is put behind it
// to start the next row cleanly.
inline constexpr std::size_t kLineFeedAfterLength = 69;

// Appends a line feed to the text of `length` characters in `line` (of
// kNewsLineBufferSize bytes) when it has 69 or 70. Returns the new length.
inline std::size_t ApplyLineLengthRule(char* line, std::size_t length) {
  if (length >= kLineFeedAfterLength) {
    line[length++] = kLineFeed;
    line[length] = '\0';
  }
  return length;
}

// The column that centres a title of `length` characters on an 80-column screen:
// from 40 for an empty title down to 5.
std::uint32_t TitleColumn(std::size_t length);

// True for a line that closes the open news item: its first two characters are "/".
inline bool IsSeparator(const char* line) { return line[0] == '/' && line[1] == '/'; }

}  // namespace vornel

#endif  // VORNEL_NEWS_PAGE_RULES_H_
