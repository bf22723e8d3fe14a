// When bytes of the news text are UTF-8 rather than PC code page text: the checker
// warns about them, since callers' terminals show each byte as a PC character.
//
// The rule, sequence by sequence. Bytes that do not form a well-made UTF-8 sequence
// (shortest form, no surrogates, nothing past U+10FFFF) are PC text. A sequence of
// three or four bytes is UTF-8 unless it spells a private-use code point or a
// noncharacter. A pair is harder: every UTF-8 lead byte of a pair (C2 to DF) is also a
// PC line-drawing or block character, so PC art is full of well-made pairs. A pair is
// taken for UTF-8 when
//   - its second byte is not a PC line-drawing, block or shade byte (B0 to DF either),
//     and it spells no C1 control (U+0080 to U+009F): C3 A9 is "é";
//   - or both of its bytes are such PC bytes, it spells a Latin-1 sign or letter, a
//     Latin Extended-A letter, a Greek or a Cyrillic letter (U+00A0 to U+017F, U+0386
//     to U+04FF), and neither neighbour is a PC line-drawing byte on its own or another
//     pair of such bytes: C3 B1 is "ñ", but C4 BF after C4 is the PC "──┐".
#ifndef VORNEL_CODEPAGE_UTF8_RULE_H_
#define VORNEL_CODEPAGE_UTF8_RULE_H_

#include <cstddef>
#include <string_view>

namespace vornel {

// What Notepad's "UTF-8 with BOM" puts at the start of a file: U+FEFF, which PC screens
// show as "∩╗┐".
inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

inline bool StartsWithByteOrderMark(std::string_view text) {
  return text.substr(0, kByteOrderMark.size()) == kByteOrderMark;
}

// The bytes that follow a sequence's first one: 10xxxxxx.
inline constexpr unsigned char kUtf8ContinuationLow = 0x80;
inline constexpr unsigned char kUtf8ContinuationHigh = 0xBF;

// What a byte may start in well-formed UTF-8 (shortest form, no surrogates, nothing
// past U+10FFFF): the sequence's length, and the range of the byte after it; any
// byte after that is a plain continuation. The one place that decides well-formedness.
struct Utf8Lead {
  std::size_t length = 0;  // 0 when no sequence starts with the byte, ASCII included
  unsigned char low = kUtf8ContinuationLow;
  unsigned char high = kUtf8ContinuationHigh;
};
Utf8Lead Utf8LeadOf(unsigned char lead);

// The length of the well-formed UTF-8 sequence at the start of `text`; 0 when none
// starts there.
std::size_t WellFormedUtf8Length(std::string_view text);

// One well-formed UTF-8 sequence: shortest form, no surrogates, nothing past U+10FFFF.
struct Utf8Character {
  std::size_t length = 0;  // 0 when no well-formed sequence starts there
  char32_t code_point = 0;
};

// The well-formed sequence at the start of `text`, whatever the rule below makes of it.
Utf8Character Utf8CharacterAt(std::string_view text);

// Told about each sequence the rule takes for UTF-8, the moment it is decided: the fix
// converts exactly these.
class Utf8Sequences {
 public:
  // The sequence starts at byte `start` of the bytes taken since the line started
  // (from 0), is `length` bytes long and stands for `code_point`.
  virtual void Sequence(std::size_t start, std::size_t length, char32_t code_point) = 0;

 protected:
  ~Utf8Sequences() = default;
};

// Follows one line's bytes and finds the sequences the rule takes for UTF-8. A pair
// is decided when the unit after it is known, so End must be called at the line's end.
class Utf8Line {
 public:
  static constexpr std::size_t kMaxSequence = 4;

  // `sequences`, when given, hears about each sequence found.
  explicit Utf8Line(Utf8Sequences* sequences = nullptr) : sequences_(sequences) {}
  Utf8Line(const Utf8Line&) = delete;
  Utf8Line& operator=(const Utf8Line&) = delete;

  // Takes the line's next byte.
  void Take(unsigned char byte);

  // True when an ASCII byte would change nothing: no sequence is open, no pair waits
  // for its neighbour and the last unit was no PC line-drawing byte.
  bool Idle() const { return collected_ == 0 && !holding_ && !after_box_; }

  // How many of the last bytes taken are not judged yet: an open sequence, and a pair
  // waiting for its neighbour before it. The fix holds these bytes back until the rule
  // has told of them.
  std::size_t OpenBytes() const { return collected_ + (holding_ ? 2 : 0); }

  // Ends the line: bytes of an unfinished sequence are PC text, and a waiting pair has
  // no neighbour after it.
  void End();

  // After End: true when some sequence of the line is taken for UTF-8.
  bool LooksLikeUtf8() const { return found_ > 0; }
  // After End: the first such sequence's bytes; empty when there is none.
  std::string_view FirstFound() const { return std::string_view(first_, first_length_); }
  // After End: true when one of them is U+FFFD, what an editor writes for each
  // character it could not read, such as PC text opened as UTF-8.
  bool HoldsReplacementCharacter() const { return replacement_; }

  // Starts a new line.
  void Restart();

 private:
  void Start(unsigned char byte);
  void CompleteSequence();
  // A unit (an ASCII byte, a byte of PC text or a sequence) ends; `box` says whether
  // it is a PC line-drawing byte or a pair of them. Decides a waiting pair.
  void EndUnit(bool box);
  // A sequence taken for UTF-8, starting at byte `start` of the line.
  void Found(const unsigned char* bytes, std::size_t length, std::size_t start);

  Utf8Sequences* sequences_;
  std::size_t taken_ = 0;       // bytes taken since the line started
  std::size_t held_start_ = 0;  // where the waiting pair starts

  unsigned char sequence_[kMaxSequence] = {};
  std::size_t collected_ = 0;
  std::size_t needed_ = 0;
  unsigned char low_ = kUtf8ContinuationLow;
  unsigned char high_ = kUtf8ContinuationHigh;
  // A pair of PC line-drawing bytes that spells a letter, waiting for its right-hand
  // neighbour; its left-hand one was none of those.
  bool holding_ = false;
  unsigned char held_[2] = {};
  bool after_box_ = false;
  std::size_t found_ = 0;
  bool replacement_ = false;
  char first_[kMaxSequence] = {};
  std::size_t first_length_ = 0;
};

}  // namespace vornel

#endif  // VORNEL_CODEPAGE_UTF8_RULE_H_
