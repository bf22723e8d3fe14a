/*
 * Puts a test's files in place through POSIX calls and tells the harness what this host can do, a
 * null answer meaning that nothing stands in the way. Stage records each FIFO's writer process and
 * each path given a mode, which the destructor and RestorePermissions work through later.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>

#include "app/vornel_harness.h"
#include "support/scratch_dir.h"

namespace vornel::test_support {

const char* CannotStageHere(const FileState&) { return nullptr; }

const char* CannotStageCaseVariantsHere() { return nullptr; }

const char* CannotSeeLinksHere() { return nullptr; }

const char* CannotSeeDanglingLinksHere() { return nullptr; }

const char* PathSeparatorHere() { return "/"; }

bool ReadLinkHere(const std::string& path, std::string& target) {
  namespace fs = std::filesystem;
  std::error_code error;
  // symlink_status looks at the link itself, so a link whose target is missing is still read.
  if (!fs::is_symlink(fs::symlink_status(path, error))) return false;
  target = fs::read_symlink(path, error).string();
  return !error;
}

std::string InHostTerms(const std::string& report) { return report; }

StagedFiles::~StagedFiles() {
  for (const auto& [path, writer] : fifo_writers_) {
    // A writer still waiting for a reader is let through, so it can finish.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
    int status = 0;
    ::waitpid(writer, &status, 0);
    // The read end stays open until the writer has ended; closed sooner, it could leave the writer
    // blocked in open or kill it in mid-write.
    if (fd >= 0) ::close(fd);
  }
}

void StagedFiles::Stage(const std::string& path, const FileState& state) {
  bool ok = true;
  switch (state.kind) {
    case FileState::kAbsent:
      break;
    case FileState::kBytes:
      WriteFile(path, state.value);
      break;
    case FileState::kDirectory:
      ok = ::mkdir(path.c_str(), 0700) == 0;
      break;
    case FileState::kLink:
      ok = ::symlink(state.value.c_str(), path.c_str()) == 0;
      break;
    case FileState::kFifo: {
      ok = ::mkfifo(path.c_str(), 0600) == 0;
      // Opening a FIFO for writing blocks until a reader comes, so a child process does it and the
      // test goes on.
      const pid_t writer = ok ? ::fork() : -1;
      if (writer == 0) {
        const int fd = ::open(path.c_str(), O_WRONLY);
        const auto size = static_cast<ssize_t>(state.value.size());
        // _exit keeps the child from flushing stdio buffers and running exit handlers copied from
        // the test process.
        _exit(fd >= 0 && ::write(fd, state.value.data(), state.value.size()) == size ? 0 : 1);
      }
      ok = writer > 0;
      if (ok) fifo_writers_.emplace_back(path, writer);
      break;
    }
  }
  if (ok && state.mode != FileState::kAsCreated) {
    ok = ::chmod(path.c_str(), state.mode) == 0;
    with_mode_.push_back(path);
  }
  if (!ok) throw std::runtime_error("cannot set up " + path);
}

void StagedFiles::RestorePermissions() {
  for (const std::string& path : with_mode_) {
    struct stat info {};
    // Adds owner read and write to the bits already there: 0000 becomes 0600 and 0500 becomes
    // 0700.
    if (::lstat(path.c_str(), &info) == 0) ::chmod(path.c_str(), (info.st_mode & 07777) | 0600);
  }
}

}  // namespace vornel::test_support
