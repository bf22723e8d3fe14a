// Cuts a text file into lines: carriage returns dropped, long lines split at the
// caller's size, the end of the input recognised. The results do not depend on how
// the host hands the bytes over.
#ifndef VORNEL_TEXTIO_LINE_READER_H_
#define VORNEL_TEXTIO_LINE_READER_H_

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "textio/host_file.h"

namespace vornel {

class LineReader {
 public:
  // The file is read in blocks of kBlockSize bytes into a buffer of kBufferSize: the
  // sizes this format has always used, so a run makes the same read calls as ever (one
  // per 1020 bytes, plus the one that meets the end). The last four bytes are spare and
  // stay unused: the Ctrl-Z look-ahead reads into a byte of its own, and a CR at a
  // block's end is dropped in place, never read again. Lines never depend on the sizes.
  static constexpr std::size_t kBlockSize = 1020;
  static constexpr std::size_t kBufferSize = 1024;

  // Opens `name` for reading, or a case variant of it (see host::OpenForReading). A
  // failure is not reported here: the reader is then not usable, every ReadLine
  // stores an empty text, and OpenError tells why.
  explicit LineReader(const char* name);
  ~LineReader();

  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;

  // True until a read finds nothing to deliver, or when the open failed.
  bool IsUsable() const { return !fail_; }

  // True once the end of the input was met. The last line of a file without a line
  // end arrives with this set and the reader still usable.
  bool AtEnd() const { return eof_; }

  // True for a disk file; false for a device or pipe, or when the open failed.
  bool OnDisk() const {
    return file_.handle != host::kNoHandle && file_.kind == host::FileKind::kDisk;
  }

  // The name opened, or the one whose failure OpenError tells: the name given or a
  // case variant of it.
  const char* FileName() const { return file_.name; }

  // The host's error code when the open failed, 0 after a successful one.
  int OpenError() const { return file_.error; }

  // True when some directory entry matches the name in some letter case, whether or
  // not it could be opened; false for a file that is simply not there.
  bool Present() const { return file_.present; }

  // True when the input ended because the host reported a read error rather than
  // because the file ended. Stays set after Close.
  bool ReadFailed() const { return read_failed_; }

  // The host's error code for the read (or look-ahead step) that failed; 0 when
  // none did.
  int ReadError() const { return read_error_; }

  // Stores the next line in `buffer` as a NUL-terminated text of at most size - 1
  // bytes, without its delimiter. A line that does not fit is cut and continues on
  // the next call, its delimiter still unread. When nothing is left, the reader
  // becomes unusable and `buffer` is left exactly as it was; a call after that
  // stores an empty text. `size` must be at least 2.
  LineReader& ReadLine(char* buffer, int size, char delimiter) {
    // Inline for the common case: the whole line and its end already in the block.
    std::size_t stored = 0;
    if (size >= 2 && !eof_ && !fail_ &&
        TakeFromBlock(buffer, stored, static_cast<std::size_t>(size) - 1, delimiter)) {
      EndLine(buffer, stored, block_holds_nul_, true);
      return *this;
    }
    return ReadLineSlowly(buffer, size, delimiter, stored);
  }

  // The length of the text the last ReadLine stored, up to its first NUL, as strlen
  // would measure it; 0 when that call stored nothing.
  std::size_t LineLength() const { return line_length_; }

  // True when the last ReadLine consumed a delimiter: the next line starts a new
  // line of the file, rather than continuing a cut one.
  bool LineEnded() const { return line_ended_; }

  // Releases the file. Clears both flags when a file was open; otherwise the reader
  // stays unusable.
  void Close();

 private:
  // ReadLine in full, for lines that reach past the block, hit the size limit or the
  // end of the input, or hold a lone CR; `stored` bytes of the line are in `buffer`
  // already. The inline part of ReadLine only takes the lines it can finish at once.
  LineReader& ReadLineSlowly(char* buffer, int size, char delimiter, std::size_t stored);
  // Where a line ends and what of it is kept, for both parts of ReadLine: copies the
  // block's bytes from next_ to `buffer` + `stored`, up to the delimiter, the `limit`
  // of bytes stored or the next carriage return, and steps over them. True when the
  // line ended: the delimiter, or a CR and the delimiter behind it in the block, was
  // consumed and not stored. A line that reached the limit has not ended, even when
  // its line end comes next: the caller gets all it asked for, and the line end is
  // read as a line of its own.
  bool TakeFromBlock(char* buffer, std::size_t& stored, std::size_t limit, char delimiter) {
    const char* const from = buffer_ + next_;
    const std::size_t span = std::min(carriage_return_ - next_, limit - stored);
    const void* const found = std::memchr(from, delimiter, span);
    const std::size_t run =
        found == nullptr ? span : static_cast<std::size_t>(static_cast<const char*>(found) - from);
    std::memcpy(buffer + stored, from, run);
    stored += run;
    next_ += run;
    if (found != nullptr) {
      ++next_;
      return true;
    }
    // CR LF is the usual line end.
    if (stored < limit && next_ == carriage_return_ && next_ + 1 < end_ &&
        buffer_[next_ + 1] == delimiter) {
      next_ += 2;
      carriage_return_ = FindCarriageReturn(next_);
      return true;
    }
    return false;
  }
  // Makes the next byte of the text available, reading blocks and stepping over
  // carriage returns as needed. False at the end of the input.
  bool Refill();
  // Reads the next block. Leaves an empty block when the input ended.
  void ReadBlock();
  // Ends the line stored in `buffer` after `stored` bytes and records its length and
  // whether its delimiter was consumed.
  void EndLine(char* buffer, std::size_t stored, bool may_hold_nul, bool ended) {
    buffer[stored] = '\0';
    line_length_ = stored;
    line_ended_ = ended;
    if (may_hold_nul) MeasureToNul(buffer);
  }
  // Shortens line_length_ to the first NUL of the line in `buffer`, if it holds one.
  void MeasureToNul(const char* buffer);
  // The position of the first carriage return in the block at or after `from`, or
  // the block's end.
  std::size_t FindCarriageReturn(std::size_t from) const;
  // True when the byte just after the current block is the end of the file; the
  // read position is left where it was.
  bool AtEndOfFile();

  // Records a failed read and the host's reason for it.
  void FailRead(int error) {
    read_failed_ = true;
    read_error_ = error;
  }

  host::OpenedFile file_;
  int read_error_ = 0;
  bool eof_ = false;
  bool fail_ = false;
  bool read_failed_ = false;
  bool input_ended_ = false;
  // The block in buffer_ is [0, end_); the next byte to deliver is at next_, and no
  // carriage return stands in [next_, carriage_return_), where carriage_return_ is
  // at most end_. So next_ < carriage_return_ means a byte is ready.
  std::size_t next_ = 0;
  std::size_t end_ = 0;
  std::size_t carriage_return_ = 0;
  // Whether the block holds a NUL; only then must a line's length be searched for.
  bool block_holds_nul_ = false;
  std::size_t line_length_ = 0;
  bool line_ended_ = false;
  char buffer_[kBufferSize];
};

}  // namespace vornel

#endif  // VORNEL_TEXTIO_LINE_READER_H_
