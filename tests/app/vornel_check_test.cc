// Runs the built vornel-check on a table of inputs and compares its whole report and
// exit status.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/vornel_harness.h"
#include "support/run_program.h"
#include "support/scratch_dir.h"

namespace vornel {
namespace {

using namespace vornel::test_support;  // the harness's files and helpers

const std::string kNews = "T\nb\n//\n";

// A line cut at a 70-character piece, quoted as the report quotes it.
std::string Cut(const std::string& before, const std::string& after) {
  return "\"" + before + "|" + after + "\"";
}
const std::string kCutA = Cut(A(20), A(20));

struct CheckCase {
  const char* name;
  FileState control;
  FileState news;
  std::string report;
  int exit_status;
  // "{dir}" stands for the absolute path of the directory checked.
  std::string standard_error = "";
  const char* control_name = "Vornel.Ctl";
  const char* news_name = "Vornel.Txt";
};

void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

class Checks : public testing::TestWithParam<CheckCase> {};

std::set<std::string> Listing(const std::string& directory) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    names.insert(entry.path().filename().string() + ":" + Describe(entry.path().string()));
  }
  return names;
}

TEST_P(Checks, ReportEachFindingOnItsLine) {
  const CheckCase& c = GetParam();
  if (const char* reason = CannotStageRunHere(c.control, c.news, Absent())) GTEST_SKIP() << reason;
  ScratchDir dir;
  StagedFiles files;
  files.Stage(dir / c.control_name, c.control);
  files.Stage(dir / c.news_name, c.news);
  const std::set<std::string> before = Listing(dir.path());

  const ProgramResult run = RunProgram(VORNEL_CHECK_BINARY, {}, dir.path());

  EXPECT_EQ(run.standard_output, c.report);
  EXPECT_EQ(run.exit_status, c.exit_status);
  EXPECT_EQ(run.standard_error, WithDirectory(InHostTerms(c.standard_error), dir.path()));
  EXPECT_EQ(Listing(dir.path()), before) << "nothing is created or changed";
}

INSTANTIATE_TEST_SUITE_P(
    VornelCheck, Checks,
    testing::Values(
        CheckCase{.name = "clean",
                  .control = Bytes(kSettings),
                  .news = Bytes(kNews),
                  .report = Summary(1, 1, 0, 0),
                  .exit_status = 0},

        // ---- Vornel.Txt: what the 70-character pieces become ----
        CheckCase{.name = "body_line_of_69",
                  .control = Bytes(kSettings),
                  .news = Bytes("T\n" + A(69) + "\n//\n"),
                  .report = "Vornel.Txt:2: note: line of 69 characters: a line end is added "
                            "after it\n" +
                            Summary(1, 1, 0, 1),
                  .exit_status = 0},
        CheckCase{.name = "body_line_of_70",
                  .control = Bytes(kSettings),
                  .news = Bytes("T\n" + A(70) + "\n//\n"),
                  .report = "Vornel.Txt:2: warning: line of exactly 70 characters: row 4 after "
                            "it stays empty\n" +
                            Summary(1, 2, 1, 0),
                  .exit_status = 1},
        CheckCase{.name = "body_line_split",
                  .control = Bytes(kSettings),
                  .news = Bytes("T\nb\n" + A(75) + "\n//\n"),
                  .report = "Vornel.Txt:3: note: line of 75 characters continues on row 5, cut "
                            "at " +
                            Cut(A(20), A(5)) + "\n" + Summary(1, 3, 0, 1),
                  .exit_status = 0},
        CheckCase{.name = "split_mid_word_quoted",
                  .control = Bytes(kSettings),
                  .news = Bytes("T\n" + A(50) + "restored from the tape backup\n//\n"),
                  .report = "Vornel.Txt:2: note: line of 79 characters continues on row 4, cut "
                            "at \"restored from the ta|pe backup\"\n" +
                            Summary(1, 2, 0, 1),
                  .exit_status = 0},
        CheckCase{.name = "long_titles",
                  .control = Bytes(kSettings),
                  .news = Bytes(A(69) + "\n//\n" + A(70) + "\n//\n" + A(75) + "\n//\n"),
                  .report = "Vornel.Txt:1: warning: title of 69 characters: a line end follows "
                            "it, so \"[white]\" starts a new line\n"
                            "Vornel.Txt:3: warning: title of 70 characters: a line end follows "
                            "it and row 3 stays empty\n"
                            "Vornel.Txt:5: warning: title of 75 characters: it is cut after 70 "
                            "at " +
                            Cut(A(20), A(5)) + " and the rest goes to row 3\n" +
                            Summary(3, 2, 3, 0),
                  .exit_status = 1},
        CheckCase{.name = "long_separator",
                  .control = Bytes(kSettings),
                  .news = Bytes("T\n//" + A(70) + "\nb\n"),
                  .report = "Vornel.Txt:2: warning: separator line of 72 characters: the text "
                            "from character 71 on becomes the next item's title\n"
                            "Vornel.Txt:3: note: the last item, \"AA\", is not closed by \"//\": "
                            "no Y/N prompt follows it\n" +
                            Summary(2, 1, 1, 1),
                  .exit_status = 1},
        CheckCase{.name = "separator_after_the_cut",
                  .control = Bytes(kSettings),
                  .news = Bytes("T\n" + std::string(70, '0') + "//x\nNext\n"),
                  .report = "Vornel.Txt:2: warning: line of 73 characters: the text from "
                            "character 71 on starts with \"//\" and closes the item there\n"
                            "Vornel.Txt:3: note: the last item, \"Next\", is not closed by "
                            "\"//\": no Y/N prompt follows it\n" +
                            Summary(2, 1, 1, 1),
                  .exit_status = 1},
        CheckCase{.name = "separator_of_70_leaves_an_empty_title",
                  .control = Bytes(kSettings),
                  .news = Bytes("T\nb\n//" + std::string(68, '0') + "\nSecond\n"),
                  .report = "Vornel.Txt:3: warning: separator line of 70 characters: its line "
                            "end becomes the next item's title, which is empty, so the line "
                            "after it is a body line\n"
                            "Vornel.Txt:4: note: the last item, \"\", is not closed by \"//\": no "
                            "Y/N prompt follows it\n" +
                            Summary(2, 2, 1, 1),
                  .exit_status = 1},
        CheckCase{.name = "line_of_70_at_the_end_without_line_end",
                  .control = Bytes(kSettings),
                  .news = Bytes("T\n" + std::string(70, '0')),
                  .report = "Vornel.Txt:2: note: line of 70 characters: a line end is added "
                            "after it\n"
                            "Vornel.Txt:2: note: the last item, \"T\", is not closed by \"//\": "
                            "no Y/N prompt follows it\n" +
                            Summary(1, 1, 0, 2),
                  .exit_status = 0},
        CheckCase{.name = "empty_title",
                  .control = Bytes(kSettings),
                  .news = Bytes("T\n//\n\nb\n//\n"),
                  .report = "Vornel.Txt:3: warning: empty title: the item's title is empty\n" +
                            Summary(2, 1, 1, 0),
                  .exit_status = 1},

        // ---- Vornel.Txt: items and screens ----
        CheckCase{.name = "item_past_row_24",
                  .control = Bytes(kSettings),
                  .news = Bytes([] {
                    std::string news = "Long\n";
                    for (int i = 0; i < 23; ++i) news += "x\n";
                    return news + "//\n";
                  }()),
                  .report = "Vornel.Txt:24: warning: item \"Long\" runs past row 24 of a 25-line "
                            "screen: this line goes to row 25\n" +
                            Summary(1, 23, 1, 0),
                  .exit_status = 1},
        CheckCase{.name = "last_item_open",
                  .control = Bytes(kSettings),
                  .news = Bytes("T\nb\n//\nU\nc\n"),
                  .report = "Vornel.Txt:5: note: the last item, \"U\", is not closed by \"//\": "
                            "no Y/N prompt follows it\n" +
                            Summary(2, 2, 0, 1),
                  .exit_status = 0},

        // ---- Vornel.Txt: bytes ----
        CheckCase{.name = "nul_byte",
                  .control = Bytes(kSettings),
                  .news = Bytes(std::string("T\nb\0c\n//\n", 9)),
                  .report = "Vornel.Txt:2: warning: NUL byte: the text after it on this line is "
                            "dropped\n" +
                            Summary(1, 1, 1, 0),
                  .exit_status = 1},
        CheckCase{.name = "lone_cr",
                  .control = Bytes(kSettings),
                  .news = Bytes("T\r\nb\rc\r\n//\r\n"),
                  .report = "Vornel.Txt:2: warning: lone CR: the text on both sides of it "
                            "becomes one line\n" +
                            Summary(1, 1, 1, 0),
                  .exit_status = 1},
        CheckCase{.name = "ctrl_z_inside",
                  .control = Bytes(kSettings),
                  .news = Bytes("T\nb\x1A"
                                "c\n//\n\x1A"),
                  .report = "Vornel.Txt:2: warning: Ctrl-Z that is not the file's last byte: it "
                            "reaches the display as a character\n" +
                            Summary(1, 1, 1, 0),
                  .exit_status = 1},
        CheckCase{.name = "utf8_bytes",
                  .control = Bytes(kSettings),
                  .news = Bytes("T\nCaf\xC3\xA9 \xE2\x82\xAC\n//\n"),
                  .report = "Vornel.Txt:2: warning: bytes that look like UTF-8: callers see PC "
                            "code page characters instead\n" +
                            Summary(1, 1, 1, 0),
                  .exit_status = 1},
        CheckCase{.name = "pc_code_page_bytes",
                  .control = Bytes(kSettings),
                  .news = Bytes("T\n\xB0\xDB \x82t\xE9\n//\n"),
                  .report = Summary(1, 1, 0, 0),
                  .exit_status = 0},
        CheckCase{.name = "pc_blocks_and_line_drawing",
                  .control = Bytes(kSettings),
                  // The bar's own bytes, a block beside a shade, a double-lined box.
                  .news = Bytes("T\n\xB0\xB1\xB2\xDB\xDB\xB2\xB1\xB0\n\xDB\xB1\n\xC9\xCD\xCD\xBB\n"
                                "\xC8\xCD\xCD\xBC\n//\n"),
                  .report = Summary(1, 4, 0, 0),
                  .exit_status = 0},
        CheckCase{.name = "findings_in_line_order",
                  .control = Bytes("S1\n\nS3\nS4\nS5\n"),
                  .news = Bytes(std::string("T\nb\0c\n", 6) + A(70) + "\nx\ry\nCaf\xC3\xA9\n//\n"),
                  .report = "Vornel.Ctl:2: note: setting 2 is empty\n"
                            "Vornel.Txt:2: warning: NUL byte: the text after it on this line is "
                            "dropped\n"
                            "Vornel.Txt:3: warning: line of exactly 70 characters: row 5 after "
                            "it stays empty\n"
                            "Vornel.Txt:4: warning: lone CR: the text on both sides of it "
                            "becomes one line\n"
                            "Vornel.Txt:5: warning: bytes that look like UTF-8: callers see PC "
                            "code page characters instead\n" +
                            Summary(1, 5, 4, 1),
                  .exit_status = 1},

        // ---- Vornel.Ctl ----
        CheckCase{.name = "setting_of_78",
                  .control = Bytes(A(78) + "\n" + kSettings),
                  .news = Bytes(kNews),
                  .report = "Vornel.Ctl:1: warning: setting line of 78 characters: its line end "
                            "makes setting 2 empty; settings 3 to 7 come from the lines after "
                            "it, 1 line late\n" +
                            Summary(1, 1, 1, 0),
                  .exit_status = 1},
        CheckCase{.name = "setting_of_170",
                  .control = Bytes("S1\n" + A(170) + "\n" + kSettings),
                  .news = Bytes(kNews),
                  .report = "Vornel.Ctl:2: warning: setting line of 170 characters fills "
                            "settings 2 to 4 (78 characters each at most); settings 5 to 7 come "
                            "from the lines after it, 2 lines late\n" +
                            Summary(1, 1, 1, 0),
                  .exit_status = 1},
        CheckCase{.name = "long_setting_5_cut",
                  .control = Bytes("S1\nS2\nS3\nS4\n" + A(79) + "\nS6\n"),
                  .news = Bytes(kNews),
                  .report = "Vornel.Ctl:5: warning: setting line of 79 characters fills "
                            "settings 5 and 6 (78 characters each at most); setting 7 comes "
                            "from the line after it, 1 line late\n" +
                            Summary(1, 1, 1, 0),
                  .exit_status = 1},
        CheckCase{.name = "long_settings_never_written",
                  .control = Bytes("S1\nS2\nS3\nS4\n" + A(78) + "\n" + A(200) + "\n"),
                  .news = Bytes(kNews),
                  .report = Summary(1, 1, 0, 0),
                  .exit_status = 0},
        CheckCase{.name = "three_setting_lines",
                  .control = Bytes("S1\nS2\nS3\n"),
                  .news = Bytes(kNews),
                  .report = "Vornel.Ctl:3: warning: only 3 lines of settings: settings 4 and 5 "
                            "are empty\n" +
                            Summary(1, 1, 1, 0),
                  .exit_status = 1},
        CheckCase{.name = "empty_setting",
                  .control = Bytes("S1\n\nS3\nS4\nS5\n"),
                  .news = Bytes(kNews),
                  .report = "Vornel.Ctl:2: note: setting 2 is empty\n" + Summary(1, 1, 0, 1),
                  .exit_status = 0},

        // ---- Files that cannot be read ----
        CheckCase{.name = "control_missing",
                  .control = Absent(),
                  .news = Bytes(kNews),
                  .report = "Vornel.Ctl: error: cannot be opened\n" + Summary(1, 1, 0, 0),
                  .exit_status = 2,
                  .standard_error = "vornel-check: {dir}/Vornel.Ctl: No such file or directory\n"},
        CheckCase{.name = "news_missing",
                  .control = Bytes(kSettings),
                  .news = Absent(),
                  .report = "Vornel.Txt: error: cannot be opened\n" + Summary(0, 0, 0, 0),
                  .exit_status = 2,
                  .standard_error = "vornel-check: {dir}/Vornel.Txt: No such file or directory\n"},
        CheckCase{.name = "news_a_directory",
                  .control = Bytes(kSettings),
                  .news = Directory(),
                  .report = "Vornel.Txt: error: cannot be opened\n" + Summary(0, 0, 0, 0),
                  .exit_status = 2,
                  .standard_error = "vornel-check: {dir}/Vornel.Txt: Is a directory\n"},
        CheckCase{.name = "news_unreadable",
                  .control = Bytes(kSettings),
                  .news = kUnreadable,
                  .report = "Vornel.Txt: error: cannot be read\n" + Summary(0, 0, 0, 0),
                  .exit_status = 2,
                  .standard_error = "vornel-check: {dir}/Vornel.Txt: Input/output error\n"},

        // ---- The names of the files found ----
        CheckCase{.name = "names_in_their_letter_case",
                  .control = Bytes("S1\n\nS3\nS4\nS5\n"),
                  .news = Bytes("T\n" + A(70) + "\n//\n"),
                  .report = "VORNEL.CTL:2: note: setting 2 is empty\n"
                            "vornel.txt:2: warning: line of exactly 70 characters: row 4 after "
                            "it stays empty\n" +
                            Summary(1, 2, 1, 1),
                  .exit_status = 1,
                  .control_name = "VORNEL.CTL",
                  .news_name = "vornel.txt"},
        CheckCase{.name = "missing_news_named_as_asked",
                  .control = Bytes(kSettings),
                  .news = Bytes(kNews),
                  .report = "Vornel.Txt: error: cannot be opened\n" + Summary(0, 0, 0, 0),
                  .exit_status = 2,
                  .standard_error = "vornel-check: {dir}/Vornel.Txt: No such file or directory\n",
                  .news_name = "Vornel.Txt.bak"}),
    [](const testing::TestParamInfo<CheckCase>& info) { return info.param.name; });

// Each role a piece can start with, at the lengths around the cuts, with and without
// a line end at the end of the file.
enum class Start { kTitle, kBodyLine, kSeparator };

struct BoundaryCase {
  Start start;
  std::size_t length;
  bool line_end;
  std::string findings;
  int items;
  int body_lines;
  int warnings;
  int notes;
};

void PrintTo(const BoundaryCase& c, std::ostream* os) {
  *os << static_cast<int>(c.start) << "/" << c.length << (c.line_end ? "/LF" : "/EOF");
}

class PieceBoundaries : public testing::TestWithParam<BoundaryCase> {};

TEST_P(PieceBoundaries, ReportWhatEachPieceBecomes) {
  const BoundaryCase& c = GetParam();
  const std::string end = c.line_end ? "\n" : "";
  const std::string news = c.start == Start::kTitle      ? A(c.length) + end
                           : c.start == Start::kBodyLine ? "T\n" + A(c.length) + end
                                                         : "T\nb\n//" + A(c.length - 2) + end;
  ScratchDir dir;
  WriteFile(dir / "Vornel.Ctl", kSettings);
  WriteFile(dir / "Vornel.Txt", news);

  const ProgramResult run = RunProgram(VORNEL_CHECK_BINARY, {}, dir.path());

  EXPECT_EQ(run.standard_output, c.findings + Summary(c.items, c.body_lines, c.warnings, c.notes));
  EXPECT_EQ(run.exit_status, c.warnings > 0 ? 1 : 0);
}

std::string OpenAt(int line, const std::string& title) {
  return "Vornel.Txt:" + std::to_string(line) + ": note: the last item, \"" + title +
         "\", is not closed by \"//\": no Y/N prompt follows it\n";
}
const std::string kWhiteOnNewLine =
    "characters: a line end follows it, so \"[white]\" starts a new line\n";

INSTANTIATE_TEST_SUITE_P(
    VornelCheck, PieceBoundaries,
    testing::Values(
        // ---- a title ----
        BoundaryCase{
            .start = Start::kTitle,
            .length = 69,
            .line_end = true,
            .findings = "Vornel.Txt:1: warning: title of 69 " + kWhiteOnNewLine + OpenAt(1, A(69)),
            .items = 1,
            .body_lines = 0,
            .warnings = 1,
            .notes = 1},
        BoundaryCase{
            .start = Start::kTitle,
            .length = 69,
            .line_end = false,
            .findings = "Vornel.Txt:1: warning: title of 69 " + kWhiteOnNewLine + OpenAt(1, A(69)),
            .items = 1,
            .body_lines = 0,
            .warnings = 1,
            .notes = 1},
        BoundaryCase{.start = Start::kTitle,
                     .length = 70,
                     .line_end = true,
                     .findings = "Vornel.Txt:1: warning: title of 70 characters: a line end "
                                 "follows it and row 3 stays empty\n" +
                                 OpenAt(1, A(70)),
                     .items = 1,
                     .body_lines = 1,
                     .warnings = 1,
                     .notes = 1},
        BoundaryCase{
            .start = Start::kTitle,
            .length = 70,
            .line_end = false,
            .findings = "Vornel.Txt:1: warning: title of 70 " + kWhiteOnNewLine + OpenAt(1, A(70)),
            .items = 1,
            .body_lines = 0,
            .warnings = 1,
            .notes = 1},
        BoundaryCase{
            .start = Start::kTitle,
            .length = 71,
            .line_end = true,
            .findings = "Vornel.Txt:1: warning: title of 71 characters: it is cut after 70 at " +
                        Cut(A(20), "A") + " and the rest goes to row 3\n" + OpenAt(1, A(70)),
            .items = 1,
            .body_lines = 1,
            .warnings = 1,
            .notes = 1},
        BoundaryCase{
            .start = Start::kTitle,
            .length = 71,
            .line_end = false,
            .findings = "Vornel.Txt:1: warning: title of 71 characters: it is cut after 70 at " +
                        Cut(A(20), "A") + " and the rest goes to row 3\n" + OpenAt(1, A(70)),
            .items = 1,
            .body_lines = 1,
            .warnings = 1,
            .notes = 1},
        BoundaryCase{
            .start = Start::kTitle,
            .length = 140,
            .line_end = true,
            .findings =
                "Vornel.Txt:1: warning: title of 140 characters: it is cut after 70 at " + kCutA +
                " and the rest goes to row 3\n"
                "Vornel.Txt:1: warning: line of 140 characters: row 4 after it stays empty\n" +
                OpenAt(1, A(70)),
            .items = 1,
            .body_lines = 2,
            .warnings = 2,
            .notes = 1},
        BoundaryCase{
            .start = Start::kTitle,
            .length = 140,
            .line_end = false,
            .findings = "Vornel.Txt:1: warning: title of 140 characters: it is cut after 70 at " +
                        kCutA + " and the rest goes to row 3\n" + OpenAt(1, A(70)),
            .items = 1,
            .body_lines = 1,
            .warnings = 1,
            .notes = 1},
        BoundaryCase{
            .start = Start::kTitle,
            .length = 141,
            .line_end = true,
            .findings = "Vornel.Txt:1: warning: title of 141 characters: it is cut after 70 at " +
                        kCutA + " and the rest goes to rows 3 to 4\n" + OpenAt(1, A(70)),
            .items = 1,
            .body_lines = 2,
            .warnings = 1,
            .notes = 1},
        BoundaryCase{
            .start = Start::kTitle,
            .length = 141,
            .line_end = false,
            .findings = "Vornel.Txt:1: warning: title of 141 characters: it is cut after 70 at " +
                        kCutA + " and the rest goes to rows 3 to 4\n" + OpenAt(1, A(70)),
            .items = 1,
            .body_lines = 2,
            .warnings = 1,
            .notes = 1},

        // ---- a body line ----
        BoundaryCase{
            .start = Start::kBodyLine,
            .length = 69,
            .line_end = true,
            .findings =
                "Vornel.Txt:2: note: line of 69 characters: a line end is added after it\n" +
                OpenAt(2, "T"),
            .items = 1,
            .body_lines = 1,
            .warnings = 0,
            .notes = 2},
        BoundaryCase{
            .start = Start::kBodyLine,
            .length = 69,
            .line_end = false,
            .findings =
                "Vornel.Txt:2: note: line of 69 characters: a line end is added after it\n" +
                OpenAt(2, "T"),
            .items = 1,
            .body_lines = 1,
            .warnings = 0,
            .notes = 2},
        BoundaryCase{.start = Start::kBodyLine,
                     .length = 70,
                     .line_end = true,
                     .findings = "Vornel.Txt:2: warning: line of exactly 70 characters: row 4 "
                                 "after it stays empty\n" +
                                 OpenAt(2, "T"),
                     .items = 1,
                     .body_lines = 2,
                     .warnings = 1,
                     .notes = 1},
        BoundaryCase{
            .start = Start::kBodyLine,
            .length = 70,
            .line_end = false,
            .findings =
                "Vornel.Txt:2: note: line of 70 characters: a line end is added after it\n" +
                OpenAt(2, "T"),
            .items = 1,
            .body_lines = 1,
            .warnings = 0,
            .notes = 2},
        BoundaryCase{
            .start = Start::kBodyLine,
            .length = 71,
            .line_end = true,
            .findings = "Vornel.Txt:2: note: line of 71 characters continues on row 4, cut at " +
                        Cut(A(20), "A") + "\n" + OpenAt(2, "T"),
            .items = 1,
            .body_lines = 2,
            .warnings = 0,
            .notes = 2},
        BoundaryCase{
            .start = Start::kBodyLine,
            .length = 71,
            .line_end = false,
            .findings = "Vornel.Txt:2: note: line of 71 characters continues on row 4, cut at " +
                        Cut(A(20), "A") + "\n" + OpenAt(2, "T"),
            .items = 1,
            .body_lines = 2,
            .warnings = 0,
            .notes = 2},
        BoundaryCase{
            .start = Start::kBodyLine,
            .length = 140,
            .line_end = true,
            .findings =
                "Vornel.Txt:2: note: line of 140 characters continues on row 4, cut at " + kCutA +
                "\n"
                "Vornel.Txt:2: warning: line of 140 characters: row 5 after it stays empty\n" +
                OpenAt(2, "T"),
            .items = 1,
            .body_lines = 3,
            .warnings = 1,
            .notes = 2},
        BoundaryCase{
            .start = Start::kBodyLine,
            .length = 140,
            .line_end = false,
            .findings = "Vornel.Txt:2: note: line of 140 characters continues on row 4, cut at " +
                        kCutA + "\n" + OpenAt(2, "T"),
            .items = 1,
            .body_lines = 2,
            .warnings = 0,
            .notes = 2},
        BoundaryCase{.start = Start::kBodyLine,
                     .length = 141,
                     .line_end = true,
                     .findings = "Vornel.Txt:2: note: line of 141 characters continues on rows 4 "
                                 "to 5, cut first at " +
                                 kCutA + "\n" + OpenAt(2, "T"),
                     .items = 1,
                     .body_lines = 3,
                     .warnings = 0,
                     .notes = 2},
        BoundaryCase{.start = Start::kBodyLine,
                     .length = 141,
                     .line_end = false,
                     .findings = "Vornel.Txt:2: note: line of 141 characters continues on rows 4 "
                                 "to 5, cut first at " +
                                 kCutA + "\n" + OpenAt(2, "T"),
                     .items = 1,
                     .body_lines = 3,
                     .warnings = 0,
                     .notes = 2},

        // ---- a separator line ----
        BoundaryCase{.start = Start::kSeparator,
                     .length = 69,
                     .line_end = true,
                     .findings = "",
                     .items = 1,
                     .body_lines = 1,
                     .warnings = 0,
                     .notes = 0},
        BoundaryCase{.start = Start::kSeparator,
                     .length = 69,
                     .line_end = false,
                     .findings = "",
                     .items = 1,
                     .body_lines = 1,
                     .warnings = 0,
                     .notes = 0},
        BoundaryCase{
            .start = Start::kSeparator,
            .length = 70,
            .line_end = true,
            .findings =
                "Vornel.Txt:3: warning: separator line of 70 characters: its line end becomes the "
                "next item's title, which is empty, so the line after it is a body line\n" +
                OpenAt(3, ""),
            .items = 2,
            .body_lines = 1,
            .warnings = 1,
            .notes = 1},
        BoundaryCase{.start = Start::kSeparator,
                     .length = 70,
                     .line_end = false,
                     .findings = "",
                     .items = 1,
                     .body_lines = 1,
                     .warnings = 0,
                     .notes = 0},
        BoundaryCase{.start = Start::kSeparator,
                     .length = 71,
                     .line_end = true,
                     .findings = "Vornel.Txt:3: warning: separator line of 71 characters: the text "
                                 "from character 71 on becomes the next item's title\n" +
                                 OpenAt(3, "A"),
                     .items = 2,
                     .body_lines = 1,
                     .warnings = 1,
                     .notes = 1},
        BoundaryCase{.start = Start::kSeparator,
                     .length = 71,
                     .line_end = false,
                     .findings = "Vornel.Txt:3: warning: separator line of 71 characters: the text "
                                 "from character 71 on becomes the next item's title\n" +
                                 OpenAt(3, "A"),
                     .items = 2,
                     .body_lines = 1,
                     .warnings = 1,
                     .notes = 1},
        BoundaryCase{
            .start = Start::kSeparator,
            .length = 140,
            .line_end = true,
            .findings =
                "Vornel.Txt:3: warning: separator line of 140 characters: the text from character "
                "71 on becomes the next item's title\n"
                "Vornel.Txt:3: warning: line of 140 characters: row 3 after it stays empty\n" +
                OpenAt(3, A(70)),
            .items = 2,
            .body_lines = 2,
            .warnings = 2,
            .notes = 1},
        BoundaryCase{.start = Start::kSeparator,
                     .length = 140,
                     .line_end = false,
                     .findings = "Vornel.Txt:3: warning: separator line of 140 characters: the "
                                 "text from character 71 on becomes the next item's title\n" +
                                 OpenAt(3, A(70)),
                     .items = 2,
                     .body_lines = 1,
                     .warnings = 1,
                     .notes = 1},
        BoundaryCase{.start = Start::kSeparator,
                     .length = 141,
                     .line_end = true,
                     .findings = "Vornel.Txt:3: warning: separator line of 141 characters: the "
                                 "text from character 71 on becomes the next item's title\n" +
                                 OpenAt(3, A(70)),
                     .items = 2,
                     .body_lines = 2,
                     .warnings = 1,
                     .notes = 1},
        BoundaryCase{.start = Start::kSeparator,
                     .length = 141,
                     .line_end = false,
                     .findings = "Vornel.Txt:3: warning: separator line of 141 characters: the "
                                 "text from character 71 on becomes the next item's title\n" +
                                 OpenAt(3, A(70)),
                     .items = 2,
                     .body_lines = 2,
                     .warnings = 1,
                     .notes = 1}));

// The checker must predict the line end that vornel puts behind a long title or body
// line from the very rule vornel applies: the two programs run on the same board.
TEST(VornelCheck, PredictsTheLineEndVornelAddsToALongLine) {
  for (const std::size_t length : {68u, 69u, 70u}) {
    for (const bool title : {true, false}) {
      const std::string text(length, 'x');
      const std::string line_number = title ? "1" : "2";
      ScratchDir dir;
      WriteFile(dir / "Vornel.Ctl", kSettings);
      WriteFile(dir / "Vornel.Txt", (title ? "" : "T\n") + text + "\nb\n//\n");
      ASSERT_EQ(RunProgram(VORNEL_BINARY, {}, dir.path()).exit_status, 0);
      const ProgramResult check = RunProgram(VORNEL_CHECK_BINARY, {}, dir.path());
      const std::string shown = std::to_string(length) + (title ? " title" : " body line");

      const bool built = ReadFile(dir / "Vornel.Mec").find(text + "\r\n") != std::string::npos;
      const std::string finding = "Vornel.Txt:" + line_number + ": ";
      const std::size_t at = check.standard_output.find(finding);
      const std::string said =
          at == std::string::npos
              ? ""
              : check.standard_output.substr(at, check.standard_output.find('\n', at) - at);
      // 70 characters fill a read: its line end is then a piece of its own, an empty row.
      const bool predicted = said.find("line end") != std::string::npos ||
                             said.find("stays empty") != std::string::npos;
      EXPECT_EQ(predicted, built) << shown << "\n" << check.standard_output;
      EXPECT_EQ(built, length >= 69) << shown;
    }
  }
}

TEST(VornelCheck, FindsNothingToWarnAboutInTheExamples) {
  const ProgramResult run = RunProgram(VORNEL_CHECK_BINARY, {EXAMPLES_DIR}, "/");
  EXPECT_EQ(run.exit_status, 0) << run.standard_output;
  EXPECT_EQ(run.standard_output.find("warning:"), std::string::npos) << run.standard_output;
  EXPECT_NE(run.standard_output.find("vornel-check: 3 items"), std::string::npos);
}

TEST(VornelCheck, AnswersHelpAndVersionAndRefusesUnknownOptions) {
  ScratchDir dir;
  const ProgramResult help = RunProgram(VORNEL_CHECK_BINARY, {"--help"}, dir.path());
  EXPECT_EQ(help.exit_status, 0);
  EXPECT_EQ(help.standard_output.rfind("Usage: vornel-check [DIRECTORY]\n", 0), 0u);
  const ProgramResult version = RunProgram(VORNEL_CHECK_BINARY, {"--version"}, dir.path());
  EXPECT_EQ(version.exit_status, 0);
  EXPECT_EQ(version.standard_output.rfind("vornel-check (Vornel) 1.1", 0), 0u);
  const ProgramResult unknown = RunProgram(VORNEL_CHECK_BINARY, {"-x"}, dir.path());
  EXPECT_EQ(unknown.exit_status, 2);
  EXPECT_EQ(unknown.standard_output, "");
  EXPECT_NE(unknown.standard_error.find("unknown option '-x'"), std::string::npos);
  const ProgramResult two = RunProgram(VORNEL_CHECK_BINARY, {"a", "b"}, dir.path());
  EXPECT_EQ(two.exit_status, 2);
  EXPECT_EQ(two.standard_output, "");
}

TEST(VornelCheck, ParsesTheCommandLineAsGnuToolsDo) {
  ScratchDir dir;
  WriteFile(dir / "Vornel.Ctl", kSettings);
  WriteFile(dir / "Vornel.Txt", kNews);
  const std::string clean = Summary(1, 1, 0, 0);
  const std::string separator = PathSeparatorHere();
  struct Line {
    std::vector<std::string> arguments;
    std::string output_start;  // what standard output starts with
    int exit_status;
  };
  const Line lines[] = {
      {.arguments = {"--", dir.path()}, .output_start = clean, .exit_status = 0},
      {.arguments = {dir.path(), "--"}, .output_start = clean, .exit_status = 0},
      // After "--" an option is a directory's name, here one that does not exist.
      {.arguments = {"--", "--help"},
       .output_start = "--help" + separator + "Vornel.Ctl: error: cannot be opened\n",
       .exit_status = 2},
      {.arguments = {"--", "-x"},
       .output_start = "-x" + separator + "Vornel.Ctl: error:",
       .exit_status = 2},
      // Help as Windows programs spell it, on every host.
      {.arguments = {"/?"}, .output_start = "Usage: vornel-check", .exit_status = 0},
      {.arguments = {"--", "/?"},
       .output_start = "/?" + separator + "Vornel.Ctl: error: cannot be opened\n",
       .exit_status = 2},
      {.arguments = {"--", "--", dir.path()}, .output_start = "", .exit_status = 2},
      {.arguments = {"--he"}, .output_start = "Usage: vornel-check", .exit_status = 0},
      {.arguments = {dir.path(), "--vers"},
       .output_start = "vornel-check (Vornel)",
       .exit_status = 0},
      {.arguments = {"--"},
       .output_start = "Vornel.Ctl: error: cannot be opened\n",
       .exit_status = 2},
  };
  for (const Line& line : lines) {
    const ProgramResult run = RunProgram(VORNEL_CHECK_BINARY, line.arguments, "/");
    const std::string shown = testing::PrintToString(line.arguments);
    EXPECT_EQ(run.standard_output.substr(0, line.output_start.size()), line.output_start) << shown;
    EXPECT_EQ(run.exit_status, line.exit_status) << shown;
  }
}

}  // namespace
}  // namespace vornel
