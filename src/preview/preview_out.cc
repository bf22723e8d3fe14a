#include "preview/preview_out.h"

namespace vornel {
namespace {

constexpr unsigned char kFirstHigh = 0x80;

// The length of the well-formed UTF-8 sequence at the start of `text`: shortest form,
// no surrogates, nothing past U+10FFFF. 0 when none starts there.
std::size_t Utf8SequenceLength(std::string_view text) {
  const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  std::size_t length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (text.size() < length || byte(1) < low || byte(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
  }
  return length;
}

}  // namespace

PreviewOut& PreviewOut::WriteReport(std::string_view line, Escape escape) {
  while (!line.empty()) {
    const auto byte = static_cast<unsigned char>(line[0]);
    const std::size_t length = byte >= kFirstHigh ? Utf8SequenceLength(line) : 0;
    if (length > 0) {
      Write(line.substr(0, length));
      line.remove_prefix(length);
    } else {
      WriteGlyph(byte, escape);
      line.remove_prefix(1);
    }
  }
  return *this;
}

}  // namespace vornel
