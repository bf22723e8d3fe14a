// UTF-16 decoded to UTF-8 a block at a time, for the fix's byte sources: text saved as
// UTF-16 goes through the fix as the same text saved as UTF-8 would.
#ifndef VORNEL_FIX_UTF16_SOURCE_H_
#define VORNEL_FIX_UTF16_SOURCE_H_

#include <cstddef>
#include <cstdint>

#include "codepage/text_encoding.h"

namespace vornel {

struct Utf16Decoder {
  // The raw bytes decoded at once; their UTF-8 needs at most Room of them.
  static constexpr std::size_t kRawBlock = std::size_t{8} * 1024;
  // Two bytes of a unit become at most three of UTF-8, four of a pair at most four.
  static constexpr std::size_t Room(std::size_t raw) { return raw / 2 * 3; }

  explicit Utf16Decoder(TextEncoding text) : encoding(text) {}

  // Decodes the whole units of `raw` into `out`, which has Room(size); returns the bytes
  // written and sets `used` to the raw bytes taken. A unit or pair cut off by the end of
  // `raw` is left for the next call, unless `last` says the text ends there: then a
  // high surrogate is unpaired and an odd byte is dropped.
  std::size_t Decode(const unsigned char* raw, std::size_t size, bool last, char* out,
                     std::size_t& used);

  // Counts a surrogate without its other half; returns what stands for it.
  char32_t Unpaired();

  TextEncoding encoding;
  std::int64_t unpaired = 0;
  std::int64_t line_feeds = 0;     // decoded so far
  std::int64_t unpaired_line = 0;  // of the first unpaired surrogate, from 1; 0 for none
};

}  // namespace vornel

#endif  // VORNEL_FIX_UTF16_SOURCE_H_
