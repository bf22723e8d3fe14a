// Buffered text output: LF leaves as CR LF, numbers in plain decimal. Failures are
// recorded in a flag, never reported.
#ifndef VORNEL_TEXTIO_TEXT_WRITER_H_
#define VORNEL_TEXTIO_TEXT_WRITER_H_

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

#include "textio/host_file.h"
#include "textio/short_copy.h"
#include "textio/text_format.h"

namespace vornel {

class TextWriter {
 public:
  // Bytes are collected up to this many before they are handed to the host, each
  // LF with the CR put before it.
  static constexpr std::size_t kBufferSize = 1024;

  // Takes ownership of `target`; kNoHandle makes a writer that drops every byte and
  // is failed from the start, `open_error` being the host's reason.
  explicit TextWriter(host::Handle target, int open_error = 0);
  // Closes the target if it is still held.
  ~TextWriter();

  TextWriter(const TextWriter&) = delete;
  TextWriter& operator=(const TextWriter&) = delete;

  // Appends the bytes of a NUL-terminated text, without the NUL. A null text
  // appends nothing.
  TextWriter& WriteText(const char* text);
  // Appends the bytes as they are, NULs included.
  TextWriter& WriteBytes(std::string_view bytes) {
    // Inline for the common case: room in the buffer, which a writer without target
    // never has.
    if (bytes.size() <= kBufferSize - count_) {
      std::memcpy(pending_ + pending_size_, bytes.data(), bytes.size());
      pending_size_ += bytes.size();
      count_ += bytes.size();
      line_room_ = 0;
      return *this;
    }
    return WriteBytesSlowly(bytes);
  }
  // Appends `head`, then `text`: the bytes of WriteBytes(head).WriteBytes(text), for
  // a caller that knows `head` holds no LF and `text` none but as its last byte, as
  // a line from a LineReader and the line end put behind it. Only that byte is
  // looked at, which makes this the cheap way to write a line.
  TextWriter& WriteLine(std::string_view head, std::string_view text) {
    // The sizes of two objects in memory: their sum does not wrap.
    const std::size_t size = head.size() + text.size();
    if (size > line_room_) return WriteLineSlowly(head, text);
    line_room_ -= size;
    AppendLine(head, text);
    return *this;
  }
  // Appends the shortest decimal form: "-" for a negative value, never "+".
  TextWriter& WriteSigned(std::int64_t value);
  TextWriter& WriteUnsigned(std::uint64_t value);

  // Hands the buffered bytes to the host now. With nothing buffered, makes no call.
  TextWriter& Flush();

  // Hands over what is buffered and releases the target. Returns true when both
  // succeeded; false also when there was no target. A release that succeeds clears
  // the failed flag, so an owner who must know about earlier losses asks Failed()
  // first.
  bool Close();

  // True when the target could not be opened, a hand-over failed, bytes reached a
  // writer without target, or the last Close failed.
  bool Failed() const { return failed_; }

  // The host's error code for the first failure of the writer's life: the open, a
  // hand-over or a close. 0 when none failed or the host gave no reason. Close does
  // not clear it.
  int Error() const { return error_; }

 private:
  // What a line can take without a look at anything else: the room left before the
  // hand-over while no bytes are pending, none while some are.
  void SetLineRoom() { line_room_ = pending_size_ == 0 ? kBufferSize - count_ : 0; }
  // WriteBytes for a writer without target or a write that fills the buffer.
  TextWriter& WriteBytesSlowly(std::string_view bytes);
  // WriteLine for the same, and for a line behind pending bytes.
  TextWriter& WriteLineSlowly(std::string_view head, std::string_view text);
  // Appends the bytes in runs up to each hand-over, to the pending bytes or, for
  // `known` ones that hold no LF, to the buffer's.
  void Spill(std::string_view bytes, bool known);
  // Puts a CR before the LF that is the buffer's last byte.
  void PutCarriageReturn() {
    buffer_[stored_ - 1] = kCarriageReturn;
    buffer_[stored_++] = kLineFeed;
  }
  // Appends the line of WriteLine behind the buffer's bytes, which have room for it
  // and the CR, and nothing pending before them.
  void AppendLine(std::string_view head, std::string_view text) {
    char* const at = buffer_ + stored_;
    CopyShort(at, head.data(), head.size());
    CopyShort(at + head.size(), text.data(), text.size());
    count_ += head.size() + text.size();
    stored_ += head.size() + text.size();
    if (!text.empty() && text.back() == kLineFeed) PutCarriageReturn();
  }

  // Moves the pending bytes behind the buffer's, each LF as CR LF.
  void TranslatePending();

  // Sets the failed flag and keeps `error` when it is the first.
  void Fail(int error);

  // Writes out the buffer, which is empty afterwards whatever the outcome. Returns
  // false when the host refused the bytes.
  bool HandOver();

  host::Handle target_;
  bool failed_;
  int error_;
  // The bytes given since the last hand-over, due when they reach kBufferSize; a
  // writer without target counts its buffer as full.
  std::size_t count_;
  // See SetLineRoom.
  std::size_t line_room_;
  // The bytes given and ready to leave, a CR before each LF. Every byte given may be
  // an LF that takes two.
  std::size_t stored_ = 0;
  char buffer_[2 * kBufferSize];
  // The bytes given since, not yet searched for LFs: moved behind the others when a
  // line comes, whose LF is known, or at the hand-over, so that a run of small writes
  // is searched in one go.
  std::size_t pending_size_ = 0;
  char pending_[kBufferSize];
};

// Creates or replaces the file `name`, or a case variant of it (see
// host::CreateForWriting), and returns a writer bound to it; when that fails, the
// writer has no target, is failed, and Error() tells why. Nothing is ever reported.
// Copies the name created or tried (`name` or its case variant) to `used_name`, so
// that a failure can be reported by the file's real name.
TextWriter CreateTextFile(const char* name, std::span<char, host::kMaxPath> used_name);

}  // namespace vornel

#endif  // VORNEL_TEXTIO_TEXT_WRITER_H_
