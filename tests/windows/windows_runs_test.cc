// What a batch job on Windows sees when another program holds one of the files, or
// Vornel.Mec is marked read-only or hidden: the same console, status and files as
// any other refused write, no refusal at all for a news text an editor has open or a
// hidden display; and vornel-check's paths as Windows spells them.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "app/vornel_harness.h"
#include "support/letters.h"
#include "support/run_program.h"
#include "support/scratch_dir.h"
#include "textio/host_file.h"

namespace vornel {
namespace {

using namespace vornel::test_support;  // the harness's files, pages and transcripts

// How another program holds a file while Vornel runs.
struct Holder {
  const char* file = nullptr;  // nullptr: nothing is held
  DWORD access = 0;
  DWORD share = 0;
};

struct WindowsCase {
  const char* name;
  Holder holder;
  DWORD pages_attributes;  // set on the old Vornel.Mec; 0 leaves it as written
  RunOutcome expected;
};

void PrintTo(const WindowsCase& c, std::ostream* os) { *os << c.name; }

class WindowsRuns : public testing::TestWithParam<WindowsCase> {};

TEST_P(WindowsRuns, LeaveTheExpectedConsoleStatusAndFile) {
  const WindowsCase& c = GetParam();
  ScratchDir dir;
  StagedFiles files;
  files.StageRun(dir.path(), Bytes(kExampleControl), Bytes(kExampleNews), Bytes(kOldPages));
  const std::string pages = dir / "Vornel.Mec";
  if (c.pages_attributes != 0) {
    ASSERT_TRUE(::SetFileAttributesA(pages.c_str(), c.pages_attributes));
  }
  HANDLE held = INVALID_HANDLE_VALUE;
  if (c.holder.file != nullptr) {
    held = ::CreateFileA((dir / c.holder.file).c_str(), c.holder.access, c.holder.share, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
  }

  const ProgramResult run = RunProgram(VORNEL_BINARY, {}, dir.path());

  if (held != INVALID_HANDLE_VALUE) ::CloseHandle(held);
  if (c.pages_attributes != 0) {
    // Writing may add the archive attribute; none of those set may go.
    const DWORD after = ::GetFileAttributesA(pages.c_str());
    EXPECT_EQ(after & c.pages_attributes, c.pages_attributes) << std::hex << after;
    // Cleared so the scratch directory can be removed.
    ::SetFileAttributesA(pages.c_str(), FILE_ATTRIBUTE_NORMAL);
  }
  ExpectOutcome(run, dir.path(), Bytes(kExampleControl), Bytes(kExampleNews), c.expected);
}

// The report of a Vornel.Mec that Windows refused with `error`.
std::string PagesRefused(DWORD error) {
  return "vornel: {dir}/Vornel.Mec: " + std::string(host::ErrorText(static_cast<int>(error))) +
         "\r\n";
}

constexpr DWORD kReadWrite = GENERIC_READ | GENERIC_WRITE;
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

INSTANTIATE_TEST_SUITE_P(
    Windows, WindowsRuns,
    testing::Values(
        WindowsCase{
            .name = "pages_displayed_by_the_board",
            .holder = {.file = "Vornel.Mec", .access = GENERIC_READ, .share = FILE_SHARE_READ},
            .pages_attributes = 0,
            .expected = {.standard_output = kPagesUnwritten,
                         .exit_status = 3,
                         .pages_after = kOldPages,
                         .standard_error = PagesRefused(ERROR_SHARING_VIOLATION)}},
        WindowsCase{.name = "pages_marked_read_only",
                    .holder = {},
                    .pages_attributes = FILE_ATTRIBUTE_READONLY,
                    .expected = {.standard_output = kPagesUnwritten,
                                 .exit_status = 3,
                                 .pages_after = kOldPages,
                                 .standard_error = PagesRefused(ERROR_ACCESS_DENIED)}},
        WindowsCase{.name = "pages_hidden_and_system",
                    .holder = {},
                    .pages_attributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM,
                    .expected = {kSucceeded, 0, ExamplePages()}},
        WindowsCase{.name = "pages_held_by_a_program_that_may_delete_it",
                    .holder = {.file = "Vornel.Mec", .access = DELETE, .share = kShareAll},
                    .pages_attributes = 0,
                    .expected = {kSucceeded, 0, ExamplePages()}},
        WindowsCase{
            .name = "news_open_in_an_editor",
            .holder = {.file = "Vornel.Txt", .access = kReadWrite, .share = FILE_SHARE_READ},
            .pages_attributes = 0,
            .expected = {kSucceeded, 0, ExamplePages()}},
        WindowsCase{
            .name = "control_open_in_an_editor",
            .holder = {.file = "Vornel.Ctl", .access = kReadWrite, .share = FILE_SHARE_READ},
            .pages_attributes = 0,
            .expected = {kSucceeded, 0, ExamplePages()}}),
    [](const testing::TestParamInfo<WindowsCase>& info) { return info.param.name; });

// ---- vornel-check's paths in Windows spelling ----

TEST(CheckerPaths, JoinTheDirectoryGivenWithABackslashUnlessItEndsAPart) {
  ScratchDir dir;
  WriteFile(dir / "Vornel.Ctl", kSettings);
  // A line of exactly 70 characters: a warning about the empty row after it.
  WriteFile(dir / "Vornel.Txt", "T\n" + A(70) + "\n//\n");
  const std::string board = dir.path();
  ASSERT_EQ(board.find('/'), std::string::npos) << "the scratch directory in Windows spelling";
  const std::string drive = board.substr(0, 2);
  struct Line {
    std::string directory;
    std::string output_start;  // what standard output starts with
    int exit_status;
  };
  const Line lines[] = {
      {board, board + "\\Vornel.Txt:2: warning: ", 1},
      {board + "\\", board + "\\Vornel.Txt:2: warning: ", 1},
      {board + "/", board + "/Vornel.Txt:2: warning: ", 1},
      // The drive alone is its current directory, here the scratch directory.
      {drive, drive + "Vornel.Txt:2: warning: ", 1},
      {"/?", "Usage: vornel-check [DIRECTORY]\n", 0},
  };
  for (const Line& line : lines) {
    const ProgramResult run = RunProgram(VORNEL_CHECK_BINARY, {line.directory}, board);
    EXPECT_EQ(run.standard_output.substr(0, line.output_start.size()), line.output_start)
        << line.directory;
    EXPECT_EQ(run.exit_status, line.exit_status) << line.directory;
  }
}

}  // namespace
}  // namespace vornel
