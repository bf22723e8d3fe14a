// Runs the nightly job for Windows, nightly-news.cmd as the zip holds it (CR LF line
// ends), from a folder with vornel.exe and vornel-check.exe beside it, on whole
// boards, and compares the board folder afterwards, file by file and attribute by
// attribute, with what the job must leave there.
#include <windows.h>

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "support/letters.h"
#include "support/run_program.h"
#include "support/scratch_dir.h"

namespace vornel {
namespace {

using namespace vornel::test_support;

// The attributes the job must keep or heed; Windows sets the archive attribute on
// any write, and that one is left out.
constexpr DWORD kWatched = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;

// A file of a board: its bytes and the watched attributes set on it.
struct BoardFile {
  std::string bytes;
  DWORD attributes = 0;
  bool operator==(const BoardFile&) const = default;
};
using Board = std::map<std::string, BoardFile>;

void PrintTo(const BoardFile& file, std::ostream* os) {
  *os << Escaped(file.bytes) << " attributes " << file.attributes;
}

constexpr const char* kFolderMark = "<folder>";

void Populate(const std::string& folder, const Board& board) {
  for (const auto& [name, file] : board) {
    const std::string path = folder + "\\" + name;
    if (file.bytes == kFolderMark) {
      ASSERT_TRUE(std::filesystem::create_directory(path)) << path;
    } else {
      WriteFile(path, file.bytes);
    }
    if (file.attributes != 0) {
      ASSERT_TRUE(::SetFileAttributesA(path.c_str(), file.attributes)) << path;
    }
  }
}

// Every entry of `folder` with its bytes and watched attributes.
Board Snapshot(const std::string& folder) {
  Board board;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string path = entry.path().string();
    BoardFile& file = board[entry.path().filename().string()];
    file.bytes = entry.is_directory() ? kFolderMark : ReadFile(path);
    file.attributes = ::GetFileAttributesA(path.c_str()) & kWatched;
  }
  return board;
}

// The display vornel.exe builds from the board's inputs, in a folder of its own.
std::string DisplayBuiltFrom(const Board& board) {
  ScratchDir dir;
  for (const char* name : {"Vornel.Ctl", "Vornel.Txt"}) {
    if (board.contains(name)) WriteFile(dir / name, board.at(name).bytes);
  }
  const ProgramResult run = RunProgram(VORNEL_BINARY, {}, dir.path());
  EXPECT_EQ(run.exit_status, 0) << run.standard_output;
  return ReadFile(dir / "Vornel.Mec");
}

// The job and both programs in one folder, as the zip unpacks; the board in a
// folder whose name has a space; the job's own %TEMP%.
class JobFixture {
 public:
  JobFixture() {
    for (const std::string* folder : {&bin_, &board_, &temp_}) {
      std::filesystem::create_directory(*folder);
    }
    for (const char* program : {NIGHTLY_NEWS_CMD, VORNEL_BINARY, VORNEL_CHECK_BINARY}) {
      const std::filesystem::path from(program);
      std::filesystem::copy_file(from, std::filesystem::path(bin_) / from.filename());
    }
  }
  ~JobFixture() {
    // Read-only, hidden and system files would stay behind.
    for (const auto& entry : std::filesystem::directory_iterator(board_)) {
      ::SetFileAttributesA(entry.path().string().c_str(), FILE_ATTRIBUTE_NORMAL);
    }
  }
  JobFixture(const JobFixture&) = delete;
  JobFixture& operator=(const JobFixture&) = delete;

  const std::string& board() const { return board_; }

  // Runs the job in the board folder with `arguments`, a leading "BOARD" standing for
  // its path.
  ProgramResult Run(const std::vector<std::string>& arguments) const {
    std::vector<std::string> command;
    for (const std::string& argument : arguments) {
      command.push_back(argument.starts_with("BOARD") ? board_ + argument.substr(5) : argument);
    }
    return RunProgram(bin_ + "\\nightly-news.cmd", command, board_,
                      {.environment = {"TEMP=" + temp_, "TMP=" + temp_}});
  }

  // What the job left in its %TEMP%, one name a line.
  std::string LeftInTemp() const {
    std::string names;
    for (const auto& entry : std::filesystem::directory_iterator(temp_)) {
      names += entry.path().filename().string() + "\n";
    }
    return names;
  }

 private:
  ScratchDir scratch_;
  std::string bin_ = scratch_.path() + "\\bin";
  std::string board_ = scratch_.path() + "\\news board";
  std::string temp_ = scratch_.path() + "\\temp";
};

const std::string kControl = "SET1\nSET2\nSET3\nSET4\nSET5\nSET6\nSET7\n";
const std::string kNews =
    "Welcome\nThe file area is open again.\n//\nSecond item\nShort body.\n//\n";
// A line of exactly 70 characters: the checker warns about the empty row after it,
// and --fix would wrap it.
const std::string kNewsWithWarning = "Welcome\n" + A(70) + "\n//\n";
// A title of 72 characters: a warning that --fix leaves alone.
const std::string kNewsWithLongTitle = A(72) + "\nbody\n//\n";
const std::string kOldDisplay = "last night's display, longer than tonight's will be\r\n[/end]";
constexpr DWORD kHiddenSystem = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;

// One run of the job: the board before it, the command line, and what it must end with.
struct JobCase {
  const char* name;
  Board board;
  std::vector<std::string> arguments;
  int exit_status;
  // Text that must appear in what the job printed (its own lines or the programs').
  std::string shows;
  // The new display is installed, keeping the old one's attributes; otherwise the
  // board must stay as it was.
  bool installed = false;
  // Text that must not appear there.
  std::string hides = "";
};

void PrintTo(const JobCase& c, std::ostream* os) { *os << c.name; }

class NightlyJobForWindows : public testing::TestWithParam<JobCase> {};

TEST_P(NightlyJobForWindows, LeavesTheBoardAsItMust) {
  const JobCase& c = GetParam();
  JobFixture fixture;
  Populate(fixture.board(), c.board);
  Board after = Snapshot(fixture.board());
  if (c.installed) after["Vornel.Mec"].bytes = DisplayBuiltFrom(c.board);

  const ProgramResult run = fixture.Run(c.arguments);

  const std::string printed = run.standard_output + run.standard_error;
  EXPECT_EQ(run.exit_status, c.exit_status) << printed;
  EXPECT_NE(printed.find(c.shows), std::string::npos) << "lacks \"" << c.shows << "\":\n"
                                                      << printed;
  if (!c.hides.empty()) {
    EXPECT_EQ(printed.find(c.hides), std::string::npos) << "shows \"" << c.hides << "\":\n"
                                                        << printed;
  }
  if (c.exit_status == 0) {
    EXPECT_EQ(run.standard_error, "");
  } else {
    EXPECT_NE(run.standard_error.find("nightly-news: "), std::string::npos) << "says why";
  }
  EXPECT_EQ(Snapshot(fixture.board()), after);
  EXPECT_EQ(fixture.LeftInTemp(), "") << "the staging folder is removed";
}

const Board kGoodBoard = {
    {"Vornel.Ctl", {kControl}}, {"Vornel.Txt", {kNews}}, {"Vornel.Mec", {kOldDisplay}}};
const Board kBoardWithWarning = {
    {"Vornel.Ctl", {kControl}}, {"Vornel.Txt", {kNewsWithWarning}}, {"Vornel.Mec", {kOldDisplay}}};

INSTANTIATE_TEST_SUITE_P(
    Installs, NightlyJobForWindows,
    testing::Values(JobCase{.name = "good_board",
                            .board = kGoodBoard,
                            .arguments = {"BOARD"},
                            .exit_status = 0,
                            .shows = "nightly-news: installed ",
                            .installed = true},
                    JobCase{.name = "current_folder",
                            .board = kGoodBoard,
                            .arguments = {},
                            .exit_status = 0,
                            .shows = "vornel-check: 2 items",
                            .installed = true},
                    JobCase{.name = "no_display_yet",
                            .board = {{"Vornel.Ctl", {kControl}}, {"Vornel.Txt", {kNews}}},
                            .arguments = {"BOARD"},
                            .exit_status = 0,
                            .shows = "Exiting with errorlevel 0",
                            .installed = true},
                    JobCase{.name = "hidden_system_display_keeps_its_attributes",
                            .board = {{"Vornel.Ctl", {kControl}},
                                      {"Vornel.Txt", {kNews}},
                                      {"Vornel.Mec", {kOldDisplay, kHiddenSystem}}},
                            .arguments = {"BOARD"},
                            .exit_status = 0,
                            .shows = "installed",
                            .installed = true},
                    JobCase{.name = "hidden_display_keeps_its_attribute",
                            .board = {{"Vornel.Ctl", {kControl}},
                                      {"Vornel.Txt", {kNews}},
                                      {"Vornel.Mec", {kOldDisplay, FILE_ATTRIBUTE_HIDDEN}}},
                            .arguments = {"BOARD"},
                            .exit_status = 0,
                            .shows = "installed",
                            .installed = true},
                    JobCase{.name = "warnings_allowed",
                            .board = kBoardWithWarning,
                            .arguments = {"/ALLOW-WARNINGS", "BOARD"},
                            .exit_status = 0,
                            .shows = "Vornel.Txt:2: warning: ",
                            .installed = true},
                    JobCase{.name = "option_after_the_board_in_lower_case",
                            .board = kBoardWithWarning,
                            .arguments = {"BOARD", "/allow-warnings"},
                            .exit_status = 0,
                            .shows = "building despite the warnings",
                            .installed = true},
                    // ---- An emptied news text ----
                    JobCase{.name = "emptied_news_allowed_to_empty_the_display",
                            .board = {{"Vornel.Ctl", {kControl}},
                                      {"Vornel.Txt", {""}},
                                      {"Vornel.Mec", {kOldDisplay}}},
                            .arguments = {"/ALLOW-EMPTY", "BOARD"},
                            .exit_status = 0,
                            .shows = "replacing the display with one of no items (/ALLOW-EMPTY)",
                            .installed = true},
                    JobCase{.name = "emptied_news_where_there_is_no_display_yet",
                            .board = {{"Vornel.Ctl", {kControl}}, {"Vornel.Txt", {""}}},
                            .arguments = {"/ALLOW-WARNINGS", "BOARD"},
                            .exit_status = 0,
                            .shows = "installed",
                            .installed = true}));

// ---- The job stops, and the board stays as it was ----
INSTANTIATE_TEST_SUITE_P(
    Stops, NightlyJobForWindows,
    testing::Values(JobCase{.name = "warnings",
                            .board = kBoardWithWarning,
                            .arguments = {"BOARD"},
                            .exit_status = 1,
                            .shows = "Vornel.Txt:2: warning: "},
                    JobCase{.name = "warnings_that_fix_would_mend",
                            .board = kBoardWithWarning,
                            .arguments = {"BOARD"},
                            .exit_status = 1,
                            .shows = "vornel-check --fix would change "},
                    JobCase{.name = "warnings_that_fix_leaves",
                            .board = {{"Vornel.Ctl", {kControl}},
                                      {"Vornel.Txt", {kNewsWithLongTitle}},
                                      {"Vornel.Mec", {kOldDisplay}}},
                            .arguments = {"BOARD"},
                            .exit_status = 1,
                            .shows = "vornel-check found warnings; the display is unchanged",
                            .hides = "--fix"},
                    JobCase{
                        .name = "warnings_where_there_is_no_display_yet",
                        .board = {{"Vornel.Ctl", {kControl}}, {"Vornel.Txt", {kNewsWithWarning}}},
                        .arguments = {"BOARD"},
                        .exit_status = 1,
                        .shows = "vornel-check found warnings; no display yet"},
                    JobCase{.name = "warnings_not_let_through_by_allow_empty",
                            .board = kBoardWithWarning,
                            .arguments = {"/ALLOW-EMPTY", "BOARD"},
                            .exit_status = 1,
                            .shows = "vornel-check found warnings; the display is unchanged"},
                    JobCase{.name = "emptied_news",
                            .board = {{"Vornel.Ctl", {kControl}},
                                      {"Vornel.Txt", {""}},
                                      {"Vornel.Mec", {kOldDisplay}}},
                            .arguments = {"BOARD"},
                            .exit_status = 1,
                            .shows = "vornel-check found warnings; the display is unchanged"},
                    JobCase{.name = "emptied_news_with_warnings_allowed",
                            .board = {{"Vornel.Ctl", {kControl}},
                                      {"Vornel.Txt", {""}},
                                      {"Vornel.Mec", {kOldDisplay}}},
                            .arguments = {"/ALLOW-WARNINGS", "BOARD"},
                            .exit_status = 1,
                            .shows = "Vornel.Txt holds no news items; the display is unchanged "
                                     "(/ALLOW-EMPTY installs a display of none)"},
                    JobCase{.name = "news_missing",
                            .board = {{"Vornel.Ctl", {kControl}}, {"Vornel.Mec", {kOldDisplay}}},
                            .arguments = {"BOARD"},
                            .exit_status = 2,
                            .shows = "Vornel.Txt: error: "},
                    JobCase{.name = "read_only_display",
                            .board = {{"Vornel.Ctl", {kControl}},
                                      {"Vornel.Txt", {kNews}},
                                      {"Vornel.Mec", {kOldDisplay, FILE_ATTRIBUTE_READONLY}}},
                            .arguments = {"BOARD"},
                            .exit_status = 3,
                            .shows = "Vornel.Mec: read-only; the display is unchanged"},
                    JobCase{.name = "display_is_a_folder",
                            .board = {{"Vornel.Ctl", {kControl}},
                                      {"Vornel.Txt", {kNews}},
                                      {"Vornel.Mec", {kFolderMark}}},
                            .arguments = {"BOARD"},
                            .exit_status = 3,
                            .shows = "Vornel.Mec: a folder, not a file"},
                    JobCase{.name = "board_missing",
                            .board = kGoodBoard,
                            .arguments = {"BOARD\\missing"},
                            .exit_status = 2,
                            .shows = "missing: no such folder"},
                    JobCase{.name = "unknown_option",
                            .board = kGoodBoard,
                            .arguments = {"/FORCE", "BOARD"},
                            .exit_status = 2,
                            .shows = "unknown option '/FORCE'"},
                    JobCase{.name = "two_boards",
                            .board = kGoodBoard,
                            .arguments = {"BOARD", "BOARD"},
                            .exit_status = 2,
                            .shows = "usage: "}));

TEST(NightlyJobForWindowsHelp, PrintsUsageAndTouchesNothing) {
  JobFixture fixture;
  Populate(fixture.board(), kGoodBoard);
  const Board before = Snapshot(fixture.board());

  const ProgramResult run = fixture.Run({"/?"});

  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(run.standard_output.rfind(
                "usage: nightly-news [/ALLOW-WARNINGS] [/ALLOW-EMPTY] [BOARD_DIR]", 0),
            0u)
      << run.standard_output;
  EXPECT_EQ(Snapshot(fixture.board()), before);
}

// ---- The log: what the Task Scheduler's `>> LOG 2>&1` gathers of one run ----
// Every line ends in CR LF, vornel-check's LF lines included.
bool AllCrLf(const std::string& text) {
  for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1)) {
    if (at == 0 || text[at - 1] != '\r') return false;
  }
  return text.empty() || text.ends_with("\r\n");
}

struct LogCase {
  const char* name;
  Board board;
  // How the last line of standard output starts, "BOARD" standing for the board's
  // path, and the last line of standard error.
  std::string last_output;
  std::string last_error;
};

void PrintTo(const LogCase& c, std::ostream* os) { *os << c.name; }

// The line of `text` that ends in its last CR LF.
std::string LastLine(const std::string& text) {
  if (!text.ends_with("\r\n")) return "";
  const std::size_t end = text.size() - 2;
  const std::size_t start = text.rfind('\n', end - 1);
  return text.substr(start == std::string::npos ? 0 : start + 1, end - (start + 1));
}

class NightlyJobForWindowsLog : public testing::TestWithParam<LogCase> {};

TEST_P(NightlyJobForWindowsLog, StartsWithTheDateAndTheBoardInCrLfLines) {
  const LogCase& c = GetParam();
  JobFixture fixture;
  Populate(fixture.board(), c.board);
  const std::time_t now = std::time(nullptr);
  const std::tm today = *std::localtime(&now);

  const ProgramResult run = fixture.Run({"BOARD"});

  const std::string& out = run.standard_output;
  EXPECT_TRUE(AllCrLf(out)) << Escaped(out);
  EXPECT_TRUE(AllCrLf(run.standard_error)) << Escaped(run.standard_error);
  const std::string first = out.substr(0, out.find("\r\n"));
  ASSERT_TRUE(first.starts_with("nightly-news: ") && first.ends_with(" " + fixture.board()))
      << first;
  // %DATE% in whatever layout the system uses, and %TIME% with its colons.
  const std::string when = first.substr(14, first.size() - 14 - fixture.board().size() - 1);
  EXPECT_NE(when.find(std::to_string(today.tm_year + 1900)), std::string::npos) << first;
  EXPECT_NE(when.find(':'), std::string::npos) << first;
  std::string last_output = c.last_output;
  if (const std::size_t at = last_output.find("BOARD"); at != std::string::npos) {
    last_output.replace(at, 5, fixture.board());
  }
  EXPECT_EQ(LastLine(out).rfind(last_output, 0), 0u) << Escaped(out);
  EXPECT_EQ(LastLine(run.standard_error), c.last_error) << Escaped(run.standard_error);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, NightlyJobForWindowsLog,
    testing::Values(LogCase{.name = "installs",
                            .board = kGoodBoard,
                            .last_output = "nightly-news: installed BOARD\\Vornel.Mec",
                            .last_error = ""},
                    // The checker's summary, an LF line passed on in CR LF.
                    LogCase{.name = "stops_on_warnings",
                            .board = kBoardWithWarning,
                            .last_output = "vornel-check: 1 item",
                            .last_error = "nightly-news: vornel-check found warnings; the display "
                                          "is unchanged (/ALLOW-WARNINGS builds anyway)"}));

}  // namespace
}  // namespace vornel
