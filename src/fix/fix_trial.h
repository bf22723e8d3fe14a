// One way of fixing a line (converted or not, wrapped or not), tried on the line before
// anything of it is written, and what a next run of the fix would make of the result.
#ifndef VORNEL_FIX_FIX_TRIAL_H_
#define VORNEL_FIX_FIX_TRIAL_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "codepage/utf8_rule.h"
#include "fix/line_fix.h"
#include "fix/news_fix.h"
#include "news/streamed_pieces.h"
#include "textio/text_format.h"

namespace vornel {

// Finds whether a next run would take a piece for UTF-8 (or its start for a
// byte-order mark), and so change it again; and walks the pieces the reader would
// cut of what is written, to tell which of them would close an item.
class PieceCheck final : public PieceSink {
 public:
  // `text_start` says whether the first piece starts the text; `item_open` whether an
  // item is open where the line starts.
  void Start(bool text_start, bool item_open) {
    unstable_ = false;
    at_text_start_ = text_start;
    start_length_ = 0;
    utf8_.Restart();
    pieces_.Restart(item_open);
    pieces_ended_ = 0;
  }
  // After the line's last piece: `line_feed` when the line has a line end.
  void EndLine(bool line_feed) {
    for (; pieces_ended_ > 1; --pieces_ended_) pieces_.Take(kLineFeed);
    pieces_ended_ = 0;
    if (line_feed) {
      pieces_.Take(kLineFeed);
    } else {
      pieces_.End();
    }
  }
  bool Unstable() const { return unstable_; }
  // What the rule takes an ambiguous piece for: what the file says of its lines.
  void SetAmbiguousIsUtf8(bool utf8) { utf8_.SetAmbiguousIsUtf8(utf8); }
  // The reader's pieces of the line as tried, each piece a line of its own; complete
  // after EndLine.
  StreamedPieces& Pieces() { return pieces_; }
  const StreamedPieces& Pieces() const { return pieces_; }

  void PieceBytes(std::string_view bytes) override {
    // A piece's line end is known to be one only once another piece follows.
    for (; pieces_ended_ > 0; --pieces_ended_) pieces_.Take(kLineFeed);
    for (const char byte : bytes) {
      if (at_text_start_ && start_length_ < kByteOrderMark.size()) {
        start_[start_length_++] = byte;
      }
      utf8_.Take(static_cast<unsigned char>(byte));
      pieces_.Take(byte);
    }
  }
  void PieceEnd() override {
    utf8_.End();
    const bool mark = at_text_start_ && std::string_view(start_, start_length_) == kByteOrderMark;
    unstable_ = unstable_ || mark || utf8_.LooksLikeUtf8();
    at_text_start_ = false;
    utf8_.Restart();
    ++pieces_ended_;
  }

 private:
  Utf8Line utf8_;
  StreamedPieces pieces_;
  bool unstable_ = false;
  bool at_text_start_ = false;
  char start_[3] = {};
  std::size_t start_length_ = 0;
  std::int64_t pieces_ended_ = 0;
};

struct Trial {
  bool convert;
  bool wrap;
  PieceCheck check;
  LineFixer fixer{check};
  // Wrapped, the line would hide text that callers saw, given what follows it.
  const OpenBracket* hides = nullptr;

  Trial(bool c, bool w) : convert(c), wrap(w) {}
  Trial(const Trial&) = delete;
  Trial& operator=(const Trial&) = delete;
  bool Acceptable() const { return !fixer.CutFailed() && !check.Unstable() && hides == nullptr; }
  // True when wrapped, the line would hide text in some case: what follows it decides.
  bool MayHide() const { return wrap && (fixer.Hides(true).found || fixer.Hides(false).found); }
  // Decides `hides`, when the page ends after the line (`page_end`) or not.
  void SettleHides(bool page_end) {
    hides = MayHide() && fixer.Hides(page_end).found ? &fixer.Hides(page_end) : nullptr;
  }
  // Why the line is not wrapped, when this trial wraps it and is not chosen.
  LeftReason WhyNotWrapped() const {
    if (fixer.CutFailed()) {
      switch (fixer.Failure()) {
        case CutFailure::kIndent:
          return LeftReason::kIndent;
        case CutFailure::kNul:
          return LeftReason::kNul;
        default:
          return LeftReason::kNoCut;
      }
    }
    return hides != nullptr ? LeftReason::kHidesText : LeftReason::kPiecesLookUtf8;
  }
};

}  // namespace vornel

#endif  // VORNEL_FIX_FIX_TRIAL_H_
