// When a line of the news text is UTF-8 rather than PC code page text: the checker
// warns about it, since callers' terminals show each byte as a PC character, and the
// fix converts it.
//
// The rule looks at whole lines. A line that is not well-formed UTF-8 from end to end
// (shortest forms, no surrogates, nothing past U+10FFFF) is PC text and its bytes are
// left alone: PC art is full of runs such as C4 C4 or a lone B3 that no UTF-8 holds.
// A well-formed line with a sequence of two bytes or more is UTF-8 on evidence:
//   - a sequence of three or four bytes counts on its own, unless it spells a
//     private-use code point or a noncharacter, which no text uses;
//   - a pair counts when it spells a character some PC code page holds, or a
//     combining mark that composes with a letter into one: DA BF, the PC "┌┐",
//     spells U+06BF, which none holds, so a line of such pairs is PC text;
//   - but a pair whose second byte is from B0 to BF is PC line drawing as much as it
//     is a letter: C2 B0 is "°" or "┬░", D0 B0 Cyrillic "а" or "╨░". A line whose
//     only evidence is such pairs is ambiguous.
// An ambiguous line goes with the rest of the file: it is PC text when the file has
// more lines of PC text with bytes 80 to FF than lines that are UTF-8 on their own
// evidence, and UTF-8 otherwise (in a file with neither, too).
//
// That rule ignores the code page, and above it stands the page's own reading: a
// well-formed line is read both ways, as PC text in the page and as UTF-8, and where
// the page's reading makes text (codepage/text_reading.h) and UTF-8 does not, the line
// is PC text. So "так." in 866, E2 A0 AA 2E, stays PC text, although the
// same bytes are the Braille "⠪" and a full stop; and "όλα" in 737, E6 A2 98, stays
// Greek, not the CJK "梘". The UTF-8 of a line makes text only with two letters beyond ASCII at
// least: "ðü" in 850 is also the lone "Ё". UTF-8 that makes text stays UTF-8, and where both
// readings make text, or neither, the rule above decides, ambiguous lines with their file as
// before.
#ifndef VORNEL_CODEPAGE_UTF8_RULE_H_
#define VORNEL_CODEPAGE_UTF8_RULE_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "codepage/code_page.h"
#include "codepage/text_reading.h"
#include "textio/byte_runs.h"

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
// The bytes that start a well-formed pair: C0 and C1 start only overlong ones.
inline constexpr unsigned char kUtf8PairLeadLow = 0xC2;
inline constexpr unsigned char kUtf8PairLeadHigh = 0xDF;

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

// The well-formed sequence at the start of `text`, whatever the rule makes of its line.
Utf8Character Utf8CharacterAt(std::string_view text);

// Told about each well-formed sequence of two bytes or more the moment it is complete,
// before the line's verdict: what hears it keeps what it makes of them only for a line
// that turns out UTF-8.
class Utf8Sequences {
 public:
  // The sequence starts at byte `start` of the bytes taken since the line started
  // (from 0), is `length` bytes long and stands for `code_point`.
  virtual void Sequence(std::size_t start, std::size_t length, char32_t code_point) = 0;

 protected:
  ~Utf8Sequences() = default;
};

// What one line is by the rule, on its own.
enum class Utf8Verdict : unsigned char {
  kAscii,      // no byte from 80 to FF
  kPcText,     // not well-formed, or no sequence in it counts
  kUtf8,       // well-formed, with a sequence that counts on its own
  kAmbiguous,  // well-formed, its only evidence pairs that are PC line drawing too
};

// Follows one line's bytes, in a few bytes of state however long the line; the
// verdict comes at its end.
class Utf8Line {
 public:
  static constexpr std::size_t kMaxSequence = 4;
  static constexpr unsigned char kFirstHighByte = 0x80;

  // `sequences`, when given, hears about each sequence found; the line's PC text is
  // read on `page`.
  explicit Utf8Line(Utf8Sequences* sequences = nullptr, CodePage page = kDefaultCodePage)
      : sequences_(sequences), page_(page), page_kinds_(PageLetterKinds(page)) {}
  Utf8Line(const Utf8Line&) = delete;
  Utf8Line& operator=(const Utf8Line&) = delete;

  // The page the line's PC text is read on, from the next line on.
  void SetPage(CodePage page) {
    if (page == page_) return;
    page_ = page;
    page_kinds_ = PageLetterKinds(page);
  }

  // What an ambiguous line is taken for: what the rest of its file says.
  void SetAmbiguousIsUtf8(bool utf8) { ambiguous_is_utf8_ = utf8; }

  // Takes the line's next byte. An ASCII byte outside a sequence only counts.
  void Take(unsigned char byte) {
    ++taken_;
    if ((byte >= kFirstHighByte || collected_ > 0) && !Settled()) {
      TakeInSequence(byte);
    } else if (judging_) {
      JudgeAscii(byte);
    }
  }

  // Takes the line's next bytes, runs of ASCII outside a sequence at once;
  // `ends_line` when the line ends after them.
  void TakeRun(std::string_view run, bool ends_line = false) {
    const char* at = run.data();
    const char* const end = at + run.size();
    while (at != end && !Settled()) {
      if (collected_ == 0) {
        const char* const high = SkipAscii(at, end);
        taken_ += static_cast<std::size_t>(high - at);
        if (judging_ && high != at) {
          const int next = high != end ? static_cast<unsigned char>(*high) : ends_line ? 0 : -1;
          JudgeAsciiRun(at, high, next);
        }
        at = high;
        if (at == end) break;
        if (end - at >= 2) {
          if (const char32_t pair = TakePair(at[0], at[1])) {
            if (sequences_ != nullptr) sequences_->Sequence(taken_ - 2, 2, pair);
            at += 2;
            continue;
          }
        }
      }
      Take(static_cast<unsigned char>(*at++));
    }
    taken_ += static_cast<std::size_t>(end - at);
  }

  // Takes the pair `lead`, `next` at once, as Take would take its two bytes, when it
  // is well formed and no sequence is open, and returns its code point; whoever hears
  // of sequences is not told of it: the caller stands in. 0, taking nothing, when the
  // bytes must be taken one at a time.
  char32_t TakePair(char lead, char next) {
    if (collected_ != 0 || Settled() || !IsPairLead(lead) || !IsContinuation(next)) return 0;
    taken_ += 2;
    high_bytes_ = true;
    const unsigned char bytes[] = {static_cast<unsigned char>(lead),
                                   static_cast<unsigned char>(next)};
    const auto code_point =
        static_cast<char32_t>((bytes[0] & kPairLeadBits) << kTailBits | (bytes[1] & kTailMask));
    // Past the evidence only U+FFFD is news, which no pair spells; whoever hears of
    // sequences is told of this one by the caller, not by Weigh.
    if (!evidence_) Weigh(bytes, sizeof bytes, code_point);
    if (judging_) JudgePair(bytes[0], bytes[1], code_point);
    return code_point;
  }

  // Takes the ASCII bytes `run` while no sequence is open; `next` is the byte the
  // caller takes after them, -1 when it is not known yet.
  void TakeAscii(std::string_view run, int next = -1) {
    taken_ += run.size();
    if (judging_ && !run.empty()) JudgeAsciiRun(run.data(), run.data() + run.size(), next);
  }

  // True when an ASCII byte would change nothing but the count of bytes taken: no
  // sequence is open.
  bool Idle() const { return collected_ == 0; }

  // True once nothing the line holds further can change what is asked of it: it is PC
  // text, and no one hears of its sequences.
  bool Settled() const { return broken_ && sequences_ == nullptr; }

  // True once the line is PC text whatever follows. Whoever hears of its sequences
  // keeps nothing of such a line, so it may stop handing bytes over and Skip them.
  bool Broken() const { return broken_; }
  // Counts `count` bytes of a broken line as taken, without looking at them.
  void Skip(std::size_t count) { taken_ += count; }

  // How many of the last bytes taken are an open sequence, not yet complete.
  std::size_t OpenBytes() const { return collected_; }

  // Ends the line: bytes of an unfinished sequence break it.
  void End();

  // After End: the line's verdict on its own, and whether it is taken for UTF-8.
  Utf8Verdict Verdict() const;
  bool LooksLikeUtf8() const {
    const Utf8Verdict verdict = Verdict();
    return verdict == Utf8Verdict::kUtf8 ||
           (verdict == Utf8Verdict::kAmbiguous && ambiguous_is_utf8_);
  }
  // After End: the line's first sequence that counts; empty when the line is not
  // taken for UTF-8.
  std::string_view FirstFound() const {
    return LooksLikeUtf8() ? std::string_view(first_, first_length_) : std::string_view();
  }
  // After End: true when the line is UTF-8 and holds U+FFFD, what an editor writes
  // for each character it could not read, such as PC text opened as UTF-8.
  bool HoldsReplacementCharacter() const { return replacement_ && LooksLikeUtf8(); }

  // Starts a new line; what ambiguous lines are taken for stays.
  void Restart();

 private:
  // The bits of a pair's lead byte and of each following byte that hold the code point.
  static constexpr unsigned kPairLeadBits = 0x1F;
  static constexpr unsigned kTailBits = 6;
  static constexpr unsigned kTailMask = 0x3F;
  static bool IsPairLead(char byte) {
    return static_cast<unsigned char>(byte) >= kUtf8PairLeadLow &&
           static_cast<unsigned char>(byte) <= kUtf8PairLeadHigh;
  }
  static bool IsContinuation(char byte) {
    return static_cast<unsigned char>(byte) >= kUtf8ContinuationLow &&
           static_cast<unsigned char>(byte) <= kUtf8ContinuationHigh;
  }
  // Takes a byte from 80 to FF, or any byte of an open sequence.
  void TakeInSequence(unsigned char byte);
  // The readings' words: an ASCII byte, the ASCII bytes from `at` to `end`, a byte from
  // 80 up read on the page, a complete sequence read as UTF-8.
  void JudgeAscii(unsigned char byte) {
    const LetterKind kind = page_kinds_[byte];
    if (!high_bytes_) {
      // Before the line's first byte from 80 up, only the word that may hold it counts.
      if (kind.IsLetter()) {
        leading_.Add(kind);
      } else {
        leading_ = AsciiWord();
      }
      return;
    }
    if (kind.IsLetter()) {
      pc_words_.Letter(kind, false);
      utf8_words_.Letter(kind, false);
    } else {
      pc_words_.Other(false);
      utf8_words_.Other(false);
    }
  }
  void JudgeAsciiRun(const char* at, const char* end, int next);
  void JudgePc(unsigned char byte) {
    const LetterKind kind = page_kinds_[byte];
    if (kind.IsLetter()) {
      if (leading_.count > 0) TakeLeadingWord();
      pc_words_.Letter(kind, true);
    } else {
      pc_words_.Other(true);
    }
    UpdateJudging();
  }
  void JudgeUtf8(char32_t code_point);
  // Gives both readings the ASCII letters before the line's first byte from 80 up.
  void TakeLeadingWord();
  void JudgePair(unsigned char lead, unsigned char next, char32_t code_point);
  // Once the page's reading makes no text, the readings can no longer change the
  // verdict, and they are no longer followed.
  void UpdateJudging() { judging_ = !broken_ && !pc_words_.Broken(); }
  void CompleteSequence();
  // What the complete sequence `bytes` (`length` of them), which spells `code_point`,
  // tells of the line.
  void Weigh(const unsigned char* bytes, std::size_t length, char32_t code_point);

  Utf8Sequences* sequences_;
  CodePage page_;
  const LetterKind* page_kinds_;
  // What a word of ASCII letters holds of case, so that it is read only when a letter
  // from 80 up follows it: the first letter, the cases after it, and up to two letters.
  struct AsciiWord {
    unsigned char count = 0;
    LetterKind first;
    unsigned char cases_after = 0;  // a bit for each LetterCase after the first letter
    void Add(LetterKind kind) {
      if (count == 0) first = kind;
      cases_after = static_cast<unsigned char>(
          cases_after | (count > 0 ? 1U << static_cast<unsigned>(kind.letter_case) : 0U));
      count = static_cast<unsigned char>(count + (count < 2 ? 1 : 0));
    }
  };
  AsciiWord leading_;
  WordReading pc_words_;    // the line read as PC text on the page
  WordReading utf8_words_;  // the line read as UTF-8
  int utf8_letters_ = 0;    // letters beyond ASCII the line's UTF-8 holds, up to two
  bool judging_ = true;     // what the readings make of the line may still count
  bool ambiguous_is_utf8_ = true;
  std::size_t taken_ = 0;  // bytes taken since the line started
  unsigned char sequence_[kMaxSequence] = {};
  std::size_t collected_ = 0;
  std::size_t needed_ = 0;
  unsigned char low_ = kUtf8ContinuationLow;
  unsigned char high_ = kUtf8ContinuationHigh;
  bool high_bytes_ = false;  // some byte from 80 to FF
  bool broken_ = false;      // some byte outside a well-formed sequence
  bool evidence_ = false;    // a sequence that counts on its own
  bool ambiguous_ = false;   // a pair that counts only with its file
  bool replacement_ = false;
  char first_[kMaxSequence] = {};
  std::size_t first_length_ = 0;
};

// Inline: each is asked of every line, some of them more than once.
inline void Utf8Line::End() {
  if (collected_ > 0) broken_ = true;
  collected_ = 0;
  // Past the page's reading, the words no longer count.
  if (judging_ && high_bytes_) {
    pc_words_.End();
    utf8_words_.End();
  }
}

inline Utf8Verdict Utf8Line::Verdict() const {
  if (!high_bytes_) return Utf8Verdict::kAscii;
  if (broken_) return Utf8Verdict::kPcText;
  const Utf8Verdict alone = evidence_    ? Utf8Verdict::kUtf8
                            : ambiguous_ ? Utf8Verdict::kAmbiguous
                                         : Utf8Verdict::kPcText;
  // The page's reading overrules the rule only where it makes text and UTF-8 does not.
  if (alone != Utf8Verdict::kPcText && !pc_words_.Broken() &&
      (utf8_words_.Broken() || utf8_letters_ < 2)) {
    return Utf8Verdict::kPcText;
  }
  return alone;
}

inline void Utf8Line::Restart() {
  taken_ = 0;
  collected_ = 0;
  high_bytes_ = false;
  broken_ = false;
  evidence_ = false;
  ambiguous_ = false;
  replacement_ = false;
  first_length_ = 0;
  leading_ = AsciiWord();
  pc_words_.Restart();
  utf8_words_.Restart();
  utf8_letters_ = 0;
  judging_ = true;
}

// The lines of a file by verdict: what decides its ambiguous lines, and whether every
// line with bytes 80 to FF is UTF-8.
struct Utf8Census {
  std::int64_t utf8 = 0;
  std::int64_t pc_text = 0;
  std::int64_t ambiguous = 0;

  void Count(Utf8Verdict verdict) {
    if (verdict == Utf8Verdict::kUtf8) ++utf8;
    if (verdict == Utf8Verdict::kPcText) ++pc_text;
    if (verdict == Utf8Verdict::kAmbiguous) ++ambiguous;
  }
  bool AmbiguousIsUtf8() const { return pc_text <= utf8; }
  // Lines taken for UTF-8 once the file has decided.
  std::int64_t Utf8Lines() const { return utf8 + (AmbiguousIsUtf8() ? ambiguous : 0); }
  bool AllUtf8() const { return pc_text == 0 && Utf8Lines() > 0; }
};

}  // namespace vornel

#endif  // VORNEL_CODEPAGE_UTF8_RULE_H_
