#include "fix/news_fix.h"

#include <cstddef>
#include <string_view>

#include "codepage/utf8_rule.h"
#include "fix/line_fix.h"
#include "textio/host_file.h"
#include "textio/text_format.h"

namespace vornel {
namespace {

constexpr std::size_t kBlockSize = std::size_t{16} * 1024;
constexpr int kNoByte = -1;
constexpr char kSlash = '/';
// The bytes at a line's start looked at for "//": a line that starts with more CRs
// than this is taken for a body line.
constexpr std::size_t kRolePrefix = 16;

enum class LineEnd { kNone, kLineFeed, kCarriageReturnLineFeed };

std::string_view LineEndBytes(LineEnd end) {
  switch (end) {
    case LineEnd::kNone:
      return "";
    case LineEnd::kLineFeed:
      return "\n";
    case LineEnd::kCarriageReturnLineFeed:
      return "\r\n";
  }
  return {};
}

// The bytes of a file in blocks, from a given offset to a given end. Sources of one
// file share its handle: each block is read from where its source stands.
class ByteSource {
 public:
  // Reads `file` from byte `begin` to byte `end`; reads nothing for no bytes.
  ByteSource(host::Handle file, std::int64_t begin, std::int64_t end)
      : position_(begin), end_(end) {
    if (end > begin) handle_ = file;
  }
  ByteSource(const ByteSource&) = delete;
  ByteSource& operator=(const ByteSource&) = delete;

  // The next byte, or kNoByte at the end or after a failure.
  int Get() {
    const int byte = Peek();
    if (byte != kNoByte) {
      ++next_;
      ++position_;
    }
    return byte;
  }

  int Peek() {
    if (position_ >= end_ || handle_ == host::kNoHandle) return kNoByte;
    if (next_ == count_ && !Refill()) return kNoByte;
    return static_cast<unsigned char>(block_[next_]);
  }

  bool AtEnd() const { return position_ >= end_ || handle_ == host::kNoHandle; }
  // The host's error when the file could not be read; 0 when it could.
  int Error() const { return error_; }

 private:
  bool Refill() {
    const std::ptrdiff_t count =
        host::SeekTo(handle_, position_) ? host::ReadBlock(handle_, block_, sizeof block_) : -1;
    next_ = 0;
    count_ = count > 0 ? static_cast<std::size_t>(count) : 0;
    if (count > 0) return true;
    // A file shorter than it was measured, or one that fails, ends here.
    if (count < 0) error_ = host::LastError();
    end_ = position_;
    return false;
  }

  host::Handle handle_ = host::kNoHandle;
  int error_ = 0;
  std::int64_t position_ = 0;
  std::int64_t end_;
  std::size_t next_ = 0;
  std::size_t count_ = 0;
  char block_[kBlockSize];
};

// The text's lines from a ByteSource: a line ends at LF, a CR right before it belongs
// to the line end; a lone CR is a byte of the line.
class LineSource {
 public:
  LineSource(host::Handle file, std::int64_t begin, std::int64_t end) : bytes_(file, begin, end) {}

  // The current line's next byte, or kNoByte once its end has been read.
  int Next() {
    const int byte = bytes_.Get();
    if (byte == kNoByte) {
      end_ = LineEnd::kNone;
    } else if (byte == kLineFeed) {
      end_ = LineEnd::kLineFeed;
    } else if (byte == kCarriageReturn && bytes_.Peek() == kLineFeed) {
      bytes_.Get();
      end_ = LineEnd::kCarriageReturnLineFeed;
    } else {
      return byte;
    }
    return kNoByte;
  }

  // The end of the line whose last byte Next has delivered.
  LineEnd End() const { return end_; }
  // True when no line is left.
  bool AtEnd() const { return bytes_.AtEnd(); }
  int Error() const { return bytes_.Error(); }

 private:
  ByteSource bytes_;
  LineEnd end_ = LineEnd::kNone;
};

// What a first pass over the whole text tells.
struct TextShape {
  std::int64_t size = 0;
  std::int64_t marks = 0;  // byte-order marks at the start
  bool ctrl_z = false;     // the last byte is Ctrl-Z
  std::int64_t line_feeds = 0;
  std::int64_t carriage_return_line_feeds = 0;
  bool carriage_returns = false;
  int error = 0;

  // The line end for the pieces of a last line that has none.
  LineEnd MostCommonEnd() const {
    return carriage_return_line_feeds > line_feeds ? LineEnd::kCarriageReturnLineFeed
                                                   : LineEnd::kLineFeed;
  }
  std::int64_t ContentBegin() const {
    return marks * static_cast<std::int64_t>(kByteOrderMark.size());
  }
  std::int64_t ContentEnd() const { return size - (ctrl_z ? 1 : 0); }
};

TextShape MeasureText(host::Handle file) {
  TextShape shape;
  if (!host::SeekTo(file, 0)) {
    shape.error = host::LastError();
    return shape;
  }
  char block[kBlockSize];
  char last = '\0';
  std::size_t mark_bytes = 0;  // of the marks at the start read so far
  bool in_marks = true;
  for (;;) {
    const std::ptrdiff_t count = host::ReadBlock(file, block, sizeof block);
    if (count < 0) shape.error = host::LastError();
    if (count <= 0) break;
    for (std::ptrdiff_t i = 0; i < count; ++i) {
      const char byte = block[i];
      if (in_marks) {
        in_marks = byte == kByteOrderMark[mark_bytes];
        if (in_marks && ++mark_bytes == kByteOrderMark.size()) {
          ++shape.marks;
          mark_bytes = 0;
        }
      }
      if (byte == kLineFeed) {
        ++(last == kCarriageReturn ? shape.carriage_return_line_feeds : shape.line_feeds);
      }
      shape.carriage_returns = shape.carriage_returns || byte == kCarriageReturn;
      last = byte;
    }
    shape.size += count;
  }
  shape.ctrl_z = shape.size > shape.ContentBegin() && last == kEndOfFileMark;
  return shape;
}

// Finds whether a next run would take a piece for UTF-8 (or its start for a
// byte-order mark), and so change it again.
class PieceCheck final : public PieceSink {
 public:
  // `text_start` says whether the first piece starts the text.
  void Start(bool text_start) {
    unstable_ = false;
    at_text_start_ = text_start;
    start_length_ = 0;
    utf8_.Restart();
  }
  bool Unstable() const { return unstable_; }

  void PieceBytes(std::string_view bytes) override {
    for (const char byte : bytes) {
      if (at_text_start_ && start_length_ < kByteOrderMark.size()) {
        start_[start_length_++] = byte;
      }
      utf8_.Take(static_cast<unsigned char>(byte));
    }
  }
  void PieceEnd() override {
    utf8_.End();
    const bool mark = at_text_start_ && std::string_view(start_, start_length_) == kByteOrderMark;
    unstable_ = unstable_ || mark || utf8_.LooksLikeUtf8();
    at_text_start_ = false;
    utf8_.Restart();
  }

 private:
  Utf8Line utf8_;
  bool unstable_ = false;
  bool at_text_start_ = false;
  char start_[3] = {};
  std::size_t start_length_ = 0;
};

// One way of fixing a line, tried on it before the line is written.
struct Trial {
  bool convert;
  bool wrap;
  PieceCheck check;
  LineFixer fixer{check};

  Trial(bool c, bool w) : convert(c), wrap(w) {}
  Trial(const Trial&) = delete;
  Trial& operator=(const Trial&) = delete;
  bool Acceptable() const { return !fixer.CutFailed() && !check.Unstable(); }
};

// How a line will be written.
struct Decision {
  bool convert = false;
  bool wrap = false;
  bool body = false;
  LineChange change;
  LineEnd end = LineEnd::kNone;
  bool left = false;
  LeftReason reason = LeftReason::kStillUtf8;
};

class NewsFix final : private PieceSink {
 public:
  NewsFix(host::Handle file, const TextShape& shape, FixListener& listener)
      : shape_(shape),
        listener_(listener),
        ahead_(file, shape.ContentBegin(), shape.ContentEnd()),
        behind_(file, shape.ContentBegin(), shape.ContentEnd()),
        old_(file, 0, listener.OldLines() ? shape.ContentEnd() : 0) {}
  NewsFix(const NewsFix&) = delete;
  NewsFix& operator=(const NewsFix&) = delete;

  FixResult Run() {
    FixResult result;
    summary_.byte_order_mark = shape_.marks > 0;
    while (!ahead_.AtEnd()) {
      const Decision decision = Decide();
      if (ahead_.Error() != 0) break;
      Write(decision);
    }
    const int error = ahead_.Error() != 0 ? ahead_.Error() : behind_.Error();
    if (error != 0) {
      result.status = FixStatus::kCannotRead;
      result.error = error;
    }
    if (error == 0 && old_line_ == 1 && shape_.marks > 0) MarksOnly();
    listener_.LinesEnd();
    if (shape_.ctrl_z) listener_.NewBytes(std::string_view(&kEndOfFileMark, 1));
    result.summary = summary_;
    return result;
  }

 private:
  Decision Decide() {
    Decision decision;
    // Whether the line is a separator shows in its first two bytes other than CRs,
    // which the reader drops.
    int start[kRolePrefix];
    std::size_t taken = 0;
    int slashes = 0;
    int byte = kNoByte;
    while (taken < kRolePrefix && (byte = ahead_.Next()) != kNoByte) {
      start[taken++] = byte;
      if (byte == kCarriageReturn) continue;
      if (byte != kSlash) break;
      if (++slashes == 2) break;
    }
    const bool title = awaiting_title_;
    const bool separator = !title && slashes == 2;
    awaiting_title_ = separator;
    decision.body = !title && !separator;
    for (Trial* trial : trials_) {
      trial->check.Start(old_line_ == 1);
      trial->fixer.StartLine(trial->convert, trial->wrap && decision.body);
    }
    const auto take = [this](int next) {
      for (Trial* trial : trials_) trial->fixer.Take(static_cast<unsigned char>(next));
    };
    for (std::size_t i = 0; i < taken; ++i) take(start[i]);
    if (byte != kNoByte) {
      for (byte = ahead_.Next(); byte != kNoByte; byte = ahead_.Next()) take(byte);
    }
    for (Trial* trial : trials_) trial->fixer.EndLine();
    decision.end = ahead_.End();
    Choose(decision);
    return decision;
  }

  // The first way that a next run would leave as it is: converted and wrapped,
  // converted, wrapped, or the line as it is.
  void Choose(Decision& decision) const {
    const bool utf8 = convert_wrap_.fixer.LooksLikeUtf8();
    const Trial* chosen = nullptr;
    if (utf8) {
      if (convert_wrap_.Acceptable()) {
        chosen = &convert_wrap_;
      } else if (convert_.Acceptable()) {
        chosen = &convert_;
      }
    } else if (wrap_.Acceptable()) {
      chosen = &wrap_;
    }
    if (chosen != nullptr) {
      decision.convert = chosen->convert;
      decision.wrap = chosen->wrap;
      decision.change.pieces = chosen->fixer.Pieces();
      decision.change.changed = chosen->fixer.Changed();
    }
    if (old_line_ == 1 && shape_.marks > 0) decision.change.changed = true;
    const Trial& wrapped = utf8 ? convert_wrap_ : wrap_;
    if (utf8 && chosen == nullptr) {
      decision.left = true;
      decision.reason = LeftReason::kStillUtf8;
    } else if (chosen != &wrapped && wrapped.fixer.WantsWrapping()) {
      decision.left = true;
      decision.reason =
          wrapped.fixer.CutFailed() ? LeftReason::kNoCut : LeftReason::kPiecesLookUtf8;
    }
  }

  void Write(const Decision& decision) {
    writing_ = &decision;
    written_pieces_ = 0;
    LineChange change = decision.change;
    change.old_line = old_line_;
    change.new_line = new_line_;
    listener_.Line(change);
    if (listener_.OldLines()) PassOldLine(change.changed);
    if (decision.left) {
      listener_.Left(new_line_, decision.reason);
      ++summary_.lines_left;
    }
    writer_.StartLine(decision.convert, decision.wrap && decision.body);
    for (int byte = behind_.Next(); byte != kNoByte; byte = behind_.Next()) {
      writer_.Take(static_cast<unsigned char>(byte));
    }
    writer_.EndLine();
    summary_.converted += writer_.Converted();
    if (change.pieces > 1) {
      ++summary_.lines_wrapped;
      summary_.pieces_added += change.pieces - 1;
    }
    if (change.changed) ++summary_.lines_changed;
    new_line_ += change.pieces;
    ++old_line_;
    writing_ = nullptr;
  }

  // A text of byte-order marks and nothing else: its one line, the marks, goes, and
  // the new text has no line but the final Ctrl-Z, if there is one.
  void MarksOnly() {
    const std::int64_t left = shape_.ctrl_z ? 1 : 0;
    const LineChange gone{.old_line = 1, .new_line = left, .pieces = left, .changed = true};
    listener_.Line(gone);
    if (listener_.OldLines()) PassOldLine(true);
    ++summary_.lines_changed;
  }

  // Hands the old line's bytes to the listener when `changed`, else steps over them.
  void PassOldLine(bool changed) {
    char bytes[kOldChunk];
    std::size_t count = 0;
    for (int byte = old_.Next(); byte != kNoByte; byte = old_.Next()) {
      bytes[count++] = static_cast<char>(byte);
      if (count == sizeof bytes) {
        if (changed) listener_.OldBytes(std::string_view(bytes, count));
        count = 0;
      }
    }
    if (!changed) return;
    if (count > 0) listener_.OldBytes(std::string_view(bytes, count));
    if (old_.End() != LineEnd::kNone) {
      listener_.OldBytes(LineEndBytes(old_.End()));
    } else if (shape_.ctrl_z) {
      listener_.OldBytes(std::string_view(&kEndOfFileMark, 1));
    }
  }

  void PieceBytes(std::string_view bytes) override {
    if (!bytes.empty()) listener_.NewBytes(bytes);
  }

  // Each piece but the last ends as its line did, or with the text's most common line
  // end when the line had none; the last one ends as its line did.
  void PieceEnd() override {
    LineEnd end = writing_->end;
    if (++written_pieces_ < writing_->change.pieces && end == LineEnd::kNone) {
      end = shape_.MostCommonEnd();
    }
    if (end != LineEnd::kNone) listener_.NewBytes(LineEndBytes(end));
  }

  void Lost(std::int64_t piece, char32_t code_point) override {
    ++summary_.lost;
    listener_.Lost(new_line_ + piece, code_point);
  }

  static constexpr std::size_t kOldChunk = 256;

  const TextShape& shape_;
  FixListener& listener_;
  LineSource ahead_;
  LineSource behind_;
  LineSource old_;
  Trial convert_wrap_{true, true};
  Trial convert_{true, false};
  Trial wrap_{false, true};
  Trial* const trials_[3] = {&convert_wrap_, &convert_, &wrap_};
  LineFixer writer_{*this};
  FixSummary summary_;
  const Decision* writing_ = nullptr;
  std::int64_t written_pieces_ = 0;
  bool awaiting_title_ = true;
  std::int64_t old_line_ = 1;
  std::int64_t new_line_ = 1;
};

}  // namespace

FixResult FixNewsText(host::Handle file, FixListener& listener) {
  const TextShape shape = MeasureText(file);
  FixResult result;
  if (shape.error != 0) {
    result.status = FixStatus::kCannotRead;
    result.error = shape.error;
    return result;
  }
  if (shape.line_feeds + shape.carriage_return_line_feeds == 0 && shape.carriage_returns) {
    result.status = FixStatus::kOnlyLoneCarriageReturns;
    return result;
  }
  NewsFix fix(file, shape, listener);
  return fix.Run();
}

FixResult FixNewsText(const char* path, FixListener& listener) {
  const host::OpenedFile file = host::OpenForReading(path);
  if (file.handle == host::kNoHandle) {
    return FixResult{.status = FixStatus::kCannotOpen, .error = file.error, .summary = {}};
  }
  const FixResult result = FixNewsText(file.handle, listener);
  host::Close(file.handle);
  return result;
}

}  // namespace vornel
