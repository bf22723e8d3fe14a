#include "fix/line_source.h"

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
  const std::ptrdiff_t count =
      host::SeekTo(handle_, position_) ? host::ReadBlock(handle_, block_, sizeof block_) : -1;
  next_ = 0;
  count_ = count > 0 ? static_cast<std::size_t>(count) : 0;
  if (count > 0) return true;
  // A file shorter than it was measured, or one that fails, ends here.
  if (count < 0) error_ = host::LastError();
  end_ = position_;
  return false;
}

void LineStart::Read(LineSource& lines) {
  *this = LineStart();
  for (;;) {
    const int byte = lines.Next();
    if (byte == kNoByte) {
      ended_ = true;
      return;
    }
    if (byte == kCarriageReturn) {
      ++carriage_returns_[count_];
      continue;
    }
    bytes_[count_++] = byte;
    // One byte that is no slash settles it.
    if (count_ == 2 || byte != kSlash) return;
  }
}

}  // namespace vornel
