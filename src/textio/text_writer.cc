#include "textio/text_writer.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "textio/text_format.h"

namespace vornel {
namespace {

// The decimal form of any 64-bit value: a sign and 20 digits.
constexpr std::size_t kMaxDecimal = 21;

// Writes `value` in decimal to `out`, which has room for kMaxDecimal bytes.
template <typename Number>
std::string_view Decimal(Number value, char* out) {
  const char* end = std::to_chars(out, out + kMaxDecimal, value).ptr;
  // No form is longer; saying so spares the optimiser a needless overflow warning.
  return std::string_view(out, std::min(static_cast<std::size_t>(end - out), kMaxDecimal));
}

}  // namespace

TextWriter::TextWriter(host::Handle target, int open_error)
    : target_(target),
      failed_(target == host::kNoHandle),
      error_(open_error),
      count_(target == host::kNoHandle ? kBufferSize : 0),
      line_room_(kBufferSize - count_) {}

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
  Spill(bytes, false);
  SetLineRoom();
  return *this;
}

TextWriter& TextWriter::WriteLineSlowly(std::string_view head, std::string_view text) {
  if (target_ == host::kNoHandle) {
    failed_ = true;
    return *this;
  }
  if (pending_size_ != 0) TranslatePending();
  const std::size_t size = head.size() + text.size();
  if (size <= kBufferSize - count_) {
    // Only the pending bytes stood in its way.
    AppendLine(head, text);
    SetLineRoom();
    return *this;
  }
  if (head.size() > kBufferSize || text.size() > kBufferSize || size >= sizeof buffer_ - stored_) {
    Spill(head, true);
    Spill(text, true);
    // The last byte of the text is still in the buffer: a hand-over waits for more.
    if (!text.empty() && text.back() == kLineFeed) PutCarriageReturn();
    SetLineRoom();
    return *this;
  }
  // A line that crosses the hand-over: all of it goes in, then what is due leaves. No
  // CR stands before the crossing, as the line's only LF is its last byte.
  const std::size_t leaving = stored_ + (kBufferSize - count_);
  AppendLine(head, text);
  count_ -= kBufferSize;
  if (!host::WriteAll(target_, buffer_, leaving)) Fail(host::LastError());
  stored_ -= leaving;
  std::memmove(buffer_, buffer_ + leaving, stored_);
  SetLineRoom();
  return *this;
}

void TextWriter::Spill(std::string_view bytes, bool known) {
  while (!bytes.empty()) {
    // A full buffer waits for the next byte before it is handed over, so that writes
    // happen only at the moments the format fixes: the byte that fills the buffer makes
    // no write of its own, and 1024 bytes followed by a Flush or Close leave in that
    // call's one write.
    if (count_ == kBufferSize && !HandOver()) Fail(host::LastError());
    const std::size_t run = std::min(bytes.size(), kBufferSize - count_);
    if (known) {
      std::memcpy(buffer_ + stored_, bytes.data(), run);
      stored_ += run;
    } else {
      std::memcpy(pending_ + pending_size_, bytes.data(), run);
      pending_size_ += run;
    }
    count_ += run;
    bytes.remove_prefix(run);
  }
}

// A decimal form holds no LF, so it goes in as the text of a line.
TextWriter& TextWriter::WriteUnsigned(std::uint64_t value) {
  char digits[kMaxDecimal];
  return WriteLine({}, Decimal(value, digits));
}

TextWriter& TextWriter::WriteSigned(std::int64_t value) {
  char digits[kMaxDecimal];
  return WriteLine({}, Decimal(value, digits));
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
  count_ = kBufferSize;
  line_room_ = 0;
  failed_ = !released;
  return handed_over && released;
}

void TextWriter::Fail(int error) {
  failed_ = true;
  if (error_ == 0) error_ = error;
}

void TextWriter::TranslatePending() {
  char* out = buffer_ + stored_;
  const char* in = pending_;
  const char* const end = pending_ + pending_size_;
  while (const void* found = std::memchr(in, kLineFeed, static_cast<std::size_t>(end - in))) {
    const char* const line_feed = static_cast<const char*>(found);
    const std::size_t run = static_cast<std::size_t>(line_feed - in);
    std::memcpy(out, in, run);
    out += run;
    *out++ = kCarriageReturn;
    *out++ = kLineFeed;
    in = line_feed + 1;
  }
  const std::size_t rest = static_cast<std::size_t>(end - in);
  std::memcpy(out, in, rest);
  stored_ = static_cast<std::size_t>(out + rest - buffer_);
  pending_size_ = 0;
}

bool TextWriter::HandOver() {
  if (pending_size_ != 0) TranslatePending();
  const std::size_t size = stored_;
  count_ = 0;
  line_room_ = kBufferSize;
  stored_ = 0;
  return host::WriteAll(target_, buffer_, size);
}

TextWriter CreateTextFile(const char* name, std::span<char, host::kMaxPath> used_name) {
  const host::OpenedFile file = host::CreateForWriting(name);
  std::memcpy(used_name.data(), file.name, host::kMaxPath);
  return TextWriter(file.handle, file.error);
}

}  // namespace vornel
