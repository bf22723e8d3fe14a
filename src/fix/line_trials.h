// The ways of fixing one line, tried before anything of it is written. Most lines are
// short: such a line is kept whole, and a way is tried only once the decision asks for
// it, so that a line needs no more passes than the ways that decide it. A line too long
// to keep goes through every way as it is read.
#ifndef VORNEL_FIX_LINE_TRIALS_H_
#define VORNEL_FIX_LINE_TRIALS_H_

#include <cstddef>
#include <optional>
#include <string_view>

#include "codepage/code_page.h"
#include "codepage/utf8_rule.h"
#include "fix/fix_trial.h"
#include "fix/line_lookahead.h"
#include "textio/byte_runs.h"
#include "textio/function_ref.h"

namespace vornel {

class LineTrials {
 public:
  // The longest line kept whole.
  static constexpr std::size_t kKeptLine = std::size_t{4} * 1024;

  // Lines are converted to `page`. `ahead` holds the lines being tried, and tells
  // whether a page ends after one; it is asked only when a wrapped way might hide
  // text or end its last piece with blanks, since it reads ahead.
  LineTrials(CodePage page, LineLookahead& ahead) : page_(page), ahead_(ahead) {
    const auto page_end = FunctionRef<bool()>::Member<&LineLookahead::PageEndFollows>(ahead_);
    for (Trial* trial : trials_) trial->fixer.SetPageEndQuery(page_end);
  }
  LineTrials(const LineTrials&) = delete;
  LineTrials& operator=(const LineTrials&) = delete;

  void SetAmbiguousIsUtf8(bool utf8);
  // What the screen allows of the next line's blanks, as LineWrapper::SetScreen.
  void SetScreen(bool before_row_draws, unsigned char background) {
    for (Trial* trial : trials_) trial->fixer.SetScreen(before_row_draws, background);
  }
  // Starts a line: `text_start` when it is the text's first, `item_open` when an item
  // is open where it starts, `body` when it is a body line.
  void Start(bool text_start, bool item_open, bool body);
  void Take(char byte) {
    high_bytes_ = high_bytes_ || static_cast<unsigned char>(byte) >= Utf8Line::kFirstHighByte;
    if (kept_ && size_ < kKeptLine) {
      line_[size_++] = byte;
      return;
    }
    TakeAll(byte);
  }
  // Takes the line's next bytes.
  void TakeRun(std::string_view run) {
    const char* const end = run.data() + run.size();
    high_bytes_ = high_bytes_ || SkipAscii(run.data(), end) != end;
    if (kept_ && run.size() <= kKeptLine - size_) {
      run.copy(line_ + size_, run.size());
      size_ += run.size();
      return;
    }
    for (const char byte : run) Take(byte);
  }
  // Ends the line: `line_feed` when it has a line end.
  void End(bool line_feed);

  // The UTF-8 rule's verdict on the line, taken for UTF-8. A line of ASCII is not, and
  // in a text mostly of PC characters a line kept whole is judged by the rule alone:
  // neither needs a converted way tried to say so.
  bool LooksLikeUtf8();

  // True for a line of ASCII short enough for a row as it stands, with no tab, CR,
  // NUL or "[": every way of fixing it leaves it as it is, in one piece.
  bool Plain() const;
  // The line's bytes, while it is kept whole.
  std::string_view KeptLine() const { return std::string_view(line_, size_); }

  // The ways, each tried on the line when first asked for.
  const Trial& ConvertWrap() { return Tried(convert_wrap_); }
  const Trial& Convert() { return Tried(convert_); }
  const Trial& Wrap() { return Tried(wrap_); }
  // The way tried with `convert` and `wrap` whose log holds all it wrote; nullptr
  // when none was tried or it wrote more than its log holds.
  const Trial* Written(bool convert, bool wrap) const;
  // The reader's pieces of the line as `trial` tried it, walked when first asked for.
  const StreamedPieces& PiecesOf(const Trial& trial);
  // The reader's pieces of the line converted and not wrapped.
  const StreamedPieces& ConvertedPieces();
  // The reader's pieces of the line as it stands, walked when first asked for.
  const StreamedPieces& UnconvertedPieces();

 private:
  void TakeAll(char byte);
  void EndUnconverted();
  void StartTrial(Trial& trial, bool walk) const;
  void EndTrial(Trial& trial);
  std::size_t IndexOf(const Trial& trial) const {
    return &trial == &convert_wrap_ ? 0 : &trial == &convert_ ? 1 : 2;
  }
  // Tries a way on the kept line.
  void Try(Trial& trial, bool walk);
  // The reader's pieces are walked only when asked for: most lines hold no "//". Asked
  // for a few times a line, the way is tried once.
  const Trial& Tried(Trial& trial) {
    if (!tried_[IndexOf(trial)]) Try(trial, false);
    return trial;
  }

  const CodePage page_;
  LineLookahead& ahead_;
  Trial convert_wrap_{true, true};
  Trial convert_{true, false};
  Trial wrap_{false, true};
  Trial* const trials_[3] = {&convert_wrap_, &convert_, &wrap_};
  bool tried_[3] = {};
  bool text_start_ = false;
  bool item_open_ = false;
  bool body_ = false;
  bool line_feed_ = false;
  // The line so far while it fits here; once it does not, every way has taken it.
  bool kept_ = true;
  bool high_bytes_ = false;  // some byte from 80 to FF
  // The rule's verdict on the kept line, once asked for: most lines with bytes from 80
  // up in a text of PC characters are never converted, and trying the converted way on
  // each only to hear it cost --fix on such a text over a third of its instructions.
  Utf8Line rule_;
  bool ambiguous_is_utf8_ = false;
  std::optional<bool> looks_like_utf8_;
  StreamedPieces unconverted_;
  bool unconverted_ready_ = false;
  std::size_t size_ = 0;
  char line_[kKeptLine] = {};
};

}  // namespace vornel

#endif  // VORNEL_FIX_LINE_TRIALS_H_
