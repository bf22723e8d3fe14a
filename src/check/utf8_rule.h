// When a line of the news text looks like UTF-8 rather than PC code page text: the
// checker warns about such lines, since callers' terminals show each byte of them as a
// PC character, and the fix converts the sequences that made it say so.
#ifndef VORNEL_CHECK_UTF8_RULE_H_
#define VORNEL_CHECK_UTF8_RULE_H_

#include <cstddef>

namespace vornel {

// Told about each sequence of a line that counts as UTF-8 the moment the rule has
// judged it. The sequence is taken for UTF-8 when the line as a whole is
// (Utf8Line::LooksLikeUtf8 once the line has ended).
class Utf8Sequences {
 public:
  // The sequence starts at byte `start` of the bytes taken since the line started
  // (from 0), is `length` bytes long and stands for `code_point`.
  virtual void Sequence(std::size_t start, int length, char32_t code_point) = 0;

 protected:
  ~Utf8Sequences() = default;
};

// Reads one line's bytes as UTF-8. The line looks like UTF-8 when its bytes from 0x80
// up all form well-made UTF-8 sequences, at least one of them other than a block
// character followed by a shade (DB to DF, then B0 to B2), which PC art writes side
// by side. Those others are the sequences it counts.
class Utf8Line {
 public:
  // `sequences`, when given, hears about each sequence counted.
  explicit Utf8Line(Utf8Sequences* sequences = nullptr) : sequences_(sequences) {}
  Utf8Line(const Utf8Line&) = delete;
  Utf8Line& operator=(const Utf8Line&) = delete;

  // Takes the line's next byte.
  void Take(unsigned char byte);

  // True when no sequence is open: an ASCII byte then changes nothing, and every byte
  // taken so far has been judged (a byte not told of as part of a sequence stands for
  // itself).
  bool Idle() const { return pending_ == 0; }

  // How many of the last bytes taken are not judged yet: the sequence still open,
  // which is judged once it ends. 0 when Idle. The fix holds these bytes back until
  // the rule has told of them, so a rule that waits for a neighbour counts it here.
  int OpenBytes() const { return pending_ == 0 ? 0 : length_ - pending_; }

  // True when the bytes taken since the last Restart look like UTF-8.
  bool LooksLikeUtf8() const { return possible_ && seen_ && pending_ == 0; }

  // Starts a new line.
  void Restart() {
    possible_ = true;
    seen_ = false;
    pending_ = 0;
    taken_ = 0;
  }

 private:
  // Starts a sequence at `byte`, or finds that it cannot start one.
  void Start(unsigned char byte);

  Utf8Sequences* sequences_;
  bool possible_ = true;
  bool seen_ = false;
  int pending_ = 0;
  int length_ = 0;
  std::size_t taken_ = 0;
  std::size_t start_ = 0;
  char32_t code_point_ = 0;
  unsigned char lead_ = 0;
  unsigned char low_ = 0x80;
  unsigned char high_ = 0xBF;
};

}  // namespace vornel

#endif  // VORNEL_CHECK_UTF8_RULE_H_
