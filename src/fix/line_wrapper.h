// A line of the new text in the page's bytes, cut into pieces of at most 68 bytes when
// it is a body line too long for a row, in a window of fixed size however long the
// line; and the "[" that callers saw as text and a cut would turn into mark-up.
#ifndef VORNEL_FIX_LINE_WRAPPER_H_
#define VORNEL_FIX_LINE_WRAPPER_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fix/fix_listener.h"
#include "fix/fix_wrap.h"
#include "news/display_tokens.h"
#include "textio/function_ref.h"

namespace vornel {

// Takes the pieces a line becomes, in order.
class PieceSink {
 public:
  virtual void PieceBytes(std::string_view bytes) = 0;
  virtual void PieceEnd() = 0;
  // A character written as "?" in the piece numbered `piece` (from 0).
  virtual void Lost(std::int64_t piece, char32_t code_point) {
    static_cast<void>(piece);
    static_cast<void>(code_point);
  }

 protected:
  ~PieceSink() = default;
};

// A "[" that a wrap would leave open at the end of a piece, so that the display reads
// on into the mark-up after the piece and hides what follows it there.
struct OpenBracket {
  static constexpr std::size_t kQuoteSize = 40;

  bool found = false;
  std::int64_t at = 0;  // the character it is, from 1, as vornel reads the line
  char quote[kQuoteSize] = {};
  std::size_t quote_length = 0;  // of what callers would lose from the "[" on, CRs left out
  bool closed = false;           // by a "]" in its piece
  // Why its piece did not end with blanks that would keep it text.
  PadRefusal refusal = PadRefusal::kNone;

  std::string_view Quote() const { return std::string_view(quote, quote_length); }
};

// A piece ended with blanks to 69 characters, and the "[" it shows as text.
struct PaddedPiece {
  std::int64_t piece = 0;  // from 0
  OpenBracket bracket;
};

class LineWrapper {
 public:
  // The pieces of one line whose blanks are told of one by one.
  static constexpr std::size_t kPaddedRoom = 8;

  explicit LineWrapper(PieceSink& sink) : sink_(sink) {}
  LineWrapper(const LineWrapper&) = delete;
  LineWrapper& operator=(const LineWrapper&) = delete;

  // What the screen allows of the next lines' blanks: whether setting 3 draws text,
  // and the background in effect where the next line starts.
  void SetScreen(bool before_row_draws, unsigned char background) {
    before_row_draws_ = before_row_draws;
    start_background_ = background;
  }
  // Asked only when a line's last piece leaves open a "[" that callers saw as text:
  // whether a page ends after the line. When a body line follows instead, that piece
  // ends with blanks too. Without it, a page end is taken to follow.
  void SetPageEndQuery(FunctionRef<bool()> page_end_follows) {
    page_end_follows_ = page_end_follows;
  }
  // Starts a line, cut into pieces when `wrap`; otherwise it goes to the sink as one
  // piece, its bytes handed on in runs as the window fills.
  void StartLine(bool wrap);
  // Takes the line's next byte, its line end left out.
  void Put(char byte);
  // Takes the line's next bytes, as Put would one by one.
  void PutRun(std::string_view run);
  // The character whose bytes come next was written as "?": the sink hears of it with
  // the number of the piece those bytes fall in.
  void Lost(char32_t code_point);
  // Hands the rest of the line to the sink; the last piece ends here.
  void EndLine();

  // After EndLine: what the line came to. Some cut would have broken a rule: the rest
  // of the line went on unwrapped.
  bool CutFailed() const { return line_.cut_failed; }
  CutFailure Failure() const { return line_.failure; }
  // The first "[" that the wrapped line would hide where unwrapped callers saw it,
  // when a page ends after the line (`page_end`) or a body line follows: vornel's
  // cut ended its token with a line feed, or the page end did.
  const OpenBracket& Hides(bool page_end) const {
    return page_end ? hidden_at_page_end_ : hidden_before_markup_;
  }
  // Started to be wrapped, the line fitted a row whole.
  bool Fits() const { return line_.fits; }
  // Spaces past a piece's width, or around a cut, were left out.
  bool Dropped() const { return line_.dropped; }
  bool WantsWrapping() const { return line_.cut_failed || line_.pieces > 1 || line_.dropped; }
  std::int64_t Pieces() const { return line_.pieces; }
  // Some "//" stands in the bytes put, CRs left out: without one, no piece vornel cuts
  // of the line can be a separator.
  bool HoldsDoubleSlash() const { return line_.double_slash; }
  // Some "[" stands in the bytes put: without one, no piece holds one.
  bool HoldsTokenOpen() const { return line_.open_end != 0; }
  // The pieces ended with blanks to 69 characters, the first kPaddedRoom of them.
  std::size_t PaddedCount() const { return line_.padded_count; }
  const PaddedPiece& Padded(std::size_t index) const { return padded_[index]; }

 private:
  struct LostCharacter {
    std::size_t offset;  // in the bytes the window has taken
    char32_t code_point;
  };

  // What one line has come to so far. The buffers below are read only up to the sizes
  // held here, so a new line clears this and leaves them as they are.
  struct Line {
    bool wrapping = false;
    bool wrap_asked = false;  // wrapping as the line started
    bool first = true;        // no piece cut yet
    bool cut_failed = false;
    CutFailure failure = CutFailure::kNone;
    bool nul = false;
    bool fits = true;
    bool dropped = false;
    // The window holds the bytes of a body line not yet cut off, from window_offset
    // on among the bytes it has taken.
    std::size_t window_size = 0;
    std::size_t window_offset = 0;
    std::size_t lost_count = 0;
    // The line's characters put so far, CRs left out, dropped spaces counted.
    std::size_t line_characters = 0;
    std::size_t trailing_spaces = 0;
    bool double_slash = false;
    char last_put = '\0';  // the last byte put other than a CR
    std::int64_t pieces = 0;
    std::size_t padded_count = 0;
    PadRefusal refusal = PadRefusal::kNone;
    // The background where the window starts.
    unsigned char window_background = 0;
    std::size_t colour_count = 0;
    // A token the display does not know that vornel's reads split, so that callers saw
    // it as text: its "[" and its "]", in the bytes the window has taken. A piece that
    // holds the "[" ends before the "]".
    bool text_token = false;
    std::size_t text_open = 0;
    std::size_t text_close = 0;
    // Just past the last tab or CR put, and past the last "[", among the bytes the
    // window has taken: a window that starts there or later holds none.
    std::size_t tab_or_cr_end = 0;
    std::size_t open_end = 0;
  };

  // A token that sets the background, just after it in the window.
  struct ColourChange {
    std::size_t at;
    unsigned char background;
  };

  // Hears from DisplayTokens what the window's bytes are made of: only the tokens
  // matter to the cut.
  struct TokenWatch {
    LineWrapper& wrapper;
    void Text(std::string_view) {}
    void LineFeed() {}
    void Tab() {}
    void Token(std::string_view token, const TokenMeaning& meaning) {
      wrapper.TokenClosed(token.size(), meaning.action != TokenAction::kUnknown);
      if (meaning.action == TokenAction::kColours) wrapper.ColourSet(meaning.background);
    }
  };

  // True when the window holds no tab and no CR.
  bool WindowFlat() const { return line_.tab_or_cr_end <= line_.window_offset; }
  // False when no "[" stands in the window from its byte `from` on.
  bool MayHoldOpen(std::size_t from) const { return line_.open_end > line_.window_offset + from; }
  // Puts the bytes at the start of `run` that need nothing but their place in the
  // window, all at once; returns how many.
  std::size_t PutOrdinary(std::string_view run);
  // Cuts a piece off the window; `whole` when the window holds the line's rest.
  void Cut(bool whole);
  // Hands the whole window on, unwrapped.
  void EmitWindow();
  // Reports the characters lost before `offset` as lost in the current piece.
  void ReportLost(std::size_t offset);
  // Notes a "[" that the piece window_[0, end) leaves open; `last` when no piece of
  // the line follows it.
  void NoteOpenBracket(std::size_t end, bool last);
  // True when vornel's read of the line that holds the "[" ends with a line feed, which
  // gives it up: callers saw it as text.
  bool SeenAsText(const OpenBracket& bracket) const;
  // Settles the "[" noted while the line's length was not known: vornel's cut put a
  // line feed behind it when the read it falls in has 69 characters or more.
  void SettlePending(bool line_ended);
  // The "[" at window_[open] and what follows it up to window_[end].
  OpenBracket BracketAt(std::size_t open, std::size_t end) const;
  // A token of `length` bytes between its brackets closed at the window's last byte;
  // `known` when the display knows what it does.
  void TokenClosed(std::size_t length, bool known);
  void EndPiece();
  // The background just set by a token ending at the window's last byte.
  void ColourSet(unsigned char background);
  // The background in effect after the window's first `end` bytes.
  unsigned char BackgroundAt(std::size_t end) const;
  // Ends the piece window_[0, end), which leaves a "[" open that callers saw as text,
  // with blanks to 69 characters. False, the reason noted, where the blanks would
  // move or show what a piece of 68 would not.
  bool Pad(std::size_t end, const OpenBracket& bracket);
  // True when the line put is one piece that Pad made: 69 characters, blanks after its
  // text, a "[" left open, and its text alone fits a row.
  bool PaddedAlready() const;

  PieceSink& sink_;
  Line line_;
  // The line's brackets, kept apart from line_ so that a new line clears only those
  // that were found: most lines find none, and clearing them was most of the cost of
  // starting a line.
  OpenBracket hidden_at_page_end_;
  OpenBracket hidden_before_markup_;
  OpenBracket pending_bracket_;
  DisplayTokens tokens_;
  char window_[kWrapLookahead] = {};
  // For each byte of the window: a cut before it would split a token. The tokens are
  // read from the line's start, so a token a cut leaves behind stays behind.
  bool in_token_[kWrapLookahead] = {};
  LostCharacter lost_[kWrapLookahead] = {};
  // For each byte of the window put a byte at a time, the character it is, from 0, as
  // vornel reads the line. Only a "[" is ever looked up, and none comes in a run.
  std::size_t character_at_[kWrapLookahead] = {};
  ColourChange colours_[kWrapLookahead / 3] = {};
  PaddedPiece padded_[kPaddedRoom] = {};
  bool before_row_draws_ = false;
  unsigned char start_background_ = 0;
  FunctionRef<bool()> page_end_follows_;
};

}  // namespace vornel

#endif  // VORNEL_FIX_LINE_WRAPPER_H_
