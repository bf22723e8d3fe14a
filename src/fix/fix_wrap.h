// Where the fix cuts a body line that is too long for one row: at spaces where it
// can, never inside a token the display reads in the line, and never so that a piece
// would start with "//". A piece is measured as vornel reads it (CRs dropped) and as
// the display draws it (from column 6, tabs to the screen's stops, tokens drawing
// nothing).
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
// The most bytes of a piece, its CRs included: CRs take no room, but a piece full of
// them must still end within the window.
inline constexpr std::size_t kPieceRoom = 4 * kFixedLineWidth;
// The bytes of a line a cut may depend on, from the start of the piece: the piece,
// a token reaching past it, the spaces after it and the two bytes behind them.
inline constexpr std::size_t kWrapLookahead = kPieceRoom + kLongestToken + kMaxSpaceRun + 2;

// Why no piece could be cut.
enum class CutFailure {
  kNone,
  kIndent,  // the line's leading blanks, which stay on its first piece, fill a row
  kRules,   // every cut would split a token or start a piece with "//"
  // a NUL, which ends what vornel writes of the piece it falls in: wrapped, text that
  // the cut at 70 characters showed could fall behind it
  kNul,
};

// The first piece of `text` and where the piece after it starts.
struct PieceCut {
  bool found = false;    // false when every cut would break a rule
  std::size_t end = 0;   // the piece is text[0, end)
  std::size_t next = 0;  // the next piece starts here; text.size() when none follows
  CutFailure failure = CutFailure::kNone;
};

// The most bytes from the start of `text`, a body line's rest, that one row takes:
// at most kFixedLineWidth of them other than CRs, none drawn past the last column,
// and at most kPieceRoom in all. `in_token` as for CutPiece; `flat` when the caller
// knows that `text` holds no tab and no CR, which spares the look for them.
std::size_t FittingPrefix(std::string_view text, const bool* in_token, bool flat = false);

// Cuts the first piece off `text`, the rest of a body line. `in_token[i]` is true when
// a cut before byte i of `text` would split a token, as DisplayTokens reads the line
// from its start; it must be known for every byte a token opened by byte
// kFixedLineWidth reaches. `first` says whether the piece starts the line (its leading
// blanks stay on it); `whole` whether `text` runs to the end of the line, else it
// holds at least kWrapLookahead bytes. A whole text that fits a row is one piece.
// Otherwise the piece ends at the last space outside tokens just past a prefix that
// fits, whose next piece does not start with "//", the spaces around it dropped; with
// none, after the longest prefix that fits, splits no token and starts no "//", or
// after a token that starts the piece and is longer than a piece. `flat` as for
// FittingPrefix.
PieceCut CutPiece(std::string_view text, const bool* in_token, bool first, bool whole,
                  bool flat = false);

}  // namespace vornel

#endif  // VORNEL_FIX_FIX_WRAP_H_
