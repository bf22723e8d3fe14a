// Runs the built vornel-check on the table of cases (vornel_check_cases.h) and compares
// its whole report and exit status.
#include "app/vornel_check_cases.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "app/vornel_harness.h"
#include "support/run_program.h"
#include "support/scratch_dir.h"

namespace vornel::test_support {
namespace {

// Each entry of `directory` with what it holds, to tell that a run changed nothing.
std::set<std::string> Listing(const std::string& directory) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    names.insert(entry.path().filename().string() + ":" + Describe(entry.path().string()));
  }
  return names;
}

}  // namespace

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

}  // namespace vornel::test_support
