/*
 * Tells UTF-16 and UTF-32 text from text of single bytes, and writes code points as UTF-8.
 * DetectEncoding feeds blocks to an EncodingDetector until it has decided or the reading stops,
 * then asks it for the result. The detector keeps its state from block to block, so a mark or a
 * line feed split between two reads is judged like one read whole. Both byte orders start out
 * possible, and line feeds can only rule them out.
 */
#include "codepage/text_encoding.h"

namespace vornel {
namespace {

constexpr int kLineFeedByte = 0x0A;

}  // namespace

const char* EncodingName(TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::kBytes:
      break;
    case TextEncoding::kUtf16LittleEndian:
      return "UTF-16 little-endian";
    case TextEncoding::kUtf16BigEndian:
      return "UTF-16 big-endian";
    case TextEncoding::kUtf32LittleEndian:
      return "UTF-32 little-endian";
    case TextEncoding::kUtf32BigEndian:
      return "UTF-32 big-endian";
  }
  return "";
}

void EncodingDetector::Take(const char* bytes, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i, ++size_) {
    const int byte = static_cast<unsigned char>(bytes[i]);
    if (size_ < kMarkRoom) head_[size_] = static_cast<unsigned char>(byte);
    if (awaiting_zero_) {
      little_ = little_ && byte == 0;
      awaiting_zero_ = false;
    }
    if (byte == kLineFeedByte) {
      line_feed_ = true;
      // Offsets count from the start of the file, so an even one is the first byte of a unit. In
      // `41 00 0A 00` the 0A at offset 2 rules out big-endian, and the 00 after it keeps
      // little-endian.
      if (size_ % 2 == 0) {
        big_ = false;
        awaiting_zero_ = little_;
      } else {
        little_ = false;
        big_ = big_ && previous_ == 0;
      }
    }
    previous_ = byte;
  }
}

bool EncodingDetector::Decided() const {
  // A mark decides at once, and so does a line feed that fits neither order.
  if (size_ >= kMarkRoom) {
    if ((head_[0] == 0xFF && head_[1] == 0xFE) || (head_[0] == 0xFE && head_[1] == 0xFF)) {
      return true;
    }
    if (head_[0] == 0 && head_[1] == 0 && head_[2] == 0xFE && head_[3] == 0xFF) return true;
  }
  return line_feed_ && !little_ && !big_;
}

TextEncoding EncodingDetector::Result() const {
  const unsigned char* h = head_;
  // Tested before UTF-16, whose little-endian mark FF FE starts this one too. The head starts out
  // as zeros, so without the size test a file of just FF FE would pass for UTF-32.
  if (size_ >= 4 && h[0] == 0xFF && h[1] == 0xFE && h[2] == 0 && h[3] == 0) {
    return TextEncoding::kUtf32LittleEndian;
  }
  if (size_ >= 4 && h[0] == 0 && h[1] == 0 && h[2] == 0xFE && h[3] == 0xFF) {
    return TextEncoding::kUtf32BigEndian;
  }
  if (size_ >= 2 && h[0] == 0xFF && h[1] == 0xFE) return TextEncoding::kUtf16LittleEndian;
  if (size_ >= 2 && h[0] == 0xFE && h[1] == 0xFF) return TextEncoding::kUtf16BigEndian;
  if (!line_feed_ || size_ % 2 != 0 || awaiting_zero_) return TextEncoding::kBytes;
  // At most one order is left here, since a line feed rules out at least one.
  if (little_) return TextEncoding::kUtf16LittleEndian;
  if (big_) return TextEncoding::kUtf16BigEndian;
  return TextEncoding::kBytes;
}

DetectedEncoding DetectEncoding(host::Handle file, char* block, std::size_t size) {
  DetectedEncoding detected;
  EncodingDetector detector;
  if (!host::SeekTo(file, 0)) {
    detected.error = host::LastError();
    return detected;
  }
  while (!detector.Decided()) {
    const std::ptrdiff_t count = host::ReadBlock(file, block, size);
    if (count < 0) detected.error = host::LastError();
    if (count <= 0) break;
    detector.Take(block, static_cast<std::size_t>(count));
  }
  // An error from the reading is kept and skips the seek; after a failure the encoding stays
  // kBytes.
  if (detected.error == 0 && !host::SeekTo(file, 0)) detected.error = host::LastError();
  if (detected.error == 0) detected.encoding = detector.Result();
  return detected;
}

std::size_t EncodeUtf8(char32_t code_point, char* out) {
  const auto byte = [](char32_t value) { return static_cast<char>(value); };
  if (code_point < 0x80) {
    out[0] = byte(code_point);
    return 1;
  }
  if (code_point < 0x800) {
    out[0] = byte(0xC0 | (code_point >> 6));
    out[1] = byte(0x80 | (code_point & 0x3F));
    return 2;
  }
  if (code_point < 0x10000) {
    // U+20AC becomes E2 82 AC: its top four bits are 2, then come 02 and 2C, six bits each.
    out[0] = byte(0xE0 | (code_point >> 12));
    out[1] = byte(0x80 | ((code_point >> 6) & 0x3F));
    out[2] = byte(0x80 | (code_point & 0x3F));
    return 3;
  }
  out[0] = byte(0xF0 | (code_point >> 18));
  out[1] = byte(0x80 | ((code_point >> 12) & 0x3F));
  out[2] = byte(0x80 | ((code_point >> 6) & 0x3F));
  out[3] = byte(0x80 | (code_point & 0x3F));
  return 4;
}

}  // namespace vornel
