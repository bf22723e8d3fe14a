// One way of fixing a line (converted or not, wrapped or not), tried on the line before
// anything of it is written, and what a next run of the fix would make of the result.
#ifndef VORNEL_FIX_FIX_TRIAL_H_
#define VORNEL_FIX_FIX_TRIAL_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "codepage/utf8_rule.h"
#include "fix/fix_listener.h"
#include "fix/line_fix.h"
#include "news/streamed_pieces.h"
#include "textio/text_format.h"

namespace vornel {

// What a way of fixing a line handed on, in order, while it fits here: the writer
// hands it on again instead of fixing the line once more.
class PieceLog {
 public:
  static constexpr std::size_t kBytes = std::size_t{8} * 1024;
  static constexpr std::size_t kEvents = 1024;

  void Restart() {
    size_ = 0;
    events_ = 0;
    full_ = false;
  }
  void Bytes(std::string_view bytes) {
    if (full_ || bytes.empty()) return;
    if (bytes.size() > kBytes - size_) {
      full_ = true;
      return;
    }
    bytes.copy(bytes_ + size_, bytes.size());
    size_ += bytes.size();
    // Bytes of one piece run on in one event.
    if (events_ > 0 && event_[events_ - 1].kind == Kind::kBytes) {
      event_[events_ - 1].end = size_;
      return;
    }
    Add({Kind::kBytes, size_, 0, 0});
  }
  void End() { Add({Kind::kEnd, 0, 0, 0}); }
  void Lost(std::int64_t piece, char32_t code_point) { Add({Kind::kLost, 0, piece, code_point}); }
  // False when the line wrote more than fits here.
  bool Complete() const { return !full_; }

  // Hands everything logged to `sink`, in order.
  void Replay(PieceSink& sink) const {
    std::size_t start = 0;
    for (std::size_t i = 0; i < events_; ++i) {
      const Event& event = event_[i];
      if (event.kind == Kind::kBytes) {
        sink.PieceBytes(std::string_view(bytes_ + start, event.end - start));
        start = event.end;
      } else if (event.kind == Kind::kEnd) {
        sink.PieceEnd();
      } else {
        sink.Lost(event.piece, event.code_point);
      }
    }
  }

 private:
  enum class Kind : unsigned char { kBytes, kEnd, kLost };
  struct Event {
    Kind kind;
    std::size_t end;  // of a kBytes event's bytes
    std::int64_t piece;
    char32_t code_point;
  };
  void Add(const Event& event) {
    if (full_ || events_ == kEvents) {
      full_ = true;
      return;
    }
    event_[events_++] = event;
  }

  char bytes_[kBytes] = {};
  std::size_t size_ = 0;
  Event event_[kEvents] = {};
  std::size_t events_ = 0;
  bool full_ = false;
};

// Finds whether a next run would take a piece for UTF-8 (or its start for a
// byte-order mark), and so change it again; and walks the pieces the reader would
// cut of what is written, to tell which of them would close an item.
class PieceCheck final : public PieceSink {
 public:
  // `text_start` says whether the first piece starts the text; `item_open` whether an
  // item is open where the line starts; `walk` whether the reader's pieces are wanted.
  void Start(bool text_start, bool item_open, bool walk) {
    unstable_ = false;
    at_text_start_ = text_start;
    start_length_ = 0;
    utf8_.Restart();
    walk_ = walk;
    if (walk) pieces_.Restart(item_open);
    pieces_ended_ = 0;
    log_.Restart();
  }
  // After the line's last piece: `line_feed` when the line has a line end.
  void EndLine(bool line_feed) {
    if (!walk_) return;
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
  // The page the line is written in, which a next run reads its PC text on.
  void SetPage(CodePage page) { utf8_.SetPage(page); }
  // The reader's pieces of the line as tried, each piece a line of its own; complete
  // after EndLine, when the line was walked.
  bool Walked() const { return walk_; }
  const StreamedPieces& Pieces() const { return pieces_; }

  void PieceBytes(std::string_view bytes) override {
    log_.Bytes(bytes);
    if (at_text_start_) {
      start_length_ += bytes.copy(start_ + start_length_, kByteOrderMark.size() - start_length_);
    }
    utf8_.TakeRun(bytes);
    if (!walk_) return;
    // A piece's line end is known to be one only once another piece follows.
    for (; pieces_ended_ > 0; --pieces_ended_) pieces_.Take(kLineFeed);
    pieces_.TakeRun(bytes);
  }
  void PieceEnd() override {
    utf8_.End();
    const bool mark = at_text_start_ && std::string_view(start_, start_length_) == kByteOrderMark;
    unstable_ = unstable_ || mark || utf8_.LooksLikeUtf8();
    at_text_start_ = false;
    utf8_.Restart();
    ++pieces_ended_;
    log_.End();
  }
  void Lost(std::int64_t piece, char32_t code_point) override { log_.Lost(piece, code_point); }
  const PieceLog& Log() const { return log_; }

 private:
  Utf8Line utf8_;
  StreamedPieces pieces_;
  bool walk_ = true;
  bool unstable_ = false;
  bool at_text_start_ = false;
  char start_[3] = {};
  std::size_t start_length_ = 0;
  std::int64_t pieces_ended_ = 0;
  PieceLog log_;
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
