// Which bytes of a line the checker takes for UTF-8, and which for PC code page text
// that happens to be well-made UTF-8.
#include "codepage/utf8_rule.h"

#include <gtest/gtest.h>

#include <string>

#include "support/scratch_dir.h"

namespace vornel {
namespace {

// The first sequence of `line` taken for UTF-8, or "" when none is.
std::string FirstFound(const std::string& line) {
  Utf8Line rule;
  for (const char byte : line) rule.Take(static_cast<unsigned char>(byte));
  rule.End();
  EXPECT_EQ(rule.LooksLikeUtf8(), !rule.FirstFound().empty()) << test_support::Escaped(line);
  return std::string(rule.FirstFound());
}

struct Utf8Case {
  const char* name;
  std::string line;
  std::string found;  // the first sequence taken for UTF-8; "" for PC text
};

void PrintTo(const Utf8Case& c, std::ostream* os) { *os << c.name; }

class Utf8Rule : public testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Rule, TakesForUtf8WhatTextIsAndLeavesPcArt) {
  EXPECT_EQ(FirstFound(GetParam().line), GetParam().found);
}

INSTANTIATE_TEST_SUITE_P(
    Utf8Rule, Utf8Rule,
    testing::Values(
        // ---- PC text: line drawing, blocks, shades, accented letters ----
        Utf8Case{"box_top_corners", "\xDA\xBF", ""},                            // ┌┐
        Utf8Case{"double_box_top_corners", "\xC9\xBB", ""},                     // ╔╗
        Utf8Case{"double_box_bottom_corners", "\xC8\xBC", ""},                  // ╚╝
        Utf8Case{"line_and_corner", "\xC4\xC4\xBF", ""},                        // ──┐
        Utf8Case{"box_top", "\xDA\xC4\xC4\xBF", ""},                            // ┌──┐
        Utf8Case{"shades_and_block", "\xB0\xB1\xB2\xDB", ""},                   // ░▒▓█
        Utf8Case{"pc_e_acute", "\x82", ""},                                     // é
        Utf8Case{"corner_after_a_line", "x \xC4\xC4\xBF y", ""},                // ──┐ in text
        Utf8Case{"block_beside_a_shade", "\xDB\xB1", ""},                       // █▒
        Utf8Case{"pc_box_drawing_pairs_side_by_side", "\xC4\xBF\xC4\xBF", ""},  // ─┐─┐
        Utf8Case{"lead_without_continuation", "\xC3 ", ""},                     // ├ and a space
        Utf8Case{"broken_three_bytes",
                 "\xE2\x80"
                 "A",
                 ""},                                 // Γ Ç A
        Utf8Case{"c1_control", "\xC2\x82", ""},       // ┬é spells U+0082
        Utf8Case{"private_use", "\xEE\xB0\xB3", ""},  // ε░│ spells U+EC33
        Utf8Case{"overlong", "\xE0\x82\x82", ""},     // α é é
        Utf8Case{"surrogate", "\xED\xA0\x80", ""},

        // ---- UTF-8 text ----
        Utf8Case{"e_acute", "\xC3\xA9", "\xC3\xA9"},                // é
        Utf8Case{"i_diaeresis", "\xC3\xAF", "\xC3\xAF"},            // ï
        Utf8Case{"n_tilde", "\xC3\xB1", "\xC3\xB1"},                // ñ
        Utf8Case{"z_caron", "\xC5\xBE", "\xC5\xBE"},                // ž
        Utf8Case{"left_quote", "\xE2\x80\x9C", "\xE2\x80\x9C"},     // “
        Utf8Case{"right_quote", "\xE2\x80\x9D", "\xE2\x80\x9D"},    // ”
        Utf8Case{"en_dash", "\xE2\x80\x93", "\xE2\x80\x93"},        // –
        Utf8Case{"euro", "\xE2\x82\xAC", "\xE2\x82\xAC"},           // €
        Utf8Case{"emoji", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},  // 😀
        Utf8Case{"in_a_word",
                 "ma\xC3\xB1"
                 "ana",
                 "\xC3\xB1"},  // mañana
        Utf8Case{"degree_sign",
                 "25\xC2\xB0"
                 "C",
                 "\xC2\xB0"},                                                  // 25°C
        Utf8Case{"greek_letter", "\xCE\xB1", "\xCE\xB1"},                      // α
        Utf8Case{"cyrillic_letter", "\xD0\xB0", "\xD0\xB0"},                   // а
        Utf8Case{"beside_pc_bytes", "\xB0 caf\xC3\xA9", "\xC3\xA9"},           // ░ café
        Utf8Case{"letter_then_pair", "\xC3\xA9\xC3\xB1", "\xC3\xA9"},          // éñ
        Utf8Case{"l_middle_dot_alone", "\xC4\xBF", "\xC4\xBF"},                // Ŀ, or ─┐
        Utf8Case{"byte_order_mark_inside", "a\xEF\xBB\xBF", "\xEF\xBB\xBF"}),  // U+FEFF
    [](const testing::TestParamInfo<Utf8Case>& info) { return info.param.name; });

TEST(Utf8Rule, StartsEachLineAfresh) {
  Utf8Line rule;
  for (const char byte : std::string("caf\xC3\xA9 \xC4")) {
    rule.Take(static_cast<unsigned char>(byte));
  }
  rule.End();
  ASSERT_EQ(rule.FirstFound(), "\xC3\xA9");
  rule.Restart();
  // The line drawing byte that ended the last line is no neighbour of this one's pair.
  for (const char byte : std::string("\xC3\xB1")) rule.Take(static_cast<unsigned char>(byte));
  rule.End();
  EXPECT_EQ(rule.FirstFound(), "\xC3\xB1");
  rule.Restart();
  rule.End();
  EXPECT_FALSE(rule.LooksLikeUtf8());
  EXPECT_TRUE(rule.Idle());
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
      {"caf\xC3\xA9 Jos\xEF\xBF\xBD", true},  // not the first sequence found
      {"\xEF\xBF\xBC", false},                // U+FFFC
      {"\xEF\xBF\xBE", false},                // U+FFFE, a noncharacter: PC text
      {"\xEF\xBF", false},                    // cut short by the line's end
      {"\xEF\xBF"
       "A\xBD",
       false},  // broken by a letter
  };
  // Each line after one that held it starts afresh.
  Utf8Line rule;
  for (const auto& c : cases) {
    for (const char byte : c.line) rule.Take(static_cast<unsigned char>(byte));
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
