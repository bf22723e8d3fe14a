#include "fix/text_shape.h"

#include <cstddef>

#include "textio/host_file.h"
#include "textio/text_format.h"

namespace vornel {

TextShape MeasureText(host::Handle file) {
  TextShape shape;
  if (!host::SeekTo(file, 0)) {
    shape.error = host::LastError();
    return shape;
  }
  char block[ByteSource::kBlockSize];
  char last = '\0';
  std::size_t mark_bytes = 0;  // of the marks at the start read so far
  bool in_marks = true;
  for (;;) {
    const std::ptrdiff_t count = host::ReadBlock(file, block, sizeof block);
    if (count < 0) shape.error = host::LastError();
    if (count <= 0) break;
    for (std::ptrdiff_t i = 0; i < count; ++i) {
      const char byte = block[i];
      if (in_marks) {
        in_marks = byte == kByteOrderMark[mark_bytes];
        if (in_marks && ++mark_bytes == kByteOrderMark.size()) {
          ++shape.marks;
          mark_bytes = 0;
        }
      }
      if (byte == kLineFeed) {
        ++(last == kCarriageReturn ? shape.carriage_return_line_feeds : shape.line_feeds);
      }
      shape.carriage_returns = shape.carriage_returns || byte == kCarriageReturn;
      last = byte;
    }
    shape.size += count;
  }
  shape.ctrl_z = shape.size > shape.ContentBegin() && last == kEndOfFileMark;
  return shape;
}

}  // namespace vornel
