// The letters of the UTF-8 lines of a text, as the fix would write them (composed),
// counted against every code page: which pages hold them all, and how many each lacks;
// and the languages they are all letters of.
#ifndef VORNEL_CODEPAGE_LETTER_CENSUS_H_
#define VORNEL_CODEPAGE_LETTER_CENSUS_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "codepage/code_page.h"
#include "codepage/languages.h"
#include "codepage/utf8_rule.h"

namespace vornel {

// Letters beyond ASCII, and of them those each page lacks, in kCodePages' order; the
// languages whose letters they all are, of those letters that some language has (a
// Japanese word in Russian news leaves it Russian).
struct LetterCount {
  std::int64_t letters = 0;
  std::int64_t lacking[kCodePageCount] = {};
  std::int64_t of_languages = 0;  // letters some language has
  LanguageSet languages = LanguageSet::All();

  std::int64_t Lacking(CodePage page) const { return lacking[static_cast<std::size_t>(page)]; }
  // The languages of the letters; none when no letter is some language's.
  LanguageSet Languages() const { return of_languages > 0 ? languages : LanguageSet::None(); }
  void Add(const LetterCount& other);
};

// Takes the characters of one line after another; a line's letters count only once
// its verdict says it is converted. The counts of ambiguous lines are kept apart until
// the whole file has decided what they are.
class LetterCensus {
 public:
  // The line's next character: an ASCII byte or a decoded sequence.
  void Character(char32_t code_point) {
    if (code_point >= kFirstComposingMark) {
      CharacterAfter(code_point);
      return;
    }
    Count(held_);
    held_ = code_point;
  }
  // Ends the line, whose verdict is `verdict`.
  void EndLine(Utf8Verdict verdict);
  // After the last line: the letters of the lines the fix converts, by `census`.
  LetterCount Letters(const Utf8Census& census) const;

 private:
  // A character that may compose with the one held.
  void CharacterAfter(char32_t code_point);
  void Count(char32_t code_point) {
    // Every page holds the ASCII letters.
    if (code_point >= kFirstHighCodePoint) CountBeyondAscii(code_point);
  }
  // Inline: a text's letters beyond ASCII are mostly ones its slots hold already.
  void CountBeyondAscii(char32_t code_point) {
    const std::size_t slot = code_point % kRecentSlots;
    if (recent_[slot] != code_point) LookUp(slot, code_point);
    if (recent_lacking_[slot] == kNotALetter) return;
    ++line_count_[slot];
    if (!in_touched_[slot]) {
      in_touched_[slot] = true;
      touched_[touched_count_++] = static_cast<std::uint16_t>(slot);
    }
  }
  // Gives `slot` to `code_point`, looked up in every page.
  void LookUp(std::size_t slot, char32_t code_point);
  // Counts the letter held at a line's end apart, so that every line's end does not
  // pay for the registers a count needs.
  [[gnu::noinline]] void CountHeld() { CountBeyondAscii(held_); }

  static constexpr char32_t kFirstHighCodePoint = 0x80;

  // What was found of letters seen lately, so that a text's few hundred letters are
  // looked up in every page once each rather than at every use: whether the character
  // is a letter, a bit for each page that lacks it, and its languages. Slots are
  // picked by the code point's low bits; 0, ASCII, is never looked up.
  static constexpr std::size_t kRecentSlots = 512;
  static constexpr std::uint16_t kNotALetter = 0xFFFF;
  static_assert(kCodePageCount < 16);
  char32_t recent_[kRecentSlots] = {};
  std::uint16_t recent_lacking_[kRecentSlots] = {};
  LanguageSet recent_languages_[kRecentSlots] = {};

  // A letter is counted in its slot, and the slot's counts reach the pages' only when
  // it takes another letter or the census is read: a dozen pages' sums for each kind
  // of letter rather than for each letter. The line's counts move to the file's by
  // verdict at its end, for the slots the line touched.
  std::uint32_t line_count_[kRecentSlots] = {};
  std::int64_t utf8_count_[kRecentSlots] = {};
  std::int64_t ambiguous_count_[kRecentSlots] = {};
  // The slots the line counted letters in, each once.
  std::uint16_t touched_[kRecentSlots] = {};
  bool in_touched_[kRecentSlots] = {};
  std::size_t touched_count_ = 0;
  // Adds `count` letters of `slot`'s kind to `letters`.
  void AddSlot(std::size_t slot, std::int64_t count, LetterCount& letters) const;
  // Moves the counts kept for `slot` to the sums, before it takes another letter.
  void FlushSlot(std::size_t slot);

  char32_t held_ = 0;
  LetterCount line_;
  LetterCount utf8_;
  LetterCount ambiguous_;
};

// Hands the characters of a line's sequences to a census of its letters.
class LetterFeed final : public Utf8Sequences {
 public:
  explicit LetterFeed(LetterCensus& census) : census_(census) {}
  void Sequence(std::size_t, std::size_t, char32_t code_point) override {
    census_.Character(code_point);
  }

 private:
  LetterCensus& census_;
};

// Takes `byte`, not a line end, into `line`, which hears of its sequences through a
// LetterFeed of `census`; an ASCII byte goes to `census` too.
inline void TakeCountedByte(unsigned char byte, Utf8Line& line, LetterCensus& census) {
  line.Take(byte);
  if (byte < Utf8Line::kFirstHighByte) census.Character(byte);
}

// Takes the bytes `run`, none a line end, as TakeCountedByte would one by one, a run of
// ASCII outside a sequence at once, and none once the line is PC text; `ends_line`
// when the line ends after them.
void TakeCountedRun(std::string_view run, Utf8Line& line, LetterCensus& census,
                    bool ends_line = false);

}  // namespace vornel

#endif  // VORNEL_CODEPAGE_LETTER_CENSUS_H_
