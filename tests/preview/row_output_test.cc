// How the preview writes what it drew: the glyphs of a row's bytes, eight at a time
// where they stand for themselves; the runs of a row in one colour pair; and the
// report's lines escaped for HTML.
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
#include "preview/preview_out.h"
#include "preview/screen.h"

namespace vornel {
namespace {

// Checks what the preview writes by running small inputs through the real code and comparing the
// result with literals. Glyph cases build a table from a function giving each byte's text, append
// a byte string to a buffer and compare the UTF-8. Colour cases paint a row, then ask it for one
// run end after another. Report cases write to a temporary file and read it back. A case's name
// serves as both test name and failure text, so it must be unique within its suite.
template <std::size_t kRoom>
std::string Written(const GlyphTable<kRoom>& table, std::string_view bytes) {
  std::vector<char> room(1 + bytes.size() * kRoom);  // never empty: a buffer, not null
  // Plain char may be signed; the table is to see bytes from 0x80 up as 128 to 255.
  const auto* first = reinterpret_cast<const unsigned char*>(bytes.data());
  // Append runs while the arguments are evaluated, so the buffer is filled before the string
  // copies it. The returned length sets the size, so no terminator is needed.
  return std::string(room.data(), table.Append(room.data(), std::span(first, bytes.size())));
}

struct GlyphCase {
  const char* name;
  // Carries its own length, since a case may hold a NUL: NulIsABlank passes 9 to keep the bytes
  // after it.
  std::string bytes;  // code page 437
  std::string utf8;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// GlyphCase.
void PrintTo(const GlyphCase& c, std::ostream* os) { *os << c.name; }

class GlyphRuns : public testing::TestWithParam<GlyphCase> {};

TEST_P(GlyphRuns, WriteEachByteAsTheScreenShowsIt) {
  const PreviewOut::Glyphs table(
      [](unsigned char byte) { return PageGlyphs(CodePage::k437)[byte].View(); });
  EXPECT_EQ(Written(table, GetParam().bytes), GetParam().utf8);
}

// Lengths 7, 8 and 9 and a glyph at index 7 or 8 straddle the edge of the first eight. "\x01"
// stands in a literal of its own because the hex escape would otherwise swallow the letters a to
// f.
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

TEST(GlyphTable, HtmlEntitiesStandInTheRunsOfEight) {
  // Eight chars a byte hold the longest entity expected here, the six of &quot;.
  const GlyphTable<8> table([](unsigned char byte) {
    const std::string_view entity = PreviewOut::HtmlEntity(byte);
    return entity.empty() ? PageGlyphs(CodePage::k437)[byte].View() : entity;
  });
  EXPECT_EQ(Written(table, "abcdefg<"), "abcdefg&lt;");
  EXPECT_EQ(Written(table, "abcdefgh&\"i"), "abcdefgh&amp;&quot;i");
  // The eight plain letters start at index 2, out of step with eights counted from the start.
  EXPECT_EQ(Written(table, "\x82>abcdefgh"), "\xC3\xA9&gt;abcdefgh");
}

// A row's runs of one colour pair, as the ends ShownRunEnd gives from column 1 on.
std::vector<int> RunEnds(const ScreenRow& row) {
  std::vector<int> ends;
  // Each end is the next start, so ShownRunEnd must return more than it was given or the loop
  // would not finish. A change at 7 gives 0 to 7, then 7 to 80.
  for (int from = 0; from < kScreenColumns; from = ends.back()) {
    ends.push_back(row.ShownRunEnd(from));
  }
  return ends;
}

constexpr unsigned char kYellow = ColourPair(14, kBlack);
constexpr unsigned char kReversed = ColourPair(kBlack, kLightGray);

struct RunCase {
  const char* name;
  // Later entries overwrite earlier ones: {16, kYellow}, {17, kStartColours} leaves only cell 16
  // yellow, hence the ends 16, 17, 80.
  std::vector<std::pair<int, unsigned char>> colours;  // from an index on, to the end
  std::vector<int> answers;
  std::vector<int> ends;
};

void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }

class ColourRuns : public testing::TestWithParam<RunCase> {};

TEST_P(ColourRuns, EndWhereTheShownColoursChange) {
  const RunCase& c = GetParam();
  // OnePairToTheEnd sets nothing and expects 80 alone, so a new row must start in one pair
  // throughout.
  ScreenRow row;
  for (const auto& [from, colours] : c.colours) {
    for (int i = from; i < kScreenColumns; ++i) row.colours[i] = colours;
  }
  for (const int answer : c.answers) row.answers.set(answer);
  EXPECT_EQ(RunEnds(row), c.ends);
}

// An answer cell counts by the colours it is shown in: at 10 in kStartColours it splits a plain
// row, but merges with kReversed neighbours.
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

TEST_P(ReportLines, AreEscapedForHtmlOnly) {
  const ReportCase& c = GetParam();
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  {
    // The block destroys the writer before the file is read, so output from its destructor would
    // count too. The stream must outlive it, still open.
    PreviewOut out(file);
    out.WriteReport(c.line, c.escape);
  }
  // Besides going back to the start, C requires a repositioning or flush between writing and
  // reading one stream.
  std::rewind(file);
  std::string written;
  // An int keeps EOF distinct from a byte of 0xFF.
  for (int byte; (byte = std::fgetc(file)) != EOF;) written += static_cast<char>(byte);
  std::fclose(file);
  EXPECT_EQ(written, c.written);
}

// The ampersand that begins an entity must not be escaped again, whichever order the special bytes
// come in.
INSTANTIATE_TEST_SUITE_P(
    PreviewOut, ReportLines,
    testing::Values(
        ReportCase{"NothingToEscape", Escape::kHtml, "line 3: a note", "line 3: a note"},
        ReportCase{"EachEscapedByte", Escape::kHtml, "a&b<c>d\"e", "a&amp;b&lt;c&gt;d&quot;e"},
        ReportCase{"InTheOtherOrder", Escape::kHtml, "\"><&", "&quot;&gt;&lt;&amp;"},
        ReportCase{"AtBothEnds", Escape::kHtml, "<cut at \"x\">", "&lt;cut at &quot;x&quot;&gt;"},
        ReportCase{"TheTextFormKeepsThem", Escape::kNone, "a<b&\"c\">", "a<b&\"c\">"}),
    [](const testing::TestParamInfo<ReportCase>& info) { return info.param.name; });

}  // namespace
}  // namespace vornel
