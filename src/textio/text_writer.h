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

namespace vornel {

class TextWriter {
 public:
  // Bytes are collected up to this many before they are handed to the host.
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
    // Inline for the common case: a target, and room in the buffer.
    if (target_ != host::kNoHandle && bytes.size() <= kBufferSize - count_) {
      std::memcpy(buffer_ + count_, bytes.data(), bytes.size());
      count_ += bytes.size();
      return *this;
    }
    return WriteBytesSlowly(bytes);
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
  // WriteBytes for a writer without target or a write that fills the buffer.
  TextWriter& WriteBytesSlowly(std::string_view bytes);

  // Sets the failed flag and keeps `error` when it is the first.
  void Fail(int error);

  // Translates and writes out the buffer, which is empty afterwards whatever the
  // outcome. Returns false when the host refused the bytes.
  bool HandOver();

  host::Handle target_;
  bool failed_;
  int error_;
  std::size_t count_ = 0;
  char buffer_[kBufferSize];
};

// Creates or replaces the file `name`, or a case variant of it (see
// host::CreateForWriting), and returns a writer bound to it; when that fails, the
// writer has no target, is failed, and Error() tells why. Nothing is ever reported.
// Copies the name created or tried (`name` or its case variant) to `used_name`, so
// that a failure can be reported by the file's real name.
TextWriter CreateTextFile(const char* name, std::span<char, host::kMaxPath> used_name);

}  // namespace vornel

#endif  // VORNEL_TEXTIO_TEXT_WRITER_H_
