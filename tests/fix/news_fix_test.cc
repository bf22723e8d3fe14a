// The fix on whole news texts: bytes in, bytes out, and what it reports; every result
// is also fixed a second time and must come out unchanged.
#include "fix/fix_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "news/display_tokens.h"
#include "support/letters.h"
#include "support/scratch_dir.h"
#include "support/shown_text.h"

namespace vornel {
namespace {

using test_support::A;
using test_support::ScratchDir;
using test_support::WriteFile;

// What a fix handed over.
struct Fixed : FixListener {
  // All bytes handed to NewBytes, joined in call order. The cases compare it with the whole
  // expected text, so unchanged lines have to arrive here as well as new ones.
  std::string text;
  // Lost, Left, Hides and Joined all append here, so a case's list fixes the order of the reports
  // as well as their wording.
  std::vector<std::string> findings;  // "LINE: U+XXXX" and "LINE: left N"
  std::int64_t lines = 0;

  void Line(const LineChange&) override { ++lines; }
  void NewBytes(std::string_view bytes) override { text += bytes; }
  void Lost(std::int64_t line, char32_t code_point) override {
    char finding[32];
    std::snprintf(finding, sizeof finding, "%lld: U+%04X", static_cast<long long>(line),
                  static_cast<unsigned>(code_point));
    findings.push_back(finding);
  }
  void Left(std::int64_t line, LeftReason reason) override {
    findings.push_back(std::to_string(line) + ": left " + std::to_string(static_cast<int>(reason)));
  }
  void Hides(std::int64_t line, const ShownBracket& hidden) override {
    findings.push_back(std::to_string(line) + ": hides " + std::to_string(hidden.bracket_at) +
                       (hidden.closed ? " token \"" : " \"") + std::string(hidden.lost) + "\"" +
                       (hidden.refusal == PadRefusal::kNone
                            ? ""
                            : ", unpadded " + std::to_string(static_cast<int>(hidden.refusal))));
  }
  void Padded(std::int64_t line, std::int64_t bracket_at, std::string_view text) override {
    findings.push_back(std::to_string(line) + ": padded " + std::to_string(bracket_at) + " \"" +
                       std::string(text) + "\"");
  }
  void Joined(std::int64_t line, std::string_view title, std::int64_t items_after) override {
    findings.push_back(std::to_string(line) + ": \"" + std::string(title) + "\" joined by " +
                       std::to_string(items_after));
  }
};

// Use a new one for each fix: Fixed only appends, so a second run into the same object would mix
// both texts and both lists of findings.
struct FixRun {
  FixResult result;
  Fixed fixed;
};

void Fix(const std::string& news, FixRun& run, const FixScreen& screen = FixScreen()) {
  ScratchDir dir;
  WriteFile(dir / "Vornel.Txt", news);
  run.result = FixNewsText((dir / "Vornel.Txt").c_str(), run.fixed, kDefaultCodePage, true, screen);
}

// A word cut into rows of 68, as the fix cuts one too long for a row.
std::string InRows(const std::string& word) {
  std::string rows;
  for (std::size_t at = 0; at < word.size(); at += 68) {
    if (at > 0) rows += '\n';
    rows.append(word, at, 68);
  }
  return rows;
}

// Behind 60 letters and a space this word ends at 71, too long for a row, and the space is the
// only place to break. The pieces are then 60 and 10.
const std::string kB10 = "bbbbbbbbbb";
// Built from kB10, which has to stay defined above it: strings in one source file are initialised
// in the order they are defined. It fills a second bracket inside text that a first "[" already
// gave up; that case expects one finding, for the bracket at 1.
const std::string kB60 = kB10 + kB10 + kB10 + kB10 + kB10 + kB10;
// Tested on both sides of the limit: "[" with exactly this many letters and "]" is reported as a
// token, while one letter more is reported as a bracket without a token.
constexpr std::size_t kTokenRoom = DisplayTokens::kTokenRoom;

// UTF-8 for the characters the cases convert.
const std::string kEAcute = "\xC3\xA9";
const std::string kEuro = "\xE2\x82\xAC";
const std::string kEmDash = "\xE2\x80\x94";
const std::string kHorizontal = "\xE2\x94\x80";  // box drawing ─
// "─┐" converts to C4 BF and is expected to be converted. "─é" would become C4 82, a well-formed
// UTF-8 pair, and a later fix could take it for UTF-8 again, so that line is expected to keep its
// original bytes.
const std::string kDownLeft = "\xE2\x94\x90";    // box drawing ┐
// Expected for a line that is not converted because its converted bytes would still read as UTF-8.
const std::string kLeft = std::to_string(static_cast<int>(LeftReason::kStillUtf8));
// Expected for "x" and 90 slashes: wherever that line is cut, the next piece would begin with "//"
// and turn into a separator, so no cut is left to choose.
const std::string kNoCut = std::to_string(static_cast<int>(LeftReason::kNoCut));
// Expected where the leading blanks or tabs fill the row by themselves, as 74 spaces before "word"
// do. Breaking behind them would not bring the word onto the first row.
const std::string kIndent = std::to_string(static_cast<int>(LeftReason::kIndent));
// Expected only for a line that would need wrapping. With 30 letters, a NUL and 37 letters the
// line is 68 long and stays without a finding; with 38 letters it is 69 and is reported.
const std::string kNul = std::to_string(static_cast<int>(LeftReason::kNul));
// The count constructor is needed: a string made from the literal "\0" would stop at the NUL and
// be empty.
const std::string kNulByte(1, '\0');
// Expected where the line below is itself "//". After the separator that the cut made, that line
// was read as a title; with the separator wrapped away it would close the item, so the long line
// is left alone.
const std::string kSeparatorFollows =
    std::to_string(static_cast<int>(LeftReason::kSeparatorFollows));

const std::string kTabs8 = std::string(8, '\t');  // from column 6 to column 65
// A line of 75 whose "[" the cut at 70 gave up, and one whose token the cut split.
const std::string kMoveTo = A(31) + " move to one of (, [, or { on the line below";
const std::string kBugIn = A(44) + " [bug introduced in gzip-1.6]";
// Wrapped, each with blanks to 69 characters after the "[" callers saw.
const std::string kMoveToFixed = A(31) + " move to one of (, [, or { on the     \nline below";
const std::string kBugInFixed = A(44) + " [bug introduced in      \ngzip-1.6]";

// A separator line with `crs` CRs before its "//", then a title of 75 characters that
// must stay as it is and a body line of 80 that must be wrapped; and what the fix
// makes of it.
std::string CrsBeforeSlashes(std::size_t crs) {
  // The two long lines show whether "//" was recognised behind the CRs. If it were missed, the
  // line of 75 would be a body line and be split into 68 and 7 instead of staying whole as a
  // title.
  return "T\nb\n" + std::string(crs, '\r') + "//\n" + A(75) + "\n" + A(80) + "\n";
}
std::string CrsBeforeSlashesFixed(std::size_t crs) {
  // The CRs come back byte for byte, the title keeps its 75 characters, and the body line of 80
  // becomes 68 and 12.
  return "T\nb\n" + std::string(crs, '\r') + "//\n" + A(75) + "\n" + A(68) + "\n" + A(12) + "\n";
}

// A body word of `count` "é"s, and what the fix makes of it: "é" of page 437, in
// pieces of 68.
std::string Acutes(std::size_t count) {
  std::string word;
  // Each letter adds two bytes, so a count of 2048 gives the 4096 bytes of the boundary case, and
  // a "b" behind it gives 4097.
  for (std::size_t i = 0; i < count; ++i) word += kEAcute;
  return word;
}
std::string AcutesFixed(std::size_t count) {
  std::string pieces;
  // The break goes before letters 68, 136 and so on, never before the first or after the last, so
  // the caller adds the final line end. For 2048 letters that makes 30 pieces of 68 and one of 8;
  // the extra "b" of the 4097-byte case still fits on that last piece.
  for (std::size_t i = 0; i < count; ++i) pieces += (i > 0 && i % 68 == 0 ? "\n\x82" : "\x82");
  return pieces;
}

// The glyphs callers see of `news`, page by page, after setting 3.
std::vector<std::string> Shown(const std::string& news, const std::string& setting3) {
  // Has to outlive the ShownPages call below, which is given the path of a file inside it.
  ScratchDir dir;
  WriteFile(dir / "Vornel.Txt", news);
  return test_support::ShownPages(dir / "Vornel.Txt", setting3);
}

// True for a text the screen model draws the same before any conversion, whose items
// the fix keeps apart.
bool ComparableOnScreen(const std::string& news, const std::vector<std::string>& findings) {
  for (const char byte : news) {
    // The cast is needed because char may be signed; a byte such as 0xC3 would then be negative
    // and never reach 0x80. Any such byte rules the text out, since a converted "é" is one glyph
    // where two bytes stood before.
    if (static_cast<unsigned char>(byte) >= 0x80) return false;
  }
  for (const std::string& finding : findings) {
    // Once items are joined, their glyphs move to another page, and a comparison page by page
    // would fail although the fix did what the case expects.
    if (finding.find("joined") != std::string::npos) return false;
  }
  return true;
}

struct FixCase {
  const char* name;
  std::string before;
  std::string after = "";  // empty: the same as before, and nothing changes
  std::vector<std::string> findings = {};
  // The glyphs of a token the display knows that callers saw as text, split by the
  // cut, and that the wrap makes mark-up again: the one text page 1 no longer shows.
  std::string restored = "";
};

// GoogleTest finds this overload through the namespace of FixCase, so it has to stay in the same
// one. Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const FixCase& c, std::ostream* os) { *os << c.name; }

class Fixes : public testing::TestWithParam<FixCase> {};

TEST_P(Fixes, GiveTheTextAndLeaveItAsItIsOnASecondRun) {
  const FixCase& c = GetParam();
  const bool unchanged = c.after.empty();
  const std::string after = unchanged ? c.before : c.after;
  FixRun first;
  Fix(c.before, first);
  ASSERT_EQ(first.result.status, FixStatus::kDone);
  EXPECT_EQ(test_support::Escaped(first.fixed.text), test_support::Escaped(after));
  EXPECT_EQ(first.fixed.findings, c.findings);
  EXPECT_EQ(first.result.summary.Changes(), !unchanged);

  // Every glyph shown before is shown after, on its page and in order, whether setting
  // 3 is empty, leaving a token to the next line's [locate], or ends it with its colour.
  if (ComparableOnScreen(c.before, c.findings)) {
    for (const std::string setting3 : {"", "[yellow]"}) {
      std::vector<std::string> shown = Shown(c.before, setting3);
      const std::vector<std::string> fixed = Shown(first.fixed.text, setting3);
      if (!c.restored.empty()) {
        const std::size_t at = shown.front().find(c.restored);
        ASSERT_NE(at, std::string::npos) << "callers did not see the token as text";
        shown.front().erase(at, c.restored.size());
        EXPECT_EQ(fixed.front().find(c.restored), std::string::npos) << "still text";
      }
      EXPECT_EQ(test_support::MissingFrom(shown, fixed), "") << "setting 3: " << setting3;
    }
  }

  FixRun second;
  Fix(first.fixed.text, second);
  EXPECT_EQ(test_support::Escaped(second.fixed.text), test_support::Escaped(after));
  EXPECT_FALSE(second.result.summary.Changes()) << "a second fix changed the text";
}

INSTANTIATE_TEST_SUITE_P(
    NewsFix, Fixes,
    testing::Values(
        // ---- Wrapping body lines at 68 ----
        FixCase{.name = "at_the_last_space",
                .before = "T\n" + A(60) + " " + kB10 + "\n",
                .after = "T\n" + A(60) + "\n" + kB10 + "\n"},
        FixCase{.name = "after_68_without_a_space",
                .before = "T\n" + A(100) + "\n",
                .after = "T\n" + A(68) + "\n" + A(32) + "\n"},
        FixCase{.name = "a_68_byte_word_then_a_space",
                .before = "T\n" + A(68) + " more  words\n",
                .after = "T\n" + A(68) + "\nmore  words\n"},
        FixCase{.name = "a_200_character_word",
                .before = "T\n" + A(200) + "\n",
                .after = "T\n" + A(68) + "\n" + A(68) + "\n" + A(64) + "\n"},
        // A line of 4096 bytes is tried from a copy; one byte more, as it is read.
        FixCase{.name = "utf8_word_of_4096_bytes",
                .before = "T\n" + Acutes(2048) + "\n",
                .after = "T\n" + AcutesFixed(2048) + "\n"},
        FixCase{.name = "utf8_word_of_4097_bytes",
                .before = "T\n" + Acutes(2048) + "b\n",
                .after = "T\n" + AcutesFixed(2048) + "b\n"},
        FixCase{.name = "spaces_at_the_break_dropped",
                .before = "T\n" + A(60) + "     " + kB10 + "   \n",
                .after = "T\n" + A(60) + "\n" + kB10 + "   \n"},
        FixCase{.name = "long_line_of_trailing_spaces",
                .before = "T\n" + A(60) + std::string(300, ' ') + "\n",
                .after = "T\n" + A(60) + "\n"},
        FixCase{.name = "markup_at_the_break_goes_whole",
                .before = "T\n" + A(52) + " [yellow on blue]word\n",
                .after = "T\n" + A(52) + "\n[yellow on blue]word\n"},
        FixCase{.name = "markup_without_space_before_it",
                .before = "T\n" + A(54) + "[yellow on blue]" + A(5) + "\n",
                .after = "T\n" + A(54) + "\n[yellow on blue]" + A(5) + "\n"},
        FixCase{.name = "markup_longer_than_a_piece",
                .before = "T\n[" + A(68) + "]rest\n",
                .after = "T\n[" + A(68) + "]\nrest\n"},
        // A token that vornel's cut at 70 splits is text to callers: whole in a piece,
        // it would draw nothing. The piece that holds its "[" ends before its "]", with
        // blanks to 69 characters whose line end gives the "[" up.
        FixCase{.name = "a_token_of_200_bytes_is_cut_as_text",
                .before = "T\n" + A(60) + " [" + A(200) + "] rest\n",
                .after = "T\n" + A(60) + "\n[" + A(67) + " \n" + A(68) + "\n" + A(65) + "]\nrest\n",
                .findings = {"3: padded 62 \"[" + A(39) + "\""}},
        FixCase{.name = "a_token_that_fills_its_room_is_cut_as_text",
                .before = "T\n[" + A(kTokenRoom) + "]rest\n",
                .after = "T\n[" + A(67) + " \n" + InRows(A(kTokenRoom - 67) + "]rest") + "\n",
                .findings = {"2: padded 1 \"[" + A(39) + "\""}},
        // A token the display knows that the cut splits is the sysop's mark-up: the wrap
        // keeps it whole, whatever brings it onto the cut.
        FixCase{.name = "known_markup_split_by_the_cut_goes_whole",
                .before = "T\n" + A(60) + "[yellow on blue]\n",
                .after = "T\n" + A(60) + "\n[yellow on blue]\n",
                .restored = "[yellowonblue]"},
        FixCase{
            .name = "known_colour_split_at_69_goes_whole",
            .before = "T\nthanks to all of " + A(51) + " [yellow]Dave[lightgreen] for the coffee\n",
            .after = "T\nthanks to all of " + A(51) + "\n[yellow]Dave[lightgreen] for the coffee\n",
            .restored = "[yellow]"},
        FixCase{.name = "known_colour_brought_onto_the_cut_by_a_conversion",
                .before = "T\nthanks " + kEmDash + " to all of " + A(46) +
                          " [yellow]Dave[lightgreen] for the coffee\n",
                .after = "T\nthanks - to all of " + A(46) +
                         "\n[yellow]Dave[lightgreen] for the coffee\n"},
        FixCase{.name = "known_position_split_by_the_cut_goes_whole",
                .before = "T\n" + A(60) + " [locate 5 10]Dave\n",
                .after = "T\n" + A(60) + "\n[locate 5 10]Dave\n",
                .restored = "[locate510]"},
        FixCase{.name = "a_bracket_past_the_token_room_is_cut_as_text",
                .before = "T\n[" + A(kTokenRoom + 1) + "]\n",
                .after = "T\n[" + A(67) + " \n" + InRows(A(kTokenRoom + 1 - 67) + "]") + "\n",
                .findings = {"2: padded 1 \"[" + A(39) + "\""}},
        FixCase{.name = "brackets_inside_text_given_up_are_cut_as_text",
                .before = "T\n[" + A(1000) + "[" + kB60 + "]\n",
                // Its inner "[" is open where its own piece ends, and gets blanks too.
                .after = "T\n[" + A(67) + " \n" + InRows(A(884)) + "\n" + A(49) + "[" +
                         kB60.substr(0, 18) + " \n" + kB60.substr(18) + "]\n",
                .findings = {"2: padded 1 \"[" + A(39) + "\"",
                             "16: padded 1002 \"[" + kB60.substr(0, 18) + "\""}},
        FixCase{.name = "a_bracket_that_is_no_markup_is_cut_as_text",
                .before = "T\n" + A(60) + "[" + A(200) + "\n",
                .after = "T\n" + A(60) + "[" + A(7) + " \n" + InRows(A(193)) + "\n",
                .findings = {"2: padded 61 \"[" + A(7) + "\""}},
        // Blanks to 69 characters end the piece that holds the "[", whatever follows the
        // line: "(, [, or {" as in a tutor's text.
        FixCase{.name = "open_bracket_before_a_body_line",
                .before = "T\n" + kMoveTo + "\nnext\n",
                .after = "T\n" + kMoveToFixed + "\nnext\n",
                .findings = {"2: padded 51 \"[, or { on the\""}},
        FixCase{.name = "open_bracket_before_the_page_end",
                .before = "T\n" + kMoveTo + "\n//\nU\nb\n",
                .after = "T\n" + kMoveToFixed + "\n//\nU\nb\n",
                .findings = {"2: padded 51 \"[, or { on the\""}},
        FixCase{.name = "open_bracket_at_the_end_of_the_text",
                .before = "T\n" + kMoveTo,
                .after = "T\n" + kMoveToFixed,
                .findings = {"2: padded 51 \"[, or { on the\""}},
        FixCase{.name = "token_split_by_the_cut_before_a_body_line",
                .before = "T\n" + kBugIn + "\nnext\n",
                .after = "T\n" + kBugInFixed + "\nnext\n",
                .findings = {"2: padded 46 \"[bug introduced in\""}},
        FixCase{.name = "token_split_by_the_cut_before_the_page_end",
                .before = "T\n" + kBugIn + "\n//\n",
                .after = "T\n" + kBugInFixed + "\n//\n",
                .findings = {"2: padded 46 \"[bug introduced in\""}},
        // In the line's last piece the "[" is left to a page end, which gives it up and
        // where blanks would move the prompt; before a body line, whose mark-up would
        // read on from it, the piece ends with blanks too.
        FixCase{.name = "open_bracket_in_the_last_piece_before_the_page_end",
                .before = "T\n" + A(66) + " x [ab\n//\n",
                .after = "T\n" + A(66) + " x\n[ab\n//\n"},
        FixCase{.name = "open_bracket_in_the_last_piece_at_the_end_of_the_text",
                .before = "T\n" + A(66) + " x [ab\n",
                .after = "T\n" + A(66) + " x\n[ab\n"},
        FixCase{.name = "open_bracket_in_the_last_piece_before_a_body_line",
                .before = "T\n" + A(66) + " x [ab\nnext\n",
                .after = "T\n" + A(66) + " x\n[ab" + std::string(66, ' ') + "\nnext\n",
                .findings = {"3: padded 70 \"[ab\""}},
        FixCase{.name = "open_bracket_in_a_last_piece_of_68_before_a_body_line",
                .before = "T\n" + A(68) + " [" + kB60 + A(7) + "\nnext\n",
                .after = "T\n" + A(68) + "\n[" + kB60 + A(7) + " \nnext\n",
                .findings = {"3: padded 70 \"[" + kB60.substr(0, 39) + "\""}},
        // Its text of 69 characters is cut again: the piece before the last gets the
        // blank, and the last holds no "[".
        FixCase{.name = "open_bracket_in_a_rest_of_69_before_a_body_line",
                .before = "T\n" + A(68) + " [" + kB60 + A(8) + "\nnext\n",
                .after = "T\n" + A(68) + "\n[" + kB60 + A(7) + " \nA\nnext\n",
                .findings = {"3: padded 70 \"[" + kB60.substr(0, 39) + "\""}},
        // Blanks that would show or move something are not added: the line stays.
        FixCase{.name = "open_bracket_on_a_blue_background_stays",
                .before = "T\n[white on blue]" + kMoveTo + "\nnext\n[white on black]\n",
                .findings = {"2: hides 66 \"[,\", unpadded 2"}},
        // From column 6, "AAAA" and a tab reach column 17: the blanks end at column 80;
        // one "A" fewer and they would end at 81.
        FixCase{.name = "blanks_after_a_tab_ending_at_column_80",
                .before = "T\nAAAA\tx [ab " + std::string(62, 'c') + "\nnext\n",
                .after = "T\nAAAA\tx [ab" + std::string(59, ' ') + "\n" + std::string(62, 'c') +
                         "\nnext\n",
                .findings = {"2: padded 8 \"[ab\""}},
        FixCase{.name = "blanks_after_a_tab_that_would_end_at_column_81_stay_out",
                .before = "T\nAAA\tx [ab " + std::string(62, 'c') + "\nnext\n",
                .findings = {"2: hides 7 \"[ab\", unpadded 3"}},
        FixCase{.name = "open_bracket_after_tabs_that_blanks_would_carry_past_column_80_stays",
                .before = "T\n" + kTabs8 + "x [ab " + kB60 + "\nnext\n",
                .findings = {"2: hides 11 \"[ab\", unpadded 3"}},
        // Left open in the last read, the "[" read on into the mark-up before too.
        FixCase{.name = "a_bracket_callers_never_saw_does_not_stop_the_wrap",
                .before = "T\n" + A(70) + " a [b c\nnext\n",
                .after = "T\n" + A(68) + "\nAA a [b c\nnext\n"},
        // The spaces the wrap drops still count where vornel's reads fall.
        FixCase{.name = "a_bracket_past_dropped_spaces_callers_never_saw",
                .before = "T\n" + A(10) + std::string(200, ' ') + "x [ab\nnext\n",
                .after = "T\n" + A(10) + "\nx [ab\nnext\n"},
        FixCase{.name = "a_token_within_one_read_does_not_stop_the_wrap",
                .before = "T\n" + A(39) + " [bug introduced in gzip-1.6] " + A(10) + "\n",
                .after = "T\n" + A(39) + " [bug introduced in gzip-1.6]\n" + A(10) + "\n"},
        FixCase{.name = "slashes_break_one_word_earlier",
                .before = "T\n" + A(60) + " bbbbbbb //cc\n",
                .after = "T\n" + A(60) + "\nbbbbbbb //cc\n"},
        FixCase{.name = "slashes_cut_inside_the_word_before",
                .before = "T\n" + A(68) + " //cc\n",
                .after = "T\n" + A(67) + "\nA //cc\n"},
        FixCase{.name = "slashes_behind_a_cr_count_as_the_line_start",
                .before = "T\n" + A(68) + " \r//cc\nb\n\r//" + A(80) + "\nX\n",
                .after = "T\n" + A(67) + "\nA \r//cc\nb\n\r//" + A(80) + "\nX\n"},
        FixCase{.name = "slashes_with_no_cut_left_alone",
                .before = "T\nx" + std::string(90, '/') + "\n",
                .findings = {"2: left " + kNoCut}},
        FixCase{.name = "leading_blanks_stay_on_the_first_piece",
                .before = "T\n    " + A(60) + " " + kB10 + "\n  " + A(100) + "\n",
                .after = "T\n    " + A(60) + "\n" + kB10 + "\n  " + A(66) + "\n" + A(34) + "\n"},
        FixCase{.name = "a_tab_is_no_break",
                .before = "T\n" + A(60) + "\t" + kB10 + "\n",
                .after = "T\n" + A(60) + "\tbbbbbbb\nbbb\n"},
        FixCase{.name = "lines_of_68_and_empty_lines_stay",
                .before = "T\n" + A(68) + "\n\n" + A(30) + " " + A(37) + "\n//\n"},
        FixCase{.name = "a_line_of_69",
                .before = "T\n" + A(69) + "\n",
                .after = "T\n" + A(68) + "\nA\n"},
        FixCase{.name = "a_line_of_70",
                .before = "T\n" + A(70) + "\n",
                .after = "T\n" + A(68) + "\nAA\n"},
        FixCase{.name = "crs_take_no_room",
                .before = "T\n" + A(60) + std::string(10, '\r') + A(8) + "\n"},
        // ---- A NUL ends what vornel writes of its piece: a line holding one stays ----
        FixCase{.name = "nul_in_a_line_of_68_stays",
                .before = "T\n" + A(30) + kNulByte + A(37) + "\n"},
        FixCase{.name = "nul_in_a_line_of_69_left",
                .before = "T\n" + A(30) + kNulByte + A(38) + "\n",
                .findings = {"2: left " + kNul}},
        // Wrapped, the NUL would hide B's that the cut at 70 showed on the next row.
        FixCase{.name = "nul_before_text_the_cut_at_70_showed_left",
                .before = "T\n" + A(10) + " " + A(50) + kNulByte + "word" + kB10 + kB10 + "\n",
                .findings = {"2: left " + kNul}},
        FixCase{.name = "nul_on_a_line_after_a_wrapped_one",
                .before = "T\n" + A(60) + " " + kB10 + "\n" + kNulByte + "x\n",
                .after = "T\n" + A(60) + "\n" + kB10 + "\n" + kNulByte + "x\n"},
        // ---- Screen columns: from 6, tabs to 9, 17, ..., 73 ----
        FixCase{.name = "tabs_to_column_80_stay", .before = "T\n" + kTabs8 + A(16) + "\n"},
        FixCase{.name = "tabs_to_column_81_wrapped",
                .before = "T\n" + kTabs8 + A(17) + "\n",
                .after = "T\n" + kTabs8 + A(16) + "\nA\n"},
        FixCase{.name = "text_after_a_tab_wrapped_by_columns",
                .before = "T\nA\t" + A(50) + " " + A(20) + "\n",
                .after = "T\nA\t" + A(50) + "\n" + A(20) + "\n"},
        FixCase{.name = "a_tab_to_the_edge_stays", .before = "T\n" + kTabs8 + "\t\t\n"},
        FixCase{.name = "tabs_that_fill_the_row_are_the_reason",
                .before = "T\n" + kTabs8 + "\t\tx\n",
                .findings = {"2: left " + kIndent}},
        FixCase{.name = "blanks_that_fill_the_row_are_the_reason",
                .before = "T\n" + std::string(74, ' ') + "word\n",
                .findings = {"2: left " + kIndent}},

        // ---- Titles and separators are never wrapped ----
        FixCase{.name = "titles_of_69_and_90", .before = A(69) + "\nb\n//\n" + A(90) + "\nb\n//\n"},
        // A separator line's text from character 71 on is the next title, and the line
        // after it a body line; at exactly 70 the line end is the (empty) title.
        FixCase{.name = "separator_of_69_then_a_title",
                .before = "T\nb\n//" + A(67) + "\n" + A(80) + "\n" + A(80) + "\n",
                .after = "T\nb\n//" + A(67) + "\n" + A(80) + "\n" + A(68) + "\n" + A(12) + "\n"},
        FixCase{.name = "separator_of_70_then_a_body_line",
                .before = "T\nb\n//" + A(68) + "\n" + A(80) + "\n",
                .after = "T\nb\n//" + A(68) + "\n" + A(68) + "\n" + A(12) + "\n"},
        FixCase{.name = "separator_of_71_then_a_body_line",
                .before = "T\nb\n//" + A(69) + "\n" + A(80) + "\n",
                .after = "T\nb\n//" + A(69) + "\n" + A(68) + "\n" + A(12) + "\n"},
        FixCase{.name = "separator_of_82_then_body_lines",
                .before = "T\nb\n//" + A(80) + "\n" + A(80) + "\n" + A(80) + "\n",
                .after = "T\nb\n//" + A(80) + "\n" + A(68) + "\n" + A(12) + "\n" + A(68) + "\n" +
                         A(12) + "\n"},

        // ---- CRs, which the reader drops wherever they stand ----
        FixCase{.name = "no_cr_before_the_slashes",
                .before = CrsBeforeSlashes(0),
                .after = CrsBeforeSlashesFixed(0)},
        FixCase{.name = "1_cr_before_the_slashes",
                .before = CrsBeforeSlashes(1),
                .after = CrsBeforeSlashesFixed(1)},
        FixCase{.name = "14_crs_before_the_slashes",
                .before = CrsBeforeSlashes(14),
                .after = CrsBeforeSlashesFixed(14)},
        FixCase{.name = "15_crs_before_the_slashes",
                .before = CrsBeforeSlashes(15),
                .after = CrsBeforeSlashesFixed(15)},
        FixCase{.name = "16_crs_before_the_slashes",
                .before = CrsBeforeSlashes(16),
                .after = CrsBeforeSlashesFixed(16)},
        FixCase{.name = "17_crs_before_the_slashes",
                .before = CrsBeforeSlashes(17),
                .after = CrsBeforeSlashesFixed(17)},
        FixCase{.name = "1000_crs_before_the_slashes",
                .before = CrsBeforeSlashes(1000),
                .after = CrsBeforeSlashesFixed(1000)},
        FixCase{.name = "crs_between_the_slashes",
                .before = "T\nb\n/" + std::string(40, '\r') + "/\r\n" + A(75) + "\n" + A(80) + "\n",
                .after = "T\nb\n/" + std::string(40, '\r') + "/\r\n" + A(75) + "\n" + A(68) + "\n" +
                         A(12) + "\n"},
        FixCase{.name = "a_line_of_crs_is_an_empty_title",
                .before = "T\nb\n//\n\r\r\r\n" + A(80) + "\n",
                .after = "T\nb\n//\n\r\r\r\n" + A(68) + "\n" + A(12) + "\n"},

        // ---- A "//" that the cut at 70 made a separator: the items become one ----
        FixCase{.name = "joins_the_item_the_next_line_began",
                .before = "T\n" + A(68) + "xy//zz\nNext " + A(70) + "\nb\n//\n",
                .after = "T\n" + A(68) + "\nxy//zz\nNext\n" + A(68) + "\nAA\nb\n//\n",
                .findings = {"2: \"T\" joined by 1"}},
        FixCase{.name = "joins_the_item_the_line_itself_began",
                .before = "T\n" + A(68) + "xy//" + A(70) + "\nb\n",
                .after = "T\n" + A(68) + "\nxy//" + A(64) + "\n" + A(6) + "\nb\n",
                .findings = {"2: \"T\" joined by 1"}},
        FixCase{.name = "joins_two_items",
                .before = "T\nb\n" + A(68) + "xy//" + A(68) + "Tz" + A(68) + "//\nNext\n",
                .after = "T\nb\n" + A(68) + "\nxy//" + A(64) + "\n" + A(4) + "Tz" + A(62) + "\n" +
                         A(6) + "//\nNext\n",
                .findings = {"3: \"T\" joined by 2"}},
        FixCase{.name = "a_separator_that_ends_the_text_goes",
                .before = "T\n" + A(68) + "xy//",
                .after = "T\n" + A(68) + "\nxy//",
                .findings = {"2: \"T\" joined by 0"}},
        FixCase{.name = "a_last_line_of_crs_is_no_title",
                .before = "T\n" + A(68) + "xy//\n\r\r",
                .after = "T\n" + A(68) + "\nxy//\n\r\r",
                .findings = {"2: \"T\" joined by 0"}},
        FixCase{.name = "long_markup_with_slashes_split_by_the_cut_is_cut_as_text",
                .before = "T\n[" + A(69) + "//x]rest\nb\n",
                .after = "T\n[" + A(67) + " \nAA//x]rest\nb\n",
                .findings = {"2: \"T\" joined by 1", "2: padded 1 \"[" + A(39) + "\""}},
        FixCase{.name = "not_joined_when_the_next_line_would_close_the_item",
                .before = "T\n" + A(68) + "xy//zz\n//\nNext\nb\n",
                .findings = {"2: left " + kSeparatorFollows}},
        FixCase{.name = "a_title_is_converted",
                .before = "Caf" + kEAcute + " " + A(80) + "\nb\n",
                .after = "Caf\x82 " + A(80) + "\nb\n"},

        // ---- UTF-8 to the PC code page ----
        FixCase{.name = "letters_signs_and_box_drawing",
                .before = "T\n" + kEAcute + " \xC3\xB1 \xC3\xBC \xC2\xB0 " + kHorizontal +
                          " \xE2\x96\x88 \xE2\x96\x91 \xCE\xB1\xC3\x9F\n",
                .after = "T\n\x82 \xA4 \x81 \xF8 \xC4 \xDB \xB0 \xE0\xE1\n"},
        FixCase{.name = "typography_to_ascii",
                .before = "T\n\xE2\x80\x98q\xE2\x80\x99 \xE2\x80\x9Cq\xE2\x80\x9D a\xE2\x80\x93"
                          "b\xE2\x80\x94"
                          "c\xE2\x80\xA6 \xE2\x80\xA2 \xE2\x86\x92 x\xC2\xA0y\n",
                .after = "T\n'q' \"q\" a-b-c... * -> x y\n"},
        FixCase{.name = "what_the_code_page_lacks",
                .before = "T\n5" + kEuro + " \xE2\x98\xBA \xF0\x9F\x98\x80\n",
                .after = "T\n5? ? ?\n",
                .findings = {"2: U+20AC", "2: U+263A", "2: U+1F600"}},
        FixCase{.name = "lost_characters_on_their_new_lines",
                .before = "T\n" + A(66) + " " + kEuro + kEuro + " " + A(67) + " " + kEuro + "\n",
                .after = "T\n" + A(66) + "\n??\n" + A(67) + "\n?\n",
                .findings = {"3: U+20AC", "3: U+20AC", "5: U+20AC"}},
        FixCase{.name = "converted_then_measured",
                .before = "T\n" + A(60) + " " + kEAcute + kEAcute + kEAcute + kEAcute + kEAcute +
                          kEAcute + kEAcute + "\n",
                .after = "T\n" + A(60) + " \x82\x82\x82\x82\x82\x82\x82\n"},
        FixCase{.name = "pc_art_beside_utf8_stays",
                .before = "T\n\xDB\xDB\xB0 caf" + kEAcute + "\n"},
        FixCase{.name = "well_formed_pair_beside_utf8_is_utf8",
                .before = "T\n\xDB\xB0 caf" + kEAcute + "\n",
                .after = "T\n? caf\x82\n",
                .findings = {"2: U+06F0"}},
        FixCase{.name = "pc_code_page_text_stays",
                .before = "T\ncaf\x82 \xC9\xCD\xCD\xBB \xB0\xB1\xB2\n"},
        FixCase{.name = "bytes_that_would_read_as_utf8_again_stay",
                .before = "T\n" + kHorizontal + kDownLeft + "\n" + kHorizontal + kEAcute + "\n",
                .after = "T\n\xC4\xBF\n" + kHorizontal + kEAcute + "\n",
                .findings = {"3: left " + kLeft}},
        FixCase{.name = "byte_order_mark", .before = "\xEF\xBB\xBFT\nb\n", .after = "T\nb\n"},

        // ---- Line ends ----
        FixCase{.name = "cr_lf",
                .before = "T\r\n" + A(60) + " " + kB10 + "\r\n",
                .after = "T\r\n" + A(60) + "\r\n" + kB10 + "\r\n"},
        FixCase{
            .name = "mixed_each_piece_as_its_line",
            .before = "T\r\n" + A(100) + "\n" + A(100) + "\r\nx\n",
            .after = "T\r\n" + A(68) + "\n" + A(32) + "\n" + A(68) + "\r\n" + A(32) + "\r\nx\n"},
        FixCase{.name = "last_line_without_end_takes_the_most_common",
                .before = "T\r\nb\r\nc\n" + A(100),
                .after = "T\r\nb\r\nc\n" + A(68) + "\r\n" + A(32)},
        FixCase{.name = "last_line_without_end_line_feed_on_a_tie",
                .before = "T\r\nb\n" + A(100),
                .after = "T\r\nb\n" + A(68) + "\n" + A(32)},
        FixCase{.name = "lone_crs_are_bytes_of_their_line", .before = "T\nb\rc\r\r\n"},
        FixCase{.name = "final_ctrl_z_stays",
                .before = "T\n" + A(100) + "\n\x1A",
                .after = "T\n" + A(68) + "\n" + A(32) + "\n\x1A"},
        // A Ctrl-Z that blanks kept from the end is not vornel's end-of-file mark, and
        // stays text when the wrap drops them.
        FixCase{.name = "ctrl_z_the_dropped_blanks_leave_last_ends_its_line",
                .before = "T\r\n" + A(60) + " \x1A" + std::string(20, ' '),
                .after = "T\r\n" + A(60) + " \x1A\r\n"},
        FixCase{.name = "ctrl_z_before_dropped_blanks_and_the_final_one",
                .before = "T\r\n" + A(60) + " \x1A" + std::string(20, ' ') + "\x1A",
                .after = "T\r\n" + A(60) + " \x1A\x1A"},
        FixCase{.name = "already_fine",
                .before = "Welcome\nThe file area is open again.\n//\nSecond item\nShort body.\n"}),
    [](const testing::TestParamInfo<FixCase>& info) { return info.param.name; });

// What the settings make of the screen decides whether the blanks that keep a "[" text
// may be added: not where setting 3's text would move, nor on a background that is not
// black, set by setting 3 or by the text before.
TEST(NewsFixScreen, BlanksThatWouldMoveOrShowAreNotAdded) {
  const std::string news = "T\n" + kMoveTo + "\nnext\n";
  struct Row {
    FixScreen screen;
    std::string news;
    std::vector<std::string> findings;
  };
  FixScreen draws;
  draws.before_row_draws = true;
  FixScreen blue_rows;
  blue_rows.row_background = 1;
  FixScreen black_rows;
  black_rows.row_background = 0;
  const Row rows[] = {
      {draws, news, {"2: hides 51 \"[, or { on the\", unpadded 1"}},
      {blue_rows, news, {"2: hides 51 \"[, or { on the\", unpadded 2"}},
      // The same for the line's last piece before a body line.
      {draws, "T\n" + A(66) + " x [ab\nnext\n", {"2: hides 70 \"[ab\", unpadded 1"}},
      {blue_rows, "T\n" + A(66) + " x [ab\nnext\n", {"2: hides 70 \"[ab\", unpadded 2"}},
      // Set on the line before, blue lasts into the line.
      {FixScreen(),
       "T\n[white on blue]b\n" + kMoveTo + "\nnext\n",
       {"3: hides 51 \"[, or { on the\", unpadded 2"}},
      // Setting 3's black, written ahead of the line, clears it.
      {black_rows,
       "T\n[white on blue]b\n" + kMoveTo + "\nnext\n",
       {"3: padded 51 \"[, or { on the\""}},
  };
  for (const Row& row : rows) {
    FixRun run;
    Fix(row.news, run, row.screen);
    EXPECT_EQ(run.fixed.findings, row.findings) << row.news;
  }
}

// The screen is read from the control file's settings; one that cannot be read sets
// nothing, as vornel would read none.
TEST(NewsFixScreen, IsReadFromTheSettings) {
  ScratchDir dir;
  WriteFile(dir / "Vornel.Ctl", "S1\n[white on blue]S2\nS3[yellow on red]\nS4\n[white on black]\n");
  const FixScreen screen = ReadFixScreen((dir / "Vornel.Ctl").c_str());
  EXPECT_TRUE(screen.before_row_draws);
  EXPECT_EQ(screen.page_background, 1);
  EXPECT_EQ(screen.row_background, 4);
  EXPECT_EQ(screen.end_background, 0);
  WriteFile(dir / "Vornel.Ctl", "S1\nS2\n[yellow]\n");
  const FixScreen quiet = ReadFixScreen((dir / "Vornel.Ctl").c_str());
  EXPECT_FALSE(quiet.before_row_draws);
  EXPECT_EQ(quiet.row_background, FixScreen::kNoColour);
  const FixScreen missing = ReadFixScreen((dir / "Missing.Ctl").c_str());
  EXPECT_FALSE(missing.before_row_draws);
  EXPECT_EQ(missing.page_background, FixScreen::kNoColour);
}

TEST(NewsFixSummary, CountsTheBodyLinesLeftLongerThanARow) {
  FixRun run;
  // Left: blanks, a hidden "[", tabs past column 80 that no cut clears; wrapped: one;
  // a title of 90 is no body line.
  Fix(A(90) + "\n" + std::string(74, ' ') + "x\nAAA\tx [ab " + std::string(62, 'c') + "\n" +
          kTabs8 + "\t\tx\n" + A(69) + "\n" + A(68) + "\n",
      run);
  ASSERT_EQ(run.result.status, FixStatus::kDone);
  EXPECT_EQ(run.result.summary.body_lines_over, 3);
  EXPECT_EQ(run.result.summary.lines_left, 3);
  EXPECT_EQ(run.result.summary.lines_wrapped, 1);
}

// Without a single line feed the whole text would be one line, since a lone CR is just a byte of
// its line. The case lone_crs_are_bytes_of_their_line has line feeds as well and is accepted.
TEST(NewsFixRefusals, ATextOfLoneCarriageReturnsOnlyIsNotFixed) {
  FixRun run;
  Fix("T\r" + A(100) + "\r", run);
  EXPECT_EQ(run.result.status, FixStatus::kOnlyLoneCarriageReturns);
  // A refusal hands over no bytes at all, so a caller cannot mistake a partial text for a result.
  EXPECT_EQ(run.fixed.text, "");
}

// Calls FixNewsText directly, because Fix would first write the file that has to be missing here.
// The directory exists; only the text in it does not.
TEST(NewsFixRefusals, AMissingTextCannotBeOpened) {
  ScratchDir dir;
  Fixed fixed;
  const FixResult result = FixNewsText((dir / "Vornel.Txt").c_str(), fixed);
  EXPECT_EQ(result.status, FixStatus::kCannotOpen);
  // Only a non-zero error is required, so the test does not depend on which number the system
  // gives for a missing file.
  EXPECT_NE(result.error, 0);
}

}  // namespace
}  // namespace vornel
