// Runs the built program in a fresh directory per case and compares exit status,
// standard output and Vornel.Mec byte for byte.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "support/run_program.h"
#include "support/scratch_dir.h"

namespace vornel {
namespace {

using testing::Escaped;
using testing::ProgramResult;
using testing::ReadFile;
using testing::RunProgram;
using testing::ScratchDir;
using testing::StandardOutput;
using testing::WriteFile;

// How a file of the run is set up before it starts, and what it is afterwards.
struct FileState {
  enum Kind { kAbsent, kBytes, kDirectory, kLink };
  Kind kind = kAbsent;
  std::string value;  // the bytes, or the link's target
};

FileState Absent() { return {FileState::kAbsent, ""}; }
FileState Bytes(std::string bytes) { return {FileState::kBytes, std::move(bytes)}; }
FileState Directory() { return {FileState::kDirectory, ""}; }
FileState LinkTo(std::string target) { return {FileState::kLink, std::move(target)}; }

// A file that opens as a regular file and then fails to read at offset 0.
const FileState kUnreadable = LinkTo("/proc/self/mem");
// Every write fails with ENOSPC.
const FileState kFullDisk = LinkTo("/dev/full");

void Prepare(const std::string& path, const FileState& state) {
  switch (state.kind) {
    case FileState::kAbsent:
      break;
    case FileState::kBytes:
      WriteFile(path, state.value);
      break;
    case FileState::kDirectory:
      ASSERT_EQ(::mkdir(path.c_str(), 0700), 0);
      break;
    case FileState::kLink:
      ASSERT_EQ(::symlink(state.value.c_str(), path.c_str()), 0);
      break;
  }
}

std::string Describe(const std::string& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) return "<absent>";
  if (S_ISDIR(info.st_mode)) return "<directory>";
  if (S_ISLNK(info.st_mode)) {
    char target[256] = {};
    const ssize_t length = ::readlink(path.c_str(), target, sizeof target - 1);
    return "<link to " + std::string(target, length > 0 ? static_cast<std::size_t>(length) : 0) +
           ">";
  }
  return ReadFile(path);
}

std::string Describe(const FileState& state) {
  switch (state.kind) {
    case FileState::kAbsent:
      return "<absent>";
    case FileState::kBytes:
      return state.value;
    case FileState::kDirectory:
      return "<directory>";
    case FileState::kLink:
      return "<link to " + state.value + ">";
  }
  return "";
}

// Text written with "\n" line ends and "{bar}" for the page bar, as it is on disk.
std::string OnDisk(const std::string& text) {
  const std::string bar = "\xB0\xB1\xB2" + std::string(72, '\xDB') + "\xB2\xB1\xB0\n";
  std::string expanded;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text.compare(i, 5, "{bar}") == 0) {
      expanded += bar;
      i += 4;
    } else {
      expanded += text[i];
    }
  }
  std::string crlf;
  for (char c : expanded) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return crlf;
}

const std::string kBanner =
    "\r\nVornel V1.1 News pages for MECCA boards, by the Vornel developers\r\n\r\n";
const std::string kProgress = kBanner + "Initializing...\r\nCreating Vornel.Mec...\r\n";
const std::string kSucceeded = kProgress + "\r\nDone!\r\n\r\nExiting with errorlevel 0\r\n";
const std::string kControlMissing = kProgress + "Error: Unable to open Vornel.Ctl\r\nError: 1";
const std::string kControlUnreadable = kProgress + "Error: Unable to read Vornel.Ctl\r\nError: 1";
const std::string kNewsUnreadable = kProgress + "Error: Unable to read Vornel.Txt\r\nError: 2";
const std::string kPagesUnwritten = kProgress + "Error: Unable to write Vornel.Mec\r\nError: 3";
const std::string kBothFailed = kProgress +
                                "Error: Unable to read Vornel.Txt\r\n"
                                "Error: Unable to write Vornel.Mec\r\nError: 3";

const std::string kSettings = "S1\nS2\nS3\nS4\nS5\nS6\nS7\n";
const std::string kOldPages = "old pages, longer than what replaces them\r\n";
const std::string kTailOnly = OnDisk("\n[/end]");

std::string A(std::size_t count) { return std::string(count, 'A'); }
// A page head with settings S1 and S2.
std::string Head(int column, const std::string& title) {
  return "[cls][repeatseq 1 left 255][right]S1{bar}S2[locate 1 " + std::to_string(column) + "]" +
         title + "[white]";
}
std::string Body(int row, const std::string& text) {
  return "S3[locate " + std::to_string(row) + " 6]" + text;
}
const std::string kPageEnd = "\n\nS4S5[menu]YN|\n[choice]N [goto end]\n";
const std::string kTail = "\n[/end]";

struct RunCase {
  const char* name;
  FileState control;
  FileState news;
  FileState pages;
  std::vector<std::string> arguments;
  std::string standard_output;
  int exit_status;
  std::string pages_after;  // as Describe gives it
};

void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }

class Runs : public ::testing::TestWithParam<RunCase> {};

TEST_P(Runs, LeaveTheExpectedConsoleStatusAndFile) {
  const RunCase& c = GetParam();
  ScratchDir dir;
  Prepare(dir / "Vornel.Ctl", c.control);
  Prepare(dir / "Vornel.Txt", c.news);
  Prepare(dir / "Vornel.Mec", c.pages);

  const ProgramResult run = RunProgram(VORNEL_BINARY, c.arguments, dir.path());

  EXPECT_EQ(run.exit_status, c.exit_status);
  EXPECT_EQ(Escaped(run.standard_output), Escaped(c.standard_output));
  EXPECT_EQ(run.standard_error, "");
  EXPECT_EQ(Escaped(Describe(dir / "Vornel.Mec")), Escaped(c.pages_after));
  EXPECT_EQ(Describe(dir / "Vornel.Ctl"), Describe(c.control)) << "the control file is only read";
  EXPECT_EQ(Describe(dir / "Vornel.Txt"), Describe(c.news)) << "the news text is only read";
}

const std::string kWorkedExampleControl = "SET1\nSET2\nSET3\nSET4\nSET5\nSET6\nSET7\n";
const std::string kWorkedExampleNews =
    "Welcome\nThe file area is open again.\nPlease report problems.\n//\nSecond item\n"
    "Short body.\n";
const std::string kWorkedExamplePages = OnDisk(
    "[cls][repeatseq 1 left 255][right]SET1{bar}"
    "SET2[locate 1 37]Welcome[white]SET3[locate 3 6]The file area is open again."
    "SET3[locate 4 6]Please report problems.\n"
    "\n"
    "SET4SET5[menu]YN|\n"
    "[choice]N [goto end]\n"
    "[cls][repeatseq 1 left 255][right]SET1{bar}"
    "SET2[locate 1 35]Second item[white]SET3[locate 3 6]Short body.\n"
    "[/end]");

std::string ManyBodyLines(int count) {
  std::string news = "Long item\n";
  for (int i = 0; i < count; ++i) news += "line\n";
  return news;
}
std::string ManyBodyPages(int count) {
  std::string pages = Head(36, "Long item");
  for (int i = 0; i < count; ++i) pages += Body(3 + i, "line");
  return OnDisk(pages + kTail);
}

INSTANTIATE_TEST_SUITE_P(
    Vornel, Runs,
    ::testing::Values(
        // ---- Driver: transcripts, arguments, a failed start ----
        RunCase{"worked_example",
                Bytes(kWorkedExampleControl),
                Bytes(kWorkedExampleNews),
                Absent(),
                {},
                kSucceeded,
                0,
                kWorkedExamplePages},
        RunCase{"arguments_are_ignored",
                Bytes(kWorkedExampleControl),
                Bytes(kWorkedExampleNews),
                Absent(),
                {"--help", "-x", "Other.Txt"},
                kSucceeded,
                0,
                kWorkedExamplePages},
        RunCase{"control_missing_keeps_old_pages",
                Absent(),
                Bytes(kWorkedExampleNews),
                Bytes(kOldPages),
                {},
                kControlMissing,
                1,
                kOldPages},
        RunCase{"control_is_a_directory",
                Directory(),
                Bytes(kWorkedExampleNews),
                Absent(),
                {},
                kControlMissing,
                1,
                "<absent>"},
        RunCase{"news_missing_gives_tail_only",
                Bytes(kSettings),
                Absent(),
                Bytes(kOldPages),
                {},
                kSucceeded,
                0,
                kTailOnly},
        RunCase{"old_pages_replaced_not_appended",
                Bytes(kSettings),
                Bytes("T\n"),
                Bytes(kOldPages + kOldPages),
                {},
                kSucceeded,
                0,
                OnDisk(Head(40, "T") + kTail)},

        // ---- Failures that must not pass as success ----
        RunCase{"control_unreadable",
                kUnreadable,
                Bytes(kWorkedExampleNews),
                Bytes(kOldPages),
                {},
                kControlUnreadable,
                1,
                kOldPages},
        RunCase{"news_unreadable",
                Bytes(kSettings),
                kUnreadable,
                Absent(),
                {},
                kNewsUnreadable,
                2,
                kTailOnly},
        RunCase{"pages_in_the_way",
                Bytes(kSettings),
                Bytes(kWorkedExampleNews),
                Directory(),
                {},
                kPagesUnwritten,
                3,
                "<directory>"},
        RunCase{"pages_on_a_full_disk",
                Bytes(kSettings),
                Bytes(kWorkedExampleNews),
                kFullDisk,
                {},
                kPagesUnwritten,
                3,
                "<link to /dev/full>"},
        RunCase{"news_unreadable_and_disk_full",
                Bytes(kSettings),
                kUnreadable,
                kFullDisk,
                {},
                kBothFailed,
                3,
                "<link to /dev/full>"},

        // ---- Items, titles and separators ----
        RunCase{"empty_news", Bytes(kSettings), Bytes(""), Absent(), {}, kSucceeded, 0, kTailOnly},
        RunCase{"separator_as_first_title",
                Bytes(kSettings),
                Bytes("//\nbody\n"),
                Absent(),
                {},
                kSucceeded,
                0,
                OnDisk(Head(39, "//") + Body(3, "body") + kTail)},
        RunCase{
            "two_separators_in_a_row",
            Bytes(kSettings),
            Bytes("T\n//\n//\nb\n//\n"),
            Absent(),
            {},
            kSucceeded,
            0,
            OnDisk(Head(40, "T") + kPageEnd + Head(39, "//") + Body(3, "b") + kPageEnd + kTail)},
        RunCase{"separator_text_and_slash_lines",
                Bytes(kSettings),
                Bytes("T\n/\n/x\n x//\n//rest is ignored\n"),
                Absent(),
                {},
                kSucceeded,
                0,
                OnDisk(Head(40, "T") + Body(3, "/") + Body(4, "/x") + Body(5, " x//") + kPageEnd +
                       kTail)},
        RunCase{"empty_title_and_empty_body_line",
                Bytes(kSettings),
                Bytes("\nx\n\ny\n"),
                Absent(),
                {},
                kSucceeded,
                0,
                OnDisk(Head(40, "") + Body(3, "x") + Body(4, "") + Body(5, "y") + kTail)},
        RunCase{"rows_keep_counting_past_the_screen",
                Bytes(kSettings),
                Bytes(ManyBodyLines(30)),
                Absent(),
                {},
                kSucceeded,
                0,
                ManyBodyPages(30)},

        // ---- The line-length rule: no character is lost ----
        RunCase{"body_lines_68_69_70",
                Bytes(kSettings),
                Bytes("T\n" + A(68) + "\n" + A(69) + "\n" + A(70) + "\nz\n"),
                Absent(),
                {},
                kSucceeded,
                0,
                OnDisk(Head(40, "T") + Body(3, A(68)) + Body(4, A(69) + "\n") +
                       Body(5, A(70) + "\n") + Body(6, "") + Body(7, "z") + kTail)},
        RunCase{"body_line_longer_than_70",
                Bytes(kSettings),
                Bytes("T\n" + A(75) + "\n"),
                Absent(),
                {},
                kSucceeded,
                0,
                OnDisk(Head(40, "T") + Body(3, A(70) + "\n") + Body(4, A(5)) + kTail)},
        RunCase{"titles_68_69_70_and_longer",
                Bytes(kSettings),
                Bytes(A(68) + "\n//\n" + A(69) + "\n//\n" + A(70) + "\n//\n" + A(72) + "\n"),
                Absent(),
                {},
                kSucceeded,
                0,
                OnDisk(Head(6, A(68)) + kPageEnd + Head(5, A(69) + "\n") + kPageEnd +
                       Head(5, A(70) + "\n") + Body(3, "") + kPageEnd + Head(5, A(70) + "\n") +
                       Body(3, "AA") + kTail)},
        RunCase{"long_separator_starts_next_title",
                Bytes(kSettings),
                Bytes("T\n//" + A(68) + "Next\nb\n"),
                Absent(),
                {},
                kSucceeded,
                0,
                OnDisk(Head(40, "T") + kPageEnd + Head(38, "Next") + Body(3, "b") + kTail)},

        // ---- Bytes of the news text ----
        RunCase{"nul_ends_a_lines_text",
                Bytes(kSettings),
                Bytes(std::string("Ti\0tle\nbo\0dy\n", 13)),
                Absent(),
                {},
                kSucceeded,
                0,
                OnDisk(Head(39, "Ti") + Body(3, "bo") + kTail)},
        RunCase{"carriage_returns_and_final_ctrl_z",
                Bytes(kSettings),
                Bytes("T\r\nb\rc\r\n\xB0[red]\r\n\x1A"),
                Absent(),
                {},
                kSucceeded,
                0,
                OnDisk(Head(40, "T") + Body(3, "bc") + Body(4, "\xB0[red]") + kTail)},

        // ---- Settings ----
        RunCase{"empty_control_file",
                Bytes(""),
                Bytes("T\nb\n//\n"),
                Absent(),
                {},
                kSucceeded,
                0,
                OnDisk("[cls][repeatseq 1 left 255][right]{bar}[locate 1 40]T[white]"
                       "[locate 3 6]b\n\n[menu]YN|\n[choice]N [goto end]\n" +
                       kTail)},
        RunCase{"three_settings_without_line_end",
                Bytes("S1\nS2\n [S3] "),
                Bytes("T\nb\n//\n"),
                Absent(),
                {},
                kSucceeded,
                0,
                OnDisk(Head(40, "T") + " [S3] [locate 3 6]b\n\n[menu]YN|\n[choice]N [goto end]\n" +
                       kTail)},
        RunCase{"setting_of_78_shifts_the_rest",
                Bytes(A(78) + "\nL2\nL3\nL4\nL5\nL6\nL7\n"),
                Bytes("T\nb\n//\n"),
                Absent(),
                {},
                kSucceeded,
                0,
                OnDisk("[cls][repeatseq 1 left 255][right]" + A(78) +
                       "{bar}[locate 1 40]T[white]L2[locate 3 6]b\n\nL3L4[menu]YN|\n"
                       "[choice]N [goto end]\n" +
                       kTail)}),
    [](const ::testing::TestParamInfo<RunCase>& info) { return info.param.name; });

TEST(VornelRuns, TwoRunsGiveTheSameFile) {
  ScratchDir dir;
  WriteFile(dir / "Vornel.Ctl", kWorkedExampleControl);
  WriteFile(dir / "Vornel.Txt", kWorkedExampleNews);
  ASSERT_EQ(RunProgram(VORNEL_BINARY, {}, dir.path()).exit_status, 0);
  const std::string first = ReadFile(dir / "Vornel.Mec");
  ASSERT_EQ(RunProgram(VORNEL_BINARY, {}, dir.path()).exit_status, 0);
  EXPECT_EQ(ReadFile(dir / "Vornel.Mec"), first);
  EXPECT_EQ(first.size(), 465u);
}

TEST(VornelRuns, UpperCaseFileNamesFromAnOs2SystemAreFound) {
  ScratchDir dir;
  WriteFile(dir / "VORNEL.CTL", kWorkedExampleControl);
  WriteFile(dir / "VORNEL.TXT", kWorkedExampleNews);
  WriteFile(dir / "VORNEL.MEC", kOldPages);
  const ProgramResult run = RunProgram(VORNEL_BINARY, {}, dir.path());
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(ReadFile(dir / "VORNEL.MEC"), kWorkedExamplePages);
  EXPECT_FALSE(testing::FileExists(dir / "Vornel.Mec"));
}

// A broken console loses the messages, never the run or its status.
TEST(VornelRuns, ABrokenStandardOutputChangesNothingElse) {
  for (StandardOutput output :
       {StandardOutput::kClosed, StandardOutput::kFull, StandardOutput::kBrokenPipe}) {
    ScratchDir dir;
    WriteFile(dir / "Vornel.Ctl", kWorkedExampleControl);
    WriteFile(dir / "Vornel.Txt", kWorkedExampleNews);
    const ProgramResult run = RunProgram(VORNEL_BINARY, {}, dir.path(), output);
    EXPECT_EQ(run.signal, 0) << static_cast<int>(output);
    EXPECT_EQ(run.exit_status, 0) << static_cast<int>(output);
    EXPECT_EQ(ReadFile(dir / "Vornel.Mec"), kWorkedExamplePages) << static_cast<int>(output);
  }
}

}  // namespace
}  // namespace vornel
