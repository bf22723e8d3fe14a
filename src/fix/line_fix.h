// One line of the news text as the fix rewrites it: a line of UTF-8 composed (a letter
// and a combining mark after it become the one character some page holds) and
// converted to the PC code page, and a body line cut into pieces of at most 68 bytes,
// in a window of fixed size however long the line.
#ifndef VORNEL_FIX_LINE_FIX_H_
#define VORNEL_FIX_LINE_FIX_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "codepage/code_page.h"
#include "codepage/utf8_rule.h"
#include "fix/fix_wrap.h"
#include "news/display_tokens.h"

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

  std::string_view Quote() const { return std::string_view(quote, quote_length); }
};

class LineFixer final : private Utf8Sequences {
 public:
  explicit LineFixer(PieceSink& sink) : sink_(sink) {}
  LineFixer(const LineFixer&) = delete;
  LineFixer& operator=(const LineFixer&) = delete;

  // What the UTF-8 rule takes an ambiguous line for, from the whole file.
  void SetAmbiguousIsUtf8(bool utf8) { utf8_.SetAmbiguousIsUtf8(utf8); }
  // Starts a line: its UTF-8 converted to `page` when `convert`, the line wrapped when
  // `wrap`. Converted, every well-formed sequence is converted: the caller keeps the
  // result only for a line the rule takes for UTF-8.
  void StartLine(bool convert, bool wrap, CodePage page);
  // Takes the line's next byte, its line end left out.
  void Take(unsigned char byte);
  // Takes the line's next bytes, as Take would one by one.
  void TakeRun(std::string_view run);
  // Hands the rest of the line to the sink; the last piece ends here.
  void EndLine();

  // After EndLine: what the line came to. LooksLikeUtf8 is the rule's verdict on the
  // old line, when it was read with `convert`.
  bool LooksLikeUtf8() const { return utf8_.LooksLikeUtf8(); }
  // Some cut would have broken a rule: the rest of the line went on unwrapped.
  bool CutFailed() const { return cut_failed_; }
  CutFailure Failure() const { return failure_; }
  // The first "[" that the wrapped line would hide where unwrapped callers saw it,
  // when a page ends after the line (`page_end`) or a body line follows: vornel's
  // cut ended its token with a line feed, or the page end did.
  const OpenBracket& Hides(bool page_end) const {
    return page_end ? hidden_at_page_end_ : hidden_before_markup_;
  }
  // Started to be wrapped, the line fitted a row whole.
  bool Fits() const { return fits_; }
  bool WantsWrapping() const { return cut_failed_ || pieces_ > 1 || dropped_; }
  bool Changed() const { return converted_ > 0 || pieces_ > 1 || dropped_; }
  std::int64_t Pieces() const { return pieces_; }
  std::int64_t Converted() const { return converted_; }
  // Some "//" stands in the bytes put, CRs left out: without one, no piece vornel cuts
  // of the line can be a separator.
  bool HoldsDoubleSlash() const { return double_slash_; }

 private:
  // Room for the bytes of a sequence and the byte that breaks it.
  static constexpr int kPendingSize = 8;

  struct LostCharacter {
    std::size_t offset;  // in the bytes the window has taken
    char32_t code_point;
  };

  friend class DisplayTokens;

  void Sequence(std::size_t start, std::size_t length, char32_t code_point) override;
  // Passes on the first `count` pending bytes: ASCII as characters, others as they are.
  void PutPending(int count);
  // A character of a converted line, held back until the next one is known not to be
  // a combining mark that composes with it.
  void Character(char32_t code_point);
  void FlushHeld();
  // Writes a character of a converted line.
  void Convert(char32_t code_point);
  // Takes a byte of the converted line, or a run of them.
  void Put(char byte);
  void PutRun(std::string_view run);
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
  // Settles the "[" noted while the line's length was not known: vornel's cut put a
  // line feed behind it when the read it falls in has 69 characters or more.
  void SettlePending(bool line_ended);
  // The "[" at window_[open] and what follows it up to window_[end].
  OpenBracket BracketAt(std::size_t open, std::size_t end) const;
  void EndPiece();
  // What the line is made of, as DisplayTokens tells it: only its tokens matter here.
  void Text(std::string_view) {}
  void LineFeed() {}
  void Tab() {}
  void Token(std::string_view token, const TokenMeaning&);

  PieceSink& sink_;
  Utf8Line utf8_{this};
  bool convert_ = false;
  CodePage page_ = kDefaultCodePage;
  bool wrapping_ = false;
  bool wrap_asked_ = false;  // wrapping_ as the line started
  bool first_ = true;
  bool cut_failed_ = false;
  CutFailure failure_ = CutFailure::kNone;
  bool nul_ = false;
  bool fits_ = true;
  bool dropped_ = false;
  // The line's bytes from taken_ - pending_count_ on, not yet judged.
  char pending_[kPendingSize] = {};
  int pending_count_ = 0;
  std::size_t taken_ = 0;
  char32_t held_ = 0;
  bool holding_ = false;
  // The converted bytes of a body line not yet cut off, and where they start among
  // the bytes the window has taken.
  char window_[kWrapLookahead] = {};
  // For each byte of the window: a cut before it would split a token. The tokens are
  // read from the line's start, so a token a cut leaves behind stays behind.
  bool in_token_[kWrapLookahead] = {};
  DisplayTokens tokens_;
  std::size_t window_size_ = 0;
  std::size_t window_offset_ = 0;
  LostCharacter lost_[kWrapLookahead] = {};
  std::size_t lost_count_ = 0;
  // The line's characters put so far, CRs left out, dropped spaces counted; and for
  // each byte of the window put a byte at a time, the character it is, from 0, as
  // vornel reads the line. Only a "[" is ever looked up, and none comes in a run.
  std::size_t line_characters_ = 0;
  std::size_t character_at_[kWrapLookahead] = {};
  OpenBracket hidden_at_page_end_;
  OpenBracket hidden_before_markup_;
  OpenBracket pending_bracket_;
  std::size_t trailing_spaces_ = 0;
  bool double_slash_ = false;
  char last_put_ = '\0';  // the last byte put other than a CR
  std::int64_t pieces_ = 0;
  std::int64_t converted_ = 0;
};

}  // namespace vornel

#endif  // VORNEL_FIX_LINE_FIX_H_
