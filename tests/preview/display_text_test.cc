// Display text in, screen out: what each kind of text and token does to the cells and
// the cursor, and what lands below the screen.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "preview/display_text.h"
#include "preview/screen.h"

namespace vornel {
namespace {

using Rows = std::vector<std::pair<std::int64_t, std::string>>;

// The glyph bytes of a row, without the blanks at its end.
std::string Text(const ScreenRow& row) {
  // The row's cells carry no terminator, so the text is built from the bounds of the glyph array.
  std::string text(std::begin(row.glyphs), std::end(row.glyphs));
  // On a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole text is
  // erased and the result is empty. The constructor of Drawn relies on that to leave blank rows
  // out.
  return text.erase(text.find_last_not_of(' ') + 1);
}

// Draws display text and keeps what the screen lets go of.
class Drawn {
 public:
  // Writes the pieces one call each.
  explicit Drawn(const std::vector<std::string>& pieces) {
    // Nothing is reset between pieces, so a token or number may begin in one and end in another.
    for (const std::string& piece : pieces) display_.WriteBytes(piece);
    for (int row = 1; row <= kScreenRows; ++row) {
      if (!Text(screen_.Row(row)).empty()) screen_rows.emplace_back(row, Text(screen_.Row(row)));
    }
    // Rows below the screen that are still held come out here. Without this call a case could miss
    // rows in `beyond` that no later output had pushed out.
    screen_.ReleaseBeyond();
  }

  // Declared before display_, which is built on it: members are initialised in the order of
  // declaration. Both callbacks are bound to this object and append to its vectors, so they may
  // run only once all members exist, as they do from the constructor's body. A copied or moved
  // Drawn would not have callbacks of its own.
  Screen screen_{OnBeyondRow::Member<&Drawn::BeyondRow>(*this)};
  Rows screen_rows;
  Rows beyond;
  std::vector<std::string> unknown;

 private:
  // Keeps the order of the calls, which the cases compare as well as the rows. The cells are
  // turned into text at once, so nothing here refers to them later.
  void BeyondRow(std::int64_t row, const ScreenRow& cells) {
    beyond.emplace_back(row, Text(cells));
  }
  // Makes a string of the view, so that what is kept does not depend on the bytes the view points
  // to.
  void UnknownToken(std::string_view token) { unknown.emplace_back(token); }

  DisplayText display_{screen_, OnUnknownToken::Member<&Drawn::UnknownToken>(*this)};
};

// `beyond` and `unknown` are compared in every case: one that leaves them out demands that no row
// lands below the screen and no token is unknown.
struct DrawCase {
  const char* name;
  std::string text;
  Rows screen;       // the rows of the screen that are not blank
  Rows beyond = {};  // in the order the screen lets go of them
  std::vector<std::string> unknown = {};
};

void PrintTo(const DrawCase& c, std::ostream* os) { *os << c.name; }

class Draws : public testing::TestWithParam<DrawCase> {};

// The text goes in as a single write; tokens split across writes have a test of their own below.
TEST_P(Draws, TheCellsAndRowsBelow) {
  const DrawCase& c = GetParam();
  const Drawn drawn({c.text});
  EXPECT_EQ(drawn.screen_rows, c.screen);
  EXPECT_EQ(drawn.beyond, c.beyond);
  EXPECT_EQ(drawn.unknown, c.unknown);
}

// One fills a row exactly, the other leaves its last column free: the two sides of the wrap at
// column 80.
const std::string k80(80, 'x');
const std::string k79(79, 'x');

// Lines "[locate 26 1]r26\nr27\n..." down to row `last`, and their rows.
std::pair<std::string, Rows> RowsFrom26(int last) {
  // The line feed after the last line moves the cursor to row `last` + 1, but nothing is drawn
  // there, so the expected rows stop at `last`.
  std::string text = "[locate 26 1]";
  Rows rows;
  for (int row = 26; row <= last; ++row) {
    // Appended: GCC 12 takes a literal added before a temporary for an overlapping copy.
    text.append("r").append(std::to_string(row)).append("\n");
    rows.emplace_back(row, std::string("r").append(std::to_string(row)));
  }
  return {text, rows};
}

// A tab typed with the cursor at `column`, after dashes up to it, and the cell of the
// "z" after it at `stop`: a tab stands in for the blanks up to the next stop.
DrawCase TabFrom(const char* name, int column, int stop) {
  // Column counts from 1, so column - 1 dashes leave the cursor on it. From 7 to stop 9: six
  // dashes fill columns 1 to 6, two blanks stand for 7 and 8, and the "z" is in column 9.
  const std::string dashes(column - 1, '-');
  return {name, dashes + "\tz", {{1, dashes + std::string(stop - column, ' ') + "z"}}};
}

// Some rows take a second look. In "a[b\tc\nd[" the line feed gives the first bracket up as text,
// and its tab then runs from column 4 to 9, hence five blanks; the last bracket is still open at
// the end and is not drawn. In "x[unclosed y[locate 4 6]z" the inner bracket belongs to the
// unknown token, so the cursor never goes to row 4 and "z" follows "x". Eighty glyphs and a line
// feed lead to row 2, not row 3.
INSTANTIATE_TEST_SUITE_P(
    DisplayText, Draws,
    testing::Values(
        DrawCase{"TextAtTheCursor", "ab\ncd", {{1, "ab"}, {2, "cd"}}},
        DrawCase{"Column80WrapsTheNextGlyph", k80 + "y", {{1, k80}, {2, "y"}}},
        DrawCase{"LineFeedPastTheEdgeMovesOnce", k80 + "\ny", {{1, k80}, {2, "y"}}},
        DrawCase{"Column79StaysOnItsRow", k79 + "y\nz", {{1, k79 + "y"}, {2, "z"}}},
        DrawCase{"TabStops", "a\tb\t\tc", {{1, "a       b               c"}}},
        TabFrom("TabFrom7", 7, 9), TabFrom("TabFrom8", 8, 9), TabFrom("TabFrom9", 9, 17),
        TabFrom("TabFrom15", 15, 17), TabFrom("TabFrom16", 16, 17), TabFrom("TabFrom17", 17, 25),
        TabFrom("TabFrom23", 23, 25), TabFrom("TabFrom24", 24, 25), TabFrom("TabFrom25", 25, 33),
        TabFrom("TabFrom31", 31, 33), TabFrom("TabFrom32", 32, 33), TabFrom("TabFrom33", 33, 41),
        TabFrom("TabFrom39", 39, 41), TabFrom("TabFrom40", 40, 41), TabFrom("TabFrom41", 41, 49),
        TabFrom("TabFrom47", 47, 49), TabFrom("TabFrom48", 48, 49), TabFrom("TabFrom49", 49, 57),
        TabFrom("TabFrom55", 55, 57), TabFrom("TabFrom56", 56, 57), TabFrom("TabFrom57", 57, 65),
        TabFrom("TabFrom63", 63, 65), TabFrom("TabFrom64", 64, 65), TabFrom("TabFrom65", 65, 73),
        TabFrom("TabFrom71", 71, 73), TabFrom("TabFrom72", 72, 73),
        DrawCase{"TabFrom73GoesPastTheEdge",
                 std::string(72, '-') + "\tz",
                 {{1, std::string(72, '-')}, {2, "z"}}},
        DrawCase{"ClsBlanksAndHomes", "abc\ndef[cls]g", {{1, "g"}}},
        DrawCase{"RepeatseqGoesToColumnOne", "abc[repeatseq 1 left 255]d", {{1, "dbc"}}},
        DrawCase{"RightSkipsACell", "[right]a[RIGHT]b", {{1, " a b"}}},
        DrawCase{"Locate",
                 "[locate 3 5]a[locate 2 80]b",
                 {{2, std::string(79, ' ') + "b"}, {3, "    a"}}},
        DrawCase{"LocateBelowOneIsOne", "[locate 0 -7]a", {{1, "a"}}},
        DrawCase{"LocatePastColumn80Is80",
                 "[locate 1 200]ab",
                 {{1, std::string(79, ' ') + "a"}, {2, "b"}}},
        DrawCase{"Row25AndRow26", "[locate 25 1]a\nb", {{25, "a"}}, {{26, "b"}}},
        DrawCase{"Locate99x99IsBelow",
                 "[locate 99 99]ab",
                 {},
                 {{99, std::string(79, ' ') + "a"}, {100, "b"}}},
        DrawCase{"ColoursDrawNothing", "[yellow]a[white on blue]b[LightGray]c", {{1, "abc"}}},
        DrawCase{"MenuAndChoiceDrawNothing",
                 "ab[menu]YN|\n[choice]N [goto end]\nz[/end]",
                 {{1, "ab"}, {3, "z"}}},
        DrawCase{"UnknownTokensDrawNothing",
                 "[blink]a[foo  bar]b[repeatseq 2 left 255]c",
                 {{1, "abc"}},
                 {},
                 {"blink", "foo  bar", "repeatseq 2 left 255"}},
        DrawCase{"UnclosedBracketBeforeALineEndIsText", "a[b\tc\nd[", {{1, "a[b     c"}, {2, "d"}}},
        DrawCase{"UnclosedBracketTakesInTheNextToken",
                 "x[unclosed y[locate 4 6]z",
                 {{1, "xz"}},
                 {},
                 {"unclosed y[locate 4 6"}},
        DrawCase{"LoneClosingBracketIsText", "a]b", {{1, "a]b"}}},
        DrawCase{"ControlBytesAreDrawn", "\x01\x1A\r\x7F", {{1, "\x01\x1A\r\x7F"}}},
        DrawCase{"LocateWithoutNumbersIsUnknown",
                 "[locate 3]a[locate x 1]b",
                 {{1, "ab"}},
                 {},
                 {"locate 3", "locate x 1"}},
        DrawCase{"RowsBelowComeInOrder", RowsFrom26(60).first, {}, RowsFrom26(60).second},
        DrawCase{"ARowDrawnOnAgainIsHeld",
                 "[locate 99 1]a[locate 30 1]b[locate 99 2]c",
                 {},
                 {{30, "b"}, {99, "ac"}}}),
    [](const testing::TestParamInfo<DrawCase>& info) { return info.param.name; });

TEST(DisplayText, TakesTokensAndNumbersAcrossWrites) {
  // The cuts fall inside a token's name, before its second number, and around an empty write,
  // which must change nothing. "b" lands at row 3, column 5, and "c" right after it, as "unclosed
  // [white" is one unknown token and draws nothing.
  Drawn drawn({"a[loc", "ate 3 ", "5]b[unclosed ", "", "[", "white]c"});
  EXPECT_EQ(drawn.screen_rows, (Rows{{1, "a"}, {3, "    bc"}}));
  EXPECT_EQ(drawn.unknown, std::vector<std::string>{"unclosed [white"});
}

TEST(DisplayText, ColoursApplyToTheTextAfterThem) {
  // [GRAY] names a foreground alone, so the background 1 set by [white on blue] stays. [bogus on
  // red] is unknown as a whole and leaves both colours as they were, its "red" included.
  const Drawn drawn({"a[yellow]b[white on blue]c[GRAY]d[bogus on red]e[cls]f"});
  const ScreenRow& cells = drawn.screen_.Row(1);
  // [cls] blanks in the colours of the moment; "f" keeps them.
  EXPECT_EQ(cells.At(0), (Cell{'f', ColourPair(kLightGray, 1)}));
  EXPECT_EQ(cells.At(1), (Cell{' ', ColourPair(kLightGray, 1)}));
  // At counts from 0, so this is column 80 of the last row: the clear must reach the far corner of
  // the screen.
  EXPECT_EQ(drawn.screen_.Row(25).At(79), (Cell{' ', ColourPair(kLightGray, 1)}));
  // The same text without its [cls], which wipes the cells that show the colours of "a" to "e".
  const Drawn before_clear({"a[yellow]b[white on blue]c[GRAY]d[bogus on red]e"});
  const ScreenRow& row = before_clear.screen_.Row(1);
  EXPECT_EQ(row.At(0), (Cell{'a', kStartColours}));
  EXPECT_EQ(row.At(1), (Cell{'b', ColourPair(14, kBlack)}));
  EXPECT_EQ(row.At(2), (Cell{'c', ColourPair(kWhite, 1)}));
  EXPECT_EQ(row.At(3), (Cell{'d', ColourPair(kLightGray, 1)}));
  EXPECT_EQ(row.At(4), (Cell{'e', ColourPair(kLightGray, 1)}));
  EXPECT_EQ(before_clear.unknown, std::vector<std::string>{"bogus on red"});
}

TEST(DisplayText, TheAnswerGoesWhereTheNextGlyphWould) {
  // AnswerColumn counts from 1 and At from 0, so column 3 is cell 2. The keys after [menu] draw
  // nothing and do not move the answer.
  const Drawn mid_row({"ab[menu]YN|"});
  EXPECT_EQ(mid_row.screen_.AnswerRow(), 1);
  EXPECT_EQ(mid_row.screen_.AnswerColumn(), 3);
  EXPECT_TRUE(mid_row.screen_.Row(1).At(2).answer);
  // Row 1 is full, so the next glyph would wrap, and the answer is placed at the start of row 2
  // rather than past the edge.
  const Drawn at_edge({k80 + "[menu]YN|"});
  EXPECT_EQ(at_edge.screen_.AnswerRow(), 2);
  EXPECT_EQ(at_edge.screen_.AnswerColumn(), 1);
  EXPECT_TRUE(at_edge.screen_.Row(2).At(0).answer);
  const Drawn none({"ab"});
  EXPECT_FALSE(none.screen_.HasAnswer());
}

}  // namespace
}  // namespace vornel
