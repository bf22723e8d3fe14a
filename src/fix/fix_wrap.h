// Where the fix cuts a body line that is too long for one row: at spaces where it
// can, never inside a token the display reads in the line, and never so that a piece
// would start with "//".
#ifndef VORNEL_FIX_FIX_WRAP_H_
#define VORNEL_FIX_FIX_WRAP_H_

#include <cstddef>
#include <string_view>

#include "news/display_tokens.h"
#include "news/page_rules.h"

namespace vornel {

// The longest piece of a wrapped line: clear of the line end that the display adds
// after 69 characters and of the empty row after 70.
inline constexpr std::size_t kFixedLineWidth = kLongestSafeLine;
// The longest token, its brackets included; a "[" that opens a longer span is text.
inline constexpr std::size_t kLongestToken = DisplayTokens::kTokenRoom + 2;
// A run of spaces is never kept whole past this length: a piece could not hold it.
inline constexpr std::size_t kMaxSpaceRun = kFixedLineWidth + 2;
// The bytes of a line a cut may depend on, from the start of the piece: the piece,
// a token reaching past it, the spaces after it and the two bytes behind them.
inline constexpr std::size_t kWrapLookahead = kFixedLineWidth + kLongestToken + kMaxSpaceRun + 2;

// The first piece of `text` and where the piece after it starts.
struct PieceCut {
  bool found = false;    // false when every cut would break a rule
  std::size_t end = 0;   // the piece is text[0, end)
  std::size_t next = 0;  // the next piece starts here; text.size() when none follows
};

// Cuts the first piece off `text`, the rest of a body line. `in_token[i]` is true when
// a cut before byte i of `text` would split a token, as DisplayTokens reads the line
// from its start; it must be known for every byte a token opened by byte
// kFixedLineWidth reaches. `first` says whether the piece starts the line (its leading
// blanks stay on it); `whole` whether `text` runs to the end of the line, else it
// holds at least kWrapLookahead bytes. A text of at most kFixedLineWidth bytes that is
// whole is one piece. Otherwise the piece ends at the last space at or before byte
// kFixedLineWidth + 1 outside tokens whose next piece does not start with "//", the
// spaces around it dropped; with none, after the most bytes up to kFixedLineWidth
// that split no token and start no "//", or after a token that starts the piece and
// is longer than a piece.
PieceCut CutPiece(std::string_view text, const bool* in_token, bool first, bool whole);

}  // namespace vornel

#endif  // VORNEL_FIX_FIX_WRAP_H_
