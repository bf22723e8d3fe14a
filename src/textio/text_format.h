// Byte values that the text rules give a meaning to.
#ifndef VORNEL_TEXTIO_TEXT_FORMAT_H_
#define VORNEL_TEXTIO_TEXT_FORMAT_H_

namespace vornel {

inline constexpr char kLineFeed = '\n';
inline constexpr char kCarriageReturn = '\r';
// Marks the end of a text stream on a device; on a disk file, only as its last byte.
inline constexpr char kEndOfFileMark = '\x1A';

}  // namespace vornel

#endif  // VORNEL_TEXTIO_TEXT_FORMAT_H_
