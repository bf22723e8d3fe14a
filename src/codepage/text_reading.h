// Whether a reading of a line's bytes makes text: the test that tells PC text from
// UTF-8 where the same bytes are both, and a page that fits a text from one that
// does not.
//
// A reading makes text when every character beyond ASCII it gives is a letter inside
// a word (a run of letters, ASCII ones included, with the combining marks after
// them), and each word that holds one has letters of one script in one case pattern:
// all lower, all upper, or capitalised (the first upper, the rest lower). Letters
// without case (Hebrew, CJK) go with any pattern. A word of one letter that no code
// page holds is no text either: three PC letters can spell one such character. (The
// UTF-8 rule asks more of UTF-8: two letters beyond ASCII in the line at least.)
// Russian in 866 read as 855 is Cyrillic too, but mixes cases in every word; the same
// bytes read as UTF-8 are Braille, CJK or worse.
#ifndef VORNEL_CODEPAGE_TEXT_READING_H_
#define VORNEL_CODEPAGE_TEXT_READING_H_

#include <string_view>

#include "codepage/code_page.h"

namespace vornel {

enum class LetterCase : unsigned char { kNone, kLower, kUpper };

// A character's script, numbered from 1 (0: not a letter), and its case.
struct LetterKind {
  unsigned char script = 0;
  LetterCase letter_case = LetterCase::kNone;

  bool IsLetter() const { return script != 0; }
};

// The script and case of `code_point`, from the generated Unicode tables; script 0
// for anything that is not a letter.
LetterKind KindOf(char32_t code_point);

// The name of script number `script` (from 1), as Unicode's letter names start:
// "CYRILLIC"; empty for none.
std::string_view ScriptName(unsigned char script);

// What each byte of text on `page` is, 00 to FF: one table of 256 made once per page.
const LetterKind* PageLetterKinds(CodePage page);

// Whether some page holds `code_point`.
bool SomePageHoldsCharacter(char32_t code_point);

// Follows the words of one reading of a line, character by character, in a few bytes
// of state.
class WordReading {
 public:
  // A letter; `high` when it is beyond ASCII, `held` when some page holds it.
  void Letter(LetterKind kind, bool high, bool held = true) {
    if (script_ == 0) {
      script_ = kind.script;
    } else if (script_ != kind.script) {
      mixed_ = true;
    }
    if (kind.letter_case != LetterCase::kNone) Cased(kind.letter_case == LetterCase::kUpper);
    high_ = high_ || high;
    unheld_ = unheld_ || !held;
    if (letters_ < 2) ++letters_;
  }
  // A combining mark beyond ASCII: it belongs to the letter before it, if any.
  void Mark() {
    high_ = true;
    if (letters_ == 0) broken_ = true;
  }
  // Anything else ends the word; beyond ASCII, it is no text.
  void Other(bool high) {
    EndWord();
    broken_ = broken_ || high;
  }
  // Ends the line's last word.
  void End() { EndWord(); }
  // True once some character or word of the reading is no text.
  bool Broken() const { return broken_; }
  // Letters in the word so far, up to two.
  int Letters() const { return letters_; }
  void Restart() { *this = WordReading(); }

 private:
  enum class Shape : unsigned char { kEmpty, kFirstUpper, kUpper, kLower, kCapitalised, kMixed };

  void Cased(bool upper) {
    switch (shape_) {
      case Shape::kEmpty:
        shape_ = upper ? Shape::kFirstUpper : Shape::kLower;
        break;
      case Shape::kFirstUpper:
        shape_ = upper ? Shape::kUpper : Shape::kCapitalised;
        break;
      case Shape::kUpper:
        if (!upper) shape_ = Shape::kMixed;
        break;
      case Shape::kLower:
      case Shape::kCapitalised:
        if (upper) shape_ = Shape::kMixed;
        break;
      case Shape::kMixed:
        break;
    }
  }
  void EndWord() {
    if (letters_ == 0) return;
    if (high_ && (mixed_ || shape_ == Shape::kMixed || (letters_ < 2 && unheld_))) broken_ = true;
    script_ = 0;
    shape_ = Shape::kEmpty;
    letters_ = 0;
    high_ = mixed_ = unheld_ = false;
  }

  unsigned char script_ = 0;
  Shape shape_ = Shape::kEmpty;
  unsigned char letters_ = 0;
  bool high_ = false;    // the word holds a character beyond ASCII
  bool mixed_ = false;   // of more than one script
  bool unheld_ = false;  // a letter no page holds
  bool broken_ = false;
};

// Whether `line`, read as text on `page`, makes text, and has a byte from 80 up.
bool PageMakesText(std::string_view line, CodePage page);

}  // namespace vornel

#endif  // VORNEL_CODEPAGE_TEXT_READING_H_
