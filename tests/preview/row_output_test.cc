// How the preview writes what it drew: the glyphs of a row's bytes, eight at a time
// where they stand for themselves; the runs of a row in one colour pair; each PC colour
// as the terminal's escape and the HTML's class; and the report's lines escaped for HTML.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "codepage/cp437.h"
#include "preview/glyph_table.h"
#include "preview/preview_html.h"
#include "preview/preview_out.h"
#include "preview/preview_text.h"
#include "preview/screen.h"

namespace vornel {
namespace {

// `kRoom` is the space set aside for each input byte, so the buffer holds the output even if every
// byte has the longest text. What Append returns marks how much of it was written.
template <std::size_t kRoom>
std::string Written(const GlyphTable<kRoom>& table, std::string_view bytes) {
  std::vector<char> room(1 + bytes.size() * kRoom);  // never empty: a buffer, not null
  // The table is looked up by unsigned bytes; as plain char, those from 0x80 up could be negative.
  const auto* first = reinterpret_cast<const unsigned char*>(bytes.data());
  return std::string(room.data(), table.Append(room.data(), std::span(first, bytes.size())));
}

struct GlyphCase {
  const char* name;
  std::string bytes;  // code page 437
  std::string utf8;
};

void PrintTo(const GlyphCase& c, std::ostream* os) { *os << c.name; }

class GlyphRuns : public testing::TestWithParam<GlyphCase> {};

// The table is filled from the code page's own glyphs, so the expected UTF-8 checks both the
// glyphs and the way runs are copied.
TEST_P(GlyphRuns, WriteEachByteAsTheScreenShowsIt) {
  const PreviewOut::Glyphs table(
      [](unsigned char byte) { return PageGlyphs(CodePage::k437)[byte].View(); });
  EXPECT_EQ(Written(table, GetParam().bytes), GetParam().utf8);
}

// The lengths 7, 8 and 9 stand around one step of eight bytes, and a glyph is put last in one step
// and first in the next, where a wrong boundary would drop or repeat a byte. The NUL case passes
// its length of 9, since a plain literal would end at the NUL. Splitting the \x01 literal keeps
// the letters after it out of the hex escape.
INSTANTIATE_TEST_SUITE_P(
    PreviewOut, GlyphRuns,
    testing::Values(GlyphCase{"Nothing", "", ""}, GlyphCase{"SevenAsTheyAre", "abcdefg", "abcdefg"},
                    GlyphCase{"EightAsTheyAre", "abcdefgh", "abcdefgh"},
                    GlyphCase{"NineAsTheyAre", "abcdefghi", "abcdefghi"},
                    GlyphCase{"GlyphLastOfTheFirstEight", "abcdefg\x82", "abcdefg\xC3\xA9"},
                    GlyphCase{"GlyphFirstOfTheNextEight", "abcdefgh\x82i", "abcdefgh\xC3\xA9i"},
                    GlyphCase{"ControlBytesAndDeleteAreGlyphs",
                              "\x01"
                              "abcdefg\x7F",
                              "\xE2\x98\xBA"
                              "abcdefg\xE2\x8C\x82"},
                    GlyphCase{"NulIsABlank", std::string("ab\0cdefgh", 9), "ab cdefgh"},
                    GlyphCase{"BlanksToTheEnd", "ab" + std::string(17, ' '),
                              "ab" + std::string(17, ' ')},
                    GlyphCase{"OnlyBlanks", std::string(16, ' '), std::string(16, ' ')},
                    GlyphCase{"BlanksBeforeAGlyph", std::string(9, ' ') + "\x82",
                              std::string(9, ' ') + "\xC3\xA9"},
                    GlyphCase{"AGlyphBeforeEightBlanks", "\x82" + std::string(8, ' '),
                              "\xC3\xA9" + std::string(8, ' ')},
                    GlyphCase{"BoxesAmongLetters", "\xB3 row \xDB\xB0 ok",
                              "\xE2\x94\x82 row \xE2\x96\x88\xE2\x96\x91 ok"}),
    [](const testing::TestParamInfo<GlyphCase>& info) { return info.param.name; });

// Each entity stands at a different place around the step of eight: last in the first, first in
// the second, and before a full run. The longest of them, &quot;, takes six bytes, within the room
// of 8.
TEST(GlyphTable, HtmlEntitiesStandInTheRunsOfEight) {
  const GlyphTable<8> table([](unsigned char byte) {
    const std::string_view entity = PreviewOut::HtmlEntity(byte);
    // An empty entity means that the byte needs none, and the glyph of the code page is used
    // instead.
    return entity.empty() ? PageGlyphs(CodePage::k437)[byte].View() : entity;
  });
  EXPECT_EQ(Written(table, "abcdefg<"), "abcdefg&lt;");
  EXPECT_EQ(Written(table, "abcdefgh&\"i"), "abcdefgh&amp;&quot;i");
  EXPECT_EQ(Written(table, "\x82>abcdefgh"), "\xC3\xA9&gt;abcdefgh");
}

// A row's runs of one colour pair, as the ends ShownRunEnd gives from column 1 on.
std::vector<int> RunEnds(const ScreenRow& row) {
  std::vector<int> ends;
  // Each end is one past the run's last cell and so the start of the next run. The loop stops at
  // 80, and needs ShownRunEnd to return more than `from`, or it would never finish.
  for (int from = 0; from < kScreenColumns; from = ends.back()) {
    ends.push_back(row.ShownRunEnd(from));
  }
  return ends;
}

constexpr unsigned char kYellow = ColourPair(14, kBlack);
// Light gray on black with the two swapped, which is how a marked answer in the start colours is
// expected to show.
constexpr unsigned char kReversed = ColourPair(kBlack, kLightGray);

struct RunCase {
  const char* name;
  // Entries are applied in order, each overwriting the row from its index on. {16, kYellow}
  // followed by {17, kStartColours} therefore leaves one yellow cell, at index 16.
  std::vector<std::pair<int, unsigned char>> colours;  // from an index on, to the end
  // Indexes from 0 of the cells marked as answers; their stored colours stay as `colours` set
  // them.
  std::vector<int> answers;
  std::vector<int> ends;
};

void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }

class ColourRuns : public testing::TestWithParam<RunCase> {};

// Cells and answers are set directly on a row, without a screen or display text, so only the
// search for run ends is tested.
TEST_P(ColourRuns, EndWhereTheShownColoursChange) {
  const RunCase& c = GetParam();
  ScreenRow row;
  for (const auto& [from, colours] : c.colours) {
    for (int i = from; i < kScreenColumns; ++i) row.colours[i] = colours;
  }
  for (const int answer : c.answers) row.answers.set(answer);
  EXPECT_EQ(RunEnds(row), c.ends);
}

// Changes after 7, 8 and 9 cells would show a search that goes wrong at a step of eight. The
// answer at 10 makes a run of its own, giving ends 10, 11 and 80. When its neighbours are stored
// in reverse, the answer shows the same pair as they do and the row is a single run, so what
// counts is the colours shown, not those stored.
INSTANTIATE_TEST_SUITE_P(
    ScreenRow, ColourRuns,
    testing::Values(
        RunCase{"OnePairToTheEnd", {}, {}, {80}},
        RunCase{"ChangeAfterSeven", {{7, kYellow}}, {}, {7, 80}},
        RunCase{"ChangeAfterEight", {{8, kYellow}}, {}, {8, 80}},
        RunCase{"ChangeAfterNine", {{9, kYellow}}, {}, {9, 80}},
        RunCase{"ChangeAtTheLastColumn", {{79, kYellow}}, {}, {79, 80}},
        RunCase{"OneCellBetweenLongRuns", {{16, kYellow}, {17, kStartColours}}, {}, {16, 17, 80}},
        RunCase{"TheAnswerStandsAlone", {}, {10}, {10, 11, 80}},
        RunCase{"TheAnswerInReverseJoinsItsNeighbours",
                {{0, kReversed}, {10, kStartColours}, {11, kReversed}},
                {10},
                {80}},
        RunCase{"TheAnswerInTheLastColumn", {}, {79}, {79, 80}}),
    [](const testing::TestParamInfo<RunCase>& info) { return info.param.name; });

struct ReportCase {
  const char* name;
  Escape escape;
  std::string line;
  std::string written;
};

void PrintTo(const ReportCase& c, std::ostream* os) { *os << c.name; }

class ReportLines : public testing::TestWithParam<ReportCase> {};

// The same kind of line goes through both forms: the HTML form replaces the four special bytes,
// and the text form must leave them alone.
TEST_P(ReportLines, AreEscapedForHtmlOnly) {
  const ReportCase& c = GetParam();
  // A temporary file is removed by the system once it is closed, so nothing is left behind.
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  {
    // The block ends the PreviewOut before the file is read back, so the check does not depend on
    // when it passes its bytes on. The file must still be open afterwards: closing it is left to
    // the test.
    PreviewOut out(file);
    out.WriteReport(c.line, c.escape);
  }
  std::rewind(file);
  std::string written;
  // `byte` is an int so that EOF stays distinct from a byte 0xFF; it is narrowed only after the
  // comparison.
  for (int byte; (byte = std::fgetc(file)) != EOF;) written += static_cast<char>(byte);
  std::fclose(file);
  EXPECT_EQ(written, c.written);
}

// The ampersand is tried both before and after the others, since replacing it in a second pass
// would turn &lt; into &amp;lt;.
INSTANTIATE_TEST_SUITE_P(
    PreviewOut, ReportLines,
    testing::Values(
        ReportCase{"NothingToEscape", Escape::kHtml, "line 3: a note", "line 3: a note"},
        ReportCase{"EachEscapedByte", Escape::kHtml, "a&b<c>d\"e", "a&amp;b&lt;c&gt;d&quot;e"},
        ReportCase{"InTheOtherOrder", Escape::kHtml, "\"><&", "&quot;&gt;&lt;&amp;"},
        ReportCase{"AtBothEnds", Escape::kHtml, "<cut at \"x\">", "&lt;cut at &quot;x&quot;&gt;"},
        ReportCase{"TheTextFormKeepsThem", Escape::kNone, "a<b&\"c\">", "a<b&\"c\">"}),
    [](const testing::TestParamInfo<ReportCase>& info) { return info.param.name; });

// What `write` puts through a PreviewOut, as the file behind it holds it.
template <typename Write>
std::string WrittenThrough(Write write) {
  std::FILE* file = std::tmpfile();
  // ASSERT_NE cannot be used in a function that returns a value, so the failure comes back as text
  // and shows up in the caller's failed comparison.
  if (file == nullptr) return "no temporary file";
  {
    // As in the report test, the writer has to be gone before the rewind.
    PreviewOut out(file);
    write(out);
  }
  std::rewind(file);
  std::string written;
  for (int byte; (byte = std::fgetc(file)) != EOF;) written += static_cast<char>(byte);
  std::fclose(file);
  return written;
}

// A PC colour, once as the foreground on black and once as the background under light
// grey, in each form; the HTML's spans as their classes (none where the pair is the
// page's own), with the colour's rule in the document's head.
struct ColourCase {
  // The PC colour's number, 0 to 15; 8 and up are the bright ones.
  int colour;
  const char* ansi_as_foreground;
  const char* ansi_as_background;
  const char* html_as_foreground;
  const char* html_as_background;
  // Starts and ends with a line end, so the search matches the whole line of the rule and not a
  // part of a longer one.
  const char* html_rule;
};

void PrintTo(const ColourCase& c, std::ostream* os) { *os << "colour " << c.colour; }

class RowColours : public testing::TestWithParam<ColourCase> {};

// A row of blanks in one colour pair, below the screen.
ScreenRow RowIn(unsigned char foreground, unsigned char background) {
  ScreenRow row;
  // Cells and colours are both set here, leaving the row in a single run, so exactly one escape or
  // one span is expected.
  row.Blank(ColourPair(foreground, background));
  return row;
}

const std::string kBlanks(kScreenColumns, ' ');

// The terminal form has codes of its own for bright colours, 90 to 97 and 100 to 107, where the
// ANSI file uses bold and blink. PC and ANSI numbers have red and blue swapped: PC blue 1 is ANSI
// 4, hence 34, and bright blue 9 is 94.
TEST_P(RowColours, AreTheTerminalsEscapes) {
  const ColourCase& c = GetParam();
  const auto colour = static_cast<unsigned char>(c.colour);
  const auto row = [](const ScreenRow& cells) {
    // Row 26 is the first one below the 25 of the screen.
    return WrittenThrough(
        [&cells](PreviewOut& out) { TextPreview(out, true).BeyondRow(26, cells); });
  };
  // The colours are reset before the closing bar, so the bar and the note are not drawn in the
  // row's colours.
  const std::string after = "\x1B[0m\xE2\x94\x82 row 26, below the screen\n";
  // The brackets are needed: the bar and the escape are both plain literals, which cannot be added
  // until one side is a std::string.
  EXPECT_EQ(row(RowIn(colour, kBlack)), "\xE2\x94\x82" + (c.ansi_as_foreground + kBlanks) + after);
  EXPECT_EQ(row(RowIn(kLightGray, colour)),
            "\xE2\x94\x82" + (c.ansi_as_background + kBlanks) + after);
}

// A row's 80 blanks as the HTML holds them: in a span of `classes`, or bare in the
// page's own colours.
std::string Span(const std::string& classes) {
  // Light gray on black needs no class. That pair comes up twice, as colour 7 in the foreground
  // and as colour 0 in the background.
  if (classes.empty()) return kBlanks;
  return "<span class=\"" + classes + "\">" + kBlanks + "</span>";
}

// Besides the classes in the row, this looks for the rule that gives them their colours, as a
// class without a rule would leave the cells in the page's own.
TEST_P(RowColours, AreTheHtmlClasses) {
  const ColourCase& c = GetParam();
  const auto colour = static_cast<unsigned char>(c.colour);
  const auto row = [](const ScreenRow& cells) {
    return WrittenThrough([&cells](PreviewOut& out) { HtmlPreview(out).BeyondRow(26, cells); });
  };
  const std::string before = "<pre class=\"beyond\">";
  const std::string after = "<span class=\"where\"> row 26, below the screen</span>";
  EXPECT_EQ(row(RowIn(colour, kBlack)), before + Span(c.html_as_foreground) + after);
  EXPECT_EQ(row(RowIn(kLightGray, colour)), before + Span(c.html_as_background) + after);
  // Start alone has to write the rules, before any row is known, so each colour's rule is there
  // whether a row uses it or not.
  const std::string head = WrittenThrough([](PreviewOut& out) { HtmlPreview(out).Start(); });
  EXPECT_NE(head.find(c.html_rule), std::string::npos) << head;
}

// All 16 colours are listed one by one, so a wrong entry in either form's colours fails under its
// own number. Colour 6 is the odd one in the HTML: its green is 55 where the pattern of the others
// would give aa, which makes it brown.
INSTANTIATE_TEST_SUITE_P(
    Preview, RowColours,
    testing::Values(ColourCase{0, "\x1B[0;30;40m", "\x1B[0;37;40m", "f0 b0", "",
                               "\n.f0{color:#000000}.b0{background:#000000}\n"},
                    ColourCase{1, "\x1B[0;34;40m", "\x1B[0;37;44m", "f1 b0", "f7 b1",
                               "\n.f1{color:#0000aa}.b1{background:#0000aa}\n"},
                    ColourCase{2, "\x1B[0;32;40m", "\x1B[0;37;42m", "f2 b0", "f7 b2",
                               "\n.f2{color:#00aa00}.b2{background:#00aa00}\n"},
                    ColourCase{3, "\x1B[0;36;40m", "\x1B[0;37;46m", "f3 b0", "f7 b3",
                               "\n.f3{color:#00aaaa}.b3{background:#00aaaa}\n"},
                    ColourCase{4, "\x1B[0;31;40m", "\x1B[0;37;41m", "f4 b0", "f7 b4",
                               "\n.f4{color:#aa0000}.b4{background:#aa0000}\n"},
                    ColourCase{5, "\x1B[0;35;40m", "\x1B[0;37;45m", "f5 b0", "f7 b5",
                               "\n.f5{color:#aa00aa}.b5{background:#aa00aa}\n"},
                    ColourCase{6, "\x1B[0;33;40m", "\x1B[0;37;43m", "f6 b0", "f7 b6",
                               "\n.f6{color:#aa5500}.b6{background:#aa5500}\n"},
                    ColourCase{7, "\x1B[0;37;40m", "\x1B[0;37;47m", "", "f7 b7",
                               "\n.f7{color:#aaaaaa}.b7{background:#aaaaaa}\n"},
                    ColourCase{8, "\x1B[0;90;40m", "\x1B[0;37;100m", "f8 b0", "f7 b8",
                               "\n.f8{color:#555555}.b8{background:#555555}\n"},
                    ColourCase{9, "\x1B[0;94;40m", "\x1B[0;37;104m", "f9 b0", "f7 b9",
                               "\n.f9{color:#5555ff}.b9{background:#5555ff}\n"},
                    ColourCase{10, "\x1B[0;92;40m", "\x1B[0;37;102m", "f10 b0", "f7 b10",
                               "\n.f10{color:#55ff55}.b10{background:#55ff55}\n"},
                    ColourCase{11, "\x1B[0;96;40m", "\x1B[0;37;106m", "f11 b0", "f7 b11",
                               "\n.f11{color:#55ffff}.b11{background:#55ffff}\n"},
                    ColourCase{12, "\x1B[0;91;40m", "\x1B[0;37;101m", "f12 b0", "f7 b12",
                               "\n.f12{color:#ff5555}.b12{background:#ff5555}\n"},
                    ColourCase{13, "\x1B[0;95;40m", "\x1B[0;37;105m", "f13 b0", "f7 b13",
                               "\n.f13{color:#ff55ff}.b13{background:#ff55ff}\n"},
                    ColourCase{14, "\x1B[0;93;40m", "\x1B[0;37;103m", "f14 b0", "f7 b14",
                               "\n.f14{color:#ffff55}.b14{background:#ffff55}\n"},
                    ColourCase{15, "\x1B[0;97;40m", "\x1B[0;37;107m", "f15 b0", "f7 b15",
                               "\n.f15{color:#ffffff}.b15{background:#ffffff}\n"}),
    [](const testing::TestParamInfo<ColourCase>& info) {
      // The cases have no name field, so the number is put after a word to give a valid and unique
      // test name, such as Colour14.
      return "Colour" + std::to_string(info.param.colour);
    });

}  // namespace
}  // namespace vornel
