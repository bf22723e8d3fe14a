// How a line of the news text is cut, measured and classified on its way to a page.
#ifndef VORNEL_NEWS_PAGE_RULES_H_
#define VORNEL_NEWS_PAGE_RULES_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "news/page_format.h"
#include "news/row_counter.h"
#include "textio/text_format.h"

namespace vornel {

// Each line of the news text is one read of this size: 70 characters at most.
inline constexpr int kNewsReadSize = 71;
// The most characters one read takes of a line, CRs left out: the rest of a longer
// line comes as the next read, a piece of its own. Every reader of the text, the
// companions' included, cuts its lines here.
inline constexpr std::size_t kNewsPieceLength = kNewsReadSize - 1;
// Room for a read, a line feed behind its 70th character and the NUL.
inline constexpr std::size_t kNewsLineBufferSize = kNewsReadSize + 1;
// A text this long reaches the screen's last column, so a line feed is put behind it
// to start the next row cleanly.
inline constexpr std::size_t kLineFeedAfterLength = 69;
// The longest text the display draws with nothing added behind it: what the checker
// asks lines to be shortened to and what the fix wraps them to.
inline constexpr std::size_t kLongestSafeLine = kLineFeedAfterLength - 1;
// The width of a caller's screen, in columns.
inline constexpr int kScreenColumns = 80;

// Appends a line feed to the text of `length` characters in `line` (of
// kNewsLineBufferSize bytes) when it has 69 or 70. Returns the new length. The one
// place that decides it: the checker predicts the line end through this call too.
inline std::size_t ApplyLineLengthRule(char* line, std::size_t length) {
  if (length >= kLineFeedAfterLength) {
    line[length++] = kLineFeed;
    line[length] = '\0';
  }
  return length;
}

// The column that centres a title of `length` characters on the screen: from 40 for
// an empty title down to 5.
std::uint32_t TitleColumn(std::size_t length);

// A line whose first two characters are this mark closes the open news item. The
// reader leaves CRs out wherever they stand, so CRs before or between the two marks
// still make a separator.
inline constexpr char kSeparatorMark = '/';

// Follows the start of a line byte by byte, its CRs skipped as the reader skips them,
// until it knows whether the line is a separator.
class SeparatorStart {
 public:
  // Takes the line's next byte. False once the answer is known.
  constexpr bool Take(char byte) {
    if (decided_ || byte == kCarriageReturn) return !decided_;
    decided_ = byte != kSeparatorMark || ++marks_ == 2;
    return !decided_;
  }
  // True when the bytes taken start a separator.
  constexpr bool Separator() const { return marks_ == 2; }

 private:
  int marks_ = 0;
  bool decided_ = false;
};

// True when `text` starts with "//", its CRs left out as the reader leaves them out.
constexpr bool StartsWithSeparator(std::string_view text) {
  SeparatorStart start;
  for (const char byte : text) {
    if (!start.Take(byte)) break;
  }
  return start.Separator();
}

// True for a line as the reader delivers it, its CRs already left out and a NUL after
// it, that closes the open news item: the same rule, with nothing to skip. A line of
// one character has its NUL second, so two bytes are there. Called for every line
// vornel builds, so it looks at the two bytes directly.
inline bool IsSeparator(const char* line) {
  return line[0] == kSeparatorMark && line[1] == kSeparatorMark;
}

// What a line of the news text becomes on its page.
enum class LineRole { kTitle, kSeparator, kBodyLine };

// Follows the news text line by line: the first line, and each line after a
// separator, is an item's title on row 1; a line starting with "//" after it closes
// the item; any other line is a body line on the next row, from row 3 on.
class PageLayout {
 public:
  // The title's row; the body lines start two rows below it.
  static constexpr std::int64_t kTitleRow = 1;

  // `before_row` is what the display writes ahead of each body line's placing
  // mark-up (setting 3); BodyLineHead() holds both and the row.
  explicit PageLayout(std::string_view before_row = {})
      : rows_({before_row, kBodyPosition}, kBodyPositionEnd, kTitleRow + 1) {}

  PageLayout(const PageLayout&) = delete;
  PageLayout& operator=(const PageLayout&) = delete;

  // Places the next line read and returns its role. The line-length rule never
  // touches the first two characters, so it may run before or after.
  LineRole Place(const char* line) {
    if (awaiting_title_) {
      awaiting_title_ = false;
      rows_.Restart(kTitleRow + 1);
      return LineRole::kTitle;
    }
    if (IsSeparator(line)) {
      awaiting_title_ = true;
      return LineRole::kSeparator;
    }
    rows_.Next();
    return LineRole::kBodyLine;
  }

  // The row of the last body line placed; 2 on a page without one.
  std::int64_t Row() const { return rows_.Row(); }

  // The mark-up in front of the last body line placed: setting 3, "[locate ", its
  // row, " 6]".
  std::string_view BodyLineHead() const { return rows_.Text(); }

  // True before the first line and after a separator: no item is open.
  bool AwaitingTitle() const { return awaiting_title_; }

  // Back to where the first line of a text starts.
  void Restart() {
    awaiting_title_ = true;
    rows_.Restart(kTitleRow + 1);
  }

 private:
  bool awaiting_title_ = true;
  RowCounter rows_;
};

}  // namespace vornel

#endif  // VORNEL_NEWS_PAGE_RULES_H_
