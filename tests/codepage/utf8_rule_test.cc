// Which bytes of a line the checker takes for UTF-8, and which for PC code page text
// that happens to be well-made UTF-8.
#include "codepage/utf8_rule.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "support/scratch_dir.h"

namespace vornel {
namespace {

// The rule's verdict on `line` on its own, and the first sequence it finds when the
// line is taken for UTF-8 in a file that takes its ambiguous lines for UTF-8.
struct Judged {
  Utf8Verdict verdict;
  std::string found;
};

Judged Judge(const std::string& line) {
  Utf8Line rule;
  for (const char byte : line) rule.Take(static_cast<unsigned char>(byte));
  rule.End();
  return {rule.Verdict(), std::string(rule.FirstFound())};
}

constexpr Utf8Verdict kAscii = Utf8Verdict::kAscii;
constexpr Utf8Verdict kPc = Utf8Verdict::kPcText;
constexpr Utf8Verdict kUtf8 = Utf8Verdict::kUtf8;
constexpr Utf8Verdict kAmbiguous = Utf8Verdict::kAmbiguous;

struct Utf8Case {
  const char* name;
  std::string line;
  Utf8Verdict verdict;
  std::string found = "";  // the first sequence, for a line taken for UTF-8
};

void PrintTo(const Utf8Case& c, std::ostream* os) { *os << c.name; }

class Utf8Rule : public testing::TestWithParam<Utf8Case> {};

// The line in two runs, split at `split`: runs skip ASCII and take the pairs after the
// line's evidence at once, and must judge as the bytes one at a time do.
Judged JudgeInRuns(const std::string& line, std::size_t split) {
  Utf8Line rule;
  rule.TakeRun(std::string_view(line).substr(0, split));
  rule.TakeRun(std::string_view(line).substr(split));
  rule.End();
  return {rule.Verdict(), std::string(rule.FirstFound())};
}

TEST_P(Utf8Rule, JudgesTheWholeLine) {
  const std::string& line = GetParam().line;
  const Judged judged = Judge(line);
  EXPECT_EQ(judged.verdict, GetParam().verdict);
  EXPECT_EQ(judged.found, GetParam().found);
  for (std::size_t split = 0; split <= line.size(); ++split) {
    const Judged in_runs = JudgeInRuns(line, split);
    EXPECT_EQ(in_runs.verdict, GetParam().verdict) << "split at " << split;
    EXPECT_EQ(in_runs.found, GetParam().found) << "split at " << split;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Utf8Rule, Utf8Rule,
    testing::Values(
        // ---- PC text: not well-formed as a whole ----
        Utf8Case{"plain_ascii", "caf\x7F", kAscii},
        Utf8Case{"line_and_corner", "\xC4\xC4\xBF", kPc},          // ──┐
        Utf8Case{"box_top", "\xDA\xC4\xC4\xBF", kPc},              // ┌──┐
        Utf8Case{"shades_and_block", "\xB0\xB1\xB2\xDB", kPc},     // ░▒▓█
        Utf8Case{"lone_vertical", "a \xB3 b", kPc},                // │
        Utf8Case{"pc_e_acute", "\x82", kPc},                       // é
        Utf8Case{"corner_after_a_line", "x \xC4\xC4\xBF y", kPc},  // ──┐ in text
        Utf8Case{"lead_without_continuation", "\xC3 ", kPc},       // ├ and a space
        Utf8Case{"broken_three_bytes",
                 "\xE2\x80"
                 "A",
                 kPc},                              // Γ Ç A
        Utf8Case{"overlong", "\xE0\x82\x82", kPc},  // α é é
        Utf8Case{"surrogate", "\xED\xA0\x80", kPc},
        Utf8Case{"cut_short_at_the_end", "caf\xC3", kPc},
        Utf8Case{"utf8_beside_a_pc_shade", "\xB0 caf\xC3\xA9", kPc},  // ░ café: mixed
        Utf8Case{"utf8_then_pc_letter", "\xC3\xA9 \x82", kPc},
        // Pairs after the line's evidence, which runs take at once when well formed.
        Utf8Case{"utf8_then_overlong_pair", "\xC3\xA9\xC1\xA9", kPc},
        Utf8Case{"utf8_then_lead_and_space", "\xC3\xA9\xC3 ", kPc},
        Utf8Case{"utf8_then_lead_and_lead", "\xC3\xA9\xC3\xC3\xA9", kPc},
        Utf8Case{"utf8_then_pair_cut_short", "\xC3\xA9 \xDF", kPc},
        Utf8Case{"utf8_then_last_pairs",
                 "\xC3\xA9\xC2\x80\xDF\xBF\xC2\xBF"
                 "a",
                 kUtf8, "\xC3\xA9"},  // U+0080, U+07FF, U+00BF
        // ---- PC text: well-formed, but nothing that counts ----
        Utf8Case{"block_beside_a_shade", "\xDB\xB1", kPc},                       // █▒
        Utf8Case{"pc_box_drawing_pairs_side_by_side", "\xC4\xBF\xC4\xBF", kPc},  // ─┐─┐
        Utf8Case{"c1_control", "\xC2\x82", kPc},                                 // ┬é
        Utf8Case{"private_use", "\xEE\xB0\xB3", kPc},                            // ε░│
        // ---- UTF-8 on its own evidence ----
        Utf8Case{"e_acute", "\xC3\xA9", kUtf8, "\xC3\xA9"},             // é
        Utf8Case{"i_diaeresis", "\xC3\xAF", kUtf8, "\xC3\xAF"},         // ï
        Utf8Case{"z_caron", "\xC5\xBE", kAmbiguous, "\xC5\xBE"},        // ž, ┼╛
        Utf8Case{"left_quote", "\xE2\x80\x9C", kUtf8, "\xE2\x80\x9C"},  // “
        Utf8Case{"euro", "\xE2\x82\xAC", kUtf8, "\xE2\x82\xAC"},        // €
        Utf8Case{"emoji", "\xF0\x9F\x98\x80", kUtf8, "\xF0\x9F\x98\x80"},
        Utf8Case{"pair_without_page_then_letter", "\xC4\xBF \xC3\xA9", kUtf8, "\xC3\xA9"},
        Utf8Case{"ambiguous_pair_then_letter", "\xC3\xB1\xC3\xA9", kUtf8, "\xC3\xB1"},  // ñé
        Utf8Case{"byte_order_mark_inside", "a\xEF\xBB\xBF", kUtf8, "\xEF\xBB\xBF"},
        // ---- Ambiguous: PC line drawing as much as letters ----
        Utf8Case{"n_tilde",
                 "ma\xC3\xB1"
                 "ana",
                 kAmbiguous, "\xC3\xB1"},  // mañana, ├▒
        Utf8Case{"degree_sign",
                 "25\xC2\xB0"
                 "C",
                 kAmbiguous, "\xC2\xB0"}),  // 25°C, ┬░
    [](const testing::TestParamInfo<Utf8Case>& info) { return info.param.name; });

// Pairs of PC box-drawing bytes that are also well-formed UTF-8, each alone on a line:
// PC text where no page holds what they spell, ambiguous where the second byte is a
// PC line-drawing byte too, UTF-8 where it is not.
TEST(Utf8Rule, TellsBoxDrawingPairsFromLetters) {
  const struct {
    const char* name;
    std::string line;
    Utf8Verdict verdict;
  } cases[] = {
      {"┌┐ U+06BF", "\xDA\xBF", kPc},
      {"╔╗ U+027B", "\xC9\xBB", kPc},
      {"╚╝ U+023C", "\xC8\xBC", kPc},
      {"─┐ U+013F", "\xC4\xBF", kPc},
      {"═╗ U+037B", "\xCD\xBB", kPc},
      {"┬░ degree sign", "\xC2\xB0", kAmbiguous},
      {"┬┐ inverted question mark", "\xC2\xBF", kAmbiguous},
      {"├░ eth", "\xC3\xB0", kAmbiguous},
      {"├ ÿ", "\xC3\xBF", kAmbiguous},
      {"╨░ Cyrillic a", "\xD0\xB0", kAmbiguous},
      {"╨┐ Cyrillic pe", "\xD0\xBF", kAmbiguous},
      {"╬░ Greek upsilon with dialytika and tonos", "\xCE\xB0", kAmbiguous},
      {"╬┐ Greek omicron", "\xCE\xBF", kAmbiguous},
      {"╫É Hebrew alef", "\xD7\x90", kUtf8},
      {"╫¬ Hebrew tav", "\xD7\xAA", kUtf8},
      {"╫½ past the Hebrew letters", "\xD7\xAB", kPc},
      {"╨Ç Cyrillic Ie with grave, no page", "\xD0\x80", kPc},
      {"╨É Cyrillic A", "\xD0\x90", kUtf8},
  };
  for (const auto& c : cases) EXPECT_EQ(Judge(c.line).verdict, c.verdict) << c.name;
}

// An ambiguous line goes with the file: PC text where lines of PC text outnumber
// lines that are UTF-8 on their own, UTF-8 otherwise; the bound from both sides.
TEST(Utf8Census, DecidesAmbiguousLinesByTheRestOfTheFile) {
  const struct {
    std::int64_t utf8, pc_text;
    bool ambiguous_is_utf8;
  } cases[] = {{0, 0, true}, {0, 1, false}, {1, 1, true}, {1, 2, false}, {2, 1, true}};
  for (const auto& c : cases) {
    Utf8Census census;
    for (std::int64_t i = 0; i < c.utf8; ++i) census.Count(kUtf8);
    for (std::int64_t i = 0; i < c.pc_text; ++i) census.Count(kPc);
    census.Count(kAmbiguous);
    census.Count(kAscii);
    EXPECT_EQ(census.AmbiguousIsUtf8(), c.ambiguous_is_utf8) << c.utf8 << " " << c.pc_text;
    EXPECT_EQ(census.Utf8Lines(), c.utf8 + (c.ambiguous_is_utf8 ? 1 : 0));
    EXPECT_EQ(census.AllUtf8(), c.pc_text == 0);
  }
  Utf8Line rule;
  rule.SetAmbiguousIsUtf8(false);
  for (const char byte : std::string("\xC3\xB1")) rule.Take(static_cast<unsigned char>(byte));
  rule.End();
  EXPECT_FALSE(rule.LooksLikeUtf8());
  EXPECT_EQ(rule.FirstFound(), "");
}

TEST(Utf8Rule, StartsEachLineAfresh) {
  Utf8Line rule;
  for (const char byte : std::string("caf\xC3\xA9 \xC4")) {
    rule.Take(static_cast<unsigned char>(byte));
  }
  rule.End();
  ASSERT_EQ(rule.Verdict(), kPc);
  rule.Restart();
  // The byte that broke the last line breaks nothing in this one.
  for (const char byte : std::string("\xC3\xA9")) rule.Take(static_cast<unsigned char>(byte));
  rule.End();
  EXPECT_EQ(rule.FirstFound(), "\xC3\xA9");
  rule.Restart();
  rule.End();
  EXPECT_EQ(rule.Verdict(), kAscii);
  EXPECT_TRUE(rule.Idle());
}

// Whoever hears of the sequences is told of each, where it starts, its length and code
// point, alike whether the line comes a byte at a time or in runs, whose pairs are
// taken at once; a line of PC text still tells of its well-formed sequences.
TEST(Utf8Rule, TellsOfEachSequenceAlikeInRuns) {
  struct Heard final : Utf8Sequences {
    std::string told;
    void Sequence(std::size_t start, std::size_t length, char32_t code_point) override {
      told += std::to_string(start) + "+" + std::to_string(length) + ":" +
              std::to_string(static_cast<std::uint32_t>(code_point)) + " ";
    }
  };
  const std::string lines[] = {
      "a\xC3\xB1\xC3\xA9 \xE2\x80\x9C\xD0\xB8\xC2",  // ñ é “ и, cut short
      "\xC4\xBF \xC3\xA9\xF0\x9F\x98\x80\xC3\xA9",   // ─┐ é 😀 é
      "\x82 \xC3\xA9\xC3\xC3\xA9",                   // PC text, then pairs
  };
  for (const std::string& line : lines) {
    Heard by_bytes;
    Utf8Line one(&by_bytes);
    for (const char byte : line) one.Take(static_cast<unsigned char>(byte));
    for (std::size_t split = 0; split <= line.size(); ++split) {
      Heard in_runs;
      Utf8Line rule(&in_runs);
      rule.TakeRun(std::string_view(line).substr(0, split));
      rule.TakeRun(std::string_view(line).substr(split));
      EXPECT_EQ(in_runs.told, by_bytes.told) << test_support::Escaped(line) << " at " << split;
    }
    EXPECT_FALSE(by_bytes.told.empty());
  }
}

// U+FFFD, what an editor writes for a character it could not read, wherever it stands
// in the line; its neighbours in the code points and broken forms of it are not it.
TEST(Utf8Rule, TellsOfTheReplacementCharacter) {
  const struct {
    std::string line;
    bool holds;
  } cases[] = {
      {"Jos\xEF\xBF\xBD", true},
      {"\xEF\xBF\xBD", true},
      {"caf\xC3\xA9 Jos\xEF\xBF\xBD", true},   // not the first sequence found
      {"\xC3\xA9\xC3\xA9\xEF\xBF\xBD", true},  // after pairs past the evidence
      {"\xEF\xBF\xBC", false},                 // U+FFFC
      {"\xEF\xBF\xBE", false},                 // U+FFFE, a noncharacter: PC text
      {"\xEF\xBF", false},                     // cut short by the line's end
      {"\xEF\xBF"
       "A\xBD",
       false},                       // broken by a letter
      {"\x82 \xEF\xBF\xBD", false},  // in a line of PC text
  };
  // Each line after one that held it starts afresh; taken a byte at a time or in one run.
  Utf8Line rule;
  for (const auto& c : cases) {
    for (const char byte : c.line) rule.Take(static_cast<unsigned char>(byte));
    rule.End();
    EXPECT_EQ(rule.HoldsReplacementCharacter(), c.holds) << test_support::Escaped(c.line);
    rule.Restart();
    rule.TakeRun(c.line);
    rule.End();
    EXPECT_EQ(rule.HoldsReplacementCharacter(), c.holds) << test_support::Escaped(c.line);
    rule.Restart();
  }
}

// Well-formedness, the ground both the rule above and the preview's report stand on:
// each bound of each lead byte from both sides.
TEST(Utf8WellFormed, TakesOnlyShortestFormsOfScalarValues) {
  struct Case {
    std::string text;
    std::size_t length;
  };
  const Case cases[] = {
      {"", 0},
      {"a\xC3\xA9", 0},         // ASCII starts no sequence
      {"\x80\x80", 0},          // a continuation on its own
      {"\xC1\xBF", 0},          // overlong two bytes
      {"\xC2\x80", 2},          // U+0080
      {"\xC2\x7F", 0},          // second byte below 80
      {"\xC2\xC0", 0},          // second byte above BF
      {"\xDF\xBF", 2},          // U+07FF
      {"\xDF", 0},              // cut short
      {"\xE0\x9F\xBF", 0},      // overlong three bytes
      {"\xE0\xA0\x80", 3},      // U+0800
      {"\xED\x9F\xBF", 3},      // U+D7FF
      {"\xED\xA0\x80", 0},      // a surrogate
      {"\xEF\xBF\xBF\xBF", 3},  // U+FFFF and a byte after it
      {"\xEF\xBF", 0},          // cut short
      {"\xE2\x82\x41", 0},      // third byte no continuation
      {"\xF0\x8F\xBF\xBF", 0},  // overlong four bytes
      {"\xF0\x90\x80\x80", 4},  // U+10000
      {"\xF4\x8F\xBF\xBF", 4},  // U+10FFFF
      {"\xF4\x90\x80\x80", 0},  // past U+10FFFF
      {"\xF5\x80\x80\x80", 0},  // no such lead
      {"\xF0\x9F\x98", 0},      // cut short
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WellFormedUtf8Length(c.text), c.length) << test_support::Escaped(c.text);
  }
}

}  // namespace
}  // namespace vornel

namespace vornel {
namespace {

Utf8Verdict JudgeOn(CodePage page, std::string_view line) {
  Utf8Line rule(nullptr, page);
  rule.TakeRun(line);
  rule.End();
  return rule.Verdict();
}

// The same bytes on their board's page and on one that does not fit them: PC text
// where the page's reading makes words and UTF-8 does not, the rule's verdict
// otherwise; UTF-8 words stay UTF-8 on every page.
TEST(Utf8RuleOnAPage, KeepsPcTextThatMakesWordsOnItsPage) {
  const struct {
    const char* name;
    CodePage page;
    std::string line;
    Utf8Verdict verdict;
  } cases[] = {
      {"так. in 866, Braille as UTF-8", CodePage::k866, "\xE2\xA0\xAA\x2E", kPc},
      {"так. in 866 read on 437", CodePage::k437, "\xE2\xA0\xAA\x2E", kUtf8},
      {"уже сон in 866, CJK and a mark", CodePage::k866, "\xE3\xA6\xA5\x20\xE1\xAE\xAD", kPc},
      {"уже сон in 866 read on 437", CodePage::k437, "\xE3\xA6\xA5\x20\xE1\xAE\xAD", kUtf8},
      {"уже in 866, one CJK letter", CodePage::k866, "\xE3\xA6\xA5", kPc},
      {"яма in 866, one Hebrew form", CodePage::k866, "\xEF\xAC\xA0", kPc},
      {"тот, кто in 866, not well-formed", CodePage::k866, "\xE2\xAE\xE2\x2C\x20\xAA\xE2\xAE", kPc},
      {"так. in UTF-8", CodePage::k866, "\xD1\x82\xD0\xB0\xD0\xBA\x2E", kUtf8},
      {"уже сон in UTF-8", CodePage::k866, "\xD1\x83\xD0\xB6\xD0\xB5 \xD1\x81\xD0\xBE\xD0\xBD",
       kUtf8},
      {"άλλα in 737", CodePage::k737, "\xE1\xA2\xA2\x98", kPc},
      {"άλλα in 737 read on 437", CodePage::k437, "\xE1\xA2\xA2\x98", kPc},
      {"ήταν in 737", CodePage::k737, "\xE3\xAB\x98\xA4", kPc},
      {"όλα in 737, one CJK letter", CodePage::k737, "\xE6\xA2\x98", kPc},
      {"ώρα είναι in 737", CodePage::k737, "\xE9\xA8\x98 \xA4\xE5\xA9\x98\xA0", kPc},
      {"όλα in 737 read on 437", CodePage::k437, "\xE6\xA2\x98", kUtf8},
      {"άλλα in UTF-8", CodePage::k737, "\xCE\xAC\xCE\xBB\xCE\xBB\xCE\xB1", kUtf8},
      {"Grüße in UTF-8", CodePage::k850,
       "Gr\xC3\xBC\xC3\x9F"
       "e",
       kUtf8},
      {"ñ alone in UTF-8 goes with the file", CodePage::k850, "\xC3\xB1", kAmbiguous},
      {"mixed case on the page is no text", CodePage::k866, "\xE3\x81\x80", kUtf8},
      {"a box byte on the page is no text", CodePage::k866, "\xE2\x94\x80", kUtf8},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(JudgeOn(c.page, c.line), c.verdict) << c.name;
    // A byte at a time, as the checker's second pass takes them, alike.
    Utf8Line rule(nullptr, c.page);
    for (const char byte : c.line) rule.Take(static_cast<unsigned char>(byte));
    rule.End();
    EXPECT_EQ(rule.Verdict(), c.verdict) << c.name << " a byte at a time";
  }
}

// The box-drawing pairs that are well-formed UTF-8 are judged as they are on 437 on
// every page where neither byte is a letter.
TEST(Utf8RuleOnAPage, JudgesBoxDrawingAlikeOnEveryPage) {
  const std::string pairs[] = {"\xDA\xBF", "\xC9\xBB", "\xC2\xB0", "\xC3\xB0", "\xD0\xB0",
                               "\xCE\xBF", "\xD7\x90", "\xD0\x90", "\xC4\xBF"};
  for (const CodePage page : kCodePages) {
    const LetterKind* const kinds = PageLetterKinds(page);
    for (const std::string& pair : pairs) {
      if (kinds[static_cast<unsigned char>(pair[0])].IsLetter() ||
          kinds[static_cast<unsigned char>(pair[1])].IsLetter()) {
        continue;
      }
      EXPECT_EQ(JudgeOn(page, pair), JudgeOn(CodePage::k437, pair))
          << CodePageNumber(page) << " " << testing::PrintToString(pair);
    }
  }
}

// Whether letters are cased as words are: all lower, all upper, or one upper and the
// rest lower, the letters without case left out.
bool AsWordsAre(std::initializer_list<LetterKind> letters) {
  std::string cases;
  for (const LetterKind letter : letters) {
    if (letter.letter_case == LetterCase::kUpper) cases += 'U';
    if (letter.letter_case == LetterCase::kLower) cases += 'l';
  }
  const std::size_t lower = cases.find('l');
  return lower == std::string::npos || (lower <= 1 && cases.find('U', lower) == std::string::npos);
}

// Every page's letters beyond ASCII in words of two and three, of one script, all
// lower, all upper or capitalised, from the tables: PC text on their page, however
// many of them are well-formed UTF-8, and alike with ASCII around them.
TEST(Utf8RuleOnAPage, TakesEveryShortWordOfAPagesLettersForPcText) {
  for (const CodePage page : kCodePages) {
    const LetterKind* const kinds = PageLetterKinds(page);
    int words = 0;
    int failures = 0;
    for (unsigned first = 0x80; first <= 0xFF; ++first) {
      for (unsigned second = 0x80; second <= 0xFF; ++second) {
        const LetterKind a = kinds[first];
        const LetterKind b = kinds[second];
        if (!a.IsLetter() || b.script != a.script || !AsWordsAre({a, b})) continue;
        std::string word = {static_cast<char>(first), static_cast<char>(second)};
        // 7F stands for no third letter.
        for (unsigned third = 0x7F; third <= 0xFF; ++third) {
          const LetterKind c = kinds[third & 0xFF];
          if (third != 0x7F) {
            if (c.script != a.script || !AsWordsAre({a, b, c})) continue;
            word.resize(2);
            word += static_cast<char>(third);
          }
          ++words;
          for (const std::string& line : {word, "Re: " + word + "!"}) {
            Utf8Line rule(nullptr, page);
            rule.TakeRun(line);
            rule.End();
            if (rule.LooksLikeUtf8() && ++failures <= 5) {
              ADD_FAILURE() << CodePageNumber(page) << " " << testing::PrintToString(line);
            }
          }
        }
      }
    }
    EXPECT_EQ(failures, 0) << CodePageNumber(page);
    EXPECT_GT(words, 1000) << CodePageNumber(page);
  }
}

}  // namespace
}  // namespace vornel
