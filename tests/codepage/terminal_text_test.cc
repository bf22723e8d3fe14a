// Text from the files as both programs print it: each kind of byte and character
// spelt, cuts by whole characters, and output that is always safe for a terminal.
#include "codepage/terminal_text.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>

#include "support/scratch_dir.h"
#include "support/terminal_safe.h"

namespace vornel {
namespace {

using test_support::Escaped;
using test_support::FirstUnsafeByte;

std::string Spelt(std::string_view text, std::size_t size) {
  std::string out(size, '#');
  out.resize(SpellForTerminal(text, out.data(), size));
  return out;
}
std::string Spelt(std::string_view text) { return Spelt(text, text.size() * kMaxSpeltPerByte); }

struct Spelling {
  const char* name;
  std::string text;
  std::string shown;
};

void PrintTo(const Spelling& c, std::ostream* os) { *os << c.name; }

class Spells : public testing::TestWithParam<Spelling> {};

TEST_P(Spells, EachCharacterAsTheRuleSays) {
  const Spelling& c = GetParam();
  EXPECT_EQ(Escaped(Spelt(c.text)), Escaped(c.shown));
}

INSTANTIATE_TEST_SUITE_P(
    TerminalText, Spells,
    testing::Values(
        // ---- Bytes 00 to 1F and 7F: caret notation, as cat -v ----
        Spelling{"printable_ascii", " Az~[]", " Az~[]"},
        Spelling{"nul", std::string(1, '\0'), "^@"}, Spelling{"ctrl_a", "\x01", "^A"},
        Spelling{"tab", "a\tb", "a^Ib"}, Spelling{"line_feed", "\n", "^J"},
        Spelling{"carriage_return", "\r", "^M"}, Spelling{"escape", "\x1B", "^["},
        Spelling{"unit_separator", "\x1F", "^_"}, Spelling{"delete", "\x7F", "^?"},
        Spelling{"clear_screen", "T\x1B[2Jx", "T^[[2Jx"},
        Spelling{"window_title", "\x1B]0;x\x07", "^[]0;x^G"},
        // ---- C1 controls, well-formed in UTF-8: U+0080 to U+009F ----
        Spelling{"c1_first", "\xC2\x80", "<U+0080>"},
        Spelling{"c1_next_line", "\xC2\x85", "<U+0085>"},
        Spelling{"c1_csi",
                 "\xC2\x9B"
                 "2J",
                 "<U+009B>2J"},
        Spelling{"c1_last", "\xC2\x9F", "<U+009F>"},
        Spelling{"after_c1_no_break_space", "\xC2\xA0", "\xC2\xA0"},
        // ---- Bidirectional controls: U+202A to U+202E and U+2066 to U+2069 ----
        Spelling{"before_bidi_paragraph_separator", "\xE2\x80\xA9", "\xE2\x80\xA9"},
        Spelling{"bidi_first_embedding", "\xE2\x80\xAA", "<U+202A>"},
        Spelling{"bidi_override",
                 "a\xE2\x80\xAE"
                 "b",
                 "a<U+202E>b"},
        Spelling{"after_bidi_narrow_space", "\xE2\x80\xAF", "\xE2\x80\xAF"},
        Spelling{"before_isolates", "\xE2\x81\xA5", "\xE2\x81\xA5"},
        Spelling{"isolate_first", "\xE2\x81\xA6", "<U+2066>"},
        Spelling{"isolate_last", "\xE2\x81\xA9", "<U+2069>"},
        Spelling{"after_isolates", "\xE2\x81\xAA", "\xE2\x81\xAA"},
        // ---- Well-formed characters stay ----
        Spelling{"two_bytes", "\xC3\xA9", "\xC3\xA9"},
        Spelling{"three_bytes", "\xE2\x82\xAC", "\xE2\x82\xAC"},
        Spelling{"four_bytes", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
        Spelling{"cyrillic", "\xD0\xB2\xD0\xB5", "\xD0\xB2\xD0\xB5"},
        // ---- Bytes of no well-formed character: the PC glyph, as UTF-8 ----
        Spelling{"pc_c_cedilla", "\x80", "\xC3\x87"},           // Ç
        Spelling{"pc_last_byte", "\xFF", "\xC2\xA0"},           // no-break space
        Spelling{"lone_continuation", "\xA9", "\xE2\x8C\x90"},  // ⌐
        Spelling{"pc_shades", "\xB0\xB1\xB2", "\xE2\x96\x91\xE2\x96\x92\xE2\x96\x93"},  // ░▒▓
        Spelling{"overlong_nul", "\xC0\x80", "\xE2\x94\x94\xC3\x87"},                   // └Ç
        Spelling{"surrogate", "\xED\xA0\x80", "\xCF\x86\xC3\xA1\xC3\x87"},              // φáÇ
        Spelling{"past_u10ffff", "\xF4\x90\x80\x80",
                 "\xE2\x8C\xA0\xC3\x89\xC3\x87\xC3\x87"},                // ⌠ÉÇÇ
        Spelling{"sequence_cut_short", "\xE2\x82", "\xCE\x93\xC3\xA9"},  // Γé
        Spelling{"lead_before_ascii",
                 "\xC3"
                 "A",
                 "\xE2\x94\x9C"
                 "A"},                                                // ├A
        Spelling{"c1_as_pc_bytes_after_a_cut", "\x85", "\xC3\xA0"}),  // à
    [](const testing::TestParamInfo<Spelling>& info) { return std::string(info.param.name); });

// ---- Cuts: an output that is full, and quotes, end between characters ----

struct Cut {
  std::string text;
  std::size_t size;
  std::string shown;
};

TEST(TerminalText, AFullOutputEndsBeforeTheSpellingThatDoesNotFit) {
  const Cut cuts[] = {
      {"ab\x1B", 3, "ab"},
      {"ab\x1B", 4, "ab^["},
      {"a\xC2\x85", 8, "a"},
      {"a\xC2\x85", 9, "a<U+0085>"},
      {"a\xC3\xA9", 2, "a"},
      {"a\xC3\xA9", 3, "a\xC3\xA9"},
      {"a\xE2\x82\xAC", 3, "a"},
      {"a\xE2\x82\xAC", 4, "a\xE2\x82\xAC"},
      {"a\xF0\x9F\x98\x80", 4, "a"},
      {"a\xF0\x9F\x98\x80", 5, "a\xF0\x9F\x98\x80"},
      {"a\xA9", 3, "a"},
      {"a\xA9", 4, "a\xE2\x8C\x90"},
      {"abc", 0, ""},
      // Inside a run of characters spelt as they stand, and on each side of a control.
      {"ab\xC3\xA9"
       "cd",
       3, "ab"},
      {"ab\xC3\xA9"
       "cd",
       4, "ab\xC3\xA9"},
      {"ab\xC3\xA9"
       "cd",
       5,
       "ab\xC3\xA9"
       "c"},
      {"\xC3\xA9\x7F\xC3\xA9", 3, "\xC3\xA9"},
      {"\xC3\xA9\x7F\xC3\xA9", 4, "\xC3\xA9^?"},
      {"\xC3\xA9\x7F\xC3\xA9", 6, "\xC3\xA9^?\xC3\xA9"},
  };
  for (const Cut& c : cuts) {
    EXPECT_EQ(Escaped(Spelt(c.text, c.size)), Escaped(c.shown))
        << Escaped(c.text) << " in " << c.size;
  }
}

struct Quote {
  std::string text;
  std::size_t most;
  std::size_t within;  // bytes of a quote of the start
  std::size_t from;    // where a quote of the end starts
};

TEST(TerminalText, QuotesTakeWholeCharacters) {
  const Quote quotes[] = {
      // A cut inside a character of two, three and four bytes, and on each side of it.
      {"a\xC3\xA9", 1, 1, 3},
      {"a\xC3\xA9", 2, 1, 1},
      {"a\xC3\xA9", 3, 3, 0},
      {"a\xE2\x82\xAC", 2, 1, 4},
      {"a\xE2\x82\xAC", 3, 1, 1},
      {"a\xE2\x82\xAC", 4, 4, 0},
      {"a\xF0\x9F\x98\x80"
       "b",
       4, 1, 5},
      {"a\xF0\x9F\x98\x80"
       "b",
       5, 5, 1},
      {"a\xF0\x9F\x98\x80"
       "b",
       6, 6, 0},
      // Bytes of no character are characters of one byte each.
      {"\xE2\x82"
       "a",
       1, 1, 2},
      {"\x80\x80\x80", 2, 2, 1},
      // Controls are characters too.
      {"\x1B[2J", 1, 1, 3},
      {"abc", 0, 0, 3},
      {"", 5, 0, 0},
      // A cut inside the character after a run of ASCII, and on each side of it.
      {"abcd\xC3\xA9", 4, 4, 2},
      {"abcd\xC3\xA9", 5, 4, 1},
      {"abcd\xC3\xA9", 6, 6, 0},
  };
  for (const Quote& q : quotes) {
    EXPECT_EQ(WholeCharactersWithin(q.text, q.most), q.within) << Escaped(q.text) << " " << q.most;
    EXPECT_EQ(WholeCharactersFrom(q.text, q.most), q.from) << Escaped(q.text) << " " << q.most;
  }
}

TEST(TerminalText, WritesTextOfAnyLengthAsOneSpelling) {
  // Characters across every piece's edge: one byte more each time.
  std::string text;
  for (int i = 0; i < 700; ++i) text += i % 7 == 0 ? "\xE2\x82\xAC" : i % 5 == 0 ? "\x1B" : "x";
  test_support::ScratchDir dir;
  const std::string path = dir / "spelt";
  std::FILE* file = std::fopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  EXPECT_TRUE(WriteSpelt(file, text));
  ASSERT_EQ(std::fclose(file), 0);
  EXPECT_EQ(test_support::ReadFile(path), Spelt(text));
}

// ---- Whatever the bytes: well-formed UTF-8, no control byte, nothing cut ----

TEST(TerminalText, AnyBytesComeOutSafeForATerminal) {
  // Every pair of bytes, and random texts of the bytes that make and break UTF-8.
  for (int first = 0; first < 256; ++first) {
    for (int second = 0; second < 256; ++second) {
      const char text[] = {static_cast<char>(first), static_cast<char>(second)};
      const std::string shown = Spelt(std::string_view(text, 2));
      ASSERT_EQ(FirstUnsafeByte(shown), std::string::npos) << Escaped(std::string(text, 2));
    }
  }
  const unsigned char kBytes[] = {0x00, 0x09, 0x0A, 0x1B, 0x1F, 0x20, 0x41, 0x7F, 0x80, 0x85,
                                  0x8F, 0x90, 0x9F, 0xA0, 0xAE, 0xBF, 0xC0, 0xC2, 0xDF, 0xE0,
                                  0xE2, 0xED, 0xEF, 0xF0, 0xF4, 0xF5, 0xFF, 0x81, 0xA6, 0xA9};
  std::mt19937 random(20261217);
  std::uniform_int_distribution<std::size_t> pick(0, sizeof kBytes - 1);
  std::uniform_int_distribution<std::size_t> length(1, 12);
  for (int i = 0; i < 100000; ++i) {
    std::string text(length(random), '\0');
    for (char& byte : text) byte = static_cast<char>(kBytes[pick(random)]);
    const std::string whole = Spelt(text);
    ASSERT_EQ(FirstUnsafeByte(whole), std::string::npos) << Escaped(text);
    // Any room cuts between spellings: a safe start of the whole.
    const std::size_t size = i % (whole.size() + 1);
    const std::string cut = Spelt(text, size);
    ASSERT_EQ(whole.compare(0, cut.size(), cut), 0) << Escaped(text) << " in " << size;
    ASSERT_EQ(FirstUnsafeByte(cut), std::string::npos) << Escaped(text) << " in " << size;
    // A quote of either end, spelt, is as safe.
    const std::size_t most = i % (text.size() + 1);
    const std::string_view all(text);
    ASSERT_EQ(FirstUnsafeByte(Spelt(all.substr(0, WholeCharactersWithin(all, most)))),
              std::string::npos);
    ASSERT_EQ(FirstUnsafeByte(Spelt(all.substr(WholeCharactersFrom(all, most)))),
              std::string::npos);
  }
}

// Bytes that are not UTF-8 show as the page callers' terminals show draws them; a byte
// the page leaves undefined as U+FFFD. UTF-8 and control bytes are spelt alike on
// every page.
TEST(TerminalText, SpellsPcBytesOnTheCallersPage) {
  const struct {
    CodePage page;
    std::string text;
    std::string shown;
  } kCases[] = {
      {CodePage::k437, "\x8C\xA8\xE0", "î¿α"},
      {CodePage::k866, "\x8C\xA8\xE0", "Мир"},
      {CodePage::k866, "\xC3\xA9\x1B\x01", "\xC3\xA9^[^A"},
      {CodePage::k857,
       "a\xD5"
       "b\xE7\xF2",
       "a�b��"},
      {CodePage::k869, "\x80\x86", "�Ά"},
  };
  for (const auto& c : kCases) {
    SetCallersCodePage(c.page);
    EXPECT_EQ(Escaped(Spelt(c.text)), Escaped(c.shown)) << CodePageNumber(c.page);
  }
  SetCallersCodePage(kDefaultCodePage);
  EXPECT_EQ(CallersCodePage(), CodePage::k437);
}

}  // namespace
}  // namespace vornel
