#include <gtest/gtest.h>

#include <string>

#include "support/run_program.h"
#include "support/scratch_dir.h"

namespace vornel {
namespace {

// The probe writes from globals in two files, before and after main, without a
// flush of its own; every byte must reach standard output in order, translated.
using test_support::ScratchDir;

TEST(ConsoleOutput, IsReadyBeforeAndFlushedAfterEveryGlobal) {
  ScratchDir dir;
  const test_support::ProgramResult run =
      test_support::RunProgram(CONSOLE_OUT_PROBE, {}, dir.path());
  EXPECT_EQ(run.exit_status, 0);
  const std::string this_file_first = "here+ there+ main\r\nthere- here- ";
  const std::string other_file_first = "there+ here+ main\r\nhere- there- ";
  EXPECT_TRUE(run.standard_output == this_file_first || run.standard_output == other_file_first)
      << run.standard_output;
}

}  // namespace
}  // namespace vornel
