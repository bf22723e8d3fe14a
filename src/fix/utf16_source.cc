/*
 * Turns blocks of UTF-16 into UTF-8, carrying the line-feed count and the line of the first
 * unpaired surrogate from call to call, so one decoder has to see a text's blocks in order.
 */
#include "fix/utf16_source.h"

namespace vornel {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsHigh(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLow(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

char32_t Utf16Decoder::Unpaired() {
  if (unpaired++ == 0) unpaired_line = line_feeds + 1;
  return kReplacement;
}

std::size_t Utf16Decoder::Decode(const unsigned char* raw, std::size_t size, bool last, char* out,
                                 std::size_t& used) {
  const bool big = encoding == TextEncoding::kUtf16BigEndian;
  const auto unit = [raw, big](std::size_t at) {
    return big ? char32_t{raw[at]} << 8 | raw[at + 1] : char32_t{raw[at + 1]} << 8 | raw[at];
  };
  std::size_t at = 0;
  std::size_t written = 0;
  while (at + 2 <= size) {
    char32_t code_point = unit(at);
    std::size_t taken = 2;
    if (IsHigh(code_point)) {
      if (at + 4 <= size && IsLow(unit(at + 2))) {
        // Each half gives ten bits: for D83D DE00, 0x3D << 10 is 0xF400, and with 0x200 and
        // 0x10000 added it is U+1F600.
        code_point = 0x10000 + ((code_point - 0xD800) << 10) + (unit(at + 2) - 0xDC00);
        taken = 4;
      } else if (at + 4 > size && !last) {
        break;  // its other half comes with the next block
      } else {
        // Only this unit is taken, so the next one is decoded in its own right and a line feed
        // there still counts.
        code_point = Unpaired();
      }
    } else if (IsLow(code_point)) {
      code_point = Unpaired();
    } else if (code_point == '\n') {
      ++line_feeds;
    }
    written += EncodeUtf8(code_point, out + written);
    at += taken;
  }
  if (last && at + 1 == size) ++at;
  used = at;
  return written;
}

}  // namespace vornel
