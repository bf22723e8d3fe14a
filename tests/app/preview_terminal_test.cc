// The text preview on a terminal: colours unless NO_COLOR asks for none. script(1)
// gives the program a terminal of its own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "app/preview_expect.h"
#include "app/vornel_harness.h"
#include "support/run_program.h"
#include "support/scratch_dir.h"

namespace vornel {
namespace {

using namespace vornel::test_support;  // the harness's files and helpers

constexpr char kScript[] = "/usr/bin/script";

// The preview's output when it runs on a terminal, with `environment` added.
std::string OnATerminal(const std::vector<std::string>& environment) {
  ScratchDir dir;
  StagedFiles files;
  files.StageRun(dir.path(), Bytes(kColourSettings), Bytes(kExampleNews), Absent());
  const std::string command = std::string(VORNEL_CHECK_BINARY) + " --preview";
  return RunProgram(kScript, {"-qec", command, "/dev/null"}, dir.path(),
                    {.environment = environment})
      .standard_output;
}

TEST(TerminalPreview, ColoursUnlessNoColorIsSet) {
  if (::access(kScript, X_OK) != 0) GTEST_SKIP() << kScript << " is not installed";
  const std::string coloured = OnATerminal({});
  EXPECT_NE(coloured.find("\x1B[0;93;40mWelcome"), std::string::npos) << coloured;
  const std::string plain = OnATerminal({"NO_COLOR=1"});
  EXPECT_NE(plain.find("Welcome"), std::string::npos) << plain;
  EXPECT_EQ(plain.find('\x1B'), std::string::npos) << plain;
  // An empty NO_COLOR asks for nothing.
  EXPECT_NE(OnATerminal({"NO_COLOR="}).find('\x1B'), std::string::npos);
}

}  // namespace
}  // namespace vornel
