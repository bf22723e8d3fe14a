// vornel-check on each role a piece can start with, at the lengths around the cuts, with
// and without a line end at the end of the file.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "app/vornel_check_cases.h"
#include "app/vornel_harness.h"
#include "support/run_program.h"
#include "support/scratch_dir.h"

namespace vornel {
namespace {

using namespace vornel::test_support;  // the harness's files and helpers

// Each role a piece can start with, at the lengths around the cuts, with and without
// a line end at the end of the file. Settings 3 to 5 draw text.
enum class Start { kTitle, kBodyLine, kSeparator };

// One input together with everything expected of the run on it. The first three members shape the
// text of Vornel.Txt and the rest describe the report: the findings are written out in full, while
// the counts go through Summary and Mendable. The cases use designated initializers, which C++
// wants in declaration order, so a new member has to be placed at the same point in the cases that
// set it. A count left out of a case is zero, so forgetting one changes the expectation and does
// not stop the build.
struct BoundaryCase {
  Start start;
  // Characters in the tested line, not counting its line end. For a separator the two slashes are
  // counted, so the value must be at least 2: the test subtracts 2 from this unsigned number, and
  // a smaller one would wrap round to a huge length. The cases take 69, 70 and 71 around the first
  // cut, which falls after character 70, then 140 and 141 at and just past the second.
  std::size_t length;
  // Whether "\n" follows the tested line. The line end takes a place in a piece like any other
  // character: after 69 characters it fills the 70th place, and after 71 or 141 it goes along with
  // the one character left over. After 70 or 140 the piece is already full, so it becomes a piece
  // of its own. That is why the two cases of a length expect the same report at 69, 71 and 141 and
  // different ones at 70 and 140.
  bool line_end;
  // The exact text of the findings in the order they are printed, each closed by "\n", or empty
  // when the report has none. A cut is quoted with up to 20 characters on either side: at length
  // 71 only one character is left after it, giving A(20) + "|A", while at 140 both sides show 20.
  // The last-item-open note quotes no more than the first 70 characters of a title, so a title of
  // 141 still appears there as A(70).
  std::string findings;
  // Stays 1 when the separator closes the only item and nothing is left after it. It is 2 when the
  // separator line spills over, because the leftover, even a lone line end, is read as the title
  // of another item.
  int items;
  // Counts lines as they stand in the file, not the pieces they are cut into. A body line of 141
  // characters is one line here although it takes three rows, and the overflow of a long title
  // adds nothing, so the title cases have 0.
  int body_lines;
  // Rows taken up below the titles, summed over the items, with rows left empty by a stray line
  // end included. A title of 140 characters with a line end gives 2: row 3 holds characters 71 to
  // 140 and row 4 is the empty one. Without the line end it gives 1. In the separator cases the
  // line "b" accounts for the first row.
  int rows;
  // Has to equal the number of "warning:" entries in findings, as it feeds both the summary and
  // the expected exit status. A title of 140 characters with a line end has 2, one for the text
  // that moves to row 3 and one for the empty row.
  int warnings;
  // Has to equal the number of "note:" entries in findings. The last-item-open note is among them
  // wherever the file does not finish on a separator that closes the last item, so only three
  // separator cases, 69 with and without a line end and 70 without one, have 0.
  int notes;
  // Counts the line-end, long-line and empty-row findings. Those about titles and separators are
  // left out, although their text also advises a shorter line, and so is last-item-open. A body
  // line of 140 characters with a line end has three findings but 2 here. The title and separator
  // cases rely on the default.
  int mendable = 0;  // the findings of kinds --fix mends
};

// GoogleTest finds this function by argument-dependent lookup, so it has to stay in the same
// namespace as BoundaryCase. It names the failing input in a short form, for example "0/70/LF" for
// a title of 70 characters with a line end, or "2/141/EOF" for a separator of 141 without one. The
// first number is the position of the role in Start, so reordering that enum changes what is
// printed.
void PrintTo(const BoundaryCase& c, std::ostream* os) {
  *os << static_cast<int>(c.start) << "/" << c.length << (c.line_end ? "/LF" : "/EOF");
}

// Has no members because the cases share no state: each run builds its directory and its files
// inside the test body.
class PieceBoundaries : public testing::TestWithParam<BoundaryCase> {};

// Builds a news file from the case, runs the program on it once and compares the whole report and
// the exit status. The expected summary is put together from the counts, so a wrong count in a
// case shows up as a mismatch in the output, even when the findings are right.
TEST_P(PieceBoundaries, ReportWhatEachPieceBecomes) {
  const BoundaryCase& c = GetParam();
  // Added after the tested line only. The "\n" after "T" and after "b" is part of the fixed text
  // below and is there in both variants.
  const std::string end = c.line_end ? "\n" : "";
  // A separator gets length - 2 letters so that the slashes and letters together have the tested
  // length. At 71 that is "//" and 69 letters: the first 70 characters hold the slashes and 68
  // letters, and the one letter left becomes the next title, "A". At 140 there are 138 letters, 70
  // of them left over, hence the title A(70). The last branch takes every role other than the
  // first two, so a role added to Start would be built as a separator until it gets a branch here.
  const std::string news = c.start == Start::kTitle      ? A(c.length) + end
                           : c.start == Start::kBodyLine ? "T\n" + A(c.length) + end
                                                         : "T\nb\n//" + A(c.length - 2) + end;
  // A local of the test, so it outlives the run below, and one case does not write over the files
  // of another.
  ScratchDir dir;
  // The settings are the same for every case, so differences between reports come from the news
  // text alone. They also matter to the wording: the empty-row findings say where the text of
  // setting 3 ends up, so changing kSettings can change the expected findings.
  WriteFile(dir / "Vornel.Ctl", kSettings);
  // The text has to reach the file exactly as built. A line end added on the way would turn the
  // cases without one into their counterparts, and the expectations at 70 and 140 would no longer
  // hold.
  WriteFile(dir / "Vornel.Txt", news);

  // The argument list is empty, so the program is told neither the file names nor to mend
  // anything. It gets the directory through the last parameter, and the findings accordingly name
  // Vornel.Txt without a path.
  const ProgramResult run = RunProgram(VORNEL_CHECK_BINARY, {}, dir.path());

  // The row count is passed only when it differs from the number of body lines; otherwise -1 takes
  // its place. A body line of 69 characters has 1 of each and passes -1, while one of 70 with a
  // line end has 1 line on 2 rows and passes 2. A title of 70 with a line end has 0 lines and 1
  // row, so it passes 1.
  const std::string summary =
      Summary(c.items, c.body_lines, c.warnings, c.notes, c.rows == c.body_lines ? -1 : c.rows);
  // Compares the full output, so the order of the findings, their wording and the closing lines
  // all count, and an extra line fails the case. When something is mendable, the ending is made by
  // Mendable from the count and the summary; otherwise the summary follows the findings directly.
  // EXPECT_EQ lets the test go on, so a mismatch here does not hide the exit status.
  EXPECT_EQ(run.standard_output,
            c.findings + (c.mendable > 0 ? Mendable(c.mendable, summary) : summary));
  // Notes alone leave the status at 0. A title of 69 characters gives two notes and exits with 0;
  // the same title one character longer, with a line end, gives a warning and exits with 1.
  EXPECT_EQ(run.exit_status, c.warnings > 0 ? 1 : 0);
}

// Thirty cases: five lengths with and without a line end, for each of the three roles. The stray
// line end at length 70 shows how the roles differ: after a title it leaves row 3 empty, after a
// body line, which stands on row 3, it leaves row 4 empty, and after a separator it is taken as
// the title of the next page. GoogleTest numbers the cases from 0 in the order listed, so
// inserting one shifts the test names of those after it.
INSTANTIATE_TEST_SUITE_P(
    VornelCheck, PieceBoundaries,
    testing::Values(
        // ---- a title ----
        BoundaryCase{
            .start = Start::kTitle,
            .length = 69,
            .line_end = true,
            .findings = "Vornel.Txt:1: note: title of 69 characters: a line end follows "
                        "the title, so \"[white]\" starts a new line; nothing visible "
                        "moves (shorten it to 68 characters to be safe) [title-line-end]\n"
                        "Vornel.Txt:1: note: no \"//\" after the last item, \"" +
                        A(69) +
                        "\": its page ends the display without a Y/N prompt [last-item-open]\n",
            .items = 1,
            .body_lines = 0,
            .rows = 0,
            .warnings = 0,
            .notes = 2},
        BoundaryCase{
            .start = Start::kTitle,
            .length = 69,
            .line_end = false,
            .findings = "Vornel.Txt:1: note: title of 69 characters: a line end follows "
                        "the title, so \"[white]\" starts a new line; nothing visible "
                        "moves (shorten it to 68 characters to be safe) [title-line-end]\n"
                        "Vornel.Txt:1: note: no \"//\" after the last item, \"" +
                        A(69) +
                        "\": its page ends the display without a Y/N prompt [last-item-open]\n",
            .items = 1,
            .body_lines = 0,
            .rows = 0,
            .warnings = 0,
            .notes = 2},
        BoundaryCase{
            .start = Start::kTitle,
            .length = 70,
            .line_end = true,
            .findings =
                "Vornel.Txt:1: warning: title of 70 characters: row 3 stays empty and "
                "setting 3's text shows on row 2, as the line end after character 70 is "
                "read as a line of its own (shorten it to 68 characters) [title-empty-row]\n"
                "Vornel.Txt:1: note: no \"//\" after the last item, \"" +
                A(70) + "\": its page ends the display without a Y/N prompt [last-item-open]\n",
            .items = 1,
            .body_lines = 0,
            .rows = 1,
            .warnings = 1,
            .notes = 1},
        BoundaryCase{
            .start = Start::kTitle,
            .length = 70,
            .line_end = false,
            .findings = "Vornel.Txt:1: note: title of 70 characters: a line end follows "
                        "the title, so \"[white]\" starts a new line; nothing visible "
                        "moves (shorten it to 68 characters to be safe) [title-line-end]\n"
                        "Vornel.Txt:1: note: no \"//\" after the last item, \"" +
                        A(70) +
                        "\": its page ends the display without a Y/N prompt [last-item-open]\n",
            .items = 1,
            .body_lines = 0,
            .rows = 0,
            .warnings = 0,
            .notes = 2},
        BoundaryCase{
            .start = Start::kTitle,
            .length = 71,
            .line_end = true,
            .findings = "Vornel.Txt:1: warning: title of 71 characters: its text from character 71 "
                        "on goes to row 3, as a title is cut after 70 characters, at \"" +
                        A(20) +
                        "|A\" (shorten it to 68 characters) [long-title]\n"
                        "Vornel.Txt:1: note: no \"//\" after the last item, \"" +
                        A(70) +
                        "\": its page ends the display without a Y/N prompt [last-item-open]\n",
            .items = 1,
            .body_lines = 0,
            .rows = 1,
            .warnings = 1,
            .notes = 1},
        BoundaryCase{
            .start = Start::kTitle,
            .length = 71,
            .line_end = false,
            .findings = "Vornel.Txt:1: warning: title of 71 characters: its text from character 71 "
                        "on goes to row 3, as a title is cut after 70 characters, at \"" +
                        A(20) +
                        "|A\" (shorten it to 68 characters) [long-title]\n"
                        "Vornel.Txt:1: note: no \"//\" after the last item, \"" +
                        A(70) +
                        "\": its page ends the display without a Y/N prompt [last-item-open]\n",
            .items = 1,
            .body_lines = 0,
            .rows = 1,
            .warnings = 1,
            .notes = 1},
        BoundaryCase{
            .start = Start::kTitle,
            .length = 140,
            .line_end = true,
            .findings =
                "Vornel.Txt:1: warning: title of 140 characters: its text from character "
                "71 on goes to row 3, as a title is cut after 70 characters, at \"" +
                A(20) + "|" + A(20) +
                "\" (shorten it to 68 characters) [long-title]\n"
                "Vornel.Txt:1: warning: title of 140 characters: row 4 stays empty and "
                "setting 3's text shows on row 4, as the line end after character 140 is "
                "read as a line of its own (shorten it to 68 characters) [title-empty-row]\n"
                "Vornel.Txt:1: note: no \"//\" after the last item, \"" +
                A(70) + "\": its page ends the display without a Y/N prompt [last-item-open]\n",
            .items = 1,
            .body_lines = 0,
            .rows = 2,
            .warnings = 2,
            .notes = 1},
        BoundaryCase{
            .start = Start::kTitle,
            .length = 140,
            .line_end = false,
            .findings = "Vornel.Txt:1: warning: title of 140 characters: its text from character "
                        "71 on goes to row 3, as a title is cut after 70 characters, at \"" +
                        A(20) + "|" + A(20) +
                        "\" (shorten it to 68 characters) [long-title]\n"
                        "Vornel.Txt:1: note: no \"//\" after the last item, \"" +
                        A(70) +
                        "\": its page ends the display without a Y/N prompt [last-item-open]\n",
            .items = 1,
            .body_lines = 0,
            .rows = 1,
            .warnings = 1,
            .notes = 1},
        BoundaryCase{
            .start = Start::kTitle,
            .length = 141,
            .line_end = true,
            .findings = "Vornel.Txt:1: warning: title of 141 characters: its text from character "
                        "71 on goes to rows 3 to 4, as a title is cut after 70 characters, at \"" +
                        A(20) + "|" + A(20) +
                        "\" (shorten it to 68 characters) [long-title]\n"
                        "Vornel.Txt:1: note: no \"//\" after the last item, \"" +
                        A(70) +
                        "\": its page ends the display without a Y/N prompt [last-item-open]\n",
            .items = 1,
            .body_lines = 0,
            .rows = 2,
            .warnings = 1,
            .notes = 1},
        BoundaryCase{
            .start = Start::kTitle,
            .length = 141,
            .line_end = false,
            .findings = "Vornel.Txt:1: warning: title of 141 characters: its text from character "
                        "71 on goes to rows 3 to 4, as a title is cut after 70 characters, at \"" +
                        A(20) + "|" + A(20) +
                        "\" (shorten it to 68 characters) [long-title]\n"
                        "Vornel.Txt:1: note: no \"//\" after the last item, \"" +
                        A(70) +
                        "\": its page ends the display without a Y/N prompt [last-item-open]\n",
            .items = 1,
            .body_lines = 0,
            .rows = 2,
            .warnings = 1,
            .notes = 1},

        // ---- a body line ----
        BoundaryCase{
            .start = Start::kBodyLine,
            .length = 69,
            .line_end = true,
            .findings =
                "Vornel.Txt:2: note: line of 69 characters: a line end follows the line; "
                "nothing visible moves (shorten it to 68 characters to be safe) [line-end]\n"
                "Vornel.Txt:2: note: no \"//\" after the last item, \"T\": its page ends "
                "the display without a Y/N prompt [last-item-open]\n",
            .items = 1,
            .body_lines = 1,
            .rows = 1,
            .warnings = 0,
            .notes = 2,
            .mendable = 1},
        BoundaryCase{
            .start = Start::kBodyLine,
            .length = 69,
            .line_end = false,
            .findings =
                "Vornel.Txt:2: note: line of 69 characters: a line end follows the line; "
                "nothing visible moves (shorten it to 68 characters to be safe) [line-end]\n"
                "Vornel.Txt:2: note: no \"//\" after the last item, \"T\": its page ends "
                "the display without a Y/N prompt [last-item-open]\n",
            .items = 1,
            .body_lines = 1,
            .rows = 1,
            .warnings = 0,
            .notes = 2,
            .mendable = 1},
        BoundaryCase{
            .start = Start::kBodyLine,
            .length = 70,
            .line_end = true,
            .findings = "Vornel.Txt:2: warning: line of 70 characters: row 4 stays empty and "
                        "setting 3's text shows on row 4, as the line end after character 70 is "
                        "read as a line of its own (shorten it to 68 characters) [empty-row]\n"
                        "Vornel.Txt:2: note: no \"//\" after the last item, \"T\": its page ends "
                        "the display without a Y/N prompt [last-item-open]\n",
            .items = 1,
            .body_lines = 1,
            .rows = 2,
            .warnings = 1,
            .notes = 1,
            .mendable = 1},
        BoundaryCase{
            .start = Start::kBodyLine,
            .length = 70,
            .line_end = false,
            .findings =
                "Vornel.Txt:2: note: line of 70 characters: a line end follows the line; "
                "nothing visible moves (shorten it to 68 characters to be safe) [line-end]\n"
                "Vornel.Txt:2: note: no \"//\" after the last item, \"T\": its page ends "
                "the display without a Y/N prompt [last-item-open]\n",
            .items = 1,
            .body_lines = 1,
            .rows = 1,
            .warnings = 0,
            .notes = 2,
            .mendable = 1},
        BoundaryCase{
            .start = Start::kBodyLine,
            .length = 71,
            .line_end = true,
            .findings = "Vornel.Txt:2: note: line of 71 characters continues on row 4, cut at \"" +
                        A(20) +
                        "|A\" (break it into lines of at most 68 characters) [long-line]\n"
                        "Vornel.Txt:2: note: no \"//\" after the last item, \"T\": its page ends "
                        "the display without a Y/N prompt [last-item-open]\n",
            .items = 1,
            .body_lines = 1,
            .rows = 2,
            .warnings = 0,
            .notes = 2,
            .mendable = 1},
        BoundaryCase{
            .start = Start::kBodyLine,
            .length = 71,
            .line_end = false,
            .findings = "Vornel.Txt:2: note: line of 71 characters continues on row 4, cut at \"" +
                        A(20) +
                        "|A\" (break it into lines of at most 68 characters) [long-line]\n"
                        "Vornel.Txt:2: note: no \"//\" after the last item, \"T\": its page ends "
                        "the display without a Y/N prompt [last-item-open]\n",
            .items = 1,
            .body_lines = 1,
            .rows = 2,
            .warnings = 0,
            .notes = 2,
            .mendable = 1},
        BoundaryCase{
            .start = Start::kBodyLine,
            .length = 140,
            .line_end = true,
            .findings = "Vornel.Txt:2: note: line of 140 characters continues on row 4, cut at \"" +
                        A(20) + "|" + A(20) +
                        "\" (break it into lines of at most 68 characters) [long-line]\n"
                        "Vornel.Txt:2: warning: line of 140 characters: row 5 stays empty and "
                        "setting 3's text shows on row 5, as the line end after character 140 is "
                        "read as a line of its own (break it into lines of at most 68 characters) "
                        "[empty-row]\n"
                        "Vornel.Txt:2: note: no \"//\" after the last item, \"T\": its page ends "
                        "the display without a Y/N prompt [last-item-open]\n",
            .items = 1,
            .body_lines = 1,
            .rows = 3,
            .warnings = 1,
            .notes = 2,
            .mendable = 2},
        BoundaryCase{
            .start = Start::kBodyLine,
            .length = 140,
            .line_end = false,
            .findings = "Vornel.Txt:2: note: line of 140 characters continues on row 4, cut at \"" +
                        A(20) + "|" + A(20) +
                        "\" (break it into lines of at most 68 characters) [long-line]\n"
                        "Vornel.Txt:2: note: no \"//\" after the last item, \"T\": its page ends "
                        "the display without a Y/N prompt [last-item-open]\n",
            .items = 1,
            .body_lines = 1,
            .rows = 2,
            .warnings = 0,
            .notes = 2,
            .mendable = 1},
        BoundaryCase{.start = Start::kBodyLine,
                     .length = 141,
                     .line_end = true,
                     .findings = "Vornel.Txt:2: note: line of 141 characters continues on rows 4 "
                                 "to 5, cut first at \"" +
                                 A(20) + "|" + A(20) +
                                 "\" (break it into lines of at most 68 characters) [long-line]\n"
                                 "Vornel.Txt:2: note: no \"//\" after the last item, \"T\": its "
                                 "page ends the display without a Y/N prompt [last-item-open]\n",
                     .items = 1,
                     .body_lines = 1,
                     .rows = 3,
                     .warnings = 0,
                     .notes = 2,
                     .mendable = 1},
        BoundaryCase{.start = Start::kBodyLine,
                     .length = 141,
                     .line_end = false,
                     .findings = "Vornel.Txt:2: note: line of 141 characters continues on rows 4 "
                                 "to 5, cut first at \"" +
                                 A(20) + "|" + A(20) +
                                 "\" (break it into lines of at most 68 characters) [long-line]\n"
                                 "Vornel.Txt:2: note: no \"//\" after the last item, \"T\": its "
                                 "page ends the display without a Y/N prompt [last-item-open]\n",
                     .items = 1,
                     .body_lines = 1,
                     .rows = 3,
                     .warnings = 0,
                     .notes = 2,
                     .mendable = 1},

        // ---- a separator line ----
        BoundaryCase{.start = Start::kSeparator,
                     .length = 69,
                     .line_end = true,
                     .findings = "",
                     .items = 1,
                     .body_lines = 1,
                     .rows = 1,
                     .warnings = 0,
                     .notes = 0},
        BoundaryCase{.start = Start::kSeparator,
                     .length = 69,
                     .line_end = false,
                     .findings = "",
                     .items = 1,
                     .body_lines = 1,
                     .rows = 1,
                     .warnings = 0,
                     .notes = 0},
        BoundaryCase{
            .start = Start::kSeparator,
            .length = 70,
            .line_end = true,
            .findings = "Vornel.Txt:3: warning: separator line of 70 characters: the next "
                        "page has no title, as the separator's line end is read as that "
                        "page's title (shorten it to 68 characters) [long-separator]\n"
                        "Vornel.Txt:3: note: no \"//\" after the last item, which has no "
                        "title: its page ends the display without a Y/N prompt [last-item-open]\n",
            .items = 2,
            .body_lines = 1,
            .rows = 1,
            .warnings = 1,
            .notes = 1},
        BoundaryCase{.start = Start::kSeparator,
                     .length = 70,
                     .line_end = false,
                     .findings = "",
                     .items = 1,
                     .body_lines = 1,
                     .rows = 1,
                     .warnings = 0,
                     .notes = 0},
        BoundaryCase{
            .start = Start::kSeparator,
            .length = 71,
            .line_end = true,
            .findings =
                "Vornel.Txt:3: warning: separator line of 71 characters: the next page's title is "
                "\"A\", its text from character 71 on (shorten it to 68 characters) "
                "[long-separator]\n"
                "Vornel.Txt:3: note: no \"//\" after the last item, \"A\": its page ends the "
                "display without a Y/N prompt [last-item-open]\n",
            .items = 2,
            .body_lines = 1,
            .rows = 1,
            .warnings = 1,
            .notes = 1},
        BoundaryCase{
            .start = Start::kSeparator,
            .length = 71,
            .line_end = false,
            .findings =
                "Vornel.Txt:3: warning: separator line of 71 characters: the next page's title is "
                "\"A\", its text from character 71 on (shorten it to 68 characters) "
                "[long-separator]\n"
                "Vornel.Txt:3: note: no \"//\" after the last item, \"A\": its page ends the "
                "display without a Y/N prompt [last-item-open]\n",
            .items = 2,
            .body_lines = 1,
            .rows = 1,
            .warnings = 1,
            .notes = 1},
        BoundaryCase{
            .start = Start::kSeparator,
            .length = 140,
            .line_end = true,
            .findings =
                "Vornel.Txt:3: warning: separator line of 140 characters: the next page's "
                "title is \"" +
                A(70) +
                "\", its text from character 71 on (shorten it to 68 characters) [long-separator]\n"
                "Vornel.Txt:3: warning: separator line of 140 characters: row 3 stays "
                "empty and setting 3's text shows on row 2, as the line end after "
                "character 140 is read as a line of its own (shorten it to 68 characters) "
                "[title-empty-row]\n"
                "Vornel.Txt:3: note: no \"//\" after the last item, \"" +
                A(70) + "\": its page ends the display without a Y/N prompt [last-item-open]\n",
            .items = 2,
            .body_lines = 1,
            .rows = 2,
            .warnings = 2,
            .notes = 1},
        BoundaryCase{
            .start = Start::kSeparator,
            .length = 140,
            .line_end = false,
            .findings =
                "Vornel.Txt:3: warning: separator line of 140 characters: the "
                "next page's title is \"" +
                A(70) +
                "\", its text from character 71 on (shorten it to 68 characters) [long-separator]\n"
                "Vornel.Txt:3: note: no \"//\" after the last item, \"" +
                A(70) + "\": its page ends the display without a Y/N prompt [last-item-open]\n",
            .items = 2,
            .body_lines = 1,
            .rows = 1,
            .warnings = 1,
            .notes = 1},
        BoundaryCase{
            .start = Start::kSeparator,
            .length = 141,
            .line_end = true,
            .findings =
                "Vornel.Txt:3: warning: separator line of 141 characters: the "
                "next page's title is \"" +
                A(70) +
                "\", its text from character 71 on (shorten it to 68 characters) [long-separator]\n"
                "Vornel.Txt:3: note: no \"//\" after the last item, \"" +
                A(70) + "\": its page ends the display without a Y/N prompt [last-item-open]\n",
            .items = 2,
            .body_lines = 1,
            .rows = 2,
            .warnings = 1,
            .notes = 1},
        BoundaryCase{
            .start = Start::kSeparator,
            .length = 141,
            .line_end = false,
            .findings =
                "Vornel.Txt:3: warning: separator line of 141 characters: the "
                "next page's title is \"" +
                A(70) +
                "\", its text from character 71 on (shorten it to 68 characters) [long-separator]\n"
                "Vornel.Txt:3: note: no \"//\" after the last item, \"" +
                A(70) + "\": its page ends the display without a Y/N prompt [last-item-open]\n",
            .items = 2,
            .body_lines = 1,
            .rows = 2,
            .warnings = 1,
            .notes = 1}));

}  // namespace
}  // namespace vornel
