// What the pieces of one line of the news text became, gathered while the line is
// read: most findings name the whole line's length, and what they say of the line's
// end depends on what the display draws after it.
#ifndef VORNEL_CHECK_LINE_FACTS_H_
#define VORNEL_CHECK_LINE_FACTS_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "codepage/terminal_text.h"
#include "news/display_tokens.h"
#include "news/page_rules.h"

namespace vornel {

// What the display draws right after a line: its next piece's role, or nothing.
enum class NextPiece { kTitle, kSeparator, kBodyLine, kNothing };

inline NextPiece NextPieceOf(LineRole role) {
  switch (role) {
    case LineRole::kTitle:
      return NextPiece::kTitle;
    case LineRole::kSeparator:
      return NextPiece::kSeparator;
    case LineRole::kBodyLine:
      break;
  }
  return NextPiece::kBodyLine;
}

// The text buffers are read only as far as their lengths say, and are left as they
// are when the facts are made afresh for each line: clearing them would cost more
// than all the rest of a line's facts.
struct LineFacts {
  // Characters shown on either side of a cut, and the most of a lost text quoted.
  static constexpr std::size_t kQuoteSide = 20;
  // Room for the bytes of a cut's quote: both sides and the "|" between them.
  static constexpr std::size_t kQuoteSize = 2 * kQuoteSide + 1;
  // The most of a command that a finding quotes.
  static constexpr std::size_t kCommandQuote = 2 * kQuoteSide;
  static constexpr std::int64_t kNone = 0;

  // Where the last whole characters of `piece` within kQuoteSide bytes start: where the
  // quote of a cut starts. No UTF-8 sequence holds an ASCII byte, so one always starts
  // a character: counting from the last that leaves more than kQuoteSide bytes after
  // it finds what counting from the start would.
  static std::size_t QuoteEndStart(std::string_view piece) {
    std::size_t from = piece.size() > kQuoteSide ? piece.size() - kQuoteSide - 1 : 0;
    while (from > 0 && static_cast<unsigned char>(piece[from]) >= 0x80) --from;
    return from + WholeCharactersFrom(piece.substr(from), kQuoteSide);
  }

  std::int64_t line = 1;
  LineRole first_role = LineRole::kBodyLine;
  std::int64_t pieces = 0;
  // In bytes read, NULs and what follows them included.
  std::int64_t length = 0;
  // The row of the first piece, 1 for a title, and of the last piece that is not the
  // empty one a cut line's end becomes; whether the page builder's length rule put a
  // line end behind each.
  std::int64_t first_row = kNone;
  std::int64_t last_row = kNone;
  bool first_line_end_added = false;
  bool last_line_end_added = false;
  // The rows the rest went to, when the first piece was a title or body line.
  std::int64_t rest_first_row = kNone;
  std::int64_t rest_last_row = kNone;
  // The row of the empty piece its line end became after a cut.
  std::int64_t empty_row = kNone;
  // Where a separator or a title starts inside the line, counted from 1, and the text
  // after the separator's "//", which is never written.
  std::int64_t separator_at = kNone;
  char lost[kNewsLineBufferSize];
  std::size_t lost_length = 0;
  std::int64_t title_at = kNone;
  char title[kNewsLineBufferSize];
  std::size_t title_length = 0;
  // The first cut: the end of the first piece, "|", the start of the second, in whole
  // characters of each, as read (NULs and what follows them included).
  char quote[kQuoteSize];
  std::size_t quote_length = 0;
  // The first NUL, and the last character of the piece that holds it.
  std::int64_t nul_at = kNone;
  std::int64_t nul_piece_end = kNone;
  // The first tab, in a piece that is written; whether a body row's text goes on past
  // the last column by the tabs.
  std::int64_t tab_at = kNone;
  bool tab_past_edge = false;
  // The first mark-up command in a written piece: where it starts, its text, whether
  // a "]" closes it there, and, when not, whether the display reads it on into the
  // mark-up after the piece.
  std::int64_t command_at = kNone;
  char command[kNewsLineBufferSize];
  std::size_t command_length = 0;
  bool command_closed = false;
  bool command_waits = false;  // open, and the next piece decides
  bool command_swallows = false;
  // A body line of 69 characters, blanks after its text and a "[" that no "]" closes
  // on it: the line end vornel writes after it keeps the "[" text, as the fix means it
  // to.
  bool padded = false;
  // The line after this one starts with "//".
  bool next_line_slashes = false;
  // The first token the display knows that vornel's cut splits: callers see its start
  // at the end of one row and its "]" on the next. The rows, the two parts as drawn,
  // and what the token would have done.
  std::int64_t split_row = kNone;
  std::int64_t split_next_row = kNone;
  char split_head[kNewsLineBufferSize];
  std::size_t split_head_length = 0;
  char split_tail[kNewsLineBufferSize];
  std::size_t split_tail_length = 0;
  TokenAction split_action = TokenAction::kUnknown;
};

}  // namespace vornel

#endif  // VORNEL_CHECK_LINE_FACTS_H_
