// When a line of the news text looks like UTF-8 rather than PC code page text: the
// checker warns about such lines, since callers' terminals show each byte of them as a
// PC character.
#ifndef VORNEL_CHECK_UTF8_RULE_H_
#define VORNEL_CHECK_UTF8_RULE_H_

namespace vornel {

// Reads one line's bytes as UTF-8. The line looks like UTF-8 when its bytes from 0x80
// up all form well-made UTF-8 sequences, at least one of them other than a block
// character followed by a shade (DB to DF, then B0 to B2), which PC art writes side
// by side.
class Utf8Line {
 public:
  Utf8Line() = default;
  Utf8Line(const Utf8Line&) = delete;
  Utf8Line& operator=(const Utf8Line&) = delete;

  // Takes the line's next byte.
  void Take(unsigned char byte);

  // True when no sequence is open: an ASCII byte then changes nothing.
  bool Idle() const { return pending_ == 0; }

  // True when the bytes taken since the last Restart look like UTF-8.
  bool LooksLikeUtf8() const { return possible_ && seen_ && pending_ == 0; }

  // Starts a new line.
  void Restart() {
    possible_ = true;
    seen_ = false;
    pending_ = 0;
  }

 private:
  bool possible_ = true;
  bool seen_ = false;
  bool two_bytes_ = false;
  int pending_ = 0;
  unsigned char lead_ = 0;
  unsigned char low_ = 0x80;
  unsigned char high_ = 0xBF;
};

}  // namespace vornel

#endif  // VORNEL_CHECK_UTF8_RULE_H_
