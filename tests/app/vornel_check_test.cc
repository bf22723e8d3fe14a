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
const std::string kOneItem = "vornel-check: 1 items, 1 pages, 1 body lines, ";

struct CheckCase {
  const char* name;
  FileState control;
  FileState news;
  std::string report;
  int exit_status;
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
  files.Stage(dir / "Vornel.Ctl", c.control);
  files.Stage(dir / "Vornel.Txt", c.news);
  const std::set<std::string> before = Listing(dir.path());

  const ProgramResult run = RunProgram(VORNEL_CHECK_BINARY, {}, dir.path());

  EXPECT_EQ(run.standard_output, c.report);
  EXPECT_EQ(run.exit_status, c.exit_status);
  EXPECT_EQ(run.standard_error, "");
  EXPECT_EQ(Listing(dir.path()), before) << "nothing is created or changed";
}

INSTANTIATE_TEST_SUITE_P(
    VornelCheck, Checks,
    testing::Values(
        CheckCase{"clean", Bytes(kSettings), Bytes(kNews), kOneItem + "0 warnings, 0 notes\n", 0},

        // ---- Vornel.Txt: the line-length rule ----
        CheckCase{"body_line_of_69", Bytes(kSettings), Bytes("T\n" + A(69) + "\n//\n"),
                  "Vornel.Txt:2: note: line of 69 characters: a line end is added after it\n" +
                      kOneItem + "0 warnings, 1 notes\n",
                  0},
        CheckCase{"body_line_of_70", Bytes(kSettings), Bytes("T\n" + A(70) + "\n//\n"),
                  "Vornel.Txt:2: warning: line of exactly 70 characters: row 4 after it stays "
                  "empty\nvornel-check: 1 items, 1 pages, 2 body lines, 1 warnings, 0 notes\n",
                  1},
        CheckCase{"body_line_split", Bytes(kSettings), Bytes("T\nb\n" + A(75) + "\n//\n"),
                  "Vornel.Txt:3: note: line of 75 characters continues on row 5\n"
                  "vornel-check: 1 items, 1 pages, 3 body lines, 0 warnings, 1 notes\n",
                  0},
        CheckCase{"long_titles", Bytes(kSettings),
                  Bytes(A(69) + "\n//\n" + A(70) + "\n//\n" + A(75) + "\n//\n"),
                  "Vornel.Txt:1: warning: title of 69 characters: a line end follows it, so "
                  "\"[white]\" starts a new line\n"
                  "Vornel.Txt:3: warning: title of 70 characters: a line end follows it and row "
                  "3 stays empty\n"
                  "Vornel.Txt:5: warning: title of 75 characters: it is cut after 70 and the "
                  "rest goes to row 3\n"
                  "vornel-check: 3 items, 3 pages, 2 body lines, 3 warnings, 0 notes\n",
                  1},
        CheckCase{"long_separator", Bytes(kSettings), Bytes("T\n//" + A(70) + "\nb\n"),
                  "Vornel.Txt:2: warning: separator line of 72 characters: the text from "
                  "character 71 on becomes the next item's title\n"
                  "Vornel.Txt:2: note: the last item, \"AA\", is not closed by \"//\": no Y/N "
                  "prompt follows it\n"
                  "vornel-check: 2 items, 2 pages, 1 body lines, 1 warnings, 1 notes\n",
                  1},

        // ---- Vornel.Txt: items and screens ----
        CheckCase{"item_past_row_24", Bytes(kSettings), Bytes([] {
                    std::string news = "Long\n";
                    for (int i = 0; i < 23; ++i) news += "x\n";
                    return news + "//\n";
                  }()),
                  "Vornel.Txt:24: warning: item \"Long\" runs past row 24 of a 25-line screen: "
                  "this line goes to row 25\n"
                  "vornel-check: 1 items, 1 pages, 23 body lines, 1 warnings, 0 notes\n",
                  1},
        CheckCase{"last_item_open", Bytes(kSettings), Bytes("T\nb\n//\nU\nc\n"),
                  "Vornel.Txt:4: note: the last item, \"U\", is not closed by \"//\": no Y/N "
                  "prompt follows it\n"
                  "vornel-check: 2 items, 2 pages, 2 body lines, 0 warnings, 1 notes\n",
                  0},

        // ---- Vornel.Txt: bytes ----
        CheckCase{"nul_byte", Bytes(kSettings), Bytes(std::string("T\nb\0c\n//\n", 9)),
                  "Vornel.Txt:2: warning: NUL byte: the text after it on this line is dropped\n" +
                      kOneItem + "1 warnings, 0 notes\n",
                  1},
        CheckCase{"lone_cr", Bytes(kSettings), Bytes("T\r\nb\rc\r\n//\r\n"),
                  "Vornel.Txt:2: warning: lone CR: the text on both sides of it becomes one "
                  "line\n" +
                      kOneItem + "1 warnings, 0 notes\n",
                  1},
        CheckCase{"ctrl_z_inside", Bytes(kSettings),
                  Bytes("T\nb\x1A"
                        "c\n//\n\x1A"),
                  "Vornel.Txt:2: warning: Ctrl-Z that is not the file's last byte: it reaches "
                  "the display as a character\n" +
                      kOneItem + "1 warnings, 0 notes\n",
                  1},
        CheckCase{"utf8_bytes", Bytes(kSettings), Bytes("T\nCaf\xC3\xA9 \xE2\x82\xAC\n//\n"),
                  "Vornel.Txt:2: warning: bytes that look like UTF-8: callers see PC code page "
                  "characters instead\n" +
                      kOneItem + "1 warnings, 0 notes\n",
                  1},
        CheckCase{"pc_code_page_bytes", Bytes(kSettings), Bytes("T\n\xB0\xDB \x82t\xE9\n//\n"),
                  kOneItem + "0 warnings, 0 notes\n", 0},

        // ---- Vornel.Ctl ----
        CheckCase{"setting_of_78", Bytes(A(78) + "\n" + kSettings), Bytes(kNews),
                  "Vornel.Ctl:1: warning: setting line of 78 characters: its line end makes "
                  "setting 2 empty; settings 3 to 7 come from the lines after it, 1 line late\n" +
                      kOneItem + "1 warnings, 0 notes\n",
                  1},
        CheckCase{"setting_of_170", Bytes("S1\n" + A(170) + "\n" + kSettings), Bytes(kNews),
                  "Vornel.Ctl:2: warning: setting line of 170 characters fills settings 2 to 4 "
                  "(78 characters each at most); settings 5 to 7 come from the lines after it, "
                  "2 lines late\n" +
                      kOneItem + "1 warnings, 0 notes\n",
                  1},
        CheckCase{"three_setting_lines", Bytes("S1\nS2\nS3\n"), Bytes(kNews),
                  "Vornel.Ctl:3: warning: only 3 lines of settings: settings 4 and 5 are "
                  "empty\n" +
                      kOneItem + "1 warnings, 0 notes\n",
                  1},
        CheckCase{"empty_setting", Bytes("S1\n\nS3\nS4\nS5\n"), Bytes(kNews),
                  "Vornel.Ctl:2: note: setting 2 is empty\n" + kOneItem + "0 warnings, 1 notes\n",
                  0},

        // ---- Files that cannot be read ----
        CheckCase{"control_missing", Absent(), Bytes(kNews),
                  "Vornel.Ctl: error: cannot be opened\n" + kOneItem + "0 warnings, 0 notes\n", 2},
        CheckCase{"news_unreadable", Bytes(kSettings), kUnreadable,
                  "Vornel.Txt: error: cannot be read\n"
                  "vornel-check: 0 items, 0 pages, 0 body lines, 0 warnings, 0 notes\n",
                  2}),
    [](const testing::TestParamInfo<CheckCase>& info) { return info.param.name; });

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
}

}  // namespace
}  // namespace vornel
