/*
 * Counts letters in three stages. TakeCountedRun feeds characters to the census, which holds back
 * the latest one in case a mark composes with it, then counts it for the line in a slot shared by
 * code points equal modulo kRecentSlots. EndLine moves the line's counts to the file's by verdict
 * or drops them, and Letters adds everything up. Letters leaves out the counts of an unfinished
 * line, so EndLine must come first.
 */
#include "codepage/letter_census.h"

#include <optional>

#include "textio/byte_runs.h"

namespace vornel {

void LetterCount::Add(const LetterCount& other) {
  letters += other.letters;
  for (std::size_t i = 0; i < kCodePageCount; ++i) lacking[i] += other.lacking[i];
  of_languages += other.of_languages;
  // A fresh count starts from all languages, so adding an empty one narrows nothing.
  languages = languages.And(other.languages);
}

void LetterCensus::CharacterAfter(char32_t code_point) {
  if (const std::optional<char32_t> composed = Compose(held_, code_point)) {
    // The result stays held, since a further mark may compose with it in turn.
    held_ = *composed;
    return;
  }
  Count(held_);
  held_ = code_point;
}

void LetterCensus::AddSlot(std::size_t slot, std::int64_t count, LetterCount& letters) const {
  if (count == 0) return;
  const std::uint16_t lacking = recent_lacking_[slot];
  letters.letters += count;
  // Without a branch, so that the compiler adds to all the pages at once.
  for (std::size_t i = 0; i < kCodePageCount; ++i) {
    // Bit i is 1 where page i lacks the letter: a count of 7 with bits 101 adds 7 to pages 0 and
    // 2.
    letters.lacking[i] += count * static_cast<std::int64_t>(lacking >> i & 1U);
  }
  const LanguageSet languages = recent_languages_[slot];
  // A letter of no known language still counts as a letter, but must not empty the set of
  // languages.
  if (!languages.Empty()) {
    letters.of_languages += count;
    letters.languages = letters.languages.And(languages);
  }
}

void LetterCensus::FlushSlot(std::size_t slot) {
  // The line has no verdict yet, so its share waits in line_ until EndLine.
  AddSlot(slot, line_count_[slot], line_);
  AddSlot(slot, utf8_count_[slot], utf8_);
  AddSlot(slot, ambiguous_count_[slot], ambiguous_);
  line_count_[slot] = 0;
  utf8_count_[slot] = 0;
  ambiguous_count_[slot] = 0;
}

void LetterCensus::LookUp(std::size_t slot, char32_t code_point) {
  // Must run before the slot's fields are overwritten, as AddSlot reads them to credit the old
  // letter. U+00E9 and U+04E9, for example, share slot 233.
  FlushSlot(slot);
  // No real mask equals this value, as the pages use only bits 0 to 12.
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

void LetterCensus::EndLine(Utf8Verdict verdict) {
  if (held_ >= kFirstHighCodePoint) CountHeld();
  // Keeps a mark that opens the next line from composing with this line's last character.
  held_ = 0;
  std::int64_t* const sums = verdict == Utf8Verdict::kUtf8        ? utf8_count_
                             : verdict == Utf8Verdict::kAmbiguous ? ambiguous_count_
                                                                  : nullptr;
  for (std::size_t i = 0; i < touched_count_; ++i) {
    const std::size_t slot = touched_[i];
    // Under any other verdict the counts are dropped, but the slots are still cleared for the next
    // line.
    if (sums != nullptr) sums[slot] += line_count_[slot];
    line_count_[slot] = 0;
    in_touched_[slot] = false;
  }
  touched_count_ = 0;
  // Letters of slots that took another letter within the line.
  if (line_.letters == 0) return;
  if (verdict == Utf8Verdict::kUtf8) utf8_.Add(line_);
  if (verdict == Utf8Verdict::kAmbiguous) ambiguous_.Add(line_);
  line_ = LetterCount();
}

LetterCount LetterCensus::Letters(const Utf8Census& census) const {
  // Works on copies and leaves the slots unflushed, so reading the census does not change it.
  LetterCount letters = utf8_;
  LetterCount ambiguous = ambiguous_;
  for (std::size_t slot = 0; slot < kRecentSlots; ++slot) {
    AddSlot(slot, utf8_count_[slot], letters);
    AddSlot(slot, ambiguous_count_[slot], ambiguous);
  }
  if (census.AmbiguousIsUtf8()) letters.Add(ambiguous);
  return letters;
}

void TakeCountedRun(std::string_view run, Utf8Line& line, LetterCensus& census, bool ends_line) {
  const char* at = run.data();
  const char* const end = at + run.size();
  while (at != end) {
    if (line.Broken()) {
      // The census keeps no letter of a line of PC text.
      line.Skip(static_cast<std::size_t>(end - at));
      return;
    }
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
      // Takes a single byte when no pair was taken, so each turn of the loop advances.
      TakeCountedByte(static_cast<unsigned char>(*at++), line, census);
      continue;
    }
    // ASCII composes with nothing: only the first and the last matter to the census.
    const int next = ascii_end != end ? static_cast<unsigned char>(*ascii_end) : ends_line ? 0 : -1;
    // `next` is the byte after the run, 0 when the line ends there, or -1 when the line goes on
    // beyond `run`.
    line.TakeAscii(std::string_view(at, static_cast<std::size_t>(ascii_end - at)), next);
    // The first character releases the one held before the run; the last stays held for a mark
    // that may follow. A run of one passes the same byte twice, which is harmless because ASCII is
    // not counted.
    census.Character(static_cast<unsigned char>(*at));
    census.Character(static_cast<unsigned char>(ascii_end[-1]));
    at = ascii_end;
  }
}

}  // namespace vornel
