// Replacing a file on a POSIX host: mkstemp beside it, the old file's owner, group
// and mode on the new one, a hard link for the backup and rename(2) over the old name,
// which never leaves the name without a file.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "textio/host_replace.h"

namespace vornel::host {
namespace {

constexpr mode_t kAnyWrite = S_IWUSR | S_IWGRP | S_IWOTH;
constexpr mode_t kPermissionBits = 07777;
constexpr char kTemporarySuffix[] = ".XXXXXX";
constexpr char kBackupLinkSuffix[] = "~";

// Copies the directory part of `path` ("." when it has none) into `out`.
bool DirectoryOf(const char* path, char (&out)[kMaxPath]) {
  const char* slash = std::strrchr(path, '/');
  if (slash == nullptr) return std::snprintf(out, sizeof out, ".") > 0;
  const auto length = static_cast<int>(slash == path ? 1 : slash - path);
  return std::snprintf(out, sizeof out, "%.*s", length, path) < static_cast<int>(sizeof out);
}

// "DIR/.NAME.XXXXXX": hidden beside the file, so that nothing looking for the file by
// name, in any letter case, takes it.
bool TemporaryName(const char* path, char (&out)[kMaxPath]) {
  const char* slash = std::strrchr(path, '/');
  const int directory = slash == nullptr ? 0 : static_cast<int>(slash - path + 1);
  const int written = std::snprintf(out, sizeof out, "%.*s.%s%s", directory, path, path + directory,
                                    kTemporarySuffix);
  return written > 0 && written < static_cast<int>(sizeof out);
}

int Descriptor(std::intptr_t file) { return static_cast<int>(file); }

}  // namespace

// Left undefined by the programs; a test's twin defines it to act on the file at the
// very moment the replacement looks at it again, with no race to win.
extern "C" void vornel_at_replace_check(const char* path) __attribute__((weak));

namespace {

// True when `path` still names the file `read` describes, as it was then.
bool StillAsRead(const char* path, const FileIdentity& read) {
  if (vornel_at_replace_check != nullptr) vornel_at_replace_check(path);
  FileIdentity now;
  return IdentifyPath(path, now) && now == read;
}

}  // namespace

FileReplacement::FileReplacement(const char* path) {
  struct stat info {};
  char directory[kMaxPath];
  if (std::snprintf(path_, sizeof path_, "%s", path) >= static_cast<int>(sizeof path_) ||
      !DirectoryOf(path, directory) || !TemporaryName(path, temporary_)) {
    Fail(ReplaceProblem::kCannotInspect, ENAMETOOLONG);
    return;
  }
  if (::lstat(path, &info) != 0) {
    Fail(ReplaceProblem::kCannotInspect, errno);
  } else if (S_ISLNK(info.st_mode)) {
    Fail(ReplaceProblem::kSymbolicLink, 0);
  } else if (!S_ISREG(info.st_mode)) {
    Fail(ReplaceProblem::kNotRegularFile, 0);
  } else if ((info.st_mode & kAnyWrite) == 0) {
    // Frozen by the sysop: even the owner may not write it. No call failed, so there
    // is no host error to tell (root would have been let through).
    Fail(ReplaceProblem::kReadOnly, 0);
  } else if (::access(path, W_OK) != 0) {
    Fail(ReplaceProblem::kReadOnly, errno);
  } else if (::access(directory, W_OK | X_OK) != 0) {
    Fail(ReplaceProblem::kDirectoryNotWritable, errno);
  }
  if (!status_.Ok()) {
    temporary_[0] = '\0';
    return;
  }

  const int fd = ::mkstemp(temporary_);
  if (fd >= 0) ::fcntl(fd, F_SETFD, FD_CLOEXEC);
  if (fd < 0) {
    Fail(errno == EACCES ? ReplaceProblem::kDirectoryNotWritable
                         : ReplaceProblem::kCannotCreateTemporary,
         errno);
    temporary_[0] = '\0';
    return;
  }
  file_ = fd;
  struct stat made {};
  const bool owned =
      ::fstat(fd, &made) == 0 && ((made.st_uid == info.st_uid && made.st_gid == info.st_gid) ||
                                  ::fchown(fd, info.st_uid, info.st_gid) == 0);
  if (!owned || ::fchmod(fd, info.st_mode & kPermissionBits) != 0) {
    Fail(ReplaceProblem::kCannotKeepOwner, errno);
    Abandon();
  }
}

FileReplacement::~FileReplacement() { Abandon(); }

bool FileReplacement::Write(const char* bytes, std::size_t size) {
  if (file_ == kNoFile) return false;
  if (WriteAll(Descriptor(file_), bytes, size)) return true;
  Fail(ReplaceProblem::kCannotWrite, errno);
  Abandon();
  return false;
}

ReplaceStatus FileReplacement::Ready(const FileIdentity& read) {
  if (file_ == kNoFile) return status_;
  // A disk that fills up may only say so when the bytes go out.
  const int fd = Descriptor(file_);
  file_ = kNoFile;
  // Closed whatever the sync says, so that a failed sync leaves no descriptor behind.
  const bool synced = ::fsync(fd) == 0;
  const int sync_error = errno;
  const bool closed = ::close(fd) == 0;
  if (!synced || !closed) {
    Fail(ReplaceProblem::kCannotWrite, synced ? errno : sync_error);
  } else if (!StillAsRead(path_, read)) {
    Fail(ReplaceProblem::kChangedMeanwhile, 0);
  }
  ready_ = status_.Ok();
  if (!ready_) {
    ::unlink(temporary_);
    temporary_[0] = '\0';
  }
  return status_;
}

ReplaceStatus FileReplacement::Commit(const char* backup, const FileIdentity& read) {
  if (file_ != kNoFile) {
    Ready(read);
  } else if (!ready_) {
    return status_;
  } else if (!StillAsRead(path_, read)) {
    Fail(ReplaceProblem::kChangedMeanwhile, 0);
  }
  ready_ = false;
  if (!status_.Ok()) {
    // Nothing is kept or replaced.
  } else if (::link(path_, backup) != 0) {
    // An older backup is replaced in one step, so that it stays if the new one fails.
    const int error = errno;
    char link[kMaxPath];
    const int written = std::snprintf(link, sizeof link, "%s%s", temporary_, kBackupLinkSuffix);
    if (error != EEXIST || written >= static_cast<int>(sizeof link)) {
      Fail(ReplaceProblem::kCannotKeepBackup, error);
    } else if (::link(path_, link) != 0) {
      Fail(ReplaceProblem::kCannotKeepBackup, errno);
    } else if (::rename(link, backup) != 0) {
      Fail(ReplaceProblem::kCannotKeepBackup, errno);
      ::unlink(link);
    }
  }
  if (status_.Ok() && ::rename(temporary_, path_) != 0) {
    Fail(ReplaceProblem::kCannotReplace, errno);
  }
  if (!status_.Ok() && temporary_[0] != '\0') ::unlink(temporary_);
  temporary_[0] = '\0';
  return status_;
}

void FileReplacement::Abandon() {
  if (file_ != kNoFile) ::close(Descriptor(file_));
  file_ = kNoFile;
  if (temporary_[0] != '\0') ::unlink(temporary_);
  temporary_[0] = '\0';
}

ReplaceStatus PutBack(const char* backup, const char* path) {
  if (::rename(backup, path) == 0) return {};
  return {ReplaceProblem::kCannotReplace, errno};
}

}  // namespace vornel::host
