#include "fix/text_shape.h"

#include <cstddef>

#include "textio/host_file.h"
#include "textio/text_format.h"

namespace vornel {

TextShape MeasureText(const char* path) {
  TextShape shape;
  const host::OpenedFile file = host::OpenForReading(path);
  shape.opened = file.handle != host::kNoHandle;
  shape.error = file.error;
  if (!shape.opened) return shape;
  char block[ByteSource::kBlockSize];
  char last = '\0';
  std::size_t mark_bytes = 0;  // of the marks at the start read so far
  bool in_marks = true;
  for (;;) {
    const std::ptrdiff_t count = host::ReadBlock(file.handle, block, sizeof block);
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
  host::Close(file.handle);
  shape.ctrl_z = shape.size > shape.ContentBegin() && last == kEndOfFileMark;
  return shape;
}

}  // namespace vornel
