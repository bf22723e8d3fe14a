#include "codepage/utf8_rule.h"

#include <algorithm>

namespace vornel {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// PC shades, line-drawing and block characters.
bool IsBoxByte(unsigned char byte) { return byte >= 0xB0 && byte <= 0xDF; }

// Latin-1 signs and letters, Latin Extended-A, Greek and Cyrillic letters: what a pair
// of PC line-drawing bytes is when it is text.
bool IsLetterOrSign(char32_t code_point) {
  return (code_point >= 0xA0 && code_point <= 0x17F) ||
         (code_point >= 0x386 && code_point <= 0x4FF);
}

bool IsC1Control(char32_t code_point) { return code_point >= 0x80 && code_point <= 0x9F; }

// No text uses them, so such a sequence is PC text that happens to be well made.
bool IsPrivateOrNoncharacter(char32_t code_point) {
  return (code_point >= 0xE000 && code_point <= 0xF8FF) || code_point >= 0xF0000 ||
         (code_point >= 0xFDD0 && code_point <= 0xFDEF) || (code_point & 0xFFFE) == 0xFFFE;
}

char32_t Decode(const unsigned char* bytes, std::size_t length) {
  static constexpr unsigned char kLeadBits[] = {0, 0, 0x1F, 0x0F, 0x07};
  char32_t code_point = bytes[0] & kLeadBits[length];
  for (std::size_t i = 1; i < length; ++i) code_point = (code_point << 6) | (bytes[i] & 0x3F);
  return code_point;
}

}  // namespace

Utf8Lead Utf8LeadOf(unsigned char lead) {
  Utf8Lead sequence;
  if (lead >= 0xC2 && lead <= 0xDF) {
    sequence.length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    sequence.length = 3;
    if (lead == 0xE0) sequence.low = 0xA0;   // no overlong forms
    if (lead == 0xED) sequence.high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    sequence.length = 4;
    if (lead == 0xF0) sequence.low = 0x90;   // no overlong forms
    if (lead == 0xF4) sequence.high = 0x8F;  // nothing past U+10FFFF
  }
  return sequence;
}

std::size_t WellFormedUtf8Length(std::string_view text) {
  if (text.empty()) return 0;
  const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const Utf8Lead lead = Utf8LeadOf(byte(0));
  if (lead.length == 0 || text.size() < lead.length) return 0;
  if (byte(1) < lead.low || byte(1) > lead.high) return 0;
  for (std::size_t i = 2; i < lead.length; ++i) {
    if (byte(i) < kUtf8ContinuationLow || byte(i) > kUtf8ContinuationHigh) return 0;
  }
  return lead.length;
}

Utf8Character Utf8CharacterAt(std::string_view text) {
  const std::size_t length = WellFormedUtf8Length(text);
  if (length == 0) return {};
  return {length, Decode(reinterpret_cast<const unsigned char*>(text.data()), length)};
}

void Utf8Line::Take(unsigned char byte) {
  ++taken_;
  if (collected_ > 0) {
    if (byte >= low_ && byte <= high_) {
      sequence_[collected_++] = byte;
      low_ = kUtf8ContinuationLow;
      high_ = kUtf8ContinuationHigh;
      if (collected_ == needed_) CompleteSequence();
      return;
    }
    // Not a sequence after all: its bytes are PC text, one unit each.
    const std::size_t broken = collected_;
    collected_ = 0;
    for (std::size_t i = 0; i < broken; ++i) EndUnit(IsBoxByte(sequence_[i]));
  }
  Start(byte);
}

void Utf8Line::Start(unsigned char byte) {
  const Utf8Lead lead = Utf8LeadOf(byte);
  if (lead.length == 0) {
    EndUnit(IsBoxByte(byte));
    return;
  }
  needed_ = lead.length;
  low_ = lead.low;
  high_ = lead.high;
  sequence_[0] = byte;
  collected_ = 1;
}

void Utf8Line::CompleteSequence() {
  const std::size_t length = collected_;
  collected_ = 0;
  const std::size_t start = taken_ - length;
  const char32_t code_point = Decode(sequence_, length);
  if (length > 2) {
    EndUnit(false);
    if (!IsPrivateOrNoncharacter(code_point)) Found(sequence_, length, start);
    return;
  }
  if (!IsBoxByte(sequence_[1])) {
    EndUnit(false);
    if (!IsC1Control(code_point)) Found(sequence_, length, start);
    return;
  }
  const bool box_before = after_box_;
  EndUnit(true);
  if (box_before || !IsLetterOrSign(code_point)) return;
  holding_ = true;
  held_start_ = start;
  held_[0] = sequence_[0];
  held_[1] = sequence_[1];
}

void Utf8Line::EndUnit(bool box) {
  if (holding_) {
    holding_ = false;
    if (!box) Found(held_, 2, held_start_);
  }
  after_box_ = box;
}

void Utf8Line::End() {
  const std::size_t broken = collected_;
  collected_ = 0;
  for (std::size_t i = 0; i < broken; ++i) EndUnit(IsBoxByte(sequence_[i]));
  EndUnit(false);
}

void Utf8Line::Found(const unsigned char* bytes, std::size_t length, std::size_t start) {
  const char32_t code_point = Decode(bytes, length);
  if (sequences_ != nullptr) sequences_->Sequence(start, length, code_point);
  replacement_ = replacement_ || code_point == kReplacement;
  if (found_++ > 0) return;
  // No sequence is longer; saying so spares the optimiser a needless overflow warning.
  length = std::min(length, kMaxSequence);
  for (std::size_t i = 0; i < length; ++i) first_[i] = static_cast<char>(bytes[i]);
  first_length_ = length;
}

void Utf8Line::Restart() {
  taken_ = 0;
  collected_ = 0;
  holding_ = false;
  after_box_ = false;
  found_ = 0;
  replacement_ = false;
  first_length_ = 0;
}

}  // namespace vornel
