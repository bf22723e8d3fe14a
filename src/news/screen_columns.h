// Where the display draws a body line's text on a caller's screen: from column 6,
// each byte a cell, tabs to the screen's own stops, which are absolute.
#ifndef VORNEL_NEWS_SCREEN_COLUMNS_H_
#define VORNEL_NEWS_SCREEN_COLUMNS_H_

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "news/display_tokens.h"
#include "news/page_rules.h"

namespace vornel {

// The column a body line's first character goes to, as its [locate] puts it.
inline constexpr int kBodyTextColumn = 6;
inline constexpr int kTabWidth = 8;
// Where the cursor waits after drawing in the last column.
inline constexpr int kBeyondEdge = kScreenColumns + 1;

// The column a tab at `column` moves the cursor to: the next of 9, 17, ..., 73, then
// beyond the edge; a cursor already beyond the edge stays there.
inline constexpr int TabStopAfter(int column) {
  if (column >= kBeyondEdge) return column;
  return std::min((column - 1) / kTabWidth * kTabWidth + kTabWidth + 1, kBeyondEdge);
}

// Follows the cursor along a body line's text: false once a cell would be drawn past
// the last column.
class BodyColumns {
 public:
  // A byte that draws a cell, or a tab.
  bool Drawn(char byte) {
    if (byte == kTab) {
      column_ = TabStopAfter(column_);
      return true;
    }
    if (column_ > kScreenColumns) return false;
    ++column_;
    return true;
  }
  int Column() const { return column_; }

 private:
  int column_ = kBodyTextColumn;
};

// True when the display, drawing `text` as a body line's row, draws past the last
// column. Tokens draw nothing; one left open is decided by what follows, not here.
inline bool DrawsPastLastColumn(std::string_view text) {
  // A tab moves the cursor at most kTabWidth - 1 columns further than a cell would.
  const auto tabs = static_cast<std::size_t>(std::count(text.begin(), text.end(), kTab));
  if (kBodyTextColumn - 1 + text.size() + (kTabWidth - 1) * tabs <= kScreenColumns) return false;
  struct Reader {
    BodyColumns columns;
    bool past = false;
    void Text(std::string_view run) {
      for (const char byte : run) past = !columns.Drawn(byte) || past;
    }
    void Tab() { columns.Drawn(kTab); }
    void LineFeed() {}
    void Token(std::string_view, const TokenMeaning&) {}
  } reader;
  DisplayTokens tokens;
  tokens.Read(text, reader);
  return reader.past;
}

}  // namespace vornel

#endif  // VORNEL_NEWS_SCREEN_COLUMNS_H_
