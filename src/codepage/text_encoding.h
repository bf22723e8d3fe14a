// Text saved in an encoding of wide units (what Windows editors save as "Unicode"),
// told from the bytes that every other text is: by its byte-order mark, or by the
// bytes around its line feeds.
#ifndef VORNEL_CODEPAGE_TEXT_ENCODING_H_
#define VORNEL_CODEPAGE_TEXT_ENCODING_H_

#include <cstddef>
#include <cstdint>

#include "textio/host_file.h"

namespace vornel {

enum class TextEncoding {
  kBytes,  // one byte a character: PC text, UTF-8, anything else
  kUtf16LittleEndian,
  kUtf16BigEndian,
  kUtf32LittleEndian,
  kUtf32BigEndian,
};

inline bool IsUtf16(TextEncoding encoding) {
  return encoding == TextEncoding::kUtf16LittleEndian || encoding == TextEncoding::kUtf16BigEndian;
}
inline bool IsUtf32(TextEncoding encoding) {
  return encoding == TextEncoding::kUtf32LittleEndian || encoding == TextEncoding::kUtf32BigEndian;
}

// "UTF-16 little-endian", "UTF-32 big-endian"; "" for kBytes.
const char* EncodingName(TextEncoding encoding);

// Follows a file's bytes, block by block from its start, and says in which encoding it
// was saved. Without a mark, UTF-16 is a text of even length that holds a line feed,
// every one of them the low byte of a unit: `0A 00` at an even offset, or `00 0A` with
// the 0A at an odd one. Decided() turns true as soon as no later byte can change it,
// which for ordinary text is its first line feed.
class EncodingDetector {
 public:
  void Take(const char* bytes, std::size_t count);
  // After the last block.
  TextEncoding Result() const;
  bool Decided() const;

 private:
  static constexpr int kMarkRoom = 4;

  unsigned char head_[kMarkRoom] = {};
  std::int64_t size_ = 0;
  bool line_feed_ = false;
  bool little_ = true;          // every line feed so far fits little-endian UTF-16
  bool big_ = true;             // ... big-endian UTF-16
  bool awaiting_zero_ = false;  // a line feed at an even offset was the last byte
  int previous_ = -1;
};

struct DetectedEncoding {
  TextEncoding encoding = TextEncoding::kBytes;
  int error = 0;  // the host's, when a read or the seek back failed
};

// Reads the open `file` from its start through `block` as far as the decision needs,
// and leaves it positioned at its start again.
DetectedEncoding DetectEncoding(host::Handle file, char* block, std::size_t size);

// Writes the UTF-8 bytes of `code_point` to `out` (room for 4); returns how many.
std::size_t EncodeUtf8(char32_t code_point, char* out);

}  // namespace vornel

#endif  // VORNEL_CODEPAGE_TEXT_ENCODING_H_
