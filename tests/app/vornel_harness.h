// Sets up the files of a run, describes what a run left behind, and spells the
// expected console transcripts and pages.
#ifndef VORNEL_TESTS_APP_VORNEL_HARNESS_H_
#define VORNEL_TESTS_APP_VORNEL_HARNESS_H_

#include <sys/types.h>

#include <string>
#include <vector>

#include "support/letters.h"
#include "support/run_program.h"

namespace vornel::test_support {

// How a file of the run is set up before it starts.
struct FileState {
  enum Kind { kAbsent, kBytes, kDirectory, kLink, kFifo };
  Kind kind = kAbsent;
  std::string value = "";  // the bytes (also those a FIFO carries), or the link's target
  // The permissions set once it is in place; kAsCreated leaves them as created.
  static constexpr mode_t kAsCreated = ~mode_t{0};
  mode_t mode = kAsCreated;
};

inline FileState Absent() { return {.kind = FileState::kAbsent}; }
inline FileState Bytes(std::string bytes) {
  return {.kind = FileState::kBytes, .value = std::move(bytes)};
}
inline FileState Directory() { return {.kind = FileState::kDirectory}; }
inline FileState LinkTo(std::string target) {
  return {.kind = FileState::kLink, .value = std::move(target)};
}
inline FileState Fifo(std::string bytes) {
  return {.kind = FileState::kFifo, .value = std::move(bytes)};
}
inline FileState WithMode(FileState state, mode_t mode) {
  state.mode = mode;
  return state;
}

// An entry staged beside the three files of a run, and what must stand there after it
// (as Describe gives it).
struct OtherFile {
  std::string name;
  FileState before;
  std::string after;
};

// A file that opens as a regular file and then fails to read at offset 0.
inline const FileState kUnreadable = LinkTo("/proc/self/mem");
// Every write fails with ENOSPC.
inline const FileState kFullDisk = LinkTo("/dev/full");

// Puts files in place; a FIFO gets a writer process that feeds it once a reader
// opens it. The writers are released and reaped on destruction, and links are
// removed where the host's own removal would follow them.
class StagedFiles {
 public:
  StagedFiles() = default;
  ~StagedFiles();
  StagedFiles(const StagedFiles&) = delete;
  StagedFiles& operator=(const StagedFiles&) = delete;

  void Stage(const std::string& path, const FileState& state);
  // Gives every staged file whose permissions were set read and write access for its
  // owner again, so that it can be looked at and removed.
  void RestorePermissions();
  // Stages Vornel.Ctl, Vornel.Txt and Vornel.Mec in `directory`, and the others
  // beside them.
  void StageRun(const std::string& directory, const FileState& control, const FileState& news,
                const FileState& pages, const std::vector<OtherFile>& others = {});

 private:
  std::vector<std::pair<std::string, pid_t>> fifo_writers_;
  std::vector<std::string> with_mode_;
  std::vector<std::string> links_;
};

// Why this host cannot set `state` up (POSIX permissions or a FIFO on Windows), or
// nullptr when it can. Tests skip such rows with this reason.
const char* CannotStageHere(const FileState& state);
// Why this host takes a link whose target is missing for no entry at all, or nullptr
// when it sees the link. Rows that need such a link seen as there skip with this
// reason.
const char* CannotSeeDanglingLinksHere();
// What this host's programs put between a directory and a name.
const char* PathSeparatorHere();
// True, with its target, when `path` is a symbolic link.
bool ReadLinkHere(const std::string& path, std::string& target);
// Why this host cannot keep names that differ only in letter case side by side (the
// ground of the case-variant and permission edges), or nullptr when it can.
const char* CannotStageCaseVariantsHere();
// Why the programs on this host cannot tell a staged link from its target (Windows
// calls under Wine follow a link or hide it), or nullptr when they can.
const char* CannotSeeLinksHere();
// The same as CannotStageHere for the three files of a run.
const char* CannotStageRunHere(const FileState& control, const FileState& news,
                               const FileState& pages);

// What is at `path`: its bytes, or "<absent>", "<directory>", "<link to TARGET>",
// "<fifo>".
std::string Describe(const std::string& path);
// What Describe gives for a file set up as `state`.
std::string Describe(const FileState& state);

// What a run of vornel must leave behind: its console, its exit status and Vornel.Mec
// (as Describe gives it), with both input files untouched. In `standard_error`,
// "{dir}" stands for the run's directory as the program sees it.
struct RunOutcome {
  std::string standard_output;
  int exit_status;
  std::string pages_after;
  std::string standard_error = "";
};
// A report spelt as Linux gives it ("{dir}/NAME: Is a directory"), in the terms of
// this host: its path separator after "{dir}" and its own words for the error.
std::string InHostTerms(const std::string& report);
// `text` with every "{dir}" replaced by `directory` as the program sees it.
std::string WithDirectory(const std::string& text, const std::string& directory);

void ExpectOutcome(const ProgramResult& run, const std::string& directory, const FileState& control,
                   const FileState& news, const RunOutcome& expected,
                   const std::vector<OtherFile>& others = {});

// Text written with "\n" line ends and "{bar}" for the page bar, as it is on disk.
std::string OnDisk(const std::string& text);

// Pages built with settings S1 to S5.
std::string Head(int column, const std::string& title);
std::string Body(long long row, const std::string& text);
inline const std::string kSettings = "S1\nS2\nS3\nS4\nS5\nS6\nS7\n";

// Text of characters below U+0100 (ASCII, or single bytes standing for those code
// points) as UTF-16 saves it: each a unit of two bytes, low byte first unless
// `big_endian`.
inline std::string Wide(const std::string& text, bool big_endian = false) {
  std::string wide;
  for (const char byte : text)
    wide += big_endian ? std::string{'\0', byte} : std::string{byte, '\0'};
  return wide;
}
inline const std::string kLittleEndianMark = "\xFF\xFE";
inline const std::string kBigEndianMark = "\xFE\xFF";
inline const std::string kPageEnd = "\n\nS4S5[menu]YN|\n[choice]N [goto end]\n";
inline const std::string kTail = "\n[/end]";
inline const std::string kTailOnly = "\r\n[/end]";
// What stands in Vornel.Mec before a run that must keep or replace it.
inline const std::string kOldPages = "old pages, longer than what replaces them\r\n";

// Console transcripts.
inline const std::string kBanner =
    "\r\nVornel V1.1 News pages for MECCA boards, by the Vornel developers\r\n\r\n";
inline const std::string kProgress = kBanner + "Initializing...\r\nCreating Vornel.Mec...\r\n";
inline const std::string kSucceeded = kProgress + "\r\nDone!\r\n\r\nExiting with errorlevel 0\r\n";
inline const std::string kControlMissing =
    kProgress + "Error: Unable to open Vornel.Ctl\r\nError: 1";
inline const std::string kControlUnreadable =
    kProgress + "Error: Unable to read Vornel.Ctl\r\nError: 1";
inline const std::string kNewsUnreadable =
    kProgress + "Error: Unable to read Vornel.Txt\r\nError: 2";
inline const std::string kPagesUnwritten =
    kProgress + "Error: Unable to write Vornel.Mec\r\nError: 3";
inline const std::string kBothFailed = kProgress +
                                       "Error: Unable to read Vornel.Txt\r\n"
                                       "Error: Unable to write Vornel.Mec\r\nError: 3";

// vornel-check's closing line, each count with its noun in the right number; `rows`
// when the body lines fill more rows than there are lines; `errors` when there are some.
std::string Summary(int items, int body_lines, int warnings, int notes, int rows = -1,
                    int errors = 0);
// `summary` saying that `count` of the findings counted are of kinds --fix mends.
std::string Mendable(int count, const std::string& summary);

// The worked example: two items, the second left open.
inline const std::string kExampleControl = "SET1\nSET2\nSET3\nSET4\nSET5\nSET6\nSET7\n";
inline const std::string kExampleNews =
    "Welcome\nThe file area is open again.\nPlease report problems.\n//\nSecond item\n"
    "Short body.\n";
std::string ExamplePages();

}  // namespace vornel::test_support

#endif  // VORNEL_TESTS_APP_VORNEL_HARNESS_H_
