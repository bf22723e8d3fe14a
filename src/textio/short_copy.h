// Copying the few dozen bytes of a text line, without the cost of a call.
#ifndef VORNEL_TEXTIO_SHORT_COPY_H_
#define VORNEL_TEXTIO_SHORT_COPY_H_

#include <cstddef>
#include <cstring>

namespace vornel {

// Copies `size` bytes from `from` to `to`, which do not overlap, touching no byte
// outside either run. Meant for line-sized runs, where a library call costs more
// than the copy: fixed-size pieces, the last one ending at the last byte and
// overlapping the one before it, so that a line of up to 64 bytes takes two pieces
// and no loop. In the line reader and the text writer, std::memcpy in its place
// costs vornel about 0.35 instructions per byte more.
inline void CopyShort(char* to, const char* from, std::size_t size) {
  constexpr std::size_t kPiece = 32;
  constexpr std::size_t kHalf = kPiece / 2;
  constexpr std::size_t kQuarter = kPiece / 4;
  constexpr std::size_t kEighth = kPiece / 8;
  if (size > kPiece) {
    for (std::size_t at = 0; at + 2 * kPiece < size; at += kPiece) {
      std::memcpy(to + at, from + at, kPiece);
    }
    if (size > 2 * kPiece) {
      std::memcpy(to + size - 2 * kPiece, from + size - 2 * kPiece, kPiece);
    } else {
      std::memcpy(to, from, kPiece);
    }
    std::memcpy(to + size - kPiece, from + size - kPiece, kPiece);
  } else if (size >= kHalf) {
    std::memcpy(to, from, kHalf);
    std::memcpy(to + size - kHalf, from + size - kHalf, kHalf);
  } else if (size >= kQuarter) {
    std::memcpy(to, from, kQuarter);
    std::memcpy(to + size - kQuarter, from + size - kQuarter, kQuarter);
  } else if (size >= kEighth) {
    std::memcpy(to, from, kEighth);
    std::memcpy(to + size - kEighth, from + size - kEighth, kEighth);
  } else if (size > 0) {
    to[0] = from[0];
    to[size - 1] = from[size - 1];
    to[size / 2] = from[size / 2];
  }
}

}  // namespace vornel

#endif  // VORNEL_TEXTIO_SHORT_COPY_H_
