// One line of the news text as the fix rewrites it: converted to the PC code page,
// then wrapped, each way only when asked for.
#ifndef VORNEL_FIX_LINE_FIX_H_
#define VORNEL_FIX_LINE_FIX_H_

#include <cstdint>
#include <string_view>

#include "codepage/code_page.h"
#include "fix/fix_wrap.h"
#include "fix/line_converter.h"
#include "fix/line_wrapper.h"
#include "textio/function_ref.h"

namespace vornel {

// A converter that feeds a wrapper, which hands the pieces to a sink.
class LineFixer {
 public:
  explicit LineFixer(PieceSink& sink) : wrapper_(sink) {}
  LineFixer(const LineFixer&) = delete;
  LineFixer& operator=(const LineFixer&) = delete;

  // What the UTF-8 rule takes an ambiguous line for, from the whole file.
  void SetAmbiguousIsUtf8(bool utf8) { converter_.SetAmbiguousIsUtf8(utf8); }
  // What the screen allows of the next lines' blanks, as LineWrapper::SetScreen.
  void SetScreen(bool before_row_draws, unsigned char background) {
    wrapper_.SetScreen(before_row_draws, background);
  }
  // Whether a page ends after the line, as LineWrapper::SetPageEndQuery.
  void SetPageEndQuery(FunctionRef<bool()> page_end_follows) {
    wrapper_.SetPageEndQuery(page_end_follows);
  }
  // Starts a line: its UTF-8 converted to `page` when `convert`, the line wrapped when
  // `wrap`. Converted, every well-formed sequence is converted: the caller keeps the
  // result only for a line the rule takes for UTF-8.
  void StartLine(bool convert, bool wrap, CodePage page) {
    converter_.StartLine(convert, page);
    wrapper_.StartLine(wrap);
  }
  // Takes the line's next byte, its line end left out.
  void Take(unsigned char byte) { converter_.Take(byte); }
  // Takes the line's next bytes, as Take would one by one.
  void TakeRun(std::string_view run) { converter_.TakeRun(run); }
  // Hands the rest of the line to the sink; the last piece ends here.
  void EndLine() {
    converter_.EndLine();
    wrapper_.EndLine();
  }

  // After EndLine: what the line came to, as LineConverter and LineWrapper tell it.
  bool LooksLikeUtf8() const { return converter_.LooksLikeUtf8(); }
  bool CutFailed() const { return wrapper_.CutFailed(); }
  CutFailure Failure() const { return wrapper_.Failure(); }
  const OpenBracket& Hides(bool page_end) const { return wrapper_.Hides(page_end); }
  bool Fits() const { return wrapper_.Fits(); }
  bool WantsWrapping() const { return wrapper_.WantsWrapping(); }
  // Some byte of the line is not what it was.
  bool Changed() const {
    return converter_.Converted() > 0 || wrapper_.Pieces() > 1 || wrapper_.Dropped();
  }
  std::int64_t Pieces() const { return wrapper_.Pieces(); }
  std::int64_t Converted() const { return converter_.Converted(); }
  bool HoldsDoubleSlash() const { return wrapper_.HoldsDoubleSlash(); }
  bool HoldsTokenOpen() const { return wrapper_.HoldsTokenOpen(); }
  const LineWrapper& Wrapper() const { return wrapper_; }

 private:
  LineWrapper wrapper_;
  LineConverter converter_{wrapper_};
};

}  // namespace vornel

#endif  // VORNEL_FIX_LINE_FIX_H_
