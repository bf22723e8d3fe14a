/*
 * Refills a ByteSource's block from the file, as it stands or decoded from UTF-16, and gathers a
 * line's first bytes for a look ahead. Both refills empty the block first, then return true with
 * at least one byte in it, or false. LineStart reads through LineSource, which has already taken a
 * CR LF as the line end.
 */
#include "fix/line_source.h"

#include <algorithm>

namespace vornel {

std::string_view LineEndBytes(LineEnd end) {
  switch (end) {
    case LineEnd::kNone:
      return "";
    case LineEnd::kLineFeed:
      return "\n";
    case LineEnd::kCarriageReturnLineFeed:
      return "\r\n";
  }
  return {};
}

bool ByteSource::Refill() {
  if (decoder_.encoding != TextEncoding::kBytes) return RefillDecoded();
  next_ = 0;
  count_ = 0;
  if (position_ >= end_ || handle_ == host::kNoHandle) return false;
  const std::size_t room =
      static_cast<std::size_t>(std::min<std::int64_t>(end_ - position_, sizeof block_));
  const std::ptrdiff_t count =
      host::SeekTo(handle_, position_) ? host::ReadBlock(handle_, block_, room) : -1;
  if (count > 0) {
    count_ = static_cast<std::size_t>(count);
    position_ += count;
    return true;
  }
  // A file shorter than it was measured, or one that fails, ends here.
  if (count < 0) error_ = host::LastError();
  // Moving the end up makes AtEnd true, so later calls stop before reading again.
  end_ = position_;
  return false;
}

bool ByteSource::RefillDecoded() {
  next_ = 0;
  count_ = 0;
  unsigned char raw[Utf16Decoder::kRawBlock];
  static_assert(Utf16Decoder::Room(sizeof raw) <= sizeof block_);
  // A decode may yield no bytes; returning true then would let Peek hand out a stale one.
  while (count_ == 0) {
    if (position_ >= end_ || handle_ == host::kNoHandle) return false;
    const std::size_t room =
        static_cast<std::size_t>(std::min<std::int64_t>(end_ - position_, sizeof raw));
    const std::ptrdiff_t count = host::SeekTo(handle_, position_)
                                     ? host::ReadBlock(handle_, reinterpret_cast<char*>(raw), room)
                                     : -1;
    if (count <= 0) {
      if (count < 0) error_ = host::LastError();
      end_ = position_;
      return false;
    }
    const auto size = static_cast<std::size_t>(count);
    std::size_t used = 0;
    count_ = decoder_.Decode(raw, size, position_ + count >= end_, block_, used);
    // Bytes the decoder left unused are not passed over: the next read starts with them.
    position_ += static_cast<std::int64_t>(used);
  }
  return true;
}

void LineStart::Read(LineSource& lines) {
  *this = LineStart();
  for (;;) {
    const int byte = lines.Next();
    if (byte == kNoByte) {
      ended_ = true;
      end_ = lines.End();
      return;
    }
    if (byte == kCarriageReturn) {
      // Counted by the byte they precede: CR CR / CR / gives 2 and 1, which Replay hands back in
      // order.
      ++carriage_returns_[count_];
      continue;
    }
    bytes_[count_++] = byte;
    if (!start_.Take(static_cast<char>(byte))) return;
  }
}

}  // namespace vornel
