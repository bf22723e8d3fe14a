#include "textio/text_writer.h"

#include <algorithm>
#include <cstring>

#include "textio/text_format.h"

namespace vornel {
namespace {

// Every byte may be an LF that leaves as two.
constexpr std::size_t kTranslatedSize = 2 * TextWriter::kBufferSize;

// The decimal digits of any 64-bit magnitude.
constexpr std::size_t kMaxDigits = 20;

}  // namespace

TextWriter::TextWriter(host::Handle target, int open_error)
    : target_(target), failed_(target == host::kNoHandle), error_(open_error) {}

TextWriter::~TextWriter() {
  if (target_ != host::kNoHandle) Close();
}

TextWriter& TextWriter::WriteText(const char* text) {
  if (text == nullptr) return *this;
  return WriteBytes(std::string_view(text));
}

TextWriter& TextWriter::WriteBytesSlowly(std::string_view bytes) {
  if (target_ == host::kNoHandle) {
    failed_ = true;
    return *this;
  }
  while (!bytes.empty()) {
    // A full buffer waits for the next byte before it is handed over, so that writes
    // happen only at the moments the format fixes: the byte that fills the buffer makes
    // no write of its own, and 1024 bytes followed by a Flush or Close leave in that
    // call's one write.
    if (count_ == kBufferSize && !HandOver()) Fail(host::LastError());
    const std::size_t run = std::min(bytes.size(), kBufferSize - count_);
    std::memcpy(buffer_ + count_, bytes.data(), run);
    count_ += run;
    bytes.remove_prefix(run);
  }
  return *this;
}

TextWriter& TextWriter::WriteUnsigned(std::uint64_t value) {
  char digits[kMaxDigits];
  char* first = digits + kMaxDigits;
  do {
    *--first = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  return WriteBytes(std::string_view(first, static_cast<std::size_t>(digits + kMaxDigits - first)));
}

TextWriter& TextWriter::WriteSigned(std::int64_t value) {
  if (value >= 0) return WriteUnsigned(static_cast<std::uint64_t>(value));
  // Negating in unsigned arithmetic keeps the most negative value in range.
  WriteBytes("-");
  return WriteUnsigned(0 - static_cast<std::uint64_t>(value));
}

TextWriter& TextWriter::Flush() {
  if (target_ != host::kNoHandle && count_ > 0 && !HandOver()) Fail(host::LastError());
  return *this;
}

bool TextWriter::Close() {
  if (target_ == host::kNoHandle) {
    failed_ = true;
    return false;
  }
  const bool handed_over = count_ == 0 || HandOver();
  if (!handed_over) Fail(host::LastError());
  const bool released = host::Close(target_);
  if (!released) Fail(host::LastError());
  target_ = host::kNoHandle;
  failed_ = !released;
  return handed_over && released;
}

void TextWriter::Fail(int error) {
  failed_ = true;
  if (error_ == 0) error_ = error;
}

bool TextWriter::HandOver() {
  const std::size_t size = count_;
  count_ = 0;
  const char* line_feed = static_cast<const char*>(std::memchr(buffer_, kLineFeed, size));
  if (line_feed == nullptr) return host::WriteAll(target_, buffer_, size);

  char translated[kTranslatedSize];
  char* out = translated;
  const char* in = buffer_;
  const char* const end = buffer_ + size;
  while (line_feed != nullptr) {
    const std::size_t run = static_cast<std::size_t>(line_feed - in);
    std::memcpy(out, in, run);
    out += run;
    *out++ = kCarriageReturn;
    *out++ = kLineFeed;
    in = line_feed + 1;
    line_feed =
        static_cast<const char*>(std::memchr(in, kLineFeed, static_cast<std::size_t>(end - in)));
  }
  const std::size_t rest = static_cast<std::size_t>(end - in);
  std::memcpy(out, in, rest);
  out += rest;
  return host::WriteAll(target_, translated, static_cast<std::size_t>(out - translated));
}

TextWriter CreateTextFile(const char* name, std::span<char, host::kMaxPath> used_name) {
  const host::OpenedFile file = host::CreateForWriting(name);
  std::memcpy(used_name.data(), file.name, host::kMaxPath);
  return TextWriter(file.handle, file.error);
}

}  // namespace vornel
