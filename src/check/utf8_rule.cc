#include "check/utf8_rule.h"

namespace vornel {
namespace {

// The bytes that follow a sequence's first one: 10xxxxxx.
constexpr unsigned char kLowContinuation = 0x80;
constexpr unsigned char kHighContinuation = 0xBF;
constexpr unsigned char kContinuationBits = 0x3F;
constexpr int kBitsPerContinuation = 6;

// A block (DB to DF) followed by a shade (B0 to B2) is PC art, not a letter.
bool IsBlockThenShade(unsigned char lead, unsigned char last) {
  return lead >= 0xDB && lead <= 0xDF && last >= 0xB0 && last <= 0xB2;
}

}  // namespace

void Utf8Line::Take(unsigned char byte) {
  ++taken_;
  if (pending_ == 0) {
    Start(byte);
    return;
  }
  if (byte < low_ || byte > high_) {
    // The open sequence breaks off; the byte may still start one of its own.
    possible_ = false;
    pending_ = 0;
    Start(byte);
    return;
  }
  low_ = kLowContinuation;
  high_ = kHighContinuation;
  code_point_ = (code_point_ << kBitsPerContinuation) | (byte & kContinuationBits);
  if (--pending_ > 0) return;
  if (length_ == 2 && IsBlockThenShade(lead_, byte)) return;
  seen_ = true;
  if (sequences_ != nullptr) sequences_->Sequence(start_, length_, code_point_);
}

void Utf8Line::Start(unsigned char byte) {
  if (byte < 0x80) return;
  lead_ = byte;
  start_ = taken_ - 1;
  low_ = kLowContinuation;
  high_ = kHighContinuation;
  if (byte >= 0xC2 && byte <= 0xDF) {
    length_ = 2;
    code_point_ = byte & 0x1F;
  } else if (byte >= 0xE0 && byte <= 0xEF) {
    length_ = 3;
    code_point_ = byte & 0x0F;
    if (byte == 0xE0) low_ = 0xA0;   // no overlong forms
    if (byte == 0xED) high_ = 0x9F;  // no surrogates
  } else if (byte >= 0xF0 && byte <= 0xF4) {
    length_ = 4;
    code_point_ = byte & 0x07;
    if (byte == 0xF0) low_ = 0x90;
    if (byte == 0xF4) high_ = 0x8F;  // nothing past U+10FFFF
  } else {
    possible_ = false;
    return;
  }
  pending_ = length_ - 1;
}

}  // namespace vornel
