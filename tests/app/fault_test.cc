// What a sysop's batch job sees when a file or the machine misbehaves: the console,
// the exit status and what is left on disk. Nothing may crash, hang, lose news
// silently or pass a failure off as success.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "app/vornel_harness.h"
#include "support/run_program.h"
#include "support/scratch_dir.h"

namespace vornel {
namespace {

using namespace vornel::test_support;  // the harness's files, pages and transcripts

// Makes every other read and write fail with EINTR and the rest move a few bytes.
const std::vector<std::string> kChoppyHost = {"VORNEL_FAULT_CHOPPY=1"};
// Lets the reads deliver the example control file and the first item's first two
// lines, then fails every read.
const std::vector<std::string> kReadErrorAfterTwoLines = {
    "VORNEL_FAULT_READ_ERROR_AFTER=" +
    std::to_string(kExampleControl.size() +
                   std::string("Welcome\nThe file area is open again.\n").size())};

struct FaultCase {
  const char* name;
  FileState control;
  FileState news;
  FileState pages;
  RunOptions options;
  std::vector<std::string> preloaded_faults;  // environment for the fault injector
  RunOutcome expected;
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

class Faults : public testing::TestWithParam<FaultCase> {};

TEST_P(Faults, AreReportedAndLeaveTheFilesAsExpected) {
  const FaultCase& c = GetParam();
  if (const char* reason = CannotStageRunHere(c.control, c.news, c.pages)) GTEST_SKIP() << reason;
  if (const char* reason = CannotRunHere(c.options)) GTEST_SKIP() << reason;
  if (!c.preloaded_faults.empty() && std::string(FAULT_INJECTION_LIBRARY).empty()) {
    GTEST_SKIP() << "Linux only: the fault injector is preloaded into the program";
  }
  ScratchDir dir;
  StagedFiles files;
  files.StageRun(dir.path(), c.control, c.news, c.pages);

  RunOptions options = c.options;
  if (!c.preloaded_faults.empty()) {
    options.environment = c.preloaded_faults;
    options.environment.push_back(std::string("LD_PRELOAD=") + FAULT_INJECTION_LIBRARY);
    // The sanitizer runtime would insist on coming first.
    options.environment.push_back("ASAN_OPTIONS=verify_asan_link_order=0");
  }
  const ProgramResult run = RunProgram(VORNEL_BINARY, {}, dir.path(), options);
  ExpectOutcome(run, dir.path(), c.control, c.news, c.expected);
}

RunOptions Console(StandardOutput output) {
  RunOptions options;
  options.output = output;
  return options;
}
RunOptions OpenFileLimit(long limit) {
  RunOptions options;
  options.open_file_limit = limit;
  return options;
}

INSTANTIATE_TEST_SUITE_P(
    FaultSuite, Faults,
    testing::Values(
        // ---- Vornel.Ctl ----
        FaultCase{"control_missing",
                  Absent(),
                  Bytes(kExampleNews),
                  Bytes(kOldPages),
                  {},
                  {},
                  {kControlMissing, 1, kOldPages}},
        FaultCase{"control_is_a_directory",
                  Directory(),
                  Bytes(kExampleNews),
                  Bytes(kOldPages),
                  {},
                  {},
                  {kControlMissing, 1, kOldPages}},
        FaultCase{"control_fails_to_read",
                  kUnreadable,
                  Bytes(kExampleNews),
                  Bytes(kOldPages),
                  {},
                  {},
                  {kControlUnreadable, 1, kOldPages}},

        // ---- Vornel.Txt ----
        FaultCase{"news_missing",
                  Bytes(kSettings),
                  Absent(),
                  Bytes(kOldPages),
                  {},
                  {},
                  {kSucceeded, 0, kTailOnly}},
        FaultCase{"news_is_a_directory",
                  Bytes(kSettings),
                  Directory(),
                  Absent(),
                  {},
                  {},
                  {kSucceeded, 0, kTailOnly}},
        FaultCase{"news_fails_to_read_at_once",
                  Bytes(kSettings),
                  kUnreadable,
                  Absent(),
                  {},
                  {},
                  {kNewsUnreadable, 2, kTailOnly}},
        FaultCase{"news_fails_to_read_part_way",
                  Bytes(kExampleControl),
                  Bytes(kExampleNews),
                  Absent(),
                  {},
                  kReadErrorAfterTwoLines,
                  {kNewsUnreadable, 2,
                   OnDisk("[cls][repeatseq 1 left 255][right]SET1{bar}SET2[locate 1 37]Welcome"
                          "[white]SET3[locate 3 6]The file area is open again.\n[/end]")}},
        FaultCase{"news_fifo_ends_at_ctrl_z",
                  Bytes(kSettings),
                  Fifo("T\r\nbody\n\x1A"
                       "after the mark\n"),
                  Absent(),
                  {},
                  {},
                  {kSucceeded, 0, OnDisk(Head(40, "T") + Body(3, "body") + kTail)}},
        FaultCase{"news_of_carriage_returns_only",
                  Bytes(kSettings),
                  Bytes(std::string(3000, '\r')),
                  Absent(),
                  {},
                  {},
                  {kSucceeded, 0, kTailOnly}},
        FaultCase{"news_lines_of_carriage_returns",
                  Bytes(kSettings),
                  Bytes("T\r\n\r\r\r\r\n\r\r\nb\r\n"),
                  Absent(),
                  {},
                  {},
                  {kSucceeded, 0,
                   OnDisk(Head(40, "T") + Body(3, "") + Body(4, "") + Body(5, "b") + kTail)}},

        // ---- Vornel.Mec ----
        FaultCase{"pages_is_a_directory",
                  Bytes(kSettings),
                  Bytes(kExampleNews),
                  Directory(),
                  {},
                  {},
                  {kPagesUnwritten, 3, "<directory>"}},
        FaultCase{"pages_on_a_full_disk",
                  Bytes(kSettings),
                  Bytes(kExampleNews),
                  kFullDisk,
                  {},
                  {},
                  {kPagesUnwritten, 3, "<link to /dev/full>"}},
        FaultCase{"news_unreadable_and_disk_full",
                  Bytes(kSettings),
                  kUnreadable,
                  kFullDisk,
                  {},
                  {},
                  {kBothFailed, 3, "<link to /dev/full>"}},
        FaultCase{"longer_old_pages_are_replaced",
                  Bytes(kExampleControl),
                  Bytes(kExampleNews),
                  Bytes(kOldPages + std::string(5000, 'x')),
                  {},
                  {},
                  {kSucceeded, 0, ExamplePages()}},

        // ---- The console and the machine ----
        FaultCase{"console_closed",
                  Bytes(kExampleControl),
                  Bytes(kExampleNews),
                  Absent(),
                  Console(StandardOutput::kClosed),
                  {},
                  {"", 0, ExamplePages()}},
        FaultCase{"console_on_a_full_device",
                  Bytes(kExampleControl),
                  Bytes(kExampleNews),
                  Absent(),
                  Console(StandardOutput::kFull),
                  {},
                  {"", 0, ExamplePages()}},
        FaultCase{"console_pipe_reader_gone",
                  Bytes(kExampleControl),
                  Bytes(kExampleNews),
                  Absent(),
                  Console(StandardOutput::kBrokenPipe),
                  {},
                  {"", 0, ExamplePages()}},
        FaultCase{"open_file_limit_exhausted",
                  Bytes(kExampleControl),
                  Bytes(kExampleNews),
                  Absent(),
                  OpenFileLimit(8),
                  {},
                  {kSucceeded, 0, ExamplePages()}},
        FaultCase{"interrupted_and_short_reads_and_writes",
                  Bytes(kExampleControl),
                  Bytes(kExampleNews),
                  Bytes(kOldPages),
                  {},
                  kChoppyHost,
                  {kSucceeded, 0, ExamplePages()}}),
    [](const testing::TestParamInfo<FaultCase>& info) { return info.param.name; });

// ---- Inputs of absurd size or content ----

ProgramResult RunIn(const ScratchDir& dir) { return RunProgram(VORNEL_BINARY, {}, dir.path()); }

TEST(FaultSuiteInputs, TwoRunsOnTheExamplesGiveIdenticalFiles) {
  ScratchDir dir;
  WriteFile(dir / "Vornel.Ctl", ReadFile(EXAMPLES_DIR "/Vornel.Ctl"));
  WriteFile(dir / "Vornel.Txt", ReadFile(EXAMPLES_DIR "/Vornel.Txt"));
  ASSERT_EQ(RunIn(dir).exit_status, 0);
  const std::string first = ReadFile(dir / "Vornel.Mec");
  ASSERT_EQ(RunIn(dir).exit_status, 0);
  EXPECT_EQ(ReadFile(dir / "Vornel.Mec"), first);
  EXPECT_GT(first.size(), 1000u);
}

TEST(FaultSuiteInputs, AnItemOf200000BodyLinesKeepsCountingRows) {
  constexpr int kLines = 200000;
  std::string news = "Big\n";
  std::string pages = Head(39, "Big");
  for (int i = 0; i < kLines; ++i) {
    news += "line\n";
    pages += Body(3 + i, "line");
  }
  ScratchDir dir;
  WriteFile(dir / "Vornel.Ctl", kSettings);
  WriteFile(dir / "Vornel.Txt", news);
  const ProgramResult run = RunIn(dir);
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(run.standard_output, kSucceeded);
  const std::string written = ReadFile(dir / "Vornel.Mec");
  EXPECT_TRUE(written == OnDisk(pages + kTail))
      << "ends with " << written.substr(written.size() - 60);
}

TEST(FaultSuiteInputs, AFiveMegabyteLineWithoutLineEndLosesNoCharacter) {
  std::string line;
  for (std::size_t i = 0; i < 5u * 1024 * 1024; ++i) line += static_cast<char>('a' + i % 26);
  // Cut into 70-character rows, each full row closed by its own line end.
  std::string pages = Head(5, line.substr(0, 70) + "\n");
  long long row = 3;
  for (std::size_t at = 70; at < line.size(); at += 70, ++row) {
    const std::string piece = line.substr(at, 70);
    pages += Body(row, piece.size() >= 69 ? piece + "\n" : piece);
  }
  ScratchDir dir;
  WriteFile(dir / "Vornel.Ctl", kSettings);
  WriteFile(dir / "Vornel.Txt", line);
  const ProgramResult run = RunIn(dir);
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_TRUE(ReadFile(dir / "Vornel.Mec") == OnDisk(pages + kTail));
}

TEST(FaultSuiteInputs, RandomBytesInBothFilesGiveAWellFormedDisplay) {
  std::mt19937 random(20261216);
  auto random_bytes = [&random](std::size_t size) {
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(random() & 0xFF);
    return bytes;
  };
  ScratchDir dir;
  WriteFile(dir / "Vornel.Ctl", random_bytes(1 << 20));
  WriteFile(dir / "Vornel.Txt", random_bytes(1 << 20));
  const ProgramResult run = RunIn(dir);
  EXPECT_EQ(run.signal, 0);
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(run.standard_output, kSucceeded);
  const std::string written = ReadFile(dir / "Vornel.Mec");
  ASSERT_GE(written.size(), kTailOnly.size());
  EXPECT_EQ(written.substr(written.size() - kTailOnly.size()), kTailOnly);
  for (std::size_t at = written.find('\n'); at != std::string::npos;
       at = written.find('\n', at + 1)) {
    ASSERT_TRUE(at > 0 && written[at - 1] == '\r') << "bare line feed at " << at;
  }
}

}  // namespace
}  // namespace vornel
