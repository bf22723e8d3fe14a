// Runs the built program in a fresh directory per case and compares exit status,
// standard output and Vornel.Mec byte for byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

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
  if (const char* reason = CannotStageRunHere(c.control, c.news, c.pages)) GTEST_SKIP() << reason;
  ScratchDir dir;
  StagedFiles files;
  files.StageRun(dir.path(), c.control, c.news, c.pages);
  const ProgramResult run = RunProgram(VORNEL_BINARY, c.arguments, dir.path());
  ExpectOutcome(run, dir.path(), c.control, c.news, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Vornel, Runs, testing::ValuesIn(EndToEndRuns()),
                         [](const testing::TestParamInfo<RunCase>& info) {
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
  EXPECT_EQ(names, (std::set<std::string>{"VORNEL.CTL", "VORNEL.MEC", "VORNEL.TXT"}));
}

}  // namespace
}  // namespace vornel
