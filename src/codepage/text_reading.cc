/*
 * Classifies characters by script and case from sorted runs, and judges whether a line's bytes
 * read as words on a code page. KindOf answers from a table below U+0800 and by binary search
 * above it; the table of each page's 256 bytes is filled through KindOf, and PageMakesText feeds
 * its entries to a WordReading. The look-up tables are built on first use and only read
 * afterwards.
 */
#include "codepage/text_reading.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "script_tables_internal.h"

namespace vornel {
namespace {

namespace tables = script_tables;

constexpr char32_t kFirstHigh = 0x80;
constexpr char32_t kPairEnd = 0x800;

// SearchKind looks at one run only, so runs must be in order and not overlap; they may touch,
// since first + count is one past the last character.
constexpr bool RunsAscend() {
  for (std::size_t i = 1; i < std::size(tables::kScriptRuns); ++i) {
    const tables::ScriptRun& before = tables::kScriptRuns[i - 1];
    if (before.first + before.count > tables::kScriptRuns[i].first) return false;
  }
  return true;
}
static_assert(RunsAscend());

using PageKinds = std::array<std::array<LetterKind, 256>, kCodePageCount>;

PageKinds BuildPageKinds() {
  PageKinds kinds{};
  for (std::size_t page = 0; page < kCodePageCount; ++page) {
    for (std::size_t byte = 0; byte < 256; ++byte) {
      const std::optional<char32_t> character =
          CharacterOf(kCodePages[page], static_cast<unsigned char>(byte));
      // A byte without a character keeps script 0, so from 80 up it breaks a reading.
      if (character) kinds[page][byte] = KindOf(*character);
    }
  }
  return kinds;
}

// The characters below U+0800 some page holds, one flag each, as pairs are the common
// question.
using HeldPairs = std::array<bool, kPairEnd>;

HeldPairs BuildHeldPairs() {
  HeldPairs held{};
  for (char32_t code_point = kFirstHigh; code_point < kPairEnd; ++code_point) {
    for (const CodePage page : kCodePages)
      held[code_point] = held[code_point] || ByteOf(page, code_point);
  }
  return held;
}

LetterKind SearchKind(char32_t code_point) {
  const auto* const end = std::end(tables::kScriptRuns);
  const auto* run =
      std::upper_bound(std::begin(tables::kScriptRuns), end, code_point,
                       [](char32_t point, const tables::ScriptRun& a) { return point < a.first; });
  if (run == std::begin(tables::kScriptRuns)) return {};
  // The search found the first run that starts after the character; only the one before can hold
  // it.
  --run;
  // In a run from 0x41 with count 26, 0x5A is 25 in and belongs; 0x5B is 26 in and falls outside.
  if (code_point - run->first >= run->count) return {};
  const auto letter_case = run->letter_case == tables::kUpper   ? LetterCase::kUpper
                           : run->letter_case == tables::kLower ? LetterCase::kLower
                                                                : LetterCase::kNone;
  return {run->script, letter_case};
}

// The kinds below U+0800, which the letters of every page and of most UTF-8 pairs are,
// one load each.
using LowKinds = std::array<LetterKind, kPairEnd>;

LowKinds BuildLowKinds() {
  LowKinds kinds{};
  for (char32_t code_point = 0; code_point < kPairEnd; ++code_point) {
    kinds[code_point] = SearchKind(code_point);
  }
  return kinds;
}

}  // namespace

LetterKind KindOf(char32_t code_point) {
  static const LowKinds kLow = BuildLowKinds();
  return code_point < kPairEnd ? kLow[code_point] : SearchKind(code_point);
}

std::string_view ScriptName(unsigned char script) {
  // Numbers start at 1 and the array at 0: script 1 is kScriptNames[0].
  if (script == 0 || script > std::size(tables::kScriptNames)) return {};
  return tables::kScriptNames[script - 1];
}

const LetterKind* PageLetterKinds(CodePage page) {
  static const PageKinds kKinds = BuildPageKinds();
  // Rows follow the order of kCodePages, which the enum's values must match.
  return kKinds[static_cast<std::size_t>(page)].data();
}

bool SomePageHoldsCharacter(char32_t code_point) {
  static const HeldPairs kHeld = BuildHeldPairs();
  if (code_point < kFirstHigh) return code_point >= ' ' && code_point < 0x7F;
  if (code_point < kPairEnd) return kHeld[code_point];
  return std::any_of(std::begin(kCodePages), std::end(kCodePages),
                     [code_point](CodePage page) { return ByteOf(page, code_point).has_value(); });
}

bool PageMakesText(std::string_view line, CodePage page) {
  const LetterKind* const kinds = PageLetterKinds(page);
  WordReading words;
  bool high = false;
  for (const char c : line) {
    const auto byte = static_cast<unsigned char>(c);
    high = high || byte >= kFirstHigh;
    if (kinds[byte].IsLetter()) {
      words.Letter(kinds[byte], byte >= kFirstHigh);
    } else {
      words.Other(byte >= kFirstHigh);
    }
    // A broken reading stays broken, so the rest of the line cannot change the answer.
    if (words.Broken()) return false;
  }
  // A word that reaches the end of the line is judged only here.
  words.End();
  return high && !words.Broken();
}

}  // namespace vornel
