#include "textio/line_reader.h"

#include <algorithm>
#include <cstring>

#include "textio/text_format.h"

namespace vornel {

LineReader::LineReader(const char* name)
    : file_(host::OpenForReading(name)), fail_(file_.handle == host::kNoHandle) {}

LineReader::~LineReader() {
  if (file_.handle != host::kNoHandle) host::Close(file_.handle);
}

void LineReader::Close() {
  if (file_.handle == host::kNoHandle) {
    fail_ = true;
    return;
  }
  const bool released = host::Close(file_.handle);
  file_.handle = host::kNoHandle;
  eof_ = false;
  fail_ = !released;
}

LineReader& LineReader::ReadLineSlowly(char* buffer, int size, char delimiter, std::size_t stored) {
  if (size < 2) return *this;  // no room for a character: nothing to do
  if (eof_ || fail_) {
    fail_ = true;
    buffer[0] = '\0';
    line_length_ = 0;
    line_ended_ = false;
    return *this;
  }
  if (stored == 0 && next_ == carriage_return_ && !Refill()) {
    eof_ = true;
    fail_ = true;
    line_length_ = 0;
    line_ended_ = false;
    return *this;
  }

  const std::size_t limit = static_cast<std::size_t>(size) - 1;
  bool may_hold_nul = block_holds_nul_;
  for (;;) {
    if (TakeFromBlock(buffer, stored, limit, delimiter)) {
      EndLine(buffer, stored, may_hold_nul, true);
      return *this;
    }
    if (next_ == carriage_return_ && !Refill()) {
      eof_ = true;
      EndLine(buffer, stored, may_hold_nul, false);
      return *this;
    }
    may_hold_nul = may_hold_nul || block_holds_nul_;
    if (stored == limit) {
      EndLine(buffer, stored, may_hold_nul, false);
      return *this;
    }
  }
}

void LineReader::MeasureToNul(const char* buffer) {
  if (const void* nul = std::memchr(buffer, '\0', line_length_)) {
    line_length_ = static_cast<std::size_t>(static_cast<const char*>(nul) - buffer);
  }
}

bool LineReader::Refill() {
  for (;;) {
    if (next_ == end_) {
      if (input_ended_) return false;
      ReadBlock();
    } else if (next_ == carriage_return_) {
      // Dropped wherever it stands; it never ends a line.
      carriage_return_ = FindCarriageReturn(++next_);
    } else {
      return true;
    }
  }
}

std::size_t LineReader::FindCarriageReturn(std::size_t from) const {
  const void* found = std::memchr(buffer_ + from, kCarriageReturn, end_ - from);
  return found == nullptr ? end_
                          : static_cast<std::size_t>(static_cast<const char*>(found) - buffer_);
}

void LineReader::ReadBlock() {
  next_ = 0;
  end_ = 0;
  carriage_return_ = 0;
  if (file_.handle == host::kNoHandle) {
    input_ended_ = true;
    return;
  }
  const std::ptrdiff_t count = host::ReadBlock(file_.handle, buffer_, kBlockSize);
  if (count <= 0) {
    input_ended_ = true;
    if (count < 0) FailRead(host::LastError());
    return;
  }
  std::size_t size = static_cast<std::size_t>(count);

  // Ctrl-Z is the old end-of-file mark. A device or pipe cannot say where it ends, so
  // there the first Ctrl-Z ends the input for good; a disk file ends where its bytes end,
  // and a Ctrl-Z there is text, unless a one-byte look-ahead finds it the very last byte.
  if (file_.kind == host::FileKind::kDevice) {
    if (const void* mark = std::memchr(buffer_, kEndOfFileMark, size)) {
      size = static_cast<std::size_t>(static_cast<const char*>(mark) - buffer_);
      input_ended_ = true;
    }
  } else if (buffer_[size - 1] == kEndOfFileMark && AtEndOfFile()) {
    // On a disk file only a Ctrl-Z that is the file's very last byte is dropped.
    --size;
  }
  end_ = size;
  carriage_return_ = FindCarriageReturn(0);
  block_holds_nul_ = std::memchr(buffer_, '\0', size) != nullptr;
}

bool LineReader::AtEndOfFile() {
  char probe;
  const std::ptrdiff_t count = host::ReadBlock(file_.handle, &probe, 1);
  if (count == 0) {
    input_ended_ = true;
    return true;
  }
  if (count < 0 || !host::StepBack(file_.handle)) {
    // Nothing after this block can be read reliably: end the input here, as an error.
    input_ended_ = true;
    FailRead(host::LastError());
  }
  return false;
}

}  // namespace vornel
