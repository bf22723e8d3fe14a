#include "check/utf8_rule.h"

namespace vornel {
namespace {

// The bytes that follow a sequence's first one: 10xxxxxx.
constexpr unsigned char kLowContinuation = 0x80;
constexpr unsigned char kHighContinuation = 0xBF;

// A block (DB to DF) followed by a shade (B0 to B2) is PC art, not a letter.
bool IsBlockThenShade(unsigned char lead, unsigned char last) {
  return lead >= 0xDB && lead <= 0xDF && last >= 0xB0 && last <= 0xB2;
}

}  // namespace

void Utf8Line::Take(unsigned char byte) {
  if (!possible_) return;
  if (pending_ > 0) {
    if (byte < low_ || byte > high_) {
      possible_ = false;
      return;
    }
    low_ = kLowContinuation;
    high_ = kHighContinuation;
    if (--pending_ == 0 && !(two_bytes_ && IsBlockThenShade(lead_, byte))) seen_ = true;
    return;
  }
  if (byte < 0x80) return;
  lead_ = byte;
  low_ = kLowContinuation;
  high_ = kHighContinuation;
  two_bytes_ = byte >= 0xC2 && byte <= 0xDF;
  if (two_bytes_) {
    pending_ = 1;
  } else if (byte >= 0xE0 && byte <= 0xEF) {
    pending_ = 2;
    if (byte == 0xE0) low_ = 0xA0;   // no overlong forms
    if (byte == 0xED) high_ = 0x9F;  // no surrogates
  } else if (byte >= 0xF0 && byte <= 0xF4) {
    pending_ = 3;
    if (byte == 0xF0) low_ = 0x90;
    if (byte == 0xF4) high_ = 0x8F;  // nothing past U+10FFFF
  } else {
    possible_ = false;
  }
}

}  // namespace vornel
