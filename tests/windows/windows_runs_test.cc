// What a batch job on Windows sees when another program holds one of the files, or
// Vornel.Mec is marked read-only: the same console, status and files as any other
// refused write, and no refusal at all for a news text an editor has open.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "app/vornel_harness.h"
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
  bool pages_read_only;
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
  if (c.pages_read_only) {
    ASSERT_TRUE(::SetFileAttributesA(pages.c_str(), FILE_ATTRIBUTE_READONLY));
  }
  HANDLE held = INVALID_HANDLE_VALUE;
  if (c.holder.file != nullptr) {
    held = ::CreateFileA((dir / c.holder.file).c_str(), c.holder.access, c.holder.share, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
  }

  const ProgramResult run = RunProgram(VORNEL_BINARY, {}, dir.path());

  if (held != INVALID_HANDLE_VALUE) ::CloseHandle(held);
  // Cleared so the scratch directory can be removed.
  if (c.pages_read_only) ::SetFileAttributesA(pages.c_str(), FILE_ATTRIBUTE_NORMAL);
  ExpectOutcome(run, dir.path(), Bytes(kExampleControl), Bytes(kExampleNews), c.expected);
}

// The report of a Vornel.Mec that Windows refused with `error`.
std::string PagesRefused(DWORD error) {
  return "vornel: {dir}/Vornel.Mec: " + std::string(host::ErrorText(static_cast<int>(error))) +
         "\r\n";
}

constexpr DWORD kReadWrite = GENERIC_READ | GENERIC_WRITE;

INSTANTIATE_TEST_SUITE_P(
    Windows, WindowsRuns,
    testing::Values(
        WindowsCase{
            .name = "pages_displayed_by_the_board",
            .holder = {.file = "Vornel.Mec", .access = GENERIC_READ, .share = FILE_SHARE_READ},
            .pages_read_only = false,
            .expected = {.standard_output = kPagesUnwritten,
                         .exit_status = 3,
                         .pages_after = kOldPages,
                         .standard_error = PagesRefused(ERROR_SHARING_VIOLATION)}},
        WindowsCase{.name = "pages_marked_read_only",
                    .holder = {},
                    .pages_read_only = true,
                    .expected = {.standard_output = kPagesUnwritten,
                                 .exit_status = 3,
                                 .pages_after = kOldPages,
                                 .standard_error = PagesRefused(ERROR_ACCESS_DENIED)}},
        WindowsCase{
            .name = "news_open_in_an_editor",
            .holder = {.file = "Vornel.Txt", .access = kReadWrite, .share = FILE_SHARE_READ},
            .pages_read_only = false,
            .expected = {kSucceeded, 0, ExamplePages()}},
        WindowsCase{
            .name = "control_open_in_an_editor",
            .holder = {.file = "Vornel.Ctl", .access = kReadWrite, .share = FILE_SHARE_READ},
            .pages_read_only = false,
            .expected = {kSucceeded, 0, ExamplePages()}}),
    [](const testing::TestParamInfo<WindowsCase>& info) { return info.param.name; });

}  // namespace
}  // namespace vornel
