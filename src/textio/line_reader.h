// Cuts a text file into lines: carriage returns dropped, long lines split at the
// caller's size, the end of the input recognised. The results do not depend on how
// the host hands the bytes over.
#ifndef VORNEL_TEXTIO_LINE_READER_H_
#define VORNEL_TEXTIO_LINE_READER_H_

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "textio/host_file.h"
#include "textio/short_copy.h"
#include "textio/text_format.h"

namespace vornel {

class LineReader {
 public:
  // The file is read in blocks of kBlockSize bytes into a buffer of kBufferSize: the
  // sizes this format has always used, so a run makes the same read calls as ever (one
  // per 1020 bytes, plus the one that meets the end). The last four bytes are spare: the
  // Ctrl-Z look-ahead reads into a byte of its own, a CR at a block's end is dropped in
  // place, never read again, and only a marker byte stands behind a full block. Lines
  // never depend on the sizes.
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

  // True when the file is there, in some letter case, but could not be opened: what
  // holds news that a reader cannot get at, unlike a file that is simply absent.
  bool ThereButUnreadable() const { return file_.present && file_.error != 0; }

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
  // stores an empty text. `size` must be at least 2, and `delimiter` a control
  // character (below space, as LF is): no other byte is ever found as a line end.
  LineReader& ReadLine(char* buffer, int size, char delimiter) {
    // Inline for the common case: the whole line and its end already in the block.
    std::size_t stored = 0;
    if (size >= 2 && !eof_ && !fail_) {
      const std::size_t limit = static_cast<std::size_t>(size) - 1;
      const bool ended = TakeFromBlock(buffer, stored, limit, delimiter);
      // A line cut at the limit is done too when text follows in the block.
      if (ended || (stored == limit && next_ != stop_)) {
        EndLine(buffer, stored, ended);
        return *this;
      }
    }
    return ReadLineSlowly(buffer, size, delimiter, stored);
  }

  // The length of the text the last ReadLine stored, up to its first NUL, as strlen
  // would measure it; 0 when that call stored nothing.
  std::size_t LineLength() const { return line_length_; }

  // The number of bytes the last ReadLine stored, a NUL and what follows it included;
  // 0 when that call stored nothing.
  std::size_t BytesStored() const { return bytes_stored_; }

  // True when the last ReadLine consumed a delimiter: the next line starts a new
  // line of the file, rather than continuing a cut one.
  bool LineEnded() const { return line_ended_; }

  // Releases the file. Clears both flags when a file was open; otherwise the reader
  // stays unusable.
  void Close();

 private:
  // Marks are read a word of this many bytes at a time.
  static constexpr std::size_t kMarkWord = sizeof(std::uint64_t);
  static constexpr unsigned char kMarked = 0xFF;
  static constexpr std::size_t kNoNul = static_cast<std::size_t>(-1);
  // Kept in the byte at end_: no delimiter or CR, as both are control bytes, so the
  // byte after a CR can be looked at without asking whether the block ends there.
  static constexpr char kPastBlock = ' ';

  // ReadLine in full, for lines that reach past the block, hit the size limit or the
  // end of the input, or hold a lone CR; `stored` bytes of the line are in `buffer`
  // already. The inline part of ReadLine only takes the lines it can finish at once.
  LineReader& ReadLineSlowly(char* buffer, int size, char delimiter, std::size_t stored);
  // Where a line ends and what of it is kept, for both parts of ReadLine: copies the
  // block's bytes from next_ to `buffer` + `stored`, up to the delimiter, the `limit`
  // of bytes stored or a carriage return that is not right before the delimiter, and
  // steps over them. True when the line ended: the delimiter, or a CR and the
  // delimiter behind it in the block, was consumed and not stored. A line that reached
  // the limit has not ended, even when its line end comes next: the caller gets all
  // it asked for, and the line end is read as a line of its own.
  bool TakeFromBlock(char* buffer, std::size_t& stored, std::size_t limit, char delimiter) {
    // Worked on in locals: the stores into `buffer` could otherwise change them.
    std::size_t next = next_;
    std::size_t stop = stop_;
    std::size_t count = stored;
    bool ended = false;
    for (;;) {
      // Up to the next control byte, all is text. The run is never longer than the
      // limit, but the compiler cannot tell; said once more, it sees that no piece of
      // the copy reaches past a small `buffer` and has nothing to warn about.
      const std::size_t run = std::min(stop - next, limit - count);
      CopyShort(buffer + count, buffer_ + next, std::min(run, limit));
      count += run;
      next += run;
      if (count == limit) break;
      // At the block's end stands kPastBlock, which is neither.
      const char control = buffer_[next];
      if (control == delimiter) {
        ended = true;
        stop = NextControl(++next);
        break;
      }
      if (control == kCarriageReturn) {
        // CR LF is the usual line end; a CR elsewhere is left for Refill to drop.
        if (buffer_[next + 1] != delimiter) break;
        ended = true;
        next += 2;
        stop = NextControl(next);
        break;
      }
      if (next == end_) break;
      // Any other control byte is text; the line's length ends at its first NUL.
      if (control == '\0') first_nul_ = std::min(first_nul_, count);
      buffer[count++] = control;
      stop = NextControl(++next);
    }
    next_ = next;
    stop_ = stop;
    stored = count;
    return ended;
  }
  // Makes the next byte of the text available, reading blocks and stepping over
  // carriage returns as needed. False at the end of the input.
  bool Refill();
  // Reads the next block. Leaves an empty block when the input ended.
  void ReadBlock();
  // Ends the line stored in `buffer` after `stored` bytes and records its length and
  // whether its delimiter was consumed.
  void EndLine(char* buffer, std::size_t stored, bool ended) {
    buffer[stored] = '\0';
    line_length_ = stored;
    bytes_stored_ = stored;
    line_ended_ = ended;
    if (first_nul_ != kNoNul) {
      line_length_ = first_nul_;
      first_nul_ = kNoNul;
    }
  }
  // Marks the control bytes among the first `size` bytes of the block, all in one
  // pass: line feeds, carriage returns, NULs and Ctrl-Z are all below space. Marking
  // a whole block in vector compares and reading the marks a word at a time costs
  // vornel about 0.8 instructions per byte less than looking for each line's end
  // afresh with SkipToControl.
  void MarkControlBytes(std::size_t size);
  // The position of the first marked byte at or after `from`. Some byte at or after
  // `from` must be marked: the one at the block's end always is.
  std::size_t NextControl(std::size_t from) const {
    std::uint64_t marks = MarkWord(from);
    while (marks == 0) {
      from += kMarkWord;
      marks = MarkWord(from);
    }
    // The word holds the marks in memory order: the first byte's are the lowest bits
    // on a little-endian host, the highest on a big-endian one.
    const int before = std::endian::native == std::endian::little ? std::countr_zero(marks)
                                                                  : std::countl_zero(marks);
    return from + static_cast<std::size_t>(before) / 8;
  }
  // The marks of the kMarkWord bytes from `at`, as one word.
  std::uint64_t MarkWord(std::size_t at) const {
    std::uint64_t word;
    std::memcpy(&word, marks_ + at, sizeof word);
    return word;
  }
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
  // The block in buffer_ is [0, end_), with kPastBlock behind it; the next byte to
  // deliver is at next_, and stop_ is the first control byte at or after it, or end_.
  // marks_ has kMarked for each control byte of the block, and at end_.
  std::size_t next_ = 0;
  std::size_t end_ = 0;
  std::size_t stop_ = 0;
  // Where the first NUL of the line being read was stored, if it holds one.
  std::size_t first_nul_ = kNoNul;
  std::size_t line_length_ = 0;
  std::size_t bytes_stored_ = 0;
  bool line_ended_ = false;
  // Every byte is set from the start, as the marking pass reads whole chunks.
  char buffer_[kBufferSize] = {};
  // A word more than the block, so that a word read from any byte of it fits.
  unsigned char marks_[kBufferSize + kMarkWord] = {};
};

}  // namespace vornel

#endif  // VORNEL_TEXTIO_LINE_READER_H_
