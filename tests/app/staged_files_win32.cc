#include <windows.h>

#include <filesystem>
#include <set>
#include <stdexcept>

#include "app/vornel_harness.h"
#include "support/run_program.h"
#include "support/scratch_dir.h"
#include "textio/host_file.h"

namespace vornel::test_support {
namespace {

// Wine's own call for the Unix path behind a Windows one, or null on Windows itself.
// The result is the caller's, to free from the process heap.
using UnixFileNameCall = char* (*)(const wchar_t*);
UnixFileNameCall WineUnixFileName() {
  static const auto call = reinterpret_cast<UnixFileNameCall>(reinterpret_cast<void (*)()>(
      ::GetProcAddress(::GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
  return call;
}

std::string UnixPath(const std::string& path) {
  char* unix_path = WineUnixFileName()(std::filesystem::path(path).wstring().c_str());
  if (unix_path == nullptr) throw std::runtime_error("no Unix path for " + path);
  const std::string result = unix_path;
  ::HeapFree(::GetProcessHeap(), 0, unix_path);
  return result;
}

// Runs `command` in the Unix shell, its words after it as $1 and on, and returns
// what it printed. Wine starts a Unix program like any other but gives back neither
// a handle to wait on nor its output, so the command's output goes to a file that
// appears, by a rename, only once the command is done.
std::string RunUnixShell(const std::string& command, const std::vector<std::string>& words) {
  constexpr int kPolls = 2000;
  constexpr DWORD kPollMilliseconds = 5;
  ScratchDir scratch;
  const std::string done = scratch / "done";
  std::vector<std::string> arguments = {
      "-c", "{ " + command + "; } >\"$0.part\" 2>&1; mv \"$0.part\" \"$0\"", UnixPath(done)};
  arguments.insert(arguments.end(), words.begin(), words.end());
  RunProgram("/bin/sh", arguments, scratch.path());
  for (int poll = 0; poll < kPolls && !FileExists(done); ++poll) ::Sleep(kPollMilliseconds);
  if (!FileExists(done)) throw std::runtime_error("the Unix shell did not finish: " + command);
  return ReadFile(done);
}

// The links staged in this process, the only ones a run under Wine can meet, in one
// spelling whatever separators the path was given with.
std::set<std::string>& StagedLinks() {
  static std::set<std::string> links;
  return links;
}
std::string Spelling(const std::string& path) {
  return std::filesystem::path(path).make_preferred().lexically_normal().string();
}

}  // namespace

const char* CannotStageHere(const FileState& state) {
  if (state.mode != FileState::kAsCreated) return "Linux only: POSIX permissions";
  switch (state.kind) {
    case FileState::kLink:
      // Wine makes none through CreateSymbolicLink either; its Unix side does.
      if (WineUnixFileName() == nullptr) {
        return "a symbolic link: made only under Wine, through its Unix side, as Windows "
               "needs a privilege for one";
      }
      return nullptr;
    case FileState::kFifo:
      return "Linux only: Windows has no FIFO in a directory";
    default:
      return nullptr;
  }
}

const char* CannotSeeDanglingLinksHere() {
  if (WineUnixFileName() == nullptr) return nullptr;
  return "Wine hides a link whose target is missing from every open, the reparse-point one "
         "included, so it passes for no entry at all; the Win32 host's own tests make this "
         "decision through a seam";
}

const char* PathSeparatorHere() { return "\\"; }

bool ReadLinkHere(const std::string& path, std::string& target) {
  // Wine follows a link or hides it on every Windows call; only Unix sees the link.
  if (!StagedLinks().contains(Spelling(path))) return false;
  target = RunUnixShell("readlink -- \"$1\"", {UnixPath(path)});
  if (target.empty()) return false;
  if (target.back() == '\n') target.pop_back();
  return true;
}

const char* CannotSeeLinksHere() {
  return "under Wine, Windows calls follow a link or hide it: only its Unix side sees one";
}

const char* CannotStageCaseVariantsHere() {
  return "Linux only: Windows file systems keep one name in any letter case, and no POSIX "
         "permissions";
}

namespace {

// `text` with every `from` replaced by `to`, built anew rather than edited in place.
std::string ReplaceAll(const std::string& text, const std::string& from, const std::string& to) {
  std::string result;
  std::size_t done = 0;
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, done)) {
    result.append(text, done, at - done).append(to);
    done = at + from.size();
  }
  return result.append(text, done, std::string::npos);
}

}  // namespace

std::string InHostTerms(const std::string& report) {
  // The errors the reports name, and the ones Windows gives in their place.
  struct Words {
    const char* on_linux;
    int error;
  };
  static constexpr Words kWords[] = {
      {.on_linux = "No such file or directory", .error = ERROR_FILE_NOT_FOUND},
      {.on_linux = "Is a directory", .error = ERROR_ACCESS_DENIED},
      {.on_linux = "Permission denied", .error = ERROR_ACCESS_DENIED},
      {.on_linux = "Not a directory", .error = ERROR_DIRECTORY},
      {.on_linux = "File name too long", .error = ERROR_FILENAME_EXCED_RANGE},
      // What Wine makes of the errors of a loop of links and of a link to a Linux
      // device that fails every read (/proc/self/mem) or write (/dev/full).
      {.on_linux = "Too many levels of symbolic links", .error = ERROR_CANT_RESOLVE_FILENAME},
      {.on_linux = "Input/output error", .error = ERROR_NOT_READY},
      {.on_linux = "No space left on device", .error = ERROR_DISK_FULL},
  };
  std::string result = ReplaceAll(report, "{dir}/", "{dir}\\");
  for (const Words& words : kWords) {
    result = ReplaceAll(result, words.on_linux, host::ErrorText(words.error));
  }
  return result;
}

StagedFiles::~StagedFiles() {
  // Removed from the Unix side: the C runtime sees the file a link leads to, and
  // emptying a directory through it would read or write that file.
  for (const std::string& link : links_) RunUnixShell("rm -f -- \"$1\"", {UnixPath(link)});
}

// Nothing to restore: no permissions are set here.
void StagedFiles::RestorePermissions() {}

void StagedFiles::Stage(const std::string& path, const FileState& state) {
  if (CannotStageHere(state) != nullptr) throw std::runtime_error("cannot set up " + path);
  if (state.kind == FileState::kBytes) WriteFile(path, state.value);
  if (state.kind == FileState::kLink) {
    StagedLinks().insert(Spelling(path));
    links_.push_back(path);
    RunUnixShell("ln -s -- \"$1\" \"$2\"", {state.value, UnixPath(path)});
    std::string target;
    if (!ReadLinkHere(path, target)) throw std::runtime_error("cannot set up " + path);
  }
  if (state.kind == FileState::kDirectory && !std::filesystem::create_directory(path)) {
    throw std::runtime_error("cannot set up " + path);
  }
}

}  // namespace vornel::test_support
