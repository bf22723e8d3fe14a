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
  // its path, and BOARD or PICTURES (a folder beside the board) after /PICTURES: too.
  ProgramResult Run(const std::vector<std::string>& arguments) const {
    std::vector<std::string> command;
    for (std::string argument : arguments) {
      if (argument.starts_with("BOARD")) argument = board_ + argument.substr(5);
      // After "/PICTURES:", in either letter case.
      const std::string after = argument.size() > 10 ? argument.substr(10) : "";
      if (after == "BOARD") argument = argument.substr(0, 10) + board_;
      if (after == "PICTURES") argument = argument.substr(0, 10) + pictures_;
      command.push_back(argument);
    }
    return RunProgram(bin_ + "\\nightly-news.cmd", command, board_,
                      {.environment = {"TEMP=" + temp_, "TMP=" + temp_}});
  }

  // A folder beside the board, for the pictures.
  const std::string& pictures() const { return pictures_; }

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
  std::string pictures_ = scratch_.path() + "\\pictures";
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
// "Ещё новости? " as setting 4, and news of "я", in UTF-8: letters that code page 437
// lacks and 866 holds.
const std::string kUtf8Settings =
    "SET1\nSET2\nSET3\n\xD0\x95\xD1\x89\xD1\x91 \xD0\xBD\xD0\xBE\xD0\xB2\xD0\xBE\xD1\x81\xD1\x82"
    "\xD0\xB8? \nSET5\nSET6\nSET7\n";
const std::string kUtf8News = "Welcome\n\xD1\x8F\n//\n";
const Board kBoardWithUtf8Settings = {
    {"Vornel.Ctl", {kUtf8Settings}}, {"Vornel.Txt", {kNews}}, {"Vornel.Mec", {kOldDisplay}}};
const Board kBoardWithUtf8News = {
    {"Vornel.Ctl", {kControl}}, {"Vornel.Txt", {kUtf8News}}, {"Vornel.Mec", {kOldDisplay}}};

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
                    JobCase{.name = "warning_ignored",
                            .board = kBoardWithWarning,
                            .arguments = {"/IGNORE:empty-row", "BOARD"},
                            .exit_status = 0,
                            .shows = "vornel-check: 1 item, 1 body line on 2 rows, 0 warnings, 0 "
                                     "notes; 1 ignored\r\n",
                            .installed = true},
                    JobCase{.name = "ignored_names_add_up_in_lower_case",
                            .board = kBoardWithWarning,
                            .arguments = {"/ignore:tab-layout", "BOARD", "/IGNORE:empty-row"},
                            .exit_status = 0,
                            .shows = "0 warnings, 0 notes; 1 ignored\r\n",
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
    testing::Values(
        JobCase{.name = "warnings",
                .board = kBoardWithWarning,
                .arguments = {"BOARD"},
                .exit_status = 1,
                .shows = "Vornel.Txt:2: warning: "},
        JobCase{.name = "warnings_that_fix_would_mend",
                .board = kBoardWithWarning,
                .arguments = {"BOARD"},
                .exit_status = 1,
                .shows = "vornel-check --fix would change "},
        JobCase{.name = "warnings_of_kinds_not_ignored",
                .board = kBoardWithWarning,
                .arguments = {"/IGNORE:tab-layout", "BOARD"},
                .exit_status = 1,
                .shows = "1 warning, 0 notes; 1 of them --fix can mend\r\n"},
        JobCase{.name = "unknown_finding_name",
                .board = kBoardWithWarning,
                .arguments = {"/IGNORE:empty-rows", "BOARD"},
                .exit_status = 2,
                .shows = "vornel-check: --ignore: unknown finding name 'empty-rows'"},
        JobCase{.name = "ignore_without_names",
                .board = kBoardWithWarning,
                .arguments = {"/IGNORE", "BOARD"},
                .exit_status = 2,
                .shows = "/IGNORE needs the names of findings, as /IGNORE:NAME"},
        // ---- /CODEPAGE reaches the check, the dry run and the hint ----
        JobCase{
            .name = "codepage_reaches_the_check",
            .board = kBoardWithUtf8Settings,
            .arguments = {"/CODEPAGE:866", "BOARD"},
            .exit_status = 1,
            .shows =
                "(convert the file: vornel-check --fix --codepage=866 (Russian)) [utf8-settings]"},
        JobCase{.name = "codepage_reaches_the_dry_run_and_the_hint",
                .board = kBoardWithUtf8News,
                .arguments = {"BOARD", "/codepage:866"},
                .exit_status = 1,
                .shows = "\\Vornel.Txt, which may mend this; vornel-check --fix "
                         "--codepage=866 --dry-run \""},
        JobCase{.name = "no_codepage_no_hint_for_letters_437_lacks",
                .board = kBoardWithUtf8News,
                .arguments = {"BOARD"},
                .exit_status = 1,
                .shows = "vornel-check found warnings",
                .hides = "vornel-check --fix would change"},
        JobCase{.name = "the_hint_names_the_settings_where_the_fix_would_change_them",
                .board = kBoardWithUtf8Settings,
                .arguments = {"/CODEPAGE:866", "BOARD"},
                .exit_status = 1,
                .shows = "\\Vornel.Ctl, which may mend this",
                .hides = "Vornel.Txt, which"},
        JobCase{.name = "the_hint_names_both_files_where_the_fix_would_change_both",
                .board = {{"Vornel.Ctl", {kUtf8Settings}},
                          {"Vornel.Txt", {kUtf8News}},
                          {"Vornel.Mec", {kOldDisplay}}},
                .arguments = {"/CODEPAGE:866", "BOARD"},
                .exit_status = 1,
                .shows = "\\Vornel.Txt and "},
        JobCase{.name = "codepage_without_a_page",
                .board = kGoodBoard,
                .arguments = {"/CODEPAGE:", "BOARD"},
                .exit_status = 2,
                .shows = "/CODEPAGE needs a code page, as /CODEPAGE:866; usage: "},
        JobCase{.name = "codepage_without_its_colon",
                .board = kGoodBoard,
                .arguments = {"/CODEPAGE", "BOARD"},
                .exit_status = 2,
                .shows = "/CODEPAGE needs a code page, as /CODEPAGE:866; usage: "},
        JobCase{.name = "warnings_that_fix_leaves",
                .board = {{"Vornel.Ctl", {kControl}},
                          {"Vornel.Txt", {kNewsWithLongTitle}},
                          {"Vornel.Mec", {kOldDisplay}}},
                .arguments = {"BOARD"},
                .exit_status = 1,
                .shows = "vornel-check found warnings; the display is unchanged",
                .hides = "--fix"},
        JobCase{.name = "warnings_where_there_is_no_display_yet",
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
                .shows = "usage: "},
        JobCase{.name = "pictures_without_a_folder",
                .board = kGoodBoard,
                .arguments = {"/PICTURES:", "BOARD"},
                .exit_status = 2,
                .shows = "/PICTURES needs a folder, as /PICTURES:DIR"},
        JobCase{.name = "pictures_without_its_colon",
                .board = kGoodBoard,
                .arguments = {"/pictures", "BOARD"},
                .exit_status = 2,
                .shows = "/PICTURES needs a folder"}));

TEST(NightlyJobForWindowsHelp, PrintsUsageAndTouchesNothing) {
  JobFixture fixture;
  Populate(fixture.board(), kGoodBoard);
  const Board before = Snapshot(fixture.board());

  const ProgramResult run = fixture.Run({"/?"});

  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(
      run.standard_output.rfind(
          "usage: nightly-news [/ALLOW-WARNINGS] [/ALLOW-EMPTY] [/PICTURES:DIR] [/CODEPAGE:N] "
          "[/IGNORE:NAMES] "
          "[BOARD_DIR]",
          0),
      0u)
      << run.standard_output;
  EXPECT_EQ(Snapshot(fixture.board()), before);
}

// ---- Pictures of the pages, written once the display is installed ----
// ansilove.exe is seldom on Windows, and Wine does not wait for the host's: these
// runs have none on their PATH, and the job writes the .ans files alone.

// What the pictures folder must hold after a run that wrote them: what vornel-check.exe
// --pictures writes for the board on its own, and of `before` the files the job must
// leave. The findings the job's /IGNORE: options name are ignored here too.
Board PicturesExpected(const std::string& board, const Board& before,
                       const std::vector<std::string>& removed,
                       const std::vector<std::string>& options) {
  ScratchDir own;
  const std::string pictures = own.path() + "\\pictures";
  std::vector<std::string> arguments = {"--pictures=" + pictures};
  for (const std::string& option : options) {
    if (option.starts_with("/IGNORE:")) arguments.push_back("--ignore=" + option.substr(8));
  }
  arguments.push_back(board);
  const ProgramResult check = RunProgram(VORNEL_CHECK_BINARY, arguments, own.path());
  EXPECT_EQ(check.exit_status, 0) << check.standard_output << check.standard_error;
  Board expected = before;
  for (const std::string& name : removed) expected.erase(name);
  for (const auto& entry : std::filesystem::directory_iterator(pictures)) {
    const std::string name = entry.path().filename().string();
    expected[name] = {ReadFile(entry.path().string())};
  }
  return expected;
}

struct PicturesCase {
  const char* name;
  // The command line before BOARD; "PICTURES" stands for the folder beside the board.
  std::vector<std::string> options;
  // The pictures folder before the run.
  Board pictures_before;
  int exit_status;
  // Text the job must print, "PICTURES" standing for the pictures folder.
  std::string shows;
  // Of `pictures_before`, what the job removes.
  std::vector<std::string> removed = {};
  // The run cannot write the pictures, which are then left as they were.
  bool pictures_fail = false;
  Board board = kGoodBoard;
};

void PrintTo(const PicturesCase& c, std::ostream* os) { *os << c.name; }

class NightlyJobForWindowsPictures : public testing::TestWithParam<PicturesCase> {};

TEST_P(NightlyJobForWindowsPictures, PublishesFirstThenWritesThePictures) {
  const PicturesCase& c = GetParam();
  JobFixture fixture;
  Populate(fixture.board(), c.board);
  Board after = Snapshot(fixture.board());
  after["Vornel.Mec"].bytes = DisplayBuiltFrom(c.board);
  if (!c.pictures_before.empty()) {
    std::filesystem::create_directory(fixture.pictures());
    Populate(fixture.pictures(), c.pictures_before);
  }
  std::vector<std::string> arguments = c.options;
  arguments.push_back("BOARD");

  const ProgramResult run = fixture.Run(arguments);

  const std::string printed = run.standard_output + run.standard_error;
  EXPECT_EQ(run.exit_status, c.exit_status) << printed;
  std::string shows = c.shows;
  if (const std::size_t at = shows.find("PICTURES"); at != std::string::npos) {
    shows.replace(at, 8, fixture.pictures());
  }
  EXPECT_NE(printed.find(shows), std::string::npos) << "lacks \"" << shows << "\":\n" << printed;
  const std::size_t installed = run.standard_output.find("nightly-news: installed ");
  const std::size_t writing = run.standard_output.find("nightly-news: writing the pictures to ");
  ASSERT_NE(writing, std::string::npos) << printed;
  EXPECT_LT(installed, writing) << "the display is published first:\n" << printed;
  if (c.exit_status == 0) {
    EXPECT_EQ(run.standard_error, "");
  }
  EXPECT_EQ(Snapshot(fixture.board()), after);
  if (c.pictures_fail) {
    if (!c.pictures_before.empty()) {
      EXPECT_EQ(Snapshot(fixture.pictures()), c.pictures_before);
    }
  } else {
    EXPECT_EQ(Snapshot(fixture.pictures()),
              PicturesExpected(fixture.board(), c.pictures_before, c.removed, c.options));
  }
  EXPECT_EQ(fixture.LeftInTemp(), "") << "the staging folder is removed";
}

// Pictures and PNGs of a page that is gone, names that are no page's, and a page's
// old PNG; the board's news has two pages. Without ansilove.exe only the .ans of the
// page that is gone goes.
const Board kOldPictures = {{"page-01.png", {"last night's page 1"}},
                            {"page-03.ans", {"last night's page 3"}},
                            {"page-03.png", {"last night's page 3"}},
                            {"page-104.png", {"a page of a long night"}},
                            {"page-1.png", {"not a page's name: one digit"}},
                            {"page-0x.png", {"not a page's name: a letter"}},
                            {"page-02.pngx", {"not a PNG"}},
                            {"notes.txt", {"the sysop's own"}}};

INSTANTIATE_TEST_SUITE_P(
    Pictures, NightlyJobForWindowsPictures,
    testing::Values(
        PicturesCase{
            .name = "folder_made_and_option_in_lower_case",
            .options = {"/pictures:PICTURES"},
            .pictures_before = {},
            .exit_status = 0,
            .shows = "nightly-news: writing the pictures to PICTURES with vornel-check\r\n"},
        PicturesCase{.name = "no_png_without_ansilove",
                     .options = {"/PICTURES:PICTURES"},
                     .pictures_before = kOldPictures,
                     .exit_status = 0,
                     .shows = "nightly-news: wrote the pictures to PICTURES (ansilove.exe is not "
                              "on PATH: no PNG drawn)\r\n",
                     .removed = {"page-03.ans"}},
        PicturesCase{.name = "into_the_board_itself",
                     .options = {"/PICTURES:BOARD"},
                     .pictures_before = {},
                     .exit_status = 4,
                     .shows = "vornel-check --pictures failed with error level 2; the display is "
                              "installed, its pictures not all written\r\n",
                     .pictures_fail = true},
        PicturesCase{.name = "ignored_in_the_pictures_run_too",
                     .options = {"/IGNORE:empty-row", "/PICTURES:PICTURES"},
                     .pictures_before = {},
                     .exit_status = 0,
                     .shows = "with vornel-check\r\nvornel-check: 1 item, 1 body line on 2 rows, "
                              "0 warnings, 0 notes; 1 ignored\r\n",
                     .board = kBoardWithWarning}));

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
