// What a sysop's batch job sees when a file or the machine misbehaves: the console,
// the exit status and what is left on disk. Nothing may crash, hang, lose news
// silently or pass a failure off as success.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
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

// One row of the fault table: the state of the three files before the run, the conditions the run
// meets and what must be seen afterwards. Rows use designated initializers, which must follow the
// declaration order, so moving a field here means moving it in the rows too. Fields with a default
// may be left out of a row.
struct FaultCase {
  // Becomes the last part of the test's name, so it must be unique within the table and hold just
  // letters, digits and underscores.
  const char* name;
  // A control file that is missing, a directory, a dangling link or refused by open ends in
  // kControlMissing; one that fails while being read ends in kControlUnreadable. Both give status
  // 1 and leave the old pages alone.
  FileState control;
  // Absent news is no failure: the run succeeds and the pages become kTailOnly. News that is there
  // but cannot be opened gives status 2 and keeps the old pages. News that opens and then fails to
  // read also gives status 2, but the pages hold what was read up to then, closed by the tail.
  FileState news;
  // Starting from kOldPages lets a row tell untouched pages from rewritten ones; starting from
  // Absent() shows what the run itself put there.
  FileState pages;
  RunOptions options = {};
  // A list that is not empty also picks the program: the row then runs the twin in place of the
  // shipped one, and is skipped where there is no twin.
  std::vector<std::string> injected_faults = {};  // environment for vornel's fault-injecting twin
  // In .standard_error, {dir} stands for the scratch directory, whose path differs from run to
  // run. In .pages_after, a text in angle brackets such as "<fifo>" describes an entry that is not
  // a plain file or is absent.
  RunOutcome expected;
  // The row shows a link whose target is missing taken for an entry that is there.
  bool sees_a_dangling_link = false;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FaultCase. Without it a failing row would be printed as a dump of the struct's raw bytes.
void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

// Holds no state: what has to be staged depends on the row, so the test body does it.
class Faults : public testing::TestWithParam<FaultCase> {};

// Runs one row: skips it if this host cannot stage or run it, stages the three files in a fresh
// directory, runs vornel or its twin there, then compares the console, the exit status and the
// files. The skips come first, so that nothing is staged for a row that will not run.
TEST_P(Faults, AreReportedAndLeaveTheFilesAsExpected) {
  const FaultCase& c = GetParam();
  // These checks return null when the row can run and the reason when it cannot. GTEST_SKIP
  // returns from the enclosing function, so it has to stand in the test body itself and not in a
  // helper.
  if (const char* reason = CannotStageRunHere(c.control, c.news, c.pages)) GTEST_SKIP() << reason;
  if (const char* reason = CannotRunHere(c.options)) GTEST_SKIP() << reason;
  // Asked just for rows that set the flag. For the news the difference matters: an absent file
  // succeeds with status 0, while a dangling link must fail with status 2. For the control file
  // both give the same message and status, so its dangling-link row does not set the flag.
  if (const char* reason = c.sees_a_dangling_link ? CannotSeeDanglingLinksHere() : nullptr) {
    GTEST_SKIP() << reason;
  }
  // Running the shipped program with the fault variables set would prove nothing, as the faults
  // come from the twin's wrappers. The row is therefore skipped and not run without its fault.
  if (!c.injected_faults.empty() && std::string(VORNEL_FAULT_TWIN).empty()) {
    GTEST_SKIP() << "Linux only: the fault-injecting twin wraps the C library's calls";
  }
  // The order of these two matters: locals are destroyed in reverse, so `files` goes first, while
  // `dir` still exists. Both live until the outcome has been checked.
  ScratchDir dir;
  StagedFiles files;
  files.StageRun(dir.path(), c.control, c.news, c.pages);

  // Rows without faults run the shipped program itself.
  const bool injects = !c.injected_faults.empty();
  // The row is const, so the fault variables are added to a copy. They go after the row's own
  // environment, which is kept.
  RunOptions options = c.options;
  options.environment.insert(options.environment.end(), c.injected_faults.begin(),
                             c.injected_faults.end());
  // The program gets no arguments; the scratch directory is all that tells it where its files are.
  const ProgramResult run =
      RunProgram(injects ? VORNEL_FAULT_TWIN : VORNEL_BINARY, {}, dir.path(), options);
  // The staged control and news states are passed along with the expected outcome, because the
  // rows' outcomes name a file state for the pages alone.
  ExpectOutcome(run, dir.path(), c.control, c.news, c.expected);
}

// An open of the file named NAME fails with `error`, in vornel's fault-injecting twin.
std::vector<std::string> OpenFails(const std::string& name, int error) {
  // The error travels as its number, after a colon. On Linux, where the twin runs, EIO is 5, so
  // OpenFails("Vornel.Ctl", EIO) gives "VORNEL_FAULT_OPEN_ERROR=Vornel.Ctl:5".
  return {"VORNEL_FAULT_OPEN_ERROR=" + name + ":" + std::to_string(error)};
}

// A news text of 60 lines, for a Vornel.Mec well past 1024 bytes, and its pages.
std::string SixtyLines() {
  // The first line is the title, so the loop adds 59 body lines and starts at 1. Each is 45
  // characters and a line end, which makes 4 + 59 * 46 = 2718 bytes of news. At 45 characters a
  // line stays on one row, so the expected pages need no wrapping.
  std::string news = "Big\n";
  for (int i = 1; i < 60; ++i) news += "A line of news, long enough to fill the page.\n";
  return news;
}
std::string SixtyLinePages() {
  // 39 centres the title: 40 less half its length, rounded down, is 40 - 1 for the three letters
  // of "Big". The same sum gives 40 for "T", 38 for "Real" and 37 for the example's "Welcome".
  std::string pages = Head(39, "Big");
  // Body rows begin at 3, so line i goes on row 2 + i: the first on row 3, the last, i = 59, on
  // row 61. The count runs on down the text and does not start again after a screenful.
  for (int i = 1; i < 60; ++i)
    pages += Body(2 + i, "A line of news, long enough to fill the page.");
  // OnDisk is applied to the finished text, tail included, so that cutting the result at
  // kFileSizeLimit counts bytes as the file holds them. A cut made before it could fall elsewhere.
  return OnDisk(pages + kTail);
}
// The file-size limit of the run that writes SixtyLines.
constexpr long kFileSizeLimit = 1024;

// The status names the file that failed: 1 the control file, 2 the news, 3 the pages. When news
// and pages both fail the status is 3, and both errors are on standard error, news first. Console
// faults do not count: the pages are written in full and the status stays 0. The row with 5000
// extra bytes of old pages shows that the file is cut to its new length; without that, the old end
// would remain after the new tail. A new row needs a name of its own.
INSTANTIATE_TEST_SUITE_P(
    FaultSuite, Faults,
    testing::Values(
        // ---- Vornel.Ctl ----
        FaultCase{.name = "control_missing",
                  .control = Absent(),
                  .news = Bytes(kExampleNews),
                  .pages = Bytes(kOldPages),
                  .expected = {.standard_output = kControlMissing,
                               .exit_status = 1,
                               .pages_after = kOldPages,
                               .standard_error =
                                   "vornel: {dir}/Vornel.Ctl: No such file or directory\r\n"}},
        FaultCase{.name = "control_is_a_directory",
                  .control = Directory(),
                  .news = Bytes(kExampleNews),
                  .pages = Bytes(kOldPages),
                  .expected = {.standard_output = kControlMissing,
                               .exit_status = 1,
                               .pages_after = kOldPages,
                               .standard_error = "vornel: {dir}/Vornel.Ctl: Is a directory\r\n"}},
        FaultCase{.name = "control_dangling_link",
                  .control = LinkTo("gone"),
                  .news = Bytes(kExampleNews),
                  .pages = Bytes(kOldPages),
                  .expected = {.standard_output = kControlMissing,
                               .exit_status = 1,
                               .pages_after = kOldPages,
                               .standard_error =
                                   "vornel: {dir}/Vornel.Ctl: No such file or directory\r\n"}},
        FaultCase{
            .name = "control_open_io_error",
            .control = Bytes(kSettings),
            .news = Bytes(kExampleNews),
            .pages = Bytes(kOldPages),
            .injected_faults = OpenFails("Vornel.Ctl", EIO),
            .expected = {.standard_output = kControlMissing,
                         .exit_status = 1,
                         .pages_after = kOldPages,
                         .standard_error = "vornel: {dir}/Vornel.Ctl: Input/output error\r\n"}},
        FaultCase{
            .name = "control_fails_to_read",
            .control = kUnreadable,
            .news = Bytes(kExampleNews),
            .pages = Bytes(kOldPages),
            .expected = {.standard_output = kControlUnreadable,
                         .exit_status = 1,
                         .pages_after = kOldPages,
                         .standard_error = "vornel: {dir}/Vornel.Ctl: Input/output error\r\n"}},

        // ---- Vornel.Txt ----
        FaultCase{.name = "news_missing",
                  .control = Bytes(kSettings),
                  .news = Absent(),
                  .pages = Bytes(kOldPages),
                  .expected = {.standard_output = kSucceeded,
                               .exit_status = 0,
                               .pages_after = kTailOnly}},
        FaultCase{.name = "news_is_a_directory",
                  .control = Bytes(kSettings),
                  .news = Directory(),
                  .pages = Bytes(kOldPages),
                  .expected = {.standard_output = kNewsUnreadable,
                               .exit_status = 2,
                               .pages_after = kOldPages,
                               .standard_error = "vornel: {dir}/Vornel.Txt: Is a directory\r\n"}},
        FaultCase{.name = "news_dangling_link",
                  .control = Bytes(kSettings),
                  .news = LinkTo("gone"),
                  .pages = Bytes(kOldPages),
                  .expected = {.standard_output = kNewsUnreadable,
                               .exit_status = 2,
                               .pages_after = kOldPages,
                               .standard_error =
                                   "vornel: {dir}/Vornel.Txt: No such file or directory\r\n"},
                  .sees_a_dangling_link = true},
        FaultCase{
            .name = "news_link_loop",
            .control = Bytes(kSettings),
            .news = LinkTo("Vornel.Txt"),
            .pages = Bytes(kOldPages),
            .expected = {.standard_output = kNewsUnreadable,
                         .exit_status = 2,
                         .pages_after = kOldPages,
                         .standard_error =
                             "vornel: {dir}/Vornel.Txt: Too many levels of symbolic links\r\n"}},
        FaultCase{.name = "news_open_finds_no_descriptor_in_the_system",
                  .control = Bytes(kSettings),
                  .news = Bytes(kExampleNews),
                  .pages = Bytes(kOldPages),
                  .injected_faults = OpenFails("Vornel.Txt", ENFILE),
                  .expected = {.standard_output = kNewsUnreadable,
                               .exit_status = 2,
                               .pages_after = kOldPages,
                               .standard_error =
                                   "vornel: {dir}/Vornel.Txt: Too many open files in system\r\n"}},
        FaultCase{
            .name = "news_fails_to_read_at_once",
            .control = Bytes(kSettings),
            .news = kUnreadable,
            .pages = Absent(),
            .expected = {.standard_output = kNewsUnreadable,
                         .exit_status = 2,
                         .pages_after = kTailOnly,
                         .standard_error = "vornel: {dir}/Vornel.Txt: Input/output error\r\n"}},
        FaultCase{
            .name = "news_fails_to_read_part_way",
            .control = Bytes(kExampleControl),
            .news = Bytes(kExampleNews),
            .pages = Absent(),
            .injected_faults = kReadErrorAfterTwoLines,
            .expected = {.standard_output = kNewsUnreadable,
                         .exit_status = 2,
                         .pages_after = OnDisk(
                             "[cls][repeatseq 1 left 255][right]SET1{bar}SET2[locate 1 37]Welcome"
                             "[white]SET3[locate 3 6]The file area is open again.\n[/end]"),
                         .standard_error = "vornel: {dir}/Vornel.Txt: Input/output error\r\n"}},
        FaultCase{.name = "news_fifo_ends_at_ctrl_z",
                  .control = Bytes(kSettings),
                  .news = Fifo("T\r\nbody\n\x1A"
                               "after the mark\n"),
                  .pages = Absent(),
                  .expected = {.standard_output = kSucceeded,
                               .exit_status = 0,
                               .pages_after = OnDisk(Head(40, "T") + Body(3, "body") + kTail)}},
        FaultCase{.name = "news_of_carriage_returns_only",
                  .control = Bytes(kSettings),
                  .news = Bytes(std::string(3000, '\r')),
                  .pages = Absent(),
                  .expected = {.standard_output = kSucceeded,
                               .exit_status = 0,
                               .pages_after = kTailOnly}},
        FaultCase{.name = "news_lines_of_carriage_returns",
                  .control = Bytes(kSettings),
                  .news = Bytes("T\r\n\r\r\r\r\n\r\r\nb\r\n"),
                  .pages = Absent(),
                  .expected = {.standard_output = kSucceeded,
                               .exit_status = 0,
                               .pages_after = OnDisk(Head(40, "T") + Body(3, "") + Body(4, "") +
                                                     Body(5, "b") + kTail)}},

        // ---- Vornel.Mec ----
        FaultCase{.name = "pages_is_a_directory",
                  .control = Bytes(kSettings),
                  .news = Bytes(kExampleNews),
                  .pages = Directory(),
                  .expected = {.standard_output = kPagesUnwritten,
                               .exit_status = 3,
                               .pages_after = "<directory>",
                               .standard_error = "vornel: {dir}/Vornel.Mec: Is a directory\r\n"}},
        FaultCase{.name = "pages_dangling_link_into_no_directory",
                  .control = Bytes(kSettings),
                  .news = Bytes(kExampleNews),
                  .pages = LinkTo("no-such-directory/Vornel.Mec"),
                  .expected = {.standard_output = kPagesUnwritten,
                               .exit_status = 3,
                               .pages_after = "<link to no-such-directory/Vornel.Mec>",
                               .standard_error =
                                   "vornel: {dir}/Vornel.Mec: No such file or directory\r\n"}},
        FaultCase{
            .name = "pages_link_loop",
            .control = Bytes(kSettings),
            .news = Bytes(kExampleNews),
            .pages = LinkTo("Vornel.Mec"),
            .expected = {.standard_output = kPagesUnwritten,
                         .exit_status = 3,
                         .pages_after = "<link to Vornel.Mec>",
                         .standard_error =
                             "vornel: {dir}/Vornel.Mec: Too many levels of symbolic links\r\n"}},
        FaultCase{.name = "pages_fifo_without_reader",
                  .control = Bytes(kSettings),
                  .news = Bytes(kExampleNews),
                  .pages = Fifo(""),
                  .expected = {.standard_output = kPagesUnwritten,
                               .exit_status = 3,
                               .pages_after = "<fifo>",
                               .standard_error =
                                   "vornel: {dir}/Vornel.Mec: No such device or address\r\n"}},
        FaultCase{.name = "pages_on_a_full_disk",
                  .control = Bytes(kSettings),
                  .news = Bytes(kExampleNews),
                  .pages = kFullDisk,
                  .expected = {.standard_output = kPagesUnwritten,
                               .exit_status = 3,
                               .pages_after = "<link to /dev/full>",
                               .standard_error =
                                   "vornel: {dir}/Vornel.Mec: No space left on device\r\n"}},
        FaultCase{.name = "pages_cannot_be_created_on_a_full_disk",
                  .control = Bytes(kSettings),
                  .news = Bytes(kExampleNews),
                  .pages = Bytes(kOldPages),
                  .injected_faults = OpenFails("Vornel.Mec", ENOSPC),
                  .expected = {.standard_output = kPagesUnwritten,
                               .exit_status = 3,
                               .pages_after = kOldPages,
                               .standard_error =
                                   "vornel: {dir}/Vornel.Mec: No space left on device\r\n"}},
        FaultCase{.name = "pages_past_the_file_size_limit",
                  .control = Bytes(kSettings),
                  .news = Bytes(SixtyLines()),
                  .pages = Absent(),
                  .options = {.file_size_limit = kFileSizeLimit},
                  .expected = {.standard_output = kPagesUnwritten,
                               .exit_status = 3,
                               .pages_after = SixtyLinePages().substr(0, kFileSizeLimit),
                               .standard_error = "vornel: {dir}/Vornel.Mec: File too large\r\n"}},
        FaultCase{.name = "news_unreadable_and_disk_full",
                  .control = Bytes(kSettings),
                  .news = kUnreadable,
                  .pages = kFullDisk,
                  .expected = {.standard_output = kBothFailed,
                               .exit_status = 3,
                               .pages_after = "<link to /dev/full>",
                               .standard_error =
                                   "vornel: {dir}/Vornel.Txt: Input/output error\r\n"
                                   "vornel: {dir}/Vornel.Mec: No space left on device\r\n"}},
        FaultCase{.name = "longer_old_pages_are_replaced",
                  .control = Bytes(kExampleControl),
                  .news = Bytes(kExampleNews),
                  .pages = Bytes(kOldPages + std::string(5000, 'x')),
                  .expected = {.standard_output = kSucceeded,
                               .exit_status = 0,
                               .pages_after = ExamplePages()}},

        // ---- The console and the machine ----
        FaultCase{
            .name = "console_closed",
            .control = Bytes(kExampleControl),
            .news = Bytes(kExampleNews),
            .pages = Absent(),
            .options = {.output = StandardOutput::kClosed},
            .expected = {.standard_output = "", .exit_status = 0, .pages_after = ExamplePages()}},
        FaultCase{
            .name = "console_on_a_full_device",
            .control = Bytes(kExampleControl),
            .news = Bytes(kExampleNews),
            .pages = Absent(),
            .options = {.output = StandardOutput::kFull},
            .expected = {.standard_output = "", .exit_status = 0, .pages_after = ExamplePages()}},
        FaultCase{
            .name = "console_pipe_reader_gone",
            .control = Bytes(kExampleControl),
            .news = Bytes(kExampleNews),
            .pages = Absent(),
            .options = {.output = StandardOutput::kBrokenPipe},
            .expected = {.standard_output = "", .exit_status = 0, .pages_after = ExamplePages()}},
        FaultCase{.name = "open_file_limit_exhausted",
                  .control = Bytes(kExampleControl),
                  .news = Bytes(kExampleNews),
                  .pages = Absent(),
                  .options = {.open_file_limit = 8},
                  .expected = {.standard_output = kSucceeded,
                               .exit_status = 0,
                               .pages_after = ExamplePages()}},
        FaultCase{.name = "interrupted_and_short_reads_and_writes",
                  .control = Bytes(kExampleControl),
                  .news = Bytes(kExampleNews),
                  .pages = Bytes(kOldPages),
                  .injected_faults = kChoppyHost,
                  .expected = {.standard_output = kSucceeded,
                               .exit_status = 0,
                               .pages_after = ExamplePages()}}),
    [](const testing::TestParamInfo<FaultCase>& info) { return info.param.name; });

// The sanitizer runtime takes descriptors of its own before main and spins when it
// finds none, so a build under it cannot start with a limit of 3.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
// Clang reports the sanitizer here, while GCC defines the macro tested above. __has_feature is
// used in a branch of its own, after defined(), because a compiler that lacks it could not parse
// the call.
constexpr bool kSanitized = __has_feature(address_sanitizer);
#else
// A compiler with neither of the two signs is taken to build without the sanitizer, so the test
// below runs.
constexpr bool kSanitized = false;
#endif

// Descriptor 2 is the last one the limit allows, and no descriptor from 3 on is
// allowed until the limit is raised.
TEST(FaultSuiteLimits, ADescriptorLimitOf3WithStandardErrorClosedIsRaised) {
  // A plain if on a constant, and not an #if around the test, keeps the test compiled and listed
  // as skipped in sanitized builds.
  if (kSanitized) GTEST_SKIP() << "the sanitizer runtime cannot start with 3 descriptors";
  // The limit is one more than the highest descriptor allowed, so 3 leaves the numbers 0 to 2.
  // Since open hands out the lowest free number, closing standard error lets a file take number 2.
  // Opening a second file alongside it then needs number 3, which the limit refuses.
  const RunOptions options = {.open_file_limit = 3, .standard_error_closed = true};
  if (const char* reason = CannotRunHere(options)) GTEST_SKIP() << reason;
  ScratchDir dir;
  StagedFiles files;
  files.StageRun(dir.path(), Bytes(kExampleControl), Bytes(kExampleNews), Absent());
  const ProgramResult run = RunProgram(VORNEL_BINARY, {}, dir.path(), options);
  // Full success is expected, with the same pages as an ordinary run on the examples. Merely
  // reporting the shortage of descriptors would fail the test.
  ExpectOutcome(run, dir.path(), Bytes(kExampleControl), Bytes(kExampleNews),
                {.standard_output = kSucceeded, .exit_status = 0, .pages_after = ExamplePages()});
}

// ---- Entries beside the three files, permissions and read-only places ----

struct EdgeCase {
  // The last part of the test's name, under the same limits as in FaultCase: unique, and no
  // characters but letters, digits and underscores.
  const char* name;
  FileState control;
  FileState news;
  FileState pages;
  // Each carries its state before the run and the content expected after it, so a row also checks
  // that a variant was left alone. `.after` is a text: the bytes of a file, or "<directory>".
  std::vector<OtherFile> others = {};  // case variants and the like, staged beside them
  bool unprivileged = false;           // run as a user other than root, so permissions apply
  // Rows narrow this to 0555, where no entry can be created though existing files may still be
  // written, or to 0333, where files open by their exact name but the directory cannot be listed.
  mode_t directory_mode = 0777;        // reachable by the user the run drops to
  // Last in the struct, so in a row .expected comes after .others, .unprivileged and
  // .directory_mode.
  RunOutcome expected;
};

// Prints a failing row by its name, as for FaultCase.
void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.name; }

// A suite apart from Faults because its rows need other staging: neighbouring entries, a directory
// mode and a change of user, but no injected faults.
class FileEdges : public testing::TestWithParam<EdgeCase> {};

// Runs one row on the shipped program. The order is fixed: stage the files, narrow the directory's
// mode, run, widen the mode again, restore the files' modes, and then compare.
TEST_P(FileEdges, AreReportedAndLeaveTheFilesAsExpected) {
  const EdgeCase& c = GetParam();
  // Applies to the permission rows too, though most of them stage no variant. On a file system
  // that ignores case, VORNEL.TXT and vornel.txt would be one entry, and the rows that stage both
  // could not be set up.
  if (const char* reason = CannotStageCaseVariantsHere()) GTEST_SKIP() << reason;
  // Root passes over permission bits, so a row that expects "Permission denied" would succeed
  // under it. Rows without the flag run as whoever started the tests.
  if (c.unprivileged && !CanRunUnprivileged()) {
    GTEST_SKIP() << "run as root, with no unprivileged user to drop to";
  }
  ScratchDir dir;
  StagedFiles files;
  files.StageRun(dir.path(), c.control, c.news, c.pages, c.others);
  // Done after staging, since a mode such as 0555 would stop an ordinary owner from creating the
  // files. chmod sets the mode exactly, whereas a mode given when a directory is created is cut
  // down by the umask.
  ASSERT_EQ(::chmod(dir.path().c_str(), c.directory_mode), 0);
  const ProgramResult run =
      RunProgram(VORNEL_BINARY, {}, dir.path(), {.unprivileged = c.unprivileged});
  // The directory comes first, then the files: 0700 gives the owner back listing and writing,
  // which 0333 and 0555 take away. It must happen before the comparison, which has to read files
  // that a row may have staged with mode 0.
  ASSERT_EQ(::chmod(dir.path().c_str(), 0700), 0);
  files.RestorePermissions();
  // The neighbours are passed again, this time to be compared with their `.after` contents.
  ExpectOutcome(run, dir.path(), c.control, c.news, c.expected, c.others);
}

// Differs from the example news on purpose: the title "Real" on the pages proves that this very
// file was read. Status 0 alone would not, because a run that finds no news at all also succeeds
// and writes just the tail.
const FileState kRealNews = Bytes("Real\nb\n");
// Column 38 is 40 less half of the four letters of "Real". The single body line goes on row 3, the
// first body row.
const std::string kRealPages = OnDisk(Head(38, "Real") + Body(3, "b") + kTail);

// A directory is passed over when a name is matched, and the search goes on. A read-only
// VORNEL.MEC is still taken: the run fails on it and creates no Vornel.Mec beside it. In a
// directory that cannot be listed, absent news is a failure with status 2, since a variant may be
// there unseen. The last row needs the pages written in place, because a temporary file to rename
// could not be created under mode 0555.
INSTANTIATE_TEST_SUITE_P(
    FaultSuite, FileEdges,
    testing::Values(
        // ---- Case variants: only an entry that can serve is taken ----
        EdgeCase{.name = "news_variant_directory_before_a_variant_file",
                 .control = Bytes(kSettings),
                 .news = Absent(),
                 .pages = Bytes(kOldPages),
                 .others = {{.name = "VORNEL.TXT", .before = Directory(), .after = "<directory>"},
                            {.name = "vornel.txt", .before = kRealNews, .after = kRealNews.value}},
                 .expected = {.standard_output = kSucceeded,
                              .exit_status = 0,
                              .pages_after = kRealPages}},
        EdgeCase{.name = "news_exact_name_a_directory_beside_a_variant_file",
                 .control = Bytes(kSettings),
                 .news = Directory(),
                 .pages = Bytes(kOldPages),
                 .others = {{.name = "VORNEL.TXT", .before = kRealNews, .after = kRealNews.value}},
                 .expected = {.standard_output = kSucceeded,
                              .exit_status = 0,
                              .pages_after = kRealPages}},
        EdgeCase{.name = "pages_variant_a_directory",
                 .control = Bytes(kSettings),
                 .news = kRealNews,
                 .pages = Absent(),
                 .others = {{.name = "VORNEL.MEC", .before = Directory(), .after = "<directory>"}},
                 .expected = {.standard_output = kSucceeded,
                              .exit_status = 0,
                              .pages_after = kRealPages}},
        EdgeCase{.name = "pages_read_only_variant",
                 .control = Bytes(kSettings),
                 .news = kRealNews,
                 .pages = Absent(),
                 .others = {{.name = "VORNEL.MEC",
                             .before = WithMode(Bytes("old"), 0444),
                             .after = "old"}},
                 .unprivileged = true,
                 .expected = {.standard_output = kPagesUnwritten,
                              .exit_status = 3,
                              .pages_after = "<absent>",
                              .standard_error = "vornel: {dir}/VORNEL.MEC: Permission denied\r\n"}},

        // ---- Permissions ----
        EdgeCase{.name = "control_without_read_permission",
                 .control = WithMode(Bytes(kSettings), 0),
                 .news = kRealNews,
                 .pages = WithMode(Bytes(kOldPages), 0666),
                 .unprivileged = true,
                 .expected = {.standard_output = kControlMissing,
                              .exit_status = 1,
                              .pages_after = kOldPages,
                              .standard_error = "vornel: {dir}/Vornel.Ctl: Permission denied\r\n"}},
        EdgeCase{.name = "news_without_read_permission",
                 .control = Bytes(kSettings),
                 .news = WithMode(kRealNews, 0),
                 .pages = WithMode(Bytes(kOldPages), 0666),
                 .unprivileged = true,
                 .expected = {.standard_output = kNewsUnreadable,
                              .exit_status = 2,
                              .pages_after = kOldPages,
                              .standard_error = "vornel: {dir}/Vornel.Txt: Permission denied\r\n"}},
        EdgeCase{.name = "pages_read_only",
                 .control = Bytes(kSettings),
                 .news = kRealNews,
                 .pages = WithMode(Bytes(kOldPages), 0444),
                 .unprivileged = true,
                 .expected = {.standard_output = kPagesUnwritten,
                              .exit_status = 3,
                              .pages_after = kOldPages,
                              .standard_error = "vornel: {dir}/Vornel.Mec: Permission denied\r\n"}},
        EdgeCase{.name = "pages_missing_in_a_read_only_directory",
                 .control = Bytes(kSettings),
                 .news = kRealNews,
                 .pages = Absent(),
                 .unprivileged = true,
                 .directory_mode = 0555,
                 .expected = {.standard_output = kPagesUnwritten,
                              .exit_status = 3,
                              .pages_after = "<absent>",
                              .standard_error = "vornel: {dir}/Vornel.Mec: Permission denied\r\n"}},
        EdgeCase{.name = "news_variant_in_a_directory_that_cannot_be_listed",
                 .control = Bytes(kSettings),
                 .news = Absent(),
                 .pages = WithMode(Bytes(kOldPages), 0666),
                 .others = {{.name = "VORNEL.TXT", .before = kRealNews, .after = kRealNews.value}},
                 .unprivileged = true,
                 .directory_mode = 0333,
                 .expected = {.standard_output = kNewsUnreadable,
                              .exit_status = 2,
                              .pages_after = kOldPages,
                              .standard_error = "vornel: {dir}/Vornel.Txt: Permission denied\r\n"}},
        EdgeCase{.name = "pages_writable_in_a_read_only_directory",
                 .control = Bytes(kSettings),
                 .news = kRealNews,
                 .pages = WithMode(Bytes(kOldPages), 0666),
                 .unprivileged = true,
                 .directory_mode = 0555,
                 .expected = {.standard_output = kSucceeded,
                              .exit_status = 0,
                              .pages_after = kRealPages}}),
    [](const testing::TestParamInfo<EdgeCase>& info) { return info.param.name; });

// ---- Inputs of absurd size or content ----

ProgramResult RunIn(const ScratchDir& dir) { return RunProgram(VORNEL_BINARY, {}, dir.path()); }

// The examples are copied, so the runs write their pages in the scratch directory and not among
// the examples. The second run finds the first one's pages in place; equal bytes show that it
// replaced them without appending, and that nothing in them varies between runs.
TEST(FaultSuiteInputs, TwoRunsOnTheExamplesGiveIdenticalFiles) {
  ScratchDir dir;
  WriteFile(dir / "Vornel.Ctl", ReadFile(EXAMPLES_DIR "/Vornel.Ctl"));
  WriteFile(dir / "Vornel.Txt", ReadFile(EXAMPLES_DIR "/Vornel.Txt"));
  ASSERT_EQ(RunIn(dir).exit_status, 0);
  const std::string first = ReadFile(dir / "Vornel.Mec");
  ASSERT_EQ(RunIn(dir).exit_status, 0);
  EXPECT_EQ(ReadFile(dir / "Vornel.Mec"), first);
  // Two runs that both wrote next to nothing would also be equal, so the size shows that the
  // example news really reached the pages.
  EXPECT_GT(first.size(), 1000u);
}

// Builds news and expected pages side by side, one row per line. The rows go far beyond any
// screen, and the test holds that the count is neither capped nor started again.
TEST(FaultSuiteInputs, AnItemOf200000BodyLinesKeepsCountingRows) {
  constexpr int kLines = 200000;
  std::string news = "Big\n";
  std::string pages = Head(39, "Big");
  for (int i = 0; i < kLines; ++i) {
    news += "line\n";
    // The last line, i = 199999, goes on row 200002. A row number kept in 16 bits would wrap after
    // row 65535, which is reached at i = 65532.
    pages += Body(3 + i, "line");
  }
  ScratchDir dir;
  WriteFile(dir / "Vornel.Ctl", kSettings);
  WriteFile(dir / "Vornel.Txt", news);
  const ProgramResult run = RunIn(dir);
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(run.standard_output, kSucceeded);
  const std::string written = ReadFile(dir / "Vornel.Mec");
  // Compared inside EXPECT_TRUE, because EXPECT_EQ would print both texts in full, and they run to
  // megabytes.
  EXPECT_TRUE(written == OnDisk(pages + kTail))
      << "ends with " << written.substr(written.size() - 60);
}

// The whole file is one line with no line end, so it is all title and wraps into body rows. The
// end of the file must close it as a line end would.
TEST(FaultSuiteInputs, AFiveMegabyteLineWithoutLineEndLosesNoCharacter) {
  std::string line;
  // Letters in a cycle of 26 let a loss show up: one missing letter shifts all that follow. Rows
  // of 70 start 18 letters further on each time (70 - 2 * 26), so neighbouring rows differ and a
  // dropped or doubled row is seen too.
  for (std::size_t i = 0; i < 5u * 1024 * 1024; ++i) line += static_cast<char>('a' + i % 26);
  // Cut into 70-character rows, each full row closed by its own line end.
  std::string pages = Head(5, line.substr(0, 70) + "\n");
  // The first 70 letters are the title, at column 40 - 35 = 5, and the rest starts on row 3. The
  // 5242880 letters make 74898 full rows and a remainder of 20, so the last piece lands on row
  // 74900.
  long long row = 3;
  for (std::size_t at = 70; at < line.size(); at += 70, ++row) {
    // substr stops at the end of the line, so the final piece is the remaining 20 letters and
    // needs no case of its own.
    const std::string piece = line.substr(at, 70);
    // A piece of 69 or 70 letters carries an extra line end. Here that is each full row, while the
    // last one, with 20 letters, goes without.
    pages += Body(row, piece.size() >= 69 ? piece + "\n" : piece);
  }
  ScratchDir dir;
  WriteFile(dir / "Vornel.Ctl", kSettings);
  WriteFile(dir / "Vornel.Txt", line);
  const ProgramResult run = RunIn(dir);
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_TRUE(ReadFile(dir / "Vornel.Mec") == OnDisk(pages + kTail));
}

// Neither file makes sense, so the exact pages are not predicted. The test checks what must hold
// for any input: no crash, success reported, the tail at the end and CR LF line ends throughout.
TEST(FaultSuiteInputs, RandomBytesInBothFilesGiveAWellFormedDisplay) {
  // A fixed seed gives the same bytes on every run and platform, because the standard defines the
  // output of mt19937. A failure can thus be repeated.
  std::mt19937 random(20261216);
  // The generator is captured by reference, so the second call carries on where the first stopped
  // and the two files get different bytes.
  auto random_bytes = [&random](std::size_t size) {
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(random() & 0xFF);
    return bytes;
  };
  ScratchDir dir;
  WriteFile(dir / "Vornel.Ctl", random_bytes(1 << 20));
  WriteFile(dir / "Vornel.Txt", random_bytes(1 << 20));
  const ProgramResult run = RunIn(dir);
  // Checked apart from the exit status, so that a death by signal is reported as such.
  EXPECT_EQ(run.signal, 0);
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(run.standard_output, kSucceeded);
  const std::string written = ReadFile(dir / "Vornel.Mec");
  // An ASSERT, because the next line subtracts the sizes: they are unsigned, and with shorter
  // pages the difference would wrap to a huge offset.
  ASSERT_GE(written.size(), kTailOnly.size());
  EXPECT_EQ(written.substr(written.size() - kTailOnly.size()), kTailOnly);
  // Visits each line feed in turn. Searching again from at + 1 keeps the loop from finding the
  // same one for ever.
  for (std::size_t at = written.find('\n'); at != std::string::npos;
       at = written.find('\n', at + 1)) {
    // Testing at > 0 first keeps at - 1 from wrapping when the text opens with a line feed. ASSERT
    // stops at the first bare one, where EXPECT could print thousands of messages.
    ASSERT_TRUE(at > 0 && written[at - 1] == '\r') << "bare line feed at " << at;
  }
}

}  // namespace
}  // namespace vornel
