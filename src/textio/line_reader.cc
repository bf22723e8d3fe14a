#include "textio/line_reader.h"

#include <algorithm>
#include <cstring>

#include "textio/text_format.h"

namespace vornel {
namespace {

// Bytes from here up are text to the reader; those below are the control bytes it
// must look at.
constexpr unsigned char kFirstPrintable = 0x20;
// The marking pass works in chunks of this many bytes; the block's buffer holds a
// whole number of them.
constexpr std::size_t kMarkChunk = 128;
static_assert(LineReader::kBufferSize % kMarkChunk == 0);

}  // namespace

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
    bytes_stored_ = 0;
    line_ended_ = false;
    return *this;
  }
  // The inline part took what the block offered; go on from there.
  const std::size_t limit = static_cast<std::size_t>(size) - 1;
  for (;;) {
    if (!Refill()) {
      eof_ = true;
      if (stored == 0) {
        fail_ = true;
        line_length_ = 0;
        bytes_stored_ = 0;
        line_ended_ = false;
      } else {
        EndLine(buffer, stored, false);
      }
      return *this;
    }
    if (stored == limit) {
      EndLine(buffer, stored, false);
      return *this;
    }
    if (TakeFromBlock(buffer, stored, limit, delimiter)) {
      EndLine(buffer, stored, true);
      return *this;
    }
  }
}

bool LineReader::Refill() {
  for (;;) {
    if (next_ == end_) {
      if (input_ended_) return false;
      ReadBlock();
    } else if (buffer_[next_] == kCarriageReturn) {
      // Dropped wherever it stands; it never ends a line.
      stop_ = NextControl(++next_);
    } else {
      return true;
    }
  }
}

void LineReader::MarkControlBytes(std::size_t size) {
  // Whole chunks of a fixed size, which the compiler turns into vector compares; the
  // bytes past `size` get marks too, never read.
  for (std::size_t chunk = 0; chunk < size; chunk += kMarkChunk) {
    for (std::size_t i = 0; i < kMarkChunk; ++i) {
      const auto byte = static_cast<unsigned char>(buffer_[chunk + i]);
      marks_[chunk + i] = byte < kFirstPrintable ? kMarked : 0;
    }
  }
}

void LineReader::ReadBlock() {
  next_ = 0;
  end_ = 0;
  stop_ = 0;
  buffer_[0] = kPastBlock;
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
  MarkControlBytes(size);
  marks_[size] = kMarked;

  // Ctrl-Z is the old end-of-file mark. A device or pipe cannot say where it ends, so
  // there the first Ctrl-Z ends the input for good; a disk file ends where its bytes end,
  // and a Ctrl-Z there is text, unless a one-byte look-ahead finds it the very last byte.
  // Either way the new end is a marked byte.
  if (file_.kind == host::FileKind::kDevice) {
    for (std::size_t at = NextControl(0); at < size; at = NextControl(at + 1)) {
      if (buffer_[at] == kEndOfFileMark) {
        size = at;
        input_ended_ = true;
        break;
      }
    }
  } else if (buffer_[size - 1] == kEndOfFileMark && AtEndOfFile()) {
    // On a disk file only a Ctrl-Z that is the file's very last byte is dropped.
    --size;
  }
  end_ = size;
  buffer_[end_] = kPastBlock;
  stop_ = NextControl(0);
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
