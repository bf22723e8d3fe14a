// Runs the built vornel-check --preview on a table of small inputs and compares the
// whole text form: each page's heading, its 25 rows, what lands below them, the
// findings among the pages and the exit status.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/preview_expect.h"
#include "app/vornel_harness.h"
#include "support/run_program.h"
#include "support/scratch_dir.h"

namespace vornel {
namespace {

using namespace vornel::test_support;  // the harness's files and helpers

// Each table row stages a settings file and a news file, runs the built program on them and checks
// the pages it draws. Split sorts output lines into pages and report. The table spells out only
// the pages, while the expected report and exit status come from a second run without --preview on
// freshly staged copies, so a change in a finding's wording needs no edit here. The tests after
// the table cover what it can't express: UTF-16 settings, colour choices, refused options, a very
// long item and the HTML form. They run the program themselves, several of them through
// PreviewOfOnePage.
struct PreviewCase {
  // It becomes the last part of the test's name, so it must be unique in the table and hold only
  // letters, digits and underscores.
  const char* name;
  FileState control;
  FileState news;
  // The pages as drawn; the report among them is the check's, compared apart.
  std::string output;
};

// GoogleTest finds this by its name and signature and prints the case's name with a failure,
// instead of a dump of the struct.
void PrintTo(const PreviewCase& c, std::ostream* os) { *os << c.name; }

class Previews : public testing::TestWithParam<PreviewCase> {};

// The lines of a preview that draw pages, and apart from them the check's report.
struct SplitPreview {
  // Both strings keep their lines in output order, but where a report line stood among the pages
  // is lost.
  std::string pages;
  std::string report;
};

// Sorts line by line on how a line begins. A new kind of page line must be added to the list of
// beginnings below. Until then it counts as report, and the comparison with the plain check fails.
SplitPreview Split(const std::string& output) {
  SplitPreview split;
  std::size_t start = 0;
  // Text after the last line feed is dropped, so a final line without one reaches neither string.
  for (std::size_t end; (end = output.find('\n', start)) != std::string::npos; start = end + 1) {
    const std::string line = output.substr(start, end - start + 1);
    // A line that is only a line feed counts as drawn, because Page() ends each page with one.
    bool drawn = line == "\n";
    for (const char* page_line : {"Page ", "No pages", "No display", "\u2502", "Not drawn:"}) {
      // rfind with position 0 can match only at the start of the line, so a finding that merely
      // mentions "Page " further on stays in the report.
      drawn = drawn || line.rfind(page_line, 0) == 0;
    }
    (drawn ? split.pages : split.report) += line;
  }
  return split;
}

// The pages as the table spells them; the report, whose wording is the check's, as
// the check alone gives it, in the same order.
TEST_P(Previews, DrawEachPageAsCallersSeeIt) {
  const PreviewCase& c = GetParam();
  // The helper gives a reason when this host can't stage such files, and the case is then skipped,
  // not failed.
  if (const char* reason = CannotStageRunHere(c.control, c.news, Absent())) GTEST_SKIP() << reason;
  ScratchDir dir;
  StagedFiles files;
  files.StageRun(dir.path(), c.control, c.news, Absent());
  const ProgramResult run = RunProgram(VORNEL_CHECK_BINARY, {"--preview"}, dir.path());
  const SplitPreview preview = Split(run.standard_output);
  // The expected text goes through Split too, so a line in the table that has none of the known
  // beginnings drops out of the comparison without a word.
  EXPECT_EQ(preview.pages, Split(c.output).pages);
  // The second run gets a directory and files of its own, since a FIFO's bytes are gone once the
  // first run has read them.
  ScratchDir other;
  StagedFiles again;
  again.StageRun(other.path(), c.control, c.news, Absent());
  const ProgramResult check = RunProgram(VORNEL_CHECK_BINARY, {}, other.path());
  EXPECT_EQ(preview.report, check.standard_output);
  // The table holds no exit status: drawing pages must leave the check's own status as it is.
  EXPECT_EQ(run.exit_status, check.exit_status);
}

const std::string kWelcome = kExampleNews;
// A body line whose "[yellow]" the cut after 70 characters splits after "[y".
const std::string kSplitColour =
    "The file areas moved to the new disk last weekend, thanks to all of "
    "[yellow]Dave[lightgreen] for the coffee.";
// The body rows of the worked example's first page.
const std::map<int, std::string> kWelcomeBody = {{3, "     The file area is open again."},
                                                 {4, "     Please report problems."},
                                                 {6, "More news?"}};

// Takes the map by value, so the shared kWelcomeBody stays as it is. A row already in the map is
// replaced.
std::map<int, std::string> With(std::map<int, std::string> rows, int row, std::string text) {
  rows[row] = std::move(text);
  return rows;
}

// An item of `rows` body lines "L1", "L2", ..., closed.
std::string LongItem(int rows) {
  std::string news = "Long\n";
  // Appended: GCC 12 takes a literal added before a temporary for an overlapping copy.
  for (int i = 1; i <= rows; ++i) news.append("L").append(std::to_string(i)).append("\n");
  return news + "//\n";
}

// The screen of LongItem(24): rows 3 to 25 on it, the rest below.
std::map<int, std::string> LongItemScreen() {
  // Column 38 puts the four letters of "Long" on columns 38 to 41, the middle of the 80.
  std::map<int, std::string> rows = {{1, TitleOverBar("Long", 38)}};
  // Body text starts on row 3, so row 3 holds L1 and row 25 holds L23. L24 falls on row 26, which
  // the case that uses this lists after the screen.
  for (int row = 3; row <= 25; ++row) rows[row] = "     L" + std::to_string(row - 2);
  return rows;
}

INSTANTIATE_TEST_SUITE_P(
    VornelCheck, Previews,
    testing::Values(
        PreviewCase{"WorkedExampleWithColourSettings", Bytes(kColourSettings), Bytes(kWelcome),
                    Page("Page 1: \"Welcome\" (Vornel.Txt line 1), the answer goes to row 6, "
                         "column 12",
                         With(kWelcomeBody, 1, TitleOverBar("Welcome", 37))) +
                        Page("Page 2: \"Second item\" (Vornel.Txt line 5), no Y/N prompt",
                             {{1, TitleOverBar("Second item", 35)}, {3, "     Short body."}})},
        // The first setting pushes the bar past column 80; the third follows the title.
        PreviewCase{
            "SettingsOfPlainText", Bytes(kSettings), Bytes("T\nb\n//\n"),
            Page("Page 1: \"T\" (Vornel.Txt line 1), the answer goes to row 5, column 5",
                 {{1, " S1\u2591\u2592\u2593" + Blocks(33) + "TS3" + Blocks(36) + "\u2593\u2592"},
                  {2, "\u2591"},
                  {3, "S2   b"},
                  {5, "S4S5"}})},
        PreviewCase{"TitlesOf69And70Characters", Bytes(kColourSettings),
                    Bytes(A(69) + "\n//\n" + std::string(70, 'B') + "\n//\n"),
                    Page("Page 1: \"" + A(69) +
                             "\" (Vornel.Txt line 1), the answer goes to row 4, column 12",
                         {{1, TitleOverBar(A(69), 5)}, {4, "More news?"}}) +
                        Page("Page 2: \"" + std::string(70, 'B') +
                                 "\" (Vornel.Txt line 3), the answer goes to row 5, column 12",
                             {{1, TitleOverBar(std::string(70, 'B'), 5)}, {5, "More news?"}})},
        PreviewCase{"BodyLineCutAt70GoesOnOnTheNextRow", Bytes(kColourSettings),
                    Bytes("T\n" + std::string(70, 'b') + "CDEFG\n//\n"),
                    Page("Page 1: \"T\" (Vornel.Txt line 1), the answer goes to row 6, "
                         "column 12",
                         {{1, TitleOverBar("T", 40)},
                          {3, "     " + std::string(70, 'b')},
                          {4, "     CDEFG"},
                          {6, "More news?"}})},
        // A colour the cut splits is drawn as the text callers see, over two rows.
        PreviewCase{"KnownTokenSplitByTheCutIsDrawnAsText", Bytes(kColourSettings),
                    Bytes("T\n" + kSplitColour + "\n//\n"),
                    Page("Page 1: \"T\" (Vornel.Txt line 1), the answer goes to row 6, "
                         "column 12",
                         {{1, TitleOverBar("T", 40)},
                          {3, "     " + kSplitColour.substr(0, 70)},
                          {4, "     ellow]Dave for the coffee."},
                          {6, "More news?"}})},
        PreviewCase{"Rows25And26", Bytes(kColourSettings), Bytes(LongItem(24)),
                    Page("Page 1: \"Long\" (Vornel.Txt line 1), the answer goes to row 28, "
                         "column 12, below the screen",
                         LongItemScreen(),
                         {Row("     L24") + " row 26, below the screen",
                          Row("More news?") + " row 28, below the screen"})},
        PreviewCase{"UnknownTokensAreListedOnceUnderTheirFirstPage", Bytes(kColourSettings),
                    Bytes("T\nHello [blink]world\n[blink]a[unclosed\nb\n//\nU\n[blink][x]\n//\n"),
                    Page("Page 1: \"T\" (Vornel.Txt line 1), the answer goes to row 7, column 12",
                         {{1, TitleOverBar("T", 40)},
                          {3, "     Hello world"},
                          {4, "     a"},
                          {5, "     b"},
                          {7, "More news?"}},
                         {"Not drawn: [blink]",
                          "Not drawn: [unclosed[lightgreen] (a \"[\" left open takes in the text "
                          "up to the next \"]\")"}) +
                        Page("Page 2: \"U\" (Vornel.Txt line 6), the answer goes to row 5, "
                             "column 12",
                             {{1, TitleOverBar("U", 40)}, {5, "More news?"}}, {"Not drawn: [x]"})},
        // Text drawn black on black is drawn as written, and its warning is among the pages.
        PreviewCase{"TextDrawnUnseenIsWarnedOf", Bytes(kColourSettings),
                    Bytes("T\n[black]NEW![white] seen\n//\n"),
                    Page("Page 1: \"T\" (Vornel.Txt line 1), the answer goes to row 5, column 12",
                         {{1, TitleOverBar("T", 40)}, {3, "     NEW! seen"}, {5, "More news?"}})},
        // Listed with their first 62 bytes, but told apart by all of theirs.
        PreviewCase{"LongUnknownTokensAlikeInWhatIsListedAreListedApart", Bytes(kColourSettings),
                    Bytes("T\n[" + std::string(62, 'x') + "a]\n[" + std::string(62, 'x') + "b]\n[" +
                          std::string(62, 'x') + "a]\n//\n"),
                    Page("Page 1: \"T\" (Vornel.Txt line 1), the answer goes to row 7, column 12",
                         {{1, TitleOverBar("T", 40)}, {7, "More news?"}},
                         {"Not drawn: [" + std::string(62, 'x') + "\u2026]",
                          "Not drawn: [" + std::string(62, 'x') + "\u2026]"})},
        PreviewCase{"Locate99x99InASetting",
                    Bytes("[lightblue]\n[yellow]\n[lightgreen]\n[locate 99 99]\nMore news?\n"),
                    Bytes("T\n//\n"),
                    Page("Page 1: \"T\" (Vornel.Txt line 1), the answer goes to row 100, column "
                         "10, below the screen",
                         {{1, TitleOverBar("T", 40)}},
                         {Row(std::string(79, ' ') + "M") + " row 99, below the screen",
                          Row("ore news?") + " row 100, below the screen"})},
        PreviewCase{"EmptyNewsHasNoPages", Bytes(kColourSettings), Bytes(""),
                    Page("No pages: the display holds only its closing label", {})},
        PreviewCase{"MissingNewsHasNoPages", Bytes(kColourSettings), Absent(),
                    Page("No pages: the display holds only its closing label", {})},
        PreviewCase{"NoDisplayWithoutSettings", Absent(), Bytes("T\n"),
                    "No display: Vornel.Ctl cannot be read, so vornel writes none\n\n"},
        // Each file is read once: a FIFO serves.
        PreviewCase{"FifosAreReadOnce", Fifo(kColourSettings), Fifo("T\nb\n//\n"),
                    Page("Page 1: \"T\" (Vornel.Txt line 1), the answer goes to row 5, column 12",
                         {{1, TitleOverBar("T", 40)}, {3, "     b"}, {5, "More news?"}})}),
    [](const testing::TestParamInfo<PreviewCase>& info) { return info.param.name; });

// Runs --preview with `arguments` on the worked example's first page.
ProgramResult PreviewOfOnePage(const std::vector<std::string>& arguments,
                               const RunOptions& options = {}) {
  ScratchDir dir;
  StagedFiles files;
  // One closed item with two body lines; the colour test below expects status 0 from it.
  files.StageRun(dir.path(), Bytes(kColourSettings),
                 Bytes("Welcome\nThe file area is open again.\nPlease report problems.\n//\n"),
                 Absent());
  return RunProgram(VORNEL_CHECK_BINARY, arguments, dir.path(), options);
}

// Settings saved as UTF-16 are one error, told before the pages drawn with them.
TEST(Preview, NamesUtf16SettingsBeforeItsPages) {
  for (const bool big_endian : {false, true}) {
    ScratchDir dir;
    // The mark and the text must be in the same byte order, so both follow big_endian.
    WriteFile(dir / "Vornel.Ctl", (big_endian ? kBigEndianMark : kLittleEndianMark) +
                                      Wide(kColourSettings, big_endian));
    WriteFile(dir / "Vornel.Txt", kExampleNews);
    // The time limit turns a run that hangs on such settings into a failure instead of a stalled
    // test.
    const ProgramResult run =
        RunProgram(VORNEL_CHECK_BINARY, {"--preview"}, dir.path(), {.timeout_seconds = 30});
    const std::string error = std::string("Vornel.Ctl: error: saved as UTF-16 ") +
                              (big_endian ? "big-endian" : "little-endian");
    EXPECT_EQ(run.standard_output.rfind(error, 0), 0u) << run.standard_output;
    // The error stands at position 0, so a search from 1 finds only a second line about the
    // settings.
    EXPECT_EQ(run.standard_output.find("Vornel.Ctl:", 1), std::string::npos)
        << "no finding line by line";
    EXPECT_NE(run.standard_output.find("\nPage 1: \"Welcome\""), std::string::npos);
    // The error decides the status even though the pages are drawn.
    EXPECT_EQ(run.exit_status, 2);
  }
}

TEST(Preview, ColoursAsTheCheckedInEscapes) {
  // The output is captured, not shown on a terminal, so colours have to be asked for outright.
  const ProgramResult run = PreviewOfOnePage({"--preview", "--color=always"});
  EXPECT_EQ(run.standard_output, ReadFile(EXPECTED_DIR "/preview_colour.txt"));
  EXPECT_EQ(run.exit_status, 0);
}

TEST(Preview, ColoursOnlyWhenAsked) {
  const std::string plain = PreviewOfOnePage({"--preview"}).standard_output;
  EXPECT_EQ(plain.find('\x1B'), std::string::npos) << "not a terminal";
  EXPECT_EQ(PreviewOfOnePage({"--preview", "--color=never"}).standard_output, plain);
  EXPECT_EQ(PreviewOfOnePage({"--preview", "--color=auto"}).standard_output, plain);
  // The option says more than the environment.
  const std::string coloured = ReadFile(EXPECTED_DIR "/preview_colour.txt");
  // A bare --color must act as --color=always does, even with NO_COLOR set.
  EXPECT_EQ(
      PreviewOfOnePage({"--preview", "--color"}, {.environment = {"NO_COLOR=1"}}).standard_output,
      coloured);
}

TEST(Preview, RefusesUnknownFormsAndColourChoices) {
  // An unknown form, an empty form, an unknown colour choice and a misspelt option. Each must be
  // refused before anything is drawn, with the argument quoted as it was typed.
  for (const char* wrong : {"--preview=pdf", "--preview=", "--color=sometimes", "--colour"}) {
    const ProgramResult run = PreviewOfOnePage({wrong});
    EXPECT_EQ(run.exit_status, 2) << wrong;
    EXPECT_EQ(run.standard_output, "") << wrong;
    EXPECT_NE(run.standard_error.find(wrong), std::string::npos) << wrong;
  }
  // Unambiguous starts serve, as for the other options.
  EXPECT_EQ(PreviewOfOnePage({"--pre=text", "--col=never"}).standard_output,
            PreviewOfOnePage({"--preview"}).standard_output);
}

// A page far longer than the screen lists the rows below it in order as they are
// drawn, each once, after its 25 rows, and ends with where the answer goes.
TEST(Preview, ListsTheRowsOfAVeryLongItemInOrder) {
  constexpr int kRows = 200'000;
  std::string news = "Long\n";
  for (int i = 1; i <= kRows; ++i) news += "x\n";
  news += "//\n";
  ScratchDir dir;
  StagedFiles files;
  files.StageRun(dir.path(), Bytes(kColourSettings), Bytes(news), Absent());
  const ProgramResult run = RunProgram(VORNEL_CHECK_BINARY, {"--preview"}, dir.path());
  const std::string& out = run.standard_output;

  // This heading ends after the line number, unlike those in the table. The answer's place comes
  // in a "Page 1 ends" line instead, which is looked for further down.
  const std::string heading = "Page 1: \"Long\" (Vornel.Txt line 1)\n";
  // This has to stop the test: adding the heading's length to npos would wrap round and start the
  // walk at a wrong place.
  ASSERT_NE(out.find(heading), std::string::npos);
  std::size_t at = out.find(heading) + heading.size();
  // Steps over the 25 screen rows, one line feed each, and leaves `at` on the first row listed
  // below them.
  for (int row = 1; row <= 25; ++row) at = out.find('\n', at) + 1;
  const std::string below = Row("     x") + " row ";
  long long expected_row = 26;
  while (out.compare(at, below.size(), below) == 0) {
    const std::size_t end = out.find('\n', at);
    // An ASSERT, so that one wrong number ends the test instead of failing again for each of the
    // many rows that follow.
    ASSERT_EQ(out.substr(at + below.size(), end - at - below.size()),
              std::to_string(expected_row) + ", below the screen");
    ++expected_row;
    at = end + 1;
  }
  // Line i of the body stands on row i + 2, so the last one is on row 200,002 and the counter
  // stops one past it. Row 200,003 is blank and isn't listed, so the next line in the output is
  // the prompt on row 200,004.
  EXPECT_EQ(expected_row, kRows + 3);
  EXPECT_EQ(out.substr(at, out.find('\n', at) - at),
            Row("More news?") + " row " + std::to_string(kRows + 4) + ", below the screen");
  EXPECT_NE(out.find("Page 1 ends, the answer goes to row " + std::to_string(kRows + 4) +
                     ", column 12, below the screen\n"),
            std::string::npos);
  EXPECT_EQ(run.exit_status, 1);
}

// The HTML form stands on its own: nothing fetched, nothing run, a page per page.
TEST(Preview, HtmlIsOneSelfContainedDocument) {
  ScratchDir dir;
  StagedFiles files;
  // The added "//" closes the example's last item, so that <&>" is read as the title of a new one.
  files.StageRun(dir.path(), Bytes(ReadFile(EXAMPLES_DIR "/Vornel.Ctl")),
                 Bytes(ReadFile(EXAMPLES_DIR "/Vornel.Txt") + "//\n<&>\"\nbody\n//\n"), Absent());
  const ProgramResult run = RunProgram(VORNEL_CHECK_BINARY, {"--preview=html"}, dir.path());
  const std::string& html = run.standard_output;
  EXPECT_EQ(html.rfind("<!DOCTYPE html>\n", 0), 0u);
  EXPECT_EQ(html.substr(html.size() - 8), "</html>\n");
  // The ways a page could run a script or load something from elsewhere: script and link elements,
  // sources, web links and style sheet imports.
  for (const char* outside : {"<script", "src=", "href=\"http", "url(", "@import", "<link"}) {
    EXPECT_EQ(html.find(outside), std::string::npos) << outside;
  }
  std::size_t screens = 0;
  for (std::size_t at = html.find("<pre class=\"screen\">"); at != std::string::npos;
       at = html.find("<pre class=\"screen\">", at + 1)) {
    ++screens;
  }
  // One screen for each page, the added item's included.
  EXPECT_EQ(screens, 4u);
  // Each character is escaped exactly once; escaping the ampersands last would give "&amp;lt;"
  // here.
  EXPECT_NE(html.find("&lt;&amp;&gt;&quot;"), std::string::npos);
  EXPECT_EQ(html.find("<&>"), std::string::npos);
  EXPECT_EQ(run.exit_status, 0);
}

// The HTML form draws a token split by the cut as the text callers see, as the text
// form does.
TEST(Preview, HtmlDrawsATokenSplitByTheCutAsText) {
  ScratchDir dir;
  StagedFiles files;
  files.StageRun(dir.path(), Bytes(kColourSettings), Bytes("T\n" + kSplitColour + "\n//\n"),
                 Absent());
  const ProgramResult run = RunProgram(VORNEL_CHECK_BINARY, {"--preview=html"}, dir.path());
  EXPECT_NE(run.standard_output.find(">" + kSplitColour.substr(0, 70) + "</span>"),
            std::string::npos);
  EXPECT_NE(run.standard_output.find(">ellow]Dave for the coffee.</span>"), std::string::npos);
  EXPECT_EQ(run.exit_status, 1);
}

}  // namespace
}  // namespace vornel
