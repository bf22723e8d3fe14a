#include "codepage/letter_census.h"

#include <optional>

#include "textio/byte_runs.h"

namespace vornel {

void LetterCount::Add(const LetterCount& other) {
  letters += other.letters;
  for (std::size_t i = 0; i < kCodePageCount; ++i) lacking[i] += other.lacking[i];
  of_languages += other.of_languages;
  languages = languages.And(other.languages);
}

void LetterCensus::CharacterAfter(char32_t code_point) {
  if (const std::optional<char32_t> composed = Compose(held_, code_point)) {
    held_ = *composed;
    return;
  }
  Count(held_);
  held_ = code_point;
}

void LetterCensus::CountBeyondAscii(char32_t code_point) {
  const std::size_t slot = code_point % kRecentSlots;
  if (recent_[slot] != code_point) {
    std::uint16_t lacking = kNotALetter;
    if (IsLetter(code_point)) {
      lacking = 0;
      for (std::size_t i = 0; i < kCodePageCount; ++i) {
        if (!ByteOf(kCodePages[i], code_point)) lacking |= static_cast<std::uint16_t>(1U << i);
      }
    }
    recent_[slot] = code_point;
    recent_lacking_[slot] = lacking;
    recent_languages_[slot] = LanguagesOf(code_point);
  }
  const std::uint16_t lacking = recent_lacking_[slot];
  if (lacking == kNotALetter) return;
  ++line_.letters;
  // Without a branch, so that the compiler adds to all the pages at once.
  for (std::size_t i = 0; i < kCodePageCount; ++i) line_.lacking[i] += lacking >> i & 1U;
  const LanguageSet languages = recent_languages_[slot];
  if (!languages.Empty()) {
    ++line_.of_languages;
    line_.languages = line_.languages.And(languages);
  }
  line_counted_ = true;
}

void LetterCensus::EndLine(Utf8Verdict verdict) {
  Count(held_);
  held_ = 0;
  if (!line_counted_) return;
  if (verdict == Utf8Verdict::kUtf8) utf8_.Add(line_);
  if (verdict == Utf8Verdict::kAmbiguous) ambiguous_.Add(line_);
  line_ = LetterCount();
  line_counted_ = false;
}

LetterCount LetterCensus::Letters(const Utf8Census& census) const {
  LetterCount letters = utf8_;
  if (census.AmbiguousIsUtf8()) letters.Add(ambiguous_);
  return letters;
}

void TakeCountedRun(std::string_view run, Utf8Line& line, LetterCensus& census, bool ends_line) {
  const char* at = run.data();
  const char* const end = at + run.size();
  while (at != end) {
    const char* const ascii_end = line.Idle() ? SkipAscii(at, end) : at;
    if (ascii_end == at) {
      // A well-formed pair in one step, as the rule's own run does: the commonest
      // sequence of letters beyond ASCII.
      if (end - at >= 2) {
        if (const char32_t pair = line.TakePair(at[0], at[1])) {
          census.Character(pair);
          at += 2;
          continue;
        }
      }
      TakeCountedByte(static_cast<unsigned char>(*at++), line, census);
      continue;
    }
    // ASCII composes with nothing: only the first and the last matter to the census.
    const int next = ascii_end != end ? static_cast<unsigned char>(*ascii_end) : ends_line ? 0 : -1;
    line.TakeAscii(std::string_view(at, static_cast<std::size_t>(ascii_end - at)), next);
    census.Character(static_cast<unsigned char>(*at));
    census.Character(static_cast<unsigned char>(ascii_end[-1]));
    at = ascii_end;
  }
}

}  // namespace vornel
