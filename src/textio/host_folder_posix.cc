// A directory of whole files on a POSIX host: mkdir(2), readdir(3), unlink(2), and a
// temporary file made with O_EXCL beside its name and put there by rename(2).
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "host_posix_internal.h"
#include "textio/host_folder.h"

namespace vornel::host {
namespace {

constexpr mode_t kNewDirectoryMode = 0777;  // filtered by the umask
constexpr mode_t kNewFileMode = 0666;       // filtered by the umask
constexpr char kTemporarySuffix[] = ".tmp";

DIR* Listing(std::intptr_t listing) { return reinterpret_cast<DIR*>(listing); }

// The next name of the listing other than "." and "..", or null at its end.
const char* NextName(DIR* listing, int& error) {
  for (;;) {
    errno = 0;
    const dirent* entry = ::readdir(listing);
    if (entry == nullptr) {
      error = errno;
      return nullptr;
    }
    if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) {
      return entry->d_name;
    }
  }
}

}  // namespace

bool MakeDirectory(const char* name) {
  if (::mkdir(name, kNewDirectoryMode) == 0) return true;
  const int error = errno;
  if (error == EEXIST && LookUpDirectory(name).state == DirectoryState::kDirectory) return true;
  errno = error;
  return false;
}

bool SameDirectory(const char* first, const char* second) {
  struct stat one {};
  struct stat other {};
  return ::stat(first, &one) == 0 && ::stat(second, &other) == 0 && S_ISDIR(one.st_mode) &&
         one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

bool RemoveFile(const char* name) { return ::unlink(name) == 0; }

bool RenameFile(const char* from, const char* to) { return ::rename(from, to) == 0; }

bool ModifiedSeconds(const char* path, std::int64_t& seconds) {
  struct stat info {};
  if (::stat(path, &info) != 0) return false;
  seconds = static_cast<std::int64_t>(info.st_mtim.tv_sec);
  return true;
}

DirectoryEntries::DirectoryEntries(const char* directory) {
  DIR* listing = ::opendir(directory);
  if (listing == nullptr) {
    error_ = errno;
    return;
  }
  listing_ = reinterpret_cast<std::intptr_t>(listing);
  // The first name read at once, as the Windows listing gives it with the search.
  if (const char* name = NextName(listing, error_)) {
    std::snprintf(name_, sizeof name_, "%s", name);
    pending_ = true;
  }
}

DirectoryEntries::~DirectoryEntries() {
  if (listing_ != kNoListing) ::closedir(Listing(listing_));
}

const char* DirectoryEntries::Next() {
  if (listing_ == kNoListing) return nullptr;
  if (pending_) {
    pending_ = false;
    return name_;
  }
  const char* name = NextName(Listing(listing_), error_);
  if (name == nullptr) return nullptr;
  std::snprintf(name_, sizeof name_, "%s", name);
  return name_;
}

WholeFile::WholeFile(const char* path) {
  const char* slash = std::strrchr(path, '/');
  const int directory = slash == nullptr ? 0 : static_cast<int>(slash - path + 1);
  const int written = std::snprintf(temporary_, sizeof temporary_, "%.*s.%s%s", directory, path,
                                    path + directory, kTemporarySuffix);
  if (!StoreName(path, path_) || written <= 0 || written >= static_cast<int>(sizeof temporary_)) {
    temporary_[0] = '\0';
    Fail(WholeFileStep::kCreate, ENAMETOOLONG);
    return;
  }
  // One left by a run that was stopped is ours to replace; O_EXCL then keeps a link
  // put there meanwhile from being followed.
  ::unlink(temporary_);
  const int fd = OpenFile(temporary_, O_WRONLY | O_CREAT | O_EXCL, kNewFileMode);
  if (fd < 0) {
    temporary_[0] = '\0';
    Fail(WholeFileStep::kCreate, errno);
    return;
  }
  file_ = fd;
}

WholeFile::~WholeFile() { Abandon(); }

bool WholeFile::Write(const char* bytes, std::size_t size) {
  if (file_ == kNoFile) return false;
  if (WriteAll(static_cast<Handle>(file_), bytes, size)) return true;
  Fail(WholeFileStep::kWrite, errno);
  Abandon();
  return false;
}

bool WholeFile::Commit() {
  if (file_ == kNoFile) return false;
  const int fd = static_cast<int>(file_);
  file_ = kNoFile;
  // A disk that fills up may only say so when the bytes go out.
  const bool synced = ::fsync(fd) == 0;
  const int sync_error = errno;
  const bool closed = ::close(fd) == 0;
  if (!synced || !closed) {
    Fail(WholeFileStep::kWrite, synced ? errno : sync_error);
  } else if (::rename(temporary_, path_) != 0) {
    Fail(WholeFileStep::kPutInPlace, errno);
  } else {
    temporary_[0] = '\0';
    return true;
  }
  Abandon();
  return false;
}

void WholeFile::Fail(WholeFileStep step, int error) {
  if (step_ != WholeFileStep::kNone) return;
  step_ = step;
  error_ = error;
}

void WholeFile::Abandon() {
  if (file_ != kNoFile) ::close(static_cast<int>(file_));
  file_ = kNoFile;
  if (temporary_[0] != '\0') ::unlink(temporary_);
  temporary_[0] = '\0';
}

}  // namespace vornel::host
