// The checked-in tables are what their generator writes from its references today.
#include <gtest/gtest.h>

#include <string>

#include "support/run_program.h"
#include "support/scratch_dir.h"

namespace vornel {
namespace {

TEST(GeneratedTables, AreWhatTheGeneratorWritesNow) {
  // Fixed at compile time, so it may be empty or name a program since removed; either skips before
  // anything runs.
  const std::string python = PYTHON3_PROGRAM;
  if (python.empty()) GTEST_SKIP() << "no python3 on this host";
  if (!test_support::FileExists(python)) GTEST_SKIP() << "python3 has gone since the build";
  const test_support::ProgramResult result = test_support::RunProgram(
      python, {std::string(SOURCE_DIR) + "/scripts/generate-code-pages", "--check"}, SOURCE_DIR);
  constexpr int kCannotTell = 77;
  // Must come before the check against 0, which 77 would fail; any other nonzero status is a
  // failure showing the script's standard error.
  if (result.exit_status == kCannotTell) GTEST_SKIP() << result.standard_error;
  EXPECT_EQ(result.exit_status, 0) << result.standard_error;
}

}  // namespace
}  // namespace vornel
