// Runs the shipped nightly job on whole boards, with the built vornel and vornel-check
// on its PATH, and compares the board directory afterwards, file by file, with what
// the job must leave there.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <ctime>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "support/letters.h"
#include "support/reachable_copy.h"
#include "support/run_program.h"
#include "support/scratch_dir.h"

namespace vornel {
namespace {

using namespace vornel::test_support;

// A file of a board: its bytes, permission bits and owner.
struct BoardFile {
  std::string bytes;
  mode_t mode = 0644;
  // Given to the unprivileged user when the tests run as root, to see the owner kept.
  bool owned_by_nobody = false;
  // A directory in the file's place; `bytes` is then unused.
  bool directory = false;
  uid_t owner = 0;  // filled in by Snapshot

  // What Snapshot sees of a file.
  bool operator==(const BoardFile& other) const {
    return bytes == other.bytes && mode == other.mode && owner == other.owner;
  }
};
using Board = std::map<std::string, BoardFile>;

void PrintTo(const BoardFile& file, std::ostream* os) {
  *os << Escaped(file.bytes) << " mode " << std::oct << file.mode << std::dec << " owner "
      << file.owner;
}

constexpr uid_t kNobody = 65534;
constexpr gid_t kNogroup = 65534;
constexpr const char* kEnv = "/usr/bin/env";
constexpr const char* kSetpriv = "/usr/bin/setpriv";

bool RunningAsRoot() { return geteuid() == 0; }

void Populate(const std::string& directory, const Board& board, bool all_for_nobody) {
  for (const auto& [name, file] : board) {
    const std::string path = directory + "/" + name;
    if (file.directory) {
      std::filesystem::create_directory(path);
    } else {
      WriteFile(path, file.bytes);
    }
    ASSERT_EQ(chmod(path.c_str(), file.mode), 0) << path;
    if (RunningAsRoot() && (all_for_nobody || file.owned_by_nobody)) {
      ASSERT_EQ(chown(path.c_str(), kNobody, kNogroup), 0) << path;
    }
  }
}

constexpr const char* kDirectoryMark = "<directory>";

// Every entry of `directory` with its bytes, permission bits and owner; anything but a
// regular file shows up with a marker in place of its bytes.
Board Snapshot(const std::string& directory) {
  Board board;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    const std::string path = entry.path().string();
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0) continue;
    BoardFile& file = board[entry.path().filename().string()];
    file.bytes = S_ISDIR(info.st_mode) ? kDirectoryMark : "<not a regular file>";
    if (S_ISREG(info.st_mode)) {
      // A file made unreadable for the job is opened for a moment by its owner, the
      // tests' user when they do not run as root.
      const bool closed = (info.st_mode & S_IRUSR) == 0;
      if (closed) chmod(path.c_str(), info.st_mode | S_IRUSR);
      file.bytes = ReadFile(path);
      if (closed) chmod(path.c_str(), info.st_mode);
    }
    file.mode = info.st_mode & 07777;
    file.owner = info.st_uid;
  }
  return board;
}

// Board files as Snapshot shows them once Populate has put them in place.
Board Expected(Board board, bool all_for_nobody) {
  for (auto& [name, file] : board) {
    if (file.directory) file.bytes = kDirectoryMark;
    file.owner = RunningAsRoot() && (all_for_nobody || file.owned_by_nobody) ? kNobody : geteuid();
  }
  return board;
}

bool IsDisplayName(const std::string& name) {
  std::string lower;
  for (char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower == "vornel.mec";
}

// The display vornel itself builds from the board's inputs, in a directory of its own.
std::string DisplayBuiltFrom(const Board& board) {
  ScratchDir dir;
  for (const auto& [name, file] : board) {
    if (!IsDisplayName(name) && !file.directory) WriteFile(dir / name, file.bytes);
  }
  const ProgramResult run = RunProgram(VORNEL_BINARY, {}, dir.path());
  EXPECT_EQ(run.exit_status, 0) << run.standard_output;
  return ReadFile(dir / "Vornel.Mec");
}

mode_t CreationMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

const std::string kControl = "SET1\nSET2\nSET3\nSET4\nSET5\nSET6\nSET7\n";
const std::string kNews =
    "Welcome\nThe file area is open again.\n//\nSecond item\nShort body.\n//\n";
// A line of exactly 70 characters: the checker warns about the empty row after it,
// and --fix would wrap it.
const std::string kNewsWithWarning = "Welcome\n" + A(70) + "\n//\n";
// A title of 72 characters: a warning that --fix leaves alone, as it never changes a
// title.
const std::string kNewsWithLongTitle = A(72) + "\nbody\n//\n";
// What a sysop's editor leaves of a news text emptied by mistake.
const std::string kEmptiedNews = "";
const std::string kOldDisplay = "last night's display, longer than tonight's will be\r\n[/end]";
const std::string kJobName = "nightly-news: ";

// One run of the job: the board before it, the command line (where "BOARD" stands for the
// board's path), and what it must end with.
struct JobCase {
  const char* name;
  Board board;
  std::vector<std::string> arguments;
  int exit_status;
  // Text that must appear in what the job printed (its own lines or the checker's),
  // "BOARD" standing for the board's path and "USER" for the name of the user the job
  // runs as.
  std::string shows;
  // Text that must not appear there.
  std::string hides = "";
  // The job's standard error is its own line of `shows` and nothing else: no shell's
  // message before it.
  bool shows_alone = false;
  // The name the new display is installed under; empty when the board must stay as it was.
  std::string installed_as = "";
  // The board directory lets nobody create a file in it.
  bool board_read_only = false;
  // Only root may write a read-only display, so only for root does the job replace one.
  bool needs_root = false;
  // The board directory stays the tests' own, while the job runs as another user.
  bool board_not_for_nobody = false;
};

void PrintTo(const JobCase& c, std::ostream* os) { *os << c.name; }

// A scratch directory holding the board, under a name with a space, and the job's own
// temporary directory, both usable by the unprivileged user when the job runs as it.
class BoardFixture {
 public:
  explicit BoardFixture(bool for_nobody, bool board_for_nobody = true) : for_nobody_(for_nobody) {
    // Without links, as the job names the board in its messages.
    board_ = std::filesystem::canonical(scratch_.path()).string() + "/news board";
    temporary_ = scratch_ / "tmp";
    for (const std::string& directory : {board_, temporary_}) {
      std::filesystem::create_directory(directory);
      if (for_nobody_ && (board_for_nobody || directory != board_)) {
        chown(directory.c_str(), kNobody, kNogroup);
      }
    }
    if (for_nobody_) chmod(scratch_.path().c_str(), 0755);
  }

  const std::string& board() const { return board_; }
  const std::string& temporary() const { return temporary_; }

  // Runs the job in the board directory with `arguments` ("BOARD" replaced by its path).
  // The unprivileged user runs copies that it can reach wherever the build tree is.
  // With `as_a_log`, its standard error goes where its output goes, as in a cron job's
  // log.
  // `tools` is where the job finds everything but the two programs.
  ProgramResult Run(const std::vector<std::string>& arguments, bool as_a_log = false,
                    const std::string& tools = "/usr/bin:/bin") const {
    std::vector<std::string> command;
    std::string script = NIGHTLY_NEWS_SCRIPT;
    std::string path;
    for (std::string program : {VORNEL_BINARY, VORNEL_CHECK_BINARY}) {
      if (for_nobody_) program = ReachableCopy(program);
      path += std::filesystem::path(program).parent_path().string() + ":";
    }
    if (for_nobody_) {
      command = {"--reuid=" + std::to_string(kNobody), "--regid=" + std::to_string(kNogroup),
                 "--clear-groups", kEnv};
      script = ReachableCopy(script);
    }
    command.push_back("PATH=" + path + tools);
    command.push_back("TMPDIR=" + temporary_);
    if (as_a_log) command.insert(command.end(), {"/bin/sh", "-c", "\"$@\" 2>&1", "sh"});
    command.push_back(script);
    for (const std::string& argument : arguments) {
      command.push_back(argument == "BOARD" ? board_ : argument);
    }
    return RunProgram(for_nobody_ ? kSetpriv : kEnv, command, board_);
  }

  // Whether the job left its staging directory behind.
  bool StagingLeft() const { return !std::filesystem::is_empty(temporary_); }

  // A path beside the board, in the same scratch directory.
  std::string Beside(const std::string& name) const {
    return std::filesystem::path(board_).parent_path().string() + "/" + name;
  }

 private:
  ScratchDir scratch_;
  bool for_nobody_;
  std::string board_;
  std::string temporary_;
};

// The board the job must leave: unchanged, or with the display vornel builds from its
// inputs installed under `installed_as`, in place of the old one and with its
// permissions and owner, or new with the permissions vornel gives a file it creates.
Board BoardAfter(const Board& before, const std::string& installed_as, bool for_nobody) {
  Board after = before;
  if (!installed_as.empty()) {
    BoardFile& display = after[installed_as];
    if (!before.contains(installed_as)) display.mode = CreationMode();
    display.bytes = DisplayBuiltFrom(before);
  }
  return Expected(after, for_nobody);
}

// The name of the user the job runs as.
std::string JobUser(bool for_nobody) {
  const passwd* entry = getpwuid(for_nobody ? kNobody : geteuid());
  return entry != nullptr ? entry->pw_name : std::to_string(geteuid());
}

// `text` with "BOARD" and "USER" in it replaced by `board` and `user` (not the
// "BOARD" of "BOARD_DIR").
std::string Filled(std::string text, const std::string& board, const std::string& user) {
  for (const auto& [mark, value] : {std::pair{"BOARD", board}, std::pair{"USER", user}}) {
    const std::size_t size = std::string(mark).size();
    for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at)) {
      if (text.compare(at + size, 1, "_") == 0) {
        at += size;
        continue;
      }
      text.replace(at, size, value);
      at += value.size();
    }
  }
  return text;
}

void ExpectJob(const JobCase& c, bool for_nobody) {
  BoardFixture fixture(for_nobody, !c.board_not_for_nobody);
  Populate(fixture.board(), c.board, for_nobody);
  if (c.board_read_only) chmod(fixture.board().c_str(), 0555);

  const ProgramResult run = fixture.Run(c.arguments);
  if (c.board_read_only) chmod(fixture.board().c_str(), 0755);

  const std::string printed = run.standard_output + run.standard_error;
  EXPECT_EQ(run.exit_status, c.exit_status) << printed;
  const std::string user = JobUser(for_nobody);
  const std::string shows = Filled(c.shows, fixture.board(), user);
  EXPECT_NE(printed.find(shows), std::string::npos) << "lacks \"" << shows << "\":\n" << printed;
  if (!c.hides.empty()) {
    const std::string hides = Filled(c.hides, fixture.board(), user);
    EXPECT_EQ(printed.find(hides), std::string::npos) << "shows \"" << hides << "\":\n" << printed;
  }
  if (c.shows_alone) {
    EXPECT_EQ(run.standard_error, kJobName + shows + "\n");
  }
  // The staged copies are gone by the time anyone reads the log.
  EXPECT_EQ(printed.find(fixture.temporary()), std::string::npos)
      << "names the staging directory:\n"
      << printed;
  if (c.exit_status == 0) {
    EXPECT_EQ(run.standard_error, "");
  } else {
    EXPECT_NE(run.standard_error.find(kJobName), std::string::npos) << "says why it stopped";
  }
  EXPECT_EQ(Snapshot(fixture.board()), BoardAfter(c.board, c.installed_as, for_nobody));
  EXPECT_FALSE(fixture.StagingLeft()) << "the staging directory is removed";
}

class NightlyJob : public testing::TestWithParam<JobCase> {};

TEST_P(NightlyJob, LeavesTheBoardAsItMust) {
  if (GetParam().needs_root && !RunningAsRoot()) GTEST_SKIP() << "only root may do this";
  ExpectJob(GetParam(), false);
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
    Installs, NightlyJob,
    testing::Values(
        JobCase{.name = "good_board",
                .board = kGoodBoard,
                .arguments = {"BOARD"},
                .exit_status = 0,
                .shows = "nightly-news: installed ",
                .installed_as = "Vornel.Mec"},
        JobCase{.name = "current_directory",
                .board = kGoodBoard,
                .arguments = {},
                .exit_status = 0,
                .shows = "vornel-check: 2 items",
                .installed_as = "Vornel.Mec"},
        JobCase{.name = "options_ended_by_double_dash",
                .board = kGoodBoard,
                .arguments = {"--", "BOARD"},
                .exit_status = 0,
                .shows = "Exiting with errorlevel 0",
                .installed_as = "Vornel.Mec"},
        JobCase{.name = "no_display_yet",
                .board = {{"Vornel.Ctl", {kControl}}, {"Vornel.Txt", {kNews}}},
                .arguments = {"BOARD"},
                .exit_status = 0,
                .shows = "installed",
                .installed_as = "Vornel.Mec"},
        JobCase{.name = "warnings_allowed",
                .board = kBoardWithWarning,
                .arguments = {"--allow-warnings", "BOARD"},
                .exit_status = 0,
                .shows = "Vornel.Txt:2: warning: ",
                .installed_as = "Vornel.Mec"},
        JobCase{.name = "option_after_the_board",
                .board = kBoardWithWarning,
                .arguments = {"BOARD", "--allow-warnings"},
                .exit_status = 0,
                .shows = "building despite the warnings",
                .installed_as = "Vornel.Mec"},
        JobCase{.name = "warning_ignored",
                .board = kBoardWithWarning,
                .arguments = {"--ignore=empty-row", "BOARD"},
                .exit_status = 0,
                .shows = "vornel-check: 1 item, 1 body line on 2 rows, 0 warnings, 0 "
                         "notes; 1 ignored\n",
                .installed_as = "Vornel.Mec"},
        JobCase{.name = "ignored_names_add_up",
                .board = kBoardWithWarning,
                .arguments = {"--ignore=tab-layout,slip", "BOARD", "--ignore=empty-row"},
                .exit_status = 0,
                .shows = "0 warnings, 0 notes; 1 ignored\n",
                .installed_as = "Vornel.Mec"},
        JobCase{.name = "upper_case_names",
                .board = {{"VORNEL.CTL", {kControl}},
                          {"VORNEL.TXT", {kNews}},
                          {"VORNEL.MEC", {kOldDisplay, 0640}}},
                .arguments = {"BOARD"},
                .exit_status = 0,
                .shows = "VORNEL.MEC",
                .installed_as = "VORNEL.MEC"},
        JobCase{.name = "first_case_variant_in_byte_order",
                .board = {{"Vornel.Ctl", {kControl}},
                          {"Vornel.Txt", {kNews}},
                          {"vornel.mec", {kOldDisplay}},
                          {"VORNEL.MEC", {kOldDisplay}}},
                .arguments = {"BOARD"},
                .exit_status = 0,
                .shows = "installed",
                .installed_as = "VORNEL.MEC"},
        JobCase{.name = "read_only_display_replaced_by_root",
                .board = {{"Vornel.Ctl", {kControl}},
                          {"Vornel.Txt", {kNews}},
                          {"Vornel.Mec", {kOldDisplay, 0444}}},
                .arguments = {"BOARD"},
                .exit_status = 0,
                .shows = "installed",
                .installed_as = "Vornel.Mec",
                .needs_root = true},
        JobCase{.name = "news_variant_beside_a_directory",
                .board = {{"Vornel.Ctl", {kControl}},
                          {"Vornel.Txt", {.bytes = "", .mode = 0755, .directory = true}},
                          {"vornel.txt", {kNews}},
                          {"Vornel.Mec", {kOldDisplay}}},
                .arguments = {"BOARD"},
                .exit_status = 0,
                .shows = "staged Vornel.Ctl vornel.txt from BOARD",
                .installed_as = "Vornel.Mec"},
        JobCase{.name = "display_keeps_its_owner",
                .board = {{"Vornel.Ctl", {kControl}},
                          {"Vornel.Txt", {kNews}},
                          {"Vornel.Mec", {kOldDisplay, 0604, true}}},
                .arguments = {"BOARD"},
                .exit_status = 0,
                .shows = "installed",
                .installed_as = "Vornel.Mec"},
        // ---- An emptied news text ----
        JobCase{.name = "emptied_news_allowed_to_empty_the_display",
                .board = {{"Vornel.Ctl", {kControl}},
                          {"Vornel.Txt", {kEmptiedNews}},
                          {"Vornel.Mec", {kOldDisplay}}},
                .arguments = {"--allow-empty", "BOARD"},
                .exit_status = 0,
                .shows = "replacing the display with one of no items (--allow-empty)",
                .installed_as = "Vornel.Mec"},
        JobCase{.name = "emptied_news_with_both_options",
                .board = {{"Vornel.Ctl", {kControl}},
                          {"Vornel.Txt", {kEmptiedNews}},
                          {"Vornel.Mec", {kOldDisplay}}},
                .arguments = {"--allow-warnings", "--allow-empty", "BOARD"},
                .exit_status = 0,
                .shows = "installed",
                .installed_as = "Vornel.Mec"},
        JobCase{.name = "emptied_news_where_there_is_no_display_yet",
                .board = {{"Vornel.Ctl", {kControl}}, {"Vornel.Txt", {kEmptiedNews}}},
                .arguments = {"--allow-warnings", "BOARD"},
                .exit_status = 0,
                .shows = "installed",
                .installed_as = "Vornel.Mec"},
        JobCase{.name = "emptied_news_in_place_of_a_display_of_no_items",
                .board = {{"Vornel.Ctl", {kControl}},
                          {"Vornel.Txt", {kEmptiedNews}},
                          {"Vornel.Mec", {"\r\n[/end]"}}},
                .arguments = {"--allow-warnings", "BOARD"},
                .exit_status = 0,
                .shows = "installed",
                .installed_as = "Vornel.Mec"}));

// ---- The job stops, and the board stays as it was ----
INSTANTIATE_TEST_SUITE_P(
    Stops, NightlyJob,
    testing::Values(
        JobCase{.name = "warnings",
                .board = kBoardWithWarning,
                .arguments = {"BOARD"},
                .exit_status = 1,
                .shows = "BOARD/Vornel.Txt:2: warning: "},
        JobCase{.name = "warnings_that_fix_would_mend",
                .board = kBoardWithWarning,
                .arguments = {"BOARD"},
                .exit_status = 1,
                .shows = "vornel-check --fix would change BOARD/Vornel.Txt"},
        JobCase{.name = "warnings_of_kinds_not_ignored",
                .board = kBoardWithWarning,
                .arguments = {"--ignore=tab-layout", "BOARD"},
                .exit_status = 1,
                .shows = "1 warning, 0 notes; 1 of them --fix can mend\n"},
        JobCase{.name = "unknown_finding_name",
                .board = kBoardWithWarning,
                .arguments = {"--ignore=empty-rows", "BOARD"},
                .exit_status = 2,
                .shows = "vornel-check: --ignore: unknown finding name 'empty-rows' (the names "
                         "that can be: long-line, "},
        JobCase{.name = "ignore_without_names",
                .board = kBoardWithWarning,
                .arguments = {"--ignore", "BOARD"},
                .exit_status = 2,
                .shows = "nightly-news: --ignore needs the names of findings, as --ignore=NAME"},
        // ---- The page of --codepage reaches the check, the dry run and the hint ----
        JobCase{
            .name = "codepage_reaches_the_check",
            .board = kBoardWithUtf8Settings,
            .arguments = {"--codepage=866", "BOARD"},
            .exit_status = 1,
            .shows = "BOARD/Vornel.Ctl:4: warning: UTF-8 text such as \"\xD0\x95\": callers see "
                     "each of its bytes as a PC character instead (convert the file: "
                     "vornel-check --fix --codepage=866 (Russian)) [utf8-settings]"},
        JobCase{.name = "codepage_reaches_the_dry_run_and_the_hint",
                .board = kBoardWithUtf8News,
                .arguments = {"--codepage=866", "BOARD"},
                .exit_status = 1,
                .shows = "nightly-news: vornel-check --fix --codepage=866 would change "
                         "BOARD/Vornel.Txt, which may mend this; vornel-check --fix "
                         "--codepage=866 --dry-run 'BOARD' shows how"},
        JobCase{.name = "no_codepage_no_hint_for_letters_437_lacks",
                .board = kBoardWithUtf8News,
                .arguments = {"BOARD"},
                .exit_status = 1,
                .shows = "vornel-check found warnings",
                .hides = "vornel-check --fix would change"},
        JobCase{.name = "the_hint_names_the_settings_where_the_fix_would_change_them",
                .board = kBoardWithUtf8Settings,
                .arguments = {"BOARD", "--codepage=866"},
                .exit_status = 1,
                .shows = "vornel-check --fix --codepage=866 would change BOARD/Vornel.Ctl, which",
                .hides = "Vornel.Txt, which"},
        JobCase{.name = "the_hint_names_both_files_where_the_fix_would_change_both",
                .board = {{"Vornel.Ctl", {kUtf8Settings}},
                          {"Vornel.Txt", {kUtf8News}},
                          {"Vornel.Mec", {kOldDisplay}}},
                .arguments = {"--codepage=866", "BOARD"},
                .exit_status = 1,
                .shows = "would change BOARD/Vornel.Txt and BOARD/Vornel.Ctl, which"},
        JobCase{.name = "codepage_without_a_page",
                .board = kGoodBoard,
                .arguments = {"--codepage=", "BOARD"},
                .exit_status = 2,
                .shows = "--codepage needs a code page, as --codepage=866; usage: "},
        JobCase{.name = "codepage_without_its_equals_sign",
                .board = kGoodBoard,
                .arguments = {"--codepage", "BOARD"},
                .exit_status = 2,
                .shows = "--codepage needs a code page, as --codepage=866; usage: "},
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
                .shows = "vornel-check found warnings; no display yet",
                .hides = "unchanged"},
        JobCase{.name = "warnings_not_let_through_by_allow_empty",
                .board = kBoardWithWarning,
                .arguments = {"--allow-empty", "BOARD"},
                .exit_status = 1,
                .shows = "vornel-check found warnings; the display is unchanged"},
        // ---- An emptied news text: its display has no items ----
        JobCase{.name = "emptied_news",
                .board = {{"Vornel.Ctl", {kControl}},
                          {"Vornel.Txt", {kEmptiedNews}},
                          {"Vornel.Mec", {kOldDisplay}}},
                .arguments = {"BOARD"},
                .exit_status = 1,
                .shows = "vornel-check found warnings; the display is unchanged"},
        JobCase{.name = "emptied_news_with_warnings_allowed",
                .board = {{"Vornel.Ctl", {kControl}},
                          {"Vornel.Txt", {kEmptiedNews}},
                          {"Vornel.Mec", {kOldDisplay}}},
                .arguments = {"--allow-warnings", "BOARD"},
                .exit_status = 1,
                .shows = "BOARD/Vornel.Txt holds no news items; the display is unchanged "
                         "(--allow-empty installs a display of none)"},
        JobCase{.name = "emptied_upper_case_news_with_warnings_allowed",
                .board = {{"VORNEL.CTL", {kControl}},
                          {"VORNEL.TXT", {kEmptiedNews}},
                          {"VORNEL.MEC", {kOldDisplay}}},
                .arguments = {"BOARD", "--allow-warnings"},
                .exit_status = 1,
                .shows = "BOARD/VORNEL.TXT holds no news items"},
        // ---- Wrong files and command lines ----
        JobCase{
            .name = "news_missing",
            .board = {{"Vornel.Ctl", {kControl}}, {"Vornel.Mec", {kOldDisplay}}},
            .arguments = {"BOARD"},
            .exit_status = 2,
            .shows = "BOARD/Vornel.Txt: not there, in any letter case; the display is unchanged"},
        JobCase{.name = "control_missing",
                .board = {{"Vornel.Txt", {kNews}}, {"Vornel.Mec", {kOldDisplay}}},
                .arguments = {"BOARD"},
                .exit_status = 2,
                .shows = "BOARD/Vornel.Ctl: not there, in any letter case"},
        JobCase{.name = "control_a_directory",
                .board = {{"Vornel.Ctl", {.bytes = "", .mode = 0755, .directory = true}},
                          {"Vornel.Txt", {kNews}}},
                .arguments = {"BOARD"},
                .exit_status = 2,
                .shows = "BOARD/Vornel.Ctl: is a directory; no display yet"},
        JobCase{.name = "board_missing",
                .board = kGoodBoard,
                .arguments = {"/nonexistent/board"},
                .exit_status = 2,
                .shows = "/nonexistent/board: no such directory"},
        JobCase{.name = "unknown_option",
                .board = kGoodBoard,
                .arguments = {"--force", "BOARD"},
                .exit_status = 2,
                .shows = "unknown option '--force'"},
        JobCase{.name = "two_boards",
                .board = kGoodBoard,
                .arguments = {"BOARD", "BOARD"},
                .exit_status = 2,
                .shows = "usage: "},
        JobCase{.name = "pictures_without_a_directory",
                .board = kGoodBoard,
                .arguments = {"--pictures=", "BOARD"},
                .exit_status = 2,
                .shows = "--pictures needs a directory, as --pictures=DIR"},
        JobCase{.name = "pictures_without_its_equals_sign",
                .board = kGoodBoard,
                .arguments = {"--pictures", "BOARD"},
                .exit_status = 2,
                .shows = "--pictures needs a directory"},
        JobCase{.name = "display_is_a_directory",
                .board = {{"Vornel.Ctl", {kControl}},
                          {"Vornel.Txt", {kNews}},
                          {"Vornel.Mec", {.bytes = "", .mode = 0755, .directory = true}}},
                .arguments = {"BOARD"},
                .exit_status = 3,
                .shows = "Vornel.Mec: not a regular file"}));

TEST(NightlyJobHelp, PrintsUsageAndTouchesNothing) {
  BoardFixture fixture(false);
  Populate(fixture.board(), kGoodBoard, false);

  const ProgramResult run = fixture.Run({"--help"});

  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(run.standard_output.rfind("usage: nightly-news.sh [--allow-warnings] [--allow-empty] "
                                      "[--pictures=DIR] [--codepage=N] [--ignore=NAMES] "
                                      "[BOARD_DIR]\n",
                                      0),
            0u)
      << run.standard_output;
  EXPECT_EQ(Snapshot(fixture.board()), Expected(kGoodBoard, false));
}

// ---- The log: what a cron job's `>>LOG 2>&1` gathers of one run ----
struct LogCase {
  const char* name;
  Board board;
  std::vector<std::string> arguments;
  // The board as the first line names it after the time, "BOARD" standing for its path.
  std::string first_names;
  // Text the log must hold, and its last line.
  std::string holds;
  std::string last_line;
};

void PrintTo(const LogCase& c, std::ostream* os) { *os << c.name; }

std::string UtcNow() {
  const std::time_t now = std::time(nullptr);
  std::tm parts{};
  gmtime_r(&now, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
  return text;
}

class NightlyJobLog : public testing::TestWithParam<LogCase> {};

TEST_P(NightlyJobLog, StartsWithTheTimeAndTheBoardEndsWithTheOutcomeAndHoldsNoCr) {
  const LogCase& c = GetParam();
  BoardFixture fixture(false);
  Populate(fixture.board(), c.board, false);

  const std::string before = UtcNow();
  const ProgramResult run = fixture.Run(c.arguments, true);
  const std::string after = UtcNow();

  const std::string& log = run.standard_output;
  EXPECT_EQ(run.standard_error, "");
  EXPECT_EQ(log.find('\r'), std::string::npos) << Escaped(log);
  ASSERT_TRUE(log.ends_with('\n')) << Escaped(log);
  const std::string first = log.substr(0, log.find('\n'));
  // "nightly-news: ", the time as date -u +%Y-%m-%dT%H:%M:%SZ writes it, a space and
  // the board.
  const std::string layout = "nightly-news: 0000-00-00T00:00:00Z ";
  ASSERT_GT(first.size(), layout.size()) << first;
  for (std::size_t i = 0; i < layout.size(); ++i) {
    const bool digit = std::isdigit(static_cast<unsigned char>(first[i])) != 0;
    ASSERT_TRUE(layout[i] == '0' ? digit : first[i] == layout[i]) << first;
  }
  const std::string time = first.substr(14, 20);
  // The same layout either side, so they compare as text.
  EXPECT_LE(before, time);
  EXPECT_GE(after, time);
  EXPECT_EQ(first.substr(layout.size()), Filled(c.first_names, fixture.board(), ""));
  const std::string holds = Filled(c.holds, fixture.board(), "");
  EXPECT_NE(log.find(holds), std::string::npos) << "lacks \"" << holds << "\":\n" << log;
  const std::size_t last_start = log.rfind('\n', log.size() - 2) + 1;
  EXPECT_EQ(log.substr(last_start), Filled(c.last_line, fixture.board(), "") + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Runs, NightlyJobLog,
    testing::Values(
        LogCase{.name = "installs",
                .board = kGoodBoard,
                .arguments = {"BOARD"},
                .first_names = "BOARD",
                // vornel's own CR LF lines, as LF lines.
                .holds = "\nCreating Vornel.Mec...\n\nDone!\n\nExiting with errorlevel 0\n",
                .last_line = "nightly-news: installed BOARD/Vornel.Mec"},
        LogCase{.name = "in_the_current_directory",
                .board = kGoodBoard,
                .arguments = {},
                .first_names = "BOARD",
                .holds = "staged Vornel.Ctl Vornel.Txt from BOARD\n",
                .last_line = "nightly-news: installed BOARD/Vornel.Mec"},
        LogCase{.name = "stops_on_warnings",
                .board = kBoardWithWarning,
                .arguments = {"BOARD"},
                .first_names = "BOARD",
                .holds = "\nBOARD/Vornel.Txt:2: warning: ",
                .last_line = "nightly-news: vornel-check found warnings; the display is "
                             "unchanged (--allow-warnings builds anyway)"},
        LogCase{.name = "board_missing",
                .board = {},
                .arguments = {"/nonexistent/board"},
                .first_names = "/nonexistent/board",
                .holds = "",
                .last_line = "nightly-news: /nonexistent/board: no such directory"},
        LogCase{.name = "wrong_command_line",
                .board = kGoodBoard,
                .arguments = {"--force", "BOARD"},
                .first_names = "BOARD",
                .holds = "",
                .last_line = "nightly-news: unknown option '--force'; usage: nightly-news.sh "
                             "[--allow-warnings] [--allow-empty] [--pictures=DIR] [--codepage=N] "
                             "[--ignore=NAMES] "
                             "[BOARD_DIR]"}));

// ---- Pictures of the pages, written once the display is installed ----
constexpr const char* kAnsilove = "/usr/bin/ansilove";

// A directory of links to every tool of /usr/bin but ansilove: a PATH without it.
std::string ToolsWithoutAnsilove(const std::string& directory) {
  std::filesystem::create_directory(directory);
  for (const auto& entry : std::filesystem::directory_iterator("/usr/bin")) {
    if (entry.path().filename() == "ansilove") continue;
    std::error_code ignored;
    std::filesystem::create_symlink(entry.path(), directory / entry.path().filename(), ignored);
  }
  return directory;
}

// What the pictures directory must hold after a run that wrote them: what
// vornel-check --pictures writes for the board on its own, each page drawn by ansilove
// -S when `drawn`, and of `before` the files the job must leave.
Board PicturesExpected(const std::string& board, const Board& before,
                       const std::vector<std::string>& removed, bool drawn) {
  ScratchDir own;
  const std::string pictures = own / "pictures";
  const ProgramResult check =
      RunProgram(VORNEL_CHECK_BINARY, {"--pictures=" + pictures, board}, own.path());
  // Warnings (status 1) are the job's to let through.
  EXPECT_LE(check.exit_status, 1) << check.standard_output << check.standard_error;
  Board expected = before;
  for (const std::string& name : removed) expected.erase(name);
  for (const auto& entry : std::filesystem::directory_iterator(pictures)) {
    const std::string name = entry.path().filename().string();
    expected[name] = {ReadFile(entry.path().string())};
    if (!drawn) continue;
    const std::string png = name.substr(0, name.size() - 4) + ".png";
    const ProgramResult draw = RunProgram(
        kAnsilove, {"-q", "-S", "-o", pictures + "/" + png, entry.path().string()}, own.path());
    EXPECT_EQ(draw.exit_status, 0) << draw.standard_error;
    expected[png] = {ReadFile(pictures + "/" + png)};
  }
  return Expected(expected, false);
}

struct PicturesCase {
  const char* name;
  Board board;
  // The command line before BOARD; "PICTURES" stands for the pictures directory
  // beside the board, "BOARD" for the board.
  std::vector<std::string> options;
  // The pictures directory before the run.
  Board pictures_before;
  bool with_ansilove;
  int exit_status;
  // Text the job must print, "PICTURES" and "BOARD" standing for the paths.
  std::string shows;
  // Of `pictures_before`, what the job removes.
  std::vector<std::string> removed = {};
  // The run cannot write the pictures, which are then left as they were.
  bool pictures_fail = false;
};

void PrintTo(const PicturesCase& c, std::ostream* os) { *os << c.name; }

std::string WithPictures(std::string text, const std::string& pictures, const std::string& board) {
  for (std::size_t at = text.find("PICTURES"); at != std::string::npos;
       at = text.find("PICTURES", at + pictures.size())) {
    text.replace(at, 8, pictures);
  }
  return Filled(text, board, "");
}

class NightlyJobPictures : public testing::TestWithParam<PicturesCase> {};

TEST_P(NightlyJobPictures, PublishesFirstThenWritesThePictures) {
  const PicturesCase& c = GetParam();
  if (c.with_ansilove && access(kAnsilove, X_OK) != 0) GTEST_SKIP() << "ansilove is missing";
  BoardFixture fixture(false);
  Populate(fixture.board(), c.board, false);
  const std::string pictures = fixture.Beside("pictures");
  if (!c.pictures_before.empty()) {
    std::filesystem::create_directory(pictures);
    Populate(pictures, c.pictures_before, false);
  }
  std::vector<std::string> arguments;
  for (const std::string& option : c.options) {
    arguments.push_back(WithPictures(option, pictures, fixture.board()));
  }
  arguments.push_back("BOARD");

  const ProgramResult run = fixture.Run(
      arguments, false,
      c.with_ansilove ? "/usr/bin:/bin" : ToolsWithoutAnsilove(fixture.Beside("tools")));

  const std::string printed = run.standard_output + run.standard_error;
  EXPECT_EQ(run.exit_status, c.exit_status) << printed;
  const std::string shows = WithPictures(c.shows, pictures, fixture.board());
  EXPECT_NE(printed.find(shows), std::string::npos) << "lacks \"" << shows << "\":\n" << printed;
  const std::size_t installed = run.standard_output.find("nightly-news: installed ");
  const std::size_t writing = run.standard_output.find("nightly-news: writing the pictures to ");
  ASSERT_NE(writing, std::string::npos) << printed;
  EXPECT_LT(installed, writing) << "the display is published first:\n" << printed;
  if (c.exit_status == 0) {
    EXPECT_EQ(run.standard_error, "");
  }
  EXPECT_EQ(Snapshot(fixture.board()), BoardAfter(c.board, "Vornel.Mec", false));
  if (c.pictures_fail) {
    if (!c.pictures_before.empty()) {
      EXPECT_EQ(Snapshot(pictures), Expected(c.pictures_before, false));
    }
  } else {
    EXPECT_EQ(Snapshot(pictures),
              PicturesExpected(fixture.board(), c.pictures_before, c.removed, c.with_ansilove));
  }
  EXPECT_FALSE(fixture.StagingLeft()) << "the staging directory is removed";
}

// Pictures and PNGs of a page that is gone, names that are no page's, and a page's
// old PNG; the board's news has two pages.
const Board kOldPictures = {{"page-01.png", {"last night's page 1"}},
                            {"page-03.ans", {"last night's page 3"}},
                            {"page-03.png", {"last night's page 3"}},
                            {"page-104.png", {"a page of a long night"}},
                            {"page-1.png", {"not a page's name: one digit"}},
                            {"page-0x.png", {"not a page's name: a letter"}},
                            {"page-02.png.txt", {"not a PNG"}},
                            {"notes.txt", {"the sysop's own"}}};

INSTANTIATE_TEST_SUITE_P(
    Pictures, NightlyJobPictures,
    testing::Values(
        PicturesCase{.name = "written_and_drawn",
                     .board = kGoodBoard,
                     .options = {"--pictures=PICTURES"},
                     .pictures_before = {},
                     .with_ansilove = true,
                     .exit_status = 0,
                     .shows = "nightly-news: wrote the pictures to PICTURES; ansilove drew 2 of "
                              "them as PNGs\n"},
        PicturesCase{.name = "pictures_of_pages_that_are_gone_removed",
                     .board = kGoodBoard,
                     .options = {"--pictures=PICTURES"},
                     .pictures_before = kOldPictures,
                     .with_ansilove = true,
                     .exit_status = 0,
                     .shows = "ansilove drew 2 of them",
                     .removed = {"page-03.ans", "page-03.png", "page-104.png"}},
        PicturesCase{.name = "no_png_without_ansilove",
                     .board = kGoodBoard,
                     .options = {"--pictures=PICTURES"},
                     .pictures_before = kOldPictures,
                     .with_ansilove = false,
                     .exit_status = 0,
                     .shows = "nightly-news: wrote the pictures to PICTURES (ansilove is not on "
                              "PATH: no PNG drawn)\n",
                     .removed = {"page-03.ans"}},
        PicturesCase{.name = "relative_to_where_the_job_started",
                     .board = kGoodBoard,
                     .options = {"--pictures=../pictures"},
                     .pictures_before = {},
                     .with_ansilove = true,
                     .exit_status = 0,
                     .shows = "wrote the pictures to BOARD/../pictures;"},
        PicturesCase{.name = "warnings_allowed",
                     .board = kBoardWithWarning,
                     .options = {"--allow-warnings", "--pictures=PICTURES"},
                     .pictures_before = {},
                     .with_ansilove = true,
                     .exit_status = 0,
                     .shows = "ansilove drew 1 of them as PNGs"},
        PicturesCase{.name = "ignored_in_the_pictures_run_too",
                     .board = kBoardWithWarning,
                     .options = {"--ignore=empty-row", "--pictures=PICTURES"},
                     .pictures_before = {},
                     .with_ansilove = false,
                     .exit_status = 0,
                     .shows = "with vornel-check\nvornel-check: 1 item, 1 body line on 2 rows, 0 "
                              "warnings, 0 notes; 1 ignored\n"},
        // ---- Pictures that cannot be written: the display stays published ----
        PicturesCase{.name = "into_the_board_itself",
                     .board = kGoodBoard,
                     .options = {"--pictures=BOARD"},
                     .pictures_before = {},
                     .with_ansilove = true,
                     .exit_status = 4,
                     .shows = "nightly-news: vornel-check --pictures failed with status 2; the "
                              "display is installed, its pictures not all written\n",
                     .pictures_fail = true},
        PicturesCase{.name = "in_a_directory_under_a_file",
                     .board = kGoodBoard,
                     .options = {"--pictures=PICTURES/notes.txt/pictures"},
                     .pictures_before = {{"notes.txt", {"the sysop's own"}}},
                     .with_ansilove = true,
                     .exit_status = 4,
                     .shows = "vornel-check --pictures failed with status 2",
                     .pictures_fail = true}));

// ---- Permissions that only bind an unprivileged user ----
// As root the job runs as nobody through setpriv, so that they bind.
class NightlyJobAsUser : public testing::TestWithParam<JobCase> {};

TEST_P(NightlyJobAsUser, LeavesTheBoardAsItMust) {
  if (GetParam().needs_root && !RunningAsRoot()) {
    GTEST_SKIP() << "runs the job as a user other than the board's owner: needs root";
  }
  const bool for_nobody = RunningAsRoot();
  if (for_nobody && access(kSetpriv, X_OK) != 0) {
    GTEST_SKIP() << "running as root, and without setpriv no other user can run the job";
  }
  if (for_nobody) {
    const ProgramResult probe = RunProgram(
        kSetpriv, {"--reuid=65534", "--regid=65534", "--clear-groups", "/bin/true"}, "/");
    if (probe.exit_status != 0) {
      GTEST_SKIP() << "setpriv cannot switch to nobody here: " << probe.standard_error;
    }
  }
  ExpectJob(GetParam(), for_nobody);
}

INSTANTIATE_TEST_SUITE_P(
    Stops, NightlyJobAsUser,
    testing::Values(JobCase{.name = "news_unreadable",
                            .board = {{"Vornel.Ctl", {kControl}},
                                      {"Vornel.Txt", {kNews, 0}},
                                      {"Vornel.Mec", {kOldDisplay}}},
                            .arguments = {"BOARD"},
                            .exit_status = 2,
                            .shows = "BOARD/Vornel.Txt: cannot be read"},
                    JobCase{.name = "frozen_display",
                            .board = {{"Vornel.Ctl", {kControl}},
                                      {"Vornel.Txt", {kNews}},
                                      {"Vornel.Mec", {kOldDisplay, 0444}}},
                            .arguments = {"BOARD"},
                            .exit_status = 3,
                            .shows = "BOARD/Vornel.Mec: the display is read-only"},
                    JobCase{.name = "nothing_on_the_board",
                            .board = {},
                            .arguments = {"BOARD"},
                            .exit_status = 2,
                            .shows = "BOARD/Vornel.Ctl: not there"},
                    JobCase{.name = "board_read_only",
                            .board = kGoodBoard,
                            .arguments = {"BOARD"},
                            .exit_status = 3,
                            .shows = "the board directory BOARD is not writable by USER; "
                                     "the display is unchanged",
                            .shows_alone = true,
                            .board_read_only = true},
                    JobCase{.name = "board_of_another_user",
                            .board = kGoodBoard,
                            .arguments = {"BOARD"},
                            .exit_status = 3,
                            .shows = "the board directory BOARD is not writable by nobody; "
                                     "the display is unchanged",
                            .shows_alone = true,
                            .needs_root = true,
                            .board_not_for_nobody = true},
                    JobCase{.name = "board_of_another_user_with_no_display_yet",
                            .board = {{"Vornel.Ctl", {kControl}}, {"Vornel.Txt", {kNews}}},
                            .arguments = {"BOARD"},
                            .exit_status = 3,
                            .shows = "the board directory BOARD is not writable by nobody; "
                                     "no display yet",
                            .shows_alone = true,
                            .needs_root = true,
                            .board_not_for_nobody = true}));

// Without --codepage, VORNEL_CODEPAGE reaches the checks as from any shell, and the
// command the hint names carries it, for a shell that may not have it set.
TEST(NightlyJobCodePage, TheHintCarriesVornelCodepageWhenNoOptionNamesAPage) {
  BoardFixture fixture(false);
  Populate(fixture.board(), kBoardWithUtf8News, false);
  std::string path;
  for (const std::string program : {VORNEL_BINARY, VORNEL_CHECK_BINARY}) {
    path += std::filesystem::path(program).parent_path().string() + ":";
  }
  const ProgramResult run =
      RunProgram(kEnv,
                 {"PATH=" + path + "/usr/bin:/bin", "TMPDIR=" + fixture.temporary(),
                  "VORNEL_CODEPAGE=866", NIGHTLY_NEWS_SCRIPT, fixture.board()},
                 fixture.board());
  EXPECT_EQ(run.exit_status, 1) << run.standard_error;
  const std::string hint = "nightly-news: vornel-check --fix --codepage=866 would change " +
                           fixture.board() + "/Vornel.Txt, which may mend this; vornel-check " +
                           "--fix --codepage=866 --dry-run '" + fixture.board() + "' shows how\n";
  EXPECT_NE(run.standard_error.find(hint), std::string::npos) << run.standard_error;
  EXPECT_EQ(Snapshot(fixture.board()), Expected(kBoardWithUtf8News, false));
}

}  // namespace
}  // namespace vornel
