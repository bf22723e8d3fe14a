// Runs the built program in a fresh directory per case and compares exit status,
// standard output and Vornel.Mec byte for byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/run_cases.h"
#include "app/vornel_harness.h"
#include "support/run_program.h"
#include "support/scratch_dir.h"

namespace vornel {
namespace {

using namespace vornel::test_support;  // the harness's files, pages and transcripts

class Runs : public testing::TestWithParam<RunCase> {};

TEST_P(Runs, LeaveTheExpectedConsoleStatusAndFile) {
  const RunCase& c = GetParam();
  // Checked before anything is created, so a host that cannot stage one of the three files skips
  // the case without leaving anything behind.
  if (const char* reason = CannotStageRunHere(c.control, c.news, c.pages)) GTEST_SKIP() << reason;
  ScratchDir dir;
  // Declared after `dir` and so destroyed before it: FIFO writers are reaped and links dealt with
  // while the directory object still exists.
  StagedFiles files;
  files.StageRun(dir.path(), c.control, c.news, c.pages);
  const ProgramResult run = RunProgram(VORNEL_BINARY, c.arguments, dir.path());
  ExpectOutcome(run, dir.path(), c.control, c.news, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Vornel, Runs, testing::ValuesIn(EndToEndRuns()),
                         [](const testing::TestParamInfo<RunCase>& info) {
                           // GoogleTest builds the test's name from this, so case names must be
                           // unique and hold only letters, digits and underscores.
                           return info.param.name;
                         });

TEST(VornelRuns, UpperCaseFileNamesFromAnOs2SystemAreFound) {
  ScratchDir dir;
  WriteFile(dir / "VORNEL.CTL", kExampleControl);
  WriteFile(dir / "VORNEL.TXT", kExampleNews);
  WriteFile(dir / "VORNEL.MEC", kOldPages);
  const ProgramResult run = RunProgram(VORNEL_BINARY, {}, dir.path());
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(ReadFile(dir / "VORNEL.MEC"), ExamplePages());
  // Listed rather than looked up: Windows would find VORNEL.MEC under either name.
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    names.insert(entry.path().filename().string());
  }
  // Equality also rules out a second, mixed-case Vornel.Mec written beside the old file on a host
  // that tells the two names apart.
  EXPECT_EQ(names, (std::set<std::string>{"VORNEL.CTL", "VORNEL.MEC", "VORNEL.TXT"}));
}

// ---- Asking for help or the version ----

constexpr bool kWindowsHost = HOST_IS_WINDOWS;

// Every entry of `directory` as Describe shows it.
std::map<std::string, std::string> Entries(const std::string& directory) {
  // Keyed by name, so two listings compare equal whatever order the directory iterator yields,
  // which is unspecified. Subdirectories are not entered.
  std::map<std::string, std::string> entries;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    entries[entry.path().filename().string()] = Describe(entry.path().string());
  }
  return entries;
}

// A board whose display was edited by hand: a build would overwrite it.
void StageHandEditedBoard(const std::string& directory) {
  WriteFile(directory + "/Vornel.Ctl", kExampleControl);
  WriteFile(directory + "/Vornel.Txt", kExampleNews);
  // These bytes differ from what a build writes for the example, so an unwanted build shows up as
  // a changed entry.
  WriteFile(directory + "/Vornel.Mec", "HAND-EDITED\r\n");
}

enum class Answer { kUsage, kVersion };

struct InfoRequest {
  std::vector<std::string> arguments;
  Answer answer;
};

// Pins the opening, the line ends and the facts that must be mentioned, but not the full wording,
// so the usage text can be rephrased without touching this test.
void ExpectUsage(const std::string& console) {
  const std::string start = kBanner + "Usage: vornel\r\n";
  // Searching backwards from position 0 can only match at the very start, which makes this a
  // prefix test.
  EXPECT_EQ(console.rfind(start, 0), 0u) << Escaped(console);
  EXPECT_TRUE(console.ends_with("\r\n")) << Escaped(console);
  for (std::size_t at = console.find('\n'); at != std::string::npos;
       at = console.find('\n', at + 1)) {
    // The check on `at` comes first so that an LF at position 0 fails the test without reading
    // before the string.
    EXPECT_TRUE(at > 0 && console[at - 1] == '\r') << "a bare LF at " << at;
  }
  for (const char* needed :
       {"Vornel.Ctl", "Vornel.Txt", "Vornel.Mec", "current directory", "Exit status: 0 ",
        "1 Vornel.Ctl", "2 Vornel.Txt", "3 Vornel.Mec", "vornel-check", "vornel(1)"}) {
    EXPECT_NE(console.find(needed), std::string::npos) << "lacks " << needed;
  }
}

TEST(VornelInfo, HelpAndVersionAnswerAndTouchNoFile) {
  // The first argument decides: "--help --version extra" answers with the usage, "--version
  // --help" with the version.
  std::vector<InfoRequest> requests = {
      {{"--help"}, Answer::kUsage},
      {{"-h"}, Answer::kUsage},
      {{"--help", "--version", "extra"}, Answer::kUsage},
      {{"--version"}, Answer::kVersion},
      {{"--version", "--help"}, Answer::kVersion},
  };
  // "/?" asks for help on Windows only; on other hosts the next test expects it to build like any
  // unknown argument.
  if (kWindowsHost) requests.push_back({{"/?"}, Answer::kUsage});
  for (const InfoRequest& request : requests) {
    SCOPED_TRACE(testing::PrintToString(request.arguments));
    // The staged board would reveal an overwritten file, the empty directory a newly created one.
    for (const bool empty_board : {false, true}) {
      ScratchDir dir;
      if (!empty_board) StageHandEditedBoard(dir.path());
      const auto before = Entries(dir.path());
      const ProgramResult run = RunProgram(VORNEL_BINARY, request.arguments, dir.path());
      EXPECT_EQ(run.exit_status, 0);
      EXPECT_EQ(run.standard_error, "");
      if (request.answer == Answer::kUsage) {
        ExpectUsage(run.standard_output);
      } else {
        // The version macro is joined to its neighbours as adjacent literals, so it has to be
        // defined as a quoted string.
        EXPECT_EQ(Escaped(run.standard_output), Escaped(kBanner + "vornel " VORNEL_VERSION "\r\n"));
      }
      EXPECT_EQ(Entries(dir.path()), before) << "no file opened for writing, created or changed";
    }
  }
}

// A run without arguments sets the reference, and each argument list must then match it in status,
// both output streams and the files left behind.
TEST(VornelInfo, AnyOtherArgumentsBuildAsWithoutArguments) {
  ScratchDir reference_dir;
  StageHandEditedBoard(reference_dir.path());
  const ProgramResult reference = RunProgram(VORNEL_BINARY, {}, reference_dir.path());
  // Fatal, because matching a failed reference run would prove nothing about building.
  ASSERT_EQ(reference.exit_status, 0);
  // Taken after the run, so it holds the rebuilt Vornel.Mec and not the hand-edited one.
  const auto built = Entries(reference_dir.path());

  // A directory of other news, named on the command line: it must stay untouched.
  ScratchDir other;
  // Settings and news both differ from the example's, so pages built from this directory could not
  // pass for the reference. It has no Vornel.Mec, so one created here would show as well.
  WriteFile(other / "Vornel.Ctl", kSettings);
  WriteFile(other / "Vornel.Txt", "Other news\n");
  const auto other_before = Entries(other.path());

  // Near misses of the real options: shortened, in another case, with one dash, with a trailing
  // space or a value. Others put a real option second, where it must not count, or name a
  // directory or files.
  std::vector<std::vector<std::string>> argument_lists = {
      {"1"},
      {"-x"},
      {"--he"},
      {"--hel"},
      {"-help"},
      {"--HELP"},
      {"-H"},
      {"--help "},
      {"--help=1"},
      {"--vers"},
      {"-v"},
      {"--version2"},
      {""},
      {"--"},
      {"1", "--help"},
      {"-x", "--version"},
      {other.path()},
      {"Other.Txt", "Vornel.Mec"},
  };
  if (!kWindowsHost) argument_lists.push_back({"/?"});
  for (const std::vector<std::string>& arguments : argument_lists) {
    SCOPED_TRACE(testing::PrintToString(arguments));
    // Fresh for each list, so pages built by an earlier run cannot pass for this one's.
    ScratchDir dir;
    StageHandEditedBoard(dir.path());
    const ProgramResult run = RunProgram(VORNEL_BINARY, arguments, dir.path());
    EXPECT_EQ(run.exit_status, reference.exit_status);
    EXPECT_EQ(Escaped(run.standard_output), Escaped(reference.standard_output));
    // Compared unchanged although the runs use different directories, which works only as long as
    // a successful run does not print its directory here.
    EXPECT_EQ(run.standard_error, reference.standard_error);
    EXPECT_EQ(Entries(dir.path()), built);
  }
  // Checked once at the end, since all the runs share this directory and a change by one of them
  // would still be there.
  EXPECT_EQ(Entries(other.path()), other_before);
}

}  // namespace
}  // namespace vornel
