#include "codepage/utf8_rule.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "codepage/code_page.h"

namespace vornel {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr std::array<unsigned char, 3> kReplacementBytes = {0xEF, 0xBF, 0xBD};
constexpr char32_t kPairEnd = 0x800;  // the first code point of three bytes
constexpr unsigned char kFirstAsciiFree = 0x80;
// A pair's second byte from here on is a PC shade or line-drawing byte too.
constexpr unsigned char kFirstBoxContinuation = 0xB0;

// No text uses them, so such a sequence is PC text that happens to be well made.
bool IsPrivateOrNoncharacter(char32_t code_point) {
  return (code_point >= 0xE000 && code_point <= 0xF8FF) || code_point >= 0xF0000 ||
         (code_point >= 0xFDD0 && code_point <= 0xFDEF) || (code_point & 0xFFFE) == 0xFFFE;
}

// Which code points a pair spells (U+0080 to U+07FF) some page holds, one bit each,
// built once from the pages' tables: a pair is then one look-up, not thirteen.
using PairBits = std::array<bool, kPairEnd>;

PairBits BuildPairBits() {
  PairBits bits{};
  for (char32_t code_point = kFirstAsciiFree; code_point < kPairEnd; ++code_point) {
    for (const CodePage page : kCodePages) {
      if (ByteOf(page, code_point)) bits[code_point] = true;
    }
  }
  return bits;
}

bool SomePageHolds(char32_t code_point) {
  static const PairBits kHeld = BuildPairBits();
  return code_point < kPairEnd && kHeld[code_point];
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
  if (lead >= kUtf8PairLeadLow && lead <= kUtf8PairLeadHigh) {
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

void Utf8Line::TakeInSequence(unsigned char byte) {
  // A byte that breaks the line ends the readings with it: it is read on the page only
  // where it does not.
  if (collected_ > 0) {
    if (byte >= low_ && byte <= high_) {
      if (judging_) JudgePc(byte);
      sequence_[collected_++] = byte;
      low_ = kUtf8ContinuationLow;
      high_ = kUtf8ContinuationHigh;
      if (collected_ == needed_) CompleteSequence();
      return;
    }
    // Not a sequence after all: the line is PC text.
    broken_ = true;
    judging_ = false;
    collected_ = 0;
  }
  if (byte < kFirstAsciiFree) return;
  high_bytes_ = true;
  const Utf8Lead lead = Utf8LeadOf(byte);
  if (lead.length == 0) {
    broken_ = true;
    judging_ = false;
    return;
  }
  if (judging_) JudgePc(byte);
  needed_ = lead.length;
  low_ = lead.low;
  high_ = lead.high;
  sequence_[0] = byte;
  collected_ = 1;
}

void Utf8Line::CompleteSequence() {
  const std::size_t length = collected_;
  collected_ = 0;
  // Once a line is UTF-8 on its own evidence and its first sequence is kept, only
  // U+FFFD is still news, unless someone hears of every sequence.
  if (evidence_ && sequences_ == nullptr && !judging_) {
    replacement_ =
        replacement_ || (length == kReplacementBytes.size() &&
                         std::equal(kReplacementBytes.begin(), kReplacementBytes.end(), sequence_));
    return;
  }
  const char32_t code_point = Decode(sequence_, length);
  Weigh(sequence_, length, code_point);
  UpdateJudging();
  if (judging_) JudgeUtf8(code_point);
  if (sequences_ != nullptr) sequences_->Sequence(taken_ - length, length, code_point);
}

void Utf8Line::TakeLeadingWord() {
  const auto give = [this](LetterKind kind) {
    pc_words_.Letter(kind, false);
    utf8_words_.Letter(kind, false);
  };
  give(leading_.first);
  LetterKind later = leading_.first;
  const auto has = [this](LetterCase letter_case) {
    return (leading_.cases_after >> static_cast<unsigned>(letter_case) & 1U) != 0;
  };
  // Each case seen after the first letter once: the pattern is the same.
  for (const LetterCase letter_case : {LetterCase::kUpper, LetterCase::kLower}) {
    if (has(letter_case)) {
      later.letter_case = letter_case;
      give(later);
    }
  }
  leading_ = AsciiWord();
}

void Utf8Line::JudgePair(unsigned char lead, unsigned char next, char32_t code_point) {
  JudgePc(lead);
  if (judging_) JudgePc(next);
  UpdateJudging();
  if (judging_) JudgeUtf8(code_point);
}

void Utf8Line::JudgeAsciiRun(const char* at, const char* end, int next) {
  const auto letter = [this](char byte) {
    return page_kinds_[static_cast<unsigned char>(byte)].IsLetter();
  };
  // Only the letters next to bytes from 80 up can matter: those at the start of the run
  // end a word begun before it, those at its end begin one that goes on after it, which
  // matters only where the next byte may be a letter of the page that starts a UTF-8
  // sequence: any other ends the page's text or the line's UTF-8. Before the line's
  // first, only those at the end.
  const bool word_goes_on = next < 0 || (page_kinds_[next].IsLetter() &&
                                         Utf8LeadOf(static_cast<unsigned char>(next)).length != 0);
  if (!high_bytes_) {
    if (!word_goes_on) return;
    const char* last_word = end;
    while (last_word != at && letter(last_word[-1])) --last_word;
    if (last_word != at) leading_ = AsciiWord();
    for (; last_word != end; ++last_word) {
      leading_.Add(page_kinds_[static_cast<unsigned char>(*last_word)]);
    }
    return;
  }
  const char* first_other = at;
  while (first_other != end && page_kinds_[static_cast<unsigned char>(*first_other)].IsLetter()) {
    JudgeAscii(static_cast<unsigned char>(*first_other++));
  }
  if (first_other == end) return;
  JudgeAscii(static_cast<unsigned char>(*first_other));
  if (!word_goes_on) return;
  const char* last_word = end;
  while (last_word - 1 != first_other &&
         page_kinds_[static_cast<unsigned char>(last_word[-1])].IsLetter()) {
    --last_word;
  }
  for (; last_word != end; ++last_word) JudgeAscii(static_cast<unsigned char>(*last_word));
}

void Utf8Line::JudgeUtf8(char32_t code_point) {
  const LetterKind kind = KindOf(code_point);
  if (kind.IsLetter()) {
    if (utf8_letters_ < 2) ++utf8_letters_;
    // Whether some page holds it counts only for a word of one letter.
    utf8_words_.Letter(kind, true, utf8_words_.Letters() > 0 || SomePageHoldsCharacter(code_point));
  } else if (ComposesWithSomeBase(code_point)) {
    utf8_words_.Mark();
  } else {
    utf8_words_.Other(true);
  }
  UpdateJudging();
}

void Utf8Line::Weigh(const unsigned char* bytes, std::size_t length, char32_t code_point) {
  if (length > 2) {
    evidence_ = evidence_ || !IsPrivateOrNoncharacter(code_point);
  } else if (SomePageHolds(code_point) || ComposesWithSomeBase(code_point)) {
    if (bytes[1] >= kFirstBoxContinuation) {
      ambiguous_ = true;
    } else {
      evidence_ = true;
    }
  }
  replacement_ = replacement_ || code_point == kReplacement;
  if (first_length_ == 0 && (evidence_ || ambiguous_)) {
    // No sequence is longer; saying so spares the optimiser a needless overflow warning.
    first_length_ = std::min(length, kMaxSequence);
    std::memcpy(first_, bytes, first_length_);
  }
}

}  // namespace vornel
