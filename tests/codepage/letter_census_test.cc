// The census of a text's letters against every page: what the remedies and the fix's
// refusal are made of. Each row is compared with a plain count, letter by letter.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "codepage/code_page.h"
#include "codepage/languages.h"
#include "codepage/letter_census.h"

namespace vornel {
namespace {

struct CensusLine {
  std::u32string characters;  // as the rule hands them over, composing marks included
  Utf8Verdict verdict;
};

// The count as the census defines it: the composed letters beyond ASCII of the lines
// taken for UTF-8, each looked up in every page.
LetterCount PlainCount(const std::vector<CensusLine>& lines, bool ambiguous_is_utf8) {
  LetterCount count;
  for (const CensusLine& line : lines) {
    const bool counted = line.verdict == Utf8Verdict::kUtf8 ||
                         (line.verdict == Utf8Verdict::kAmbiguous && ambiguous_is_utf8);
    if (!counted) continue;
    std::u32string composed;
    for (const char32_t c : line.characters) {
      if (!composed.empty() && c >= kFirstComposingMark) {
        if (const std::optional<char32_t> both = Compose(composed.back(), c)) {
          composed.back() = *both;
          continue;
        }
      }
      composed += c;
    }
    for (const char32_t c : composed) {
      if (c < 0x80 || !IsLetter(c)) continue;
      ++count.letters;
      for (std::size_t i = 0; i < kCodePageCount; ++i) {
        if (!ByteOf(kCodePages[i], c)) ++count.lacking[i];
      }
      const LanguageSet languages = LanguagesOf(c);
      if (!languages.Empty()) {
        ++count.of_languages;
        count.languages = count.languages.And(languages);
      }
    }
  }
  return count;
}

void ExpectSame(const LetterCount& got, const LetterCount& want, const char* name) {
  EXPECT_EQ(got.letters, want.letters) << name;
  for (std::size_t i = 0; i < kCodePageCount; ++i) {
    EXPECT_EQ(got.lacking[i], want.lacking[i])
        << name << ": page " << CodePageNumber(kCodePages[i]);
  }
  EXPECT_EQ(got.of_languages, want.of_languages) << name;
  EXPECT_TRUE(got.Languages() == want.Languages()) << name;
}

// U+0430, U+0630 and U+0230 share the census's slot: each takes it from the other.
const std::u32string kColliding = U"\u0430\u0630\u0230";

std::u32string Repeated(const std::u32string& text, std::size_t times) {
  std::u32string all;
  for (std::size_t i = 0; i < times; ++i) all += text;
  return all;
}

TEST(LetterCensus, CountsAsAPlainCountOfEachLetterDoes) {
  const struct {
    const char* name;
    std::vector<CensusLine> lines;
  } kRows[] = {
      {"one_utf8_line", {{U"caf\u00E9 \u00FCber", Utf8Verdict::kUtf8}}},
      {"pc_text_lines_do_not_count",
       {{U"\u0416\u0416", Utf8Verdict::kPcText}, {U"\u00E9", Utf8Verdict::kUtf8}}},
      {"ambiguous_lines_follow_the_file",
       {{U"\u0434\u0430", Utf8Verdict::kAmbiguous}, {U"\u0442\u0430\u043A", Utf8Verdict::kUtf8}}},
      {"decomposed_letters_count_composed", {{U"u\u0308 e\u0301", Utf8Verdict::kUtf8}}},
      {"marks_and_symbols_are_no_letters", {{U"\u20AC\u2014\u00B0 \u0308x", Utf8Verdict::kUtf8}}},
      {"letters_no_page_holds", {{U"\u3042\u6F22 \u0416", Utf8Verdict::kUtf8}}},
      {"letters_sharing_a_slot_in_one_line", {{kColliding + kColliding, Utf8Verdict::kUtf8}}},
      {"letters_sharing_a_slot_across_lines",
       {{U"\u0430\u0430", Utf8Verdict::kUtf8},
        {U"\u0630", Utf8Verdict::kAmbiguous},
        {U"\u0430\u0230", Utf8Verdict::kUtf8},
        {U"\u0630\u0430", Utf8Verdict::kPcText}}},
      // More turns of a slot in one line than the census has slots.
      {"a_slot_taken_over_and_over", {{Repeated(kColliding, 700), Utf8Verdict::kUtf8}}},
      {"many_kinds_of_letter",
       {{U"\u0391\u0392\u0393\u0394\u03B1\u03B2\u03B3\u0410\u0411\u0412\u05D0\u05D1\u00C0\u00C1"
         U"\u00C2\u0100\u0101\u0102\u015A\u015B\u0160\u0161\u011E\u011F\u0130\u0131",
         Utf8Verdict::kUtf8}}},
  };
  for (const auto& row : kRows) {
    for (const bool ambiguous_is_utf8 : {false, true}) {
      LetterCensus census;
      Utf8Census lines;
      for (const CensusLine& line : row.lines) {
        for (const char32_t c : line.characters) census.Character(c);
        census.EndLine(line.verdict);
        lines.Count(line.verdict);
      }
      // Tip the file's vote the way the row is checked.
      if (ambiguous_is_utf8) {
        lines.pc_text = 0;
      } else {
        lines.pc_text = lines.utf8 + 1;
      }
      ExpectSame(census.Letters(lines), PlainCount(row.lines, ambiguous_is_utf8), row.name);
    }
  }
}

}  // namespace
}  // namespace vornel
