// Both programs started with standard input, output or error closed: a file they open
// must not take the descriptor of a standard stream, or their own messages would land
// in it. Each row runs one mode with some of the three closed and compares everything
// left in the directory with a run that had all three open.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/vornel_harness.h"
#include "support/run_program.h"
#include "support/scratch_dir.h"

namespace vornel {
namespace {

using namespace vornel::test_support;  // the harness's files and helpers

// Far longer than any of these runs takes, even under a sanitizer or Wine.
constexpr int kTimeLimitSeconds = 30;

// A text with something for each mode: a line the check warns about and the fix
// wraps, UTF-8 that the fix converts, and more lines of a character the code page
// lacks than the C library's buffer of standard output holds warnings for, so that
// some are written out while the fix's new text is open.
std::string News() {
  std::string news = "Caf\xC3\xA9 news\n" + A(60) + " " + std::string(10, 'b') +
                     "\nShort body.\n//\nSecond item\n";
  for (int line = 0; line < 300; ++line) news += "Price: 5 \xE2\x82\xAC\n";  // the euro sign
  return news;
}

struct Mode {
  const char* name;
  bool check;  // vornel-check rather than vornel
  std::vector<std::string> arguments;
};

const Mode kModes[] = {
    {.name = "vornel", .check = false, .arguments = {}},
    {.name = "check", .check = true, .arguments = {}},
    {.name = "preview", .check = true, .arguments = {"--preview"}},
    {.name = "fix", .check = true, .arguments = {"--fix"}},
    {.name = "dry_run", .check = true, .arguments = {"--fix", "--dry-run"}},
};

struct Closed {
  const char* name;
  bool input;
  bool output;
  bool error;
};

const Closed kClosed[] = {
    {.name = "input", .input = true, .output = false, .error = false},
    {.name = "output", .input = false, .output = true, .error = false},
    {.name = "error", .input = false, .output = false, .error = true},
    {.name = "all", .input = true, .output = true, .error = true},
};

void PrintTo(const Mode& mode, std::ostream* os) { *os << mode.name; }
void PrintTo(const Closed& closed, std::ostream* os) { *os << closed.name; }

// Every entry of `directory`, by name, as Describe gives it.
std::map<std::string, std::string> Entries(const std::string& directory) {
  std::map<std::string, std::string> entries;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    const std::string name = entry.path().filename().string();
    entries[name] = Escaped(Describe(entry.path().string()));
  }
  return entries;
}

struct Outcome {
  ProgramResult result;
  std::map<std::string, std::string> entries;
};

// Runs `mode` on a fresh copy of the board, with `closed` closed when given.
Outcome RunMode(const Mode& mode, const Closed* closed) {
  ScratchDir dir;
  StagedFiles files;
  files.StageRun(dir.path(), Bytes(kExampleControl), Bytes(News()), Bytes(kOldPages));
  RunOptions options = {.timeout_seconds = kTimeLimitSeconds};
  if (closed != nullptr) {
    if (closed->output) options.output = StandardOutput::kClosed;
    options.standard_error_closed = closed->error;
    options.standard_input_closed = closed->input;
  }
  std::vector<std::string> arguments = mode.arguments;
  if (mode.check) arguments.push_back(dir.path());
  Outcome run;
  run.result =
      RunProgram(mode.check ? VORNEL_CHECK_BINARY : VORNEL_BINARY, arguments, dir.path(), options);
  run.entries = Entries(dir.path());
  // The two runs have directories of their own.
  for (std::string* text : {&run.result.standard_output, &run.result.standard_error}) {
    for (std::size_t at = text->find(dir.path()); at != std::string::npos;
         at = text->find(dir.path(), at)) {
      text->replace(at, dir.path().size(), "{dir}");
    }
  }
  return run;
}

class ClosedStandardStreams : public testing::TestWithParam<std::tuple<Mode, Closed>> {};

TEST_P(ClosedStandardStreams, LeaveTheFilesAsARunWithThemOpen) {
  const auto& [mode, closed] = GetParam();
  const Outcome open = RunMode(mode, nullptr);
  const Outcome run = RunMode(mode, &closed);
  ASSERT_FALSE(open.result.timed_out);
  ASSERT_FALSE(run.result.timed_out) << "the run did not end within " << kTimeLimitSeconds << " s";
  EXPECT_EQ(run.result.signal, 0);
  EXPECT_EQ(run.entries, open.entries);
  if (!closed.output) {
    EXPECT_EQ(Escaped(run.result.standard_output), Escaped(open.result.standard_output));
  }
  // vornel's console may fail unheard; a report that cannot be written is a failure
  // of the check, said last on the error stream.
  const bool report_lost = mode.check && closed.output;
  EXPECT_EQ(run.result.exit_status, report_lost ? 2 : open.result.exit_status);
  if (closed.error) return;
  std::string error = run.result.standard_error;
  if (report_lost) {
    const std::string lost = "vornel-check: write error: ";
    const std::size_t at = error.rfind(lost);
    ASSERT_NE(at, std::string::npos) << Escaped(error);
    EXPECT_EQ(error.find('\n', at), error.size() - 1) << Escaped(error);
    error.erase(at);
  }
  EXPECT_EQ(Escaped(error), Escaped(open.result.standard_error));
}

INSTANTIATE_TEST_SUITE_P(HostileRuns, ClosedStandardStreams,
                         testing::Combine(testing::ValuesIn(kModes), testing::ValuesIn(kClosed)),
                         [](const testing::TestParamInfo<std::tuple<Mode, Closed>>& info) {
                           return std::string(std::get<0>(info.param).name) + "_" +
                                  std::get<1>(info.param).name;
                         });

}  // namespace
}  // namespace vornel
