// vornel-check's command line as GNU tools have it, the directory it is given, and its
// report when the report cannot be written.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/vornel_harness.h"
#include "support/run_program.h"
#include "support/scratch_dir.h"

namespace vornel {
namespace {

using namespace vornel::test_support;  // the harness's files and helpers

const std::string kNews = "T\nb\n//\n";
const std::string kClean = "vornel-check: 1 item, 1 body line, 0 warnings, 0 notes\n";
const std::string kTryHelp = "Try 'vornel-check --help'.\n";

TEST(VornelCheckCommandLine, AnswersHelpAndVersion) {
  ScratchDir dir;
  for (const char* help : {"--help", "-h", "--he"}) {
    const ProgramResult run = RunProgram(VORNEL_CHECK_BINARY, {help}, dir.path());
    EXPECT_EQ(run.exit_status, 0) << help;
    EXPECT_EQ(run.standard_output.rfind("Usage: vornel-check [DIRECTORY]\n", 0), 0u) << help;
    // Every exit status is listed, the wrong command line's included.
    for (const char* status : {"\n  0  ", "\n  1  ", "\n  2  ", "command line is wrong"}) {
      EXPECT_NE(run.standard_output.find(status), std::string::npos) << help << ": " << status;
    }
  }
  const ProgramResult version = RunProgram(VORNEL_CHECK_BINARY, {"--version"}, dir.path());
  EXPECT_EQ(version.exit_status, 0);
  EXPECT_EQ(version.standard_output.rfind("vornel-check (Vornel) 1.1", 0), 0u);
}

TEST(VornelCheckCommandLine, RefusesAWrongCommandLineInTwoLines) {
  ScratchDir dir;
  struct Line {
    std::vector<std::string> arguments;
    std::string standard_error;
  };
  const Line lines[] = {
      {.arguments = {"--x"}, .standard_error = "vornel-check: unknown option '--x'\n" + kTryHelp},
      {.arguments = {"-x"}, .standard_error = "vornel-check: unknown option '-x'\n" + kTryHelp},
      {.arguments = {"--helpme"},
       .standard_error = "vornel-check: unknown option '--helpme'\n" + kTryHelp},
      {.arguments = {"a", "b"},
       .standard_error = "vornel-check: more than one directory given: 'b'\n" + kTryHelp},
  };
  for (const Line& line : lines) {
    const ProgramResult run = RunProgram(VORNEL_CHECK_BINARY, line.arguments, dir.path());
    const std::string shown = testing::PrintToString(line.arguments);
    EXPECT_EQ(run.exit_status, 2) << shown;
    EXPECT_EQ(run.standard_output, "") << shown;
    EXPECT_EQ(run.standard_error, line.standard_error) << shown;
  }
}

TEST(VornelCheckCommandLine, ParsesTheCommandLineAsGnuToolsDo) {
  ScratchDir dir;
  WriteFile(dir / "Vornel.Ctl", kSettings);
  WriteFile(dir / "Vornel.Txt", kNews);
  struct Line {
    std::vector<std::string> arguments;
    std::string output_start;  // what standard output starts with
    int exit_status;
  };
  const Line lines[] = {
      {.arguments = {"--", dir.path()}, .output_start = kClean, .exit_status = 0},
      {.arguments = {dir.path(), "--"}, .output_start = kClean, .exit_status = 0},
      // After "--" an option is a directory's name, here one that does not exist.
      {.arguments = {"--", "--help"},
       .output_start = "--help: error: no such directory [no-directory]\n",
       .exit_status = 2},
      {.arguments = {"--", "-x"},
       .output_start = "-x: error: no such directory [no-directory]\n",
       .exit_status = 2},
      // Help as Windows programs spell it, on every host.
      {.arguments = {"/?"}, .output_start = "Usage: vornel-check", .exit_status = 0},
      {.arguments = {"--", "/?"},
       .output_start = "/?: error: no such directory [no-directory]\n",
       .exit_status = 2},
      {.arguments = {"--", "--", dir.path()}, .output_start = "", .exit_status = 2},
      {.arguments = {"--he"}, .output_start = "Usage: vornel-check", .exit_status = 0},
      {.arguments = {dir.path(), "--vers"},
       .output_start = "vornel-check (Vornel)",
       .exit_status = 0},
      {.arguments = {"--"},
       .output_start = "Vornel.Ctl: error: cannot be opened [cannot-open]\n",
       .exit_status = 2},
  };
  for (const Line& line : lines) {
    const ProgramResult run = RunProgram(VORNEL_CHECK_BINARY, line.arguments, "/");
    const std::string shown = testing::PrintToString(line.arguments);
    EXPECT_EQ(run.standard_output.substr(0, line.output_start.size()), line.output_start) << shown;
    EXPECT_EQ(run.exit_status, line.exit_status) << shown;
  }
}

// ---- Errors: the directory given, and a report that cannot be written ----

TEST(VornelCheckErrors, NamesADirectoryThatCannotBeCheckedOnce) {
  ScratchDir dir;
  WriteFile(dir / "Vornel.Ctl", kSettings);
  std::filesystem::create_directory(dir / "board");
  WriteFile(dir / "board/Vornel.Txt", "T\nb\n//\n");
  const std::string too_long(5000, 'x');
  const std::string separator(1, static_cast<char>(std::filesystem::path::preferred_separator));
  struct Case {
    std::string argument;
    std::string standard_output;
    // "{dir}" stands for the scratch directory the program runs in.
    std::string standard_error;
  };
  const Case cases[] = {
      {.argument = "missing",
       .standard_output = "missing: error: no such directory [no-directory]\n",
       .standard_error = "vornel-check: {dir}/missing: No such file or directory\n"},
      // A file given for the board: the error names the directory that holds it.
      {.argument = "Vornel.Ctl",
       .standard_output = "Vornel.Ctl: error: not a directory (give the directory that holds it: "
                          ".) [no-directory]\n",
       .standard_error = "vornel-check: {dir}/Vornel.Ctl: Not a directory\n"},
      {.argument = "board/Vornel.Txt",
       .standard_output = "board/Vornel.Txt: error: not a directory (give the directory that "
                          "holds it: board) [no-directory]\n",
       // The absolute name the error line gives is spelt with the host's separator.
       .standard_error = "vornel-check: {dir}/board" + separator + "Vornel.Txt: Not a directory\n"},
      // No path that long can be made absolute: the name is given as it came.
      {.argument = too_long,
       .standard_output = too_long + ": error: cannot be looked up [no-directory]\n",
       .standard_error = "vornel-check: " + too_long + ": File name too long\n"},
  };
  for (const Case& c : cases) {
    const ProgramResult run = RunProgram(VORNEL_CHECK_BINARY, {c.argument}, dir.path());
    const std::string shown = c.argument.substr(0, 20);
    EXPECT_EQ(run.standard_output, c.standard_output) << shown;
    EXPECT_EQ(run.standard_error, WithDirectory(InHostTerms(c.standard_error), dir.path()))
        << shown;
    EXPECT_EQ(run.exit_status, 2) << shown;
  }
}

TEST(VornelCheckErrors, AReportThatCannotBeWrittenIsAFailure) {
  const RunOptions full{.output = StandardOutput::kFull};
  if (const char* reason = CannotRunHere(full)) GTEST_SKIP() << reason;
  ScratchDir dir;
  WriteFile(dir / "Vornel.Ctl", kSettings);
  struct Case {
    const char* name;
    std::string news;
    std::vector<std::string> arguments;
  };
  std::string long_report = "T\n";
  for (int i = 0; i < 200; ++i) long_report += A(69) + "\n";  // a note each: kilobytes of report
  const Case cases[] = {
      // The findings pass through the C library's buffer; only its final flush fails.
      {.name = "clean", .news = kNews, .arguments = {}},
      {.name = "warnings", .news = "T\n" + A(70) + "\nb\n//\n", .arguments = {}},
      {.name = "a report larger than the buffer", .news = long_report, .arguments = {}},
      {.name = "help", .news = kNews, .arguments = {"--help"}},
  };
  for (const Case& c : cases) {
    WriteFile(dir / "Vornel.Txt", c.news);
    const ProgramResult run = RunProgram(VORNEL_CHECK_BINARY, c.arguments, dir.path(), full);
    EXPECT_EQ(run.exit_status, 2) << c.name;
    EXPECT_EQ(run.standard_error, "vornel-check: write error: No space left on device\n") << c.name;
  }
}

}  // namespace
}  // namespace vornel
