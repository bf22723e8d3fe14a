// The news text's bytes as the fix reads them: in fixed blocks from an offset to an
// end, and cut into lines at their line ends, however long the text or its lines.
#ifndef VORNEL_FIX_LINE_SOURCE_H_
#define VORNEL_FIX_LINE_SOURCE_H_

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "codepage/text_encoding.h"
#include "fix/utf16_source.h"
#include "news/page_rules.h"
#include "textio/host_file.h"
#include "textio/text_format.h"

namespace vornel {

inline constexpr int kNoByte = -1;

enum class LineEnd { kNone, kLineFeed, kCarriageReturnLineFeed };

std::string_view LineEndBytes(LineEnd end);

// The bytes of a file in blocks, from a given offset to a given end. Sources of one
// file share its handle: each block is read from where its source stands. Text saved
// as UTF-16 comes out as UTF-8, decoded a block at a time; the offsets stay the file's.
class ByteSource {
 public:
  static constexpr std::size_t kBlockSize = std::size_t{16} * 1024;

  // Reads `file` from byte `begin` to byte `end`; reads nothing for no bytes.
  ByteSource(host::Handle file, std::int64_t begin, std::int64_t end,
             TextEncoding encoding = TextEncoding::kBytes)
      : position_(begin), end_(end), decoder_(encoding) {
    if (end > begin) handle_ = file;
  }
  ByteSource(const ByteSource&) = delete;
  ByteSource& operator=(const ByteSource&) = delete;

  // The next byte, or kNoByte at the end or after a failure.
  int Get() {
    const int byte = Peek();
    if (byte != kNoByte) ++next_;
    return byte;
  }

  int Peek() {
    if (next_ == count_ && !Refill()) return kNoByte;
    return static_cast<unsigned char>(block_[next_]);
  }

  // The bytes read ahead and not yet taken, refilled when none are; empty at the end.
  std::string_view Buffered() {
    if (next_ == count_ && !Refill()) return {};
    return std::string_view(block_ + next_, count_ - next_);
  }
  // Takes `count` bytes of those Buffered gave.
  void Skip(std::size_t count) { next_ += count; }

  // True when the bytes are the file's own, so that a byte's offset in the file is
  // known (not for decoded UTF-16).
  bool Seekable() const { return decoder_.encoding == TextEncoding::kBytes; }
  // The offset in the file of the next byte, for a Seekable source.
  std::int64_t Offset() const { return position_ - static_cast<std::int64_t>(count_ - next_); }
  // Steps on to `offset`, not before Offset(), reading nothing in between.
  void SkipTo(std::int64_t offset) {
    const std::int64_t ahead = offset - Offset();
    if (ahead <= static_cast<std::int64_t>(count_ - next_)) {
      next_ += static_cast<std::size_t>(ahead);
      return;
    }
    next_ = 0;
    count_ = 0;
    position_ = offset;
  }

  bool AtEnd() const {
    return next_ == count_ && (position_ >= end_ || handle_ == host::kNoHandle);
  }
  // The host's error when the file could not be read; 0 when it could.
  int Error() const { return error_; }
  // The line (from 1) of the first surrogate of UTF-16 without its other half, which
  // is decoded as U+FFFD; 0 when none was met so far.
  std::int64_t UnpairedLine() const { return decoder_.unpaired_line; }

 private:
  bool Refill();
  bool RefillDecoded();

  host::Handle handle_ = host::kNoHandle;
  int error_ = 0;
  std::int64_t position_ = 0;  // of the file's next byte not yet read into the block
  std::int64_t end_;
  std::size_t next_ = 0;
  std::size_t count_ = 0;
  Utf16Decoder decoder_;
  char block_[kBlockSize];
};

// The text's lines from a ByteSource: a line ends at LF, a CR right before it belongs
// to the line end; a lone CR is a byte of the line.
class LineSource {
 public:
  LineSource(host::Handle file, std::int64_t begin, std::int64_t end,
             TextEncoding encoding = TextEncoding::kBytes)
      : bytes_(file, begin, end, encoding) {}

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

  // Hands the rest of the current line to `take` in runs of bytes, as Next would hand
  // them over one by one; End then tells how the line ended.
  template <typename Take>
  void ReadRest(Take&& take) {
    for (;;) {
      const std::string_view buffered = bytes_.Buffered();
      if (buffered.empty()) {
        end_ = LineEnd::kNone;
        return;
      }
      const void* const feed = std::memchr(buffered.data(), kLineFeed, buffered.size());
      if (feed != nullptr) {
        const auto run = static_cast<std::size_t>(static_cast<const char*>(feed) - buffered.data());
        const bool carriage_return = run > 0 && buffered[run - 1] == kCarriageReturn;
        if (run > (carriage_return ? 1 : 0))
          take(buffered.substr(0, run - (carriage_return ? 1 : 0)));
        bytes_.Skip(run + 1);
        end_ = carriage_return ? LineEnd::kCarriageReturnLineFeed : LineEnd::kLineFeed;
        return;
      }
      // A CR that ends the block may start the line end: Next settles it.
      const std::size_t run = buffered.size() - (buffered.back() == kCarriageReturn ? 1 : 0);
      if (run > 0) {
        take(buffered.substr(0, run));
        bytes_.Skip(run);
        continue;
      }
      const int byte = Next();
      if (byte == kNoByte) return;
      const char single = static_cast<char>(byte);
      take(std::string_view(&single, 1));
    }
  }

  // The offset in the file of the next line's first byte, after its line end has been
  // read; kNoOffset when the bytes are decoded.
  static constexpr std::int64_t kNoOffset = -1;
  std::int64_t NextLineOffset() const { return bytes_.Seekable() ? bytes_.Offset() : kNoOffset; }
  // Steps over the current line, whose end is `end` and after which the next line
  // starts at `next_line` (from NextLineOffset of another source of the same file).
  void SkipLine(std::int64_t next_line, LineEnd end) {
    bytes_.SkipTo(next_line);
    end_ = end;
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

// The start of a line up to its first two bytes other than CRs, which the reader
// drops wherever they stand: enough to tell a separator, kept in a few counters
// however many CRs come first, and handed on again byte for byte.
class LineStart {
 public:
  // Reads the start of the next line from `lines`.
  void Read(LineSource& lines);

  // True when the reader would take the line for a separator inside an item.
  bool Separator() const { return start_.Separator(); }
  // True when the line ended within its start: `lines` has nothing more of it.
  bool Ended() const { return ended_; }
  // False for the text's last line when it holds nothing but CRs and no line end: the
  // reader drops the CRs and takes no line from it.
  bool IsLine() const { return count_ > 0 || !ended_ || end_ != LineEnd::kNone; }

  // Hands the bytes read, CRs included, to `take`, in order.
  template <typename Take>
  void Replay(Take&& take) const {
    for (int i = 0; i <= count_ && i < 2; ++i) {
      for (std::int64_t cr = 0; cr < carriage_returns_[i]; ++cr) take(kCarriageReturn);
      if (i < count_) take(static_cast<char>(bytes_[i]));
    }
  }

 private:
  SeparatorStart start_;
  std::int64_t carriage_returns_[2] = {};  // before each byte, or before the line end
  int bytes_[2] = {};
  int count_ = 0;
  bool ended_ = false;
  LineEnd end_ = LineEnd::kNone;  // once ended_
};

}  // namespace vornel

#endif  // VORNEL_FIX_LINE_SOURCE_H_
