#include "textio/line_reader.h"

#include <algorithm>
#include <cstring>

#include "textio/text_format.h"

namespace vornel {
namespace {

// Removes every carriage return from bytes[0, size) and returns the new size.
std::size_t DropCarriageReturns(char* bytes, std::size_t size) {
  char* out = static_cast<char*>(std::memchr(bytes, kCarriageReturn, size));
  if (out == nullptr) return size;
  const char* in = out;
  const char* const end = bytes + size;
  while (in != end) {
    ++in;  // past the carriage return
    const char* next = static_cast<const char*>(
        std::memchr(in, kCarriageReturn, static_cast<std::size_t>(end - in)));
    const char* run_end = next == nullptr ? end : next;
    const std::size_t run = static_cast<std::size_t>(run_end - in);
    std::memmove(out, in, run);
    out += run;
    in = run_end;
  }
  return static_cast<std::size_t>(out - bytes);
}

}  // namespace

LineReader::LineReader(const char* name) : file_(host::OpenForReading(name)) {
  if (file_ == host::kNoHandle) {
    fail_ = true;
    return;
  }
  kind_ = host::QueryKind(file_);
}

LineReader::~LineReader() {
  if (file_ != host::kNoHandle) host::Close(file_);
}

void LineReader::Close() {
  if (file_ == host::kNoHandle) {
    fail_ = true;
    return;
  }
  const bool released = host::Close(file_);
  file_ = host::kNoHandle;
  eof_ = false;
  fail_ = !released;
}

LineReader& LineReader::ReadLine(char* buffer, int size, char delimiter) {
  if (size < 2) return *this;  // no room for a character: nothing to do
  if (eof_ || fail_) {
    fail_ = true;
    buffer[0] = '\0';
    return *this;
  }
  if (!Refill()) {
    eof_ = true;
    fail_ = true;
    return *this;
  }

  const std::size_t limit = static_cast<std::size_t>(size) - 1;
  std::size_t stored = 0;
  for (;;) {
    const char* const from = buffer_ + next_;
    const std::size_t span = std::min(end_ - next_, limit - stored);
    const char* const found = static_cast<const char*>(std::memchr(from, delimiter, span));
    if (found != nullptr) {
      const std::size_t run = static_cast<std::size_t>(found - from);
      std::memcpy(buffer + stored, from, run);
      buffer[stored + run] = '\0';
      next_ += run + 1;  // the delimiter is consumed, never stored
      return *this;
    }
    std::memcpy(buffer + stored, from, span);
    stored += span;
    next_ += span;
    if (!Refill()) {
      buffer[stored] = '\0';
      eof_ = true;
      return *this;
    }
    if (stored == limit) {
      buffer[stored] = '\0';
      return *this;
    }
  }
}

bool LineReader::Refill() {
  while (next_ == end_) {
    if (input_ended_) return false;
    ReadBlock();
  }
  return true;
}

void LineReader::ReadBlock() {
  next_ = 0;
  end_ = 0;
  if (file_ == host::kNoHandle) {
    input_ended_ = true;
    return;
  }
  const std::ptrdiff_t count = host::ReadBlock(file_, buffer_, kBlockSize);
  if (count <= 0) {
    input_ended_ = true;
    read_failed_ = count < 0;
    return;
  }
  std::size_t size = static_cast<std::size_t>(count);

  if (kind_ == host::FileKind::kDevice) {
    // On a device or pipe the first Ctrl-Z ends the input for good.
    if (const void* mark = std::memchr(buffer_, kEndOfFileMark, size)) {
      size = static_cast<std::size_t>(static_cast<const char*>(mark) - buffer_);
      input_ended_ = true;
    }
  } else if (buffer_[size - 1] == kEndOfFileMark && AtEndOfFile()) {
    // On a disk file only a Ctrl-Z that is the file's very last byte is dropped.
    --size;
  }
  end_ = DropCarriageReturns(buffer_, size);
}

bool LineReader::AtEndOfFile() {
  char probe;
  const std::ptrdiff_t count = host::ReadBlock(file_, &probe, 1);
  if (count == 0) {
    input_ended_ = true;
    return true;
  }
  if (count < 0 || !host::StepBack(file_)) {
    // Nothing after this block can be read reliably: end the input here, as an error.
    input_ended_ = true;
    read_failed_ = true;
  }
  return false;
}

}  // namespace vornel
