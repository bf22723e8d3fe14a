#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

#include "textio/host_file.h"

namespace vornel::host {
namespace {

// Each open that fails for want of descriptors raises the soft limit by this many,
// up to the hard limit.
constexpr rlim_t kOpenFileLimitStep = 64;

// The lowest descriptor a file of ours may take: 0 to 2 belong to the standard
// streams even when they were closed before we started, and console text must never
// land in a file we opened.
constexpr int kFirstFileDescriptor = 3;

// New files are ordinary read-write files; the umask decides who else may use them.
constexpr mode_t kNewFileMode = 0666;
constexpr mode_t kOwnerReadWrite = S_IRUSR | S_IWUSR;

bool RaiseOpenFileLimit() {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return false;
  if (limit.rlim_max != RLIM_INFINITY && limit.rlim_cur >= limit.rlim_max) return false;
  rlim_t raised = limit.rlim_cur + kOpenFileLimitStep;
  if (limit.rlim_max != RLIM_INFINITY && raised > limit.rlim_max) raised = limit.rlim_max;
  limit.rlim_cur = raised;
  return setrlimit(RLIMIT_NOFILE, &limit) == 0;
}

// True when the soft limit leaves no descriptor at or above kFirstFileDescriptor, so
// that moving one there is refused as if the value were invalid.
bool LimitBelowFirstFileDescriptor() {
  rlimit limit{};
  return getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
         limit.rlim_cur <= static_cast<rlim_t>(kFirstFileDescriptor);
}

// Runs `open_call` (an open-like call returning a descriptor or -1 with errno set),
// retrying after interrupts and, while the limit can be raised, after EMFILE.
template <typename OpenCall>
int OpenRetrying(OpenCall open_call) {
  for (;;) {
    const int fd = open_call();
    if (fd >= 0) return fd;
    if (errno == EINTR) continue;
    if (errno == EMFILE && RaiseOpenFileLimit()) continue;
    return -1;
  }
}

int KeepClearOfStandardStreams(int fd) {
  if (fd < 0 || fd >= kFirstFileDescriptor) return fd;
  const int moved = OpenRetrying([fd] {
    const int copy = fcntl(fd, F_DUPFD_CLOEXEC, kFirstFileDescriptor);
    // A soft limit of 3 or less leaves nowhere to move to: that is a want of
    // descriptors like any other.
    if (copy < 0 && errno == EINVAL && LimitBelowFirstFileDescriptor()) errno = EMFILE;
    return copy;
  });
  const int saved_errno = errno;
  ::close(fd);
  errno = saved_errno;
  return moved;
}

int OpenFile(const char* name, int flags, mode_t mode = 0) {
  const int fd = OpenRetrying([&] { return ::open(name, flags | O_CLOEXEC | O_NOCTTY, mode); });
  return KeepClearOfStandardStreams(fd);
}

// Only a regular file has an end of its own; anything else reads like a device.
FileKind KindOf(const struct stat& info) {
  return S_ISREG(info.st_mode) ? FileKind::kDisk : FileKind::kDevice;
}

FileKind KindOf(int fd) {
  struct stat info {};
  return fstat(fd, &info) != 0 ? FileKind::kDevice : KindOf(info);
}

bool EqualIgnoringCase(const char* a, const char* b) {
  for (;; ++a, ++b) {
    unsigned char x = static_cast<unsigned char>(*a);
    unsigned char y = static_cast<unsigned char>(*b);
    if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y - 'A' + 'a');
    if (x != y) return false;
    if (x == '\0') return true;
  }
}

// Copies `name` into `out`. False, with `out` empty, when it does not fit.
bool StoreName(const char* name, char (&out)[kMaxPath]) {
  const std::size_t length = std::strlen(name);
  if (length >= kMaxPath) {
    out[0] = '\0';
    return false;
  }
  std::memcpy(out, name, length + 1);
  return true;
}

// The entries of a name's directory that match its last component without regard to
// letter case, other than the exact name, in byte order. One pass over the
// directory finds each; the first is found on construction.
class CaseVariants {
 public:
  explicit CaseVariants(const char* name) {
    const char* slash = std::strrchr(name, '/');
    base_ = slash == nullptr ? name : slash + 1;
    directory_length_ = slash == nullptr ? 0 : static_cast<std::size_t>(slash - name) + 1;
    if (*base_ == '\0' || directory_length_ >= kMaxPath) return;
    std::memcpy(path_, name, directory_length_);
    path_[directory_length_] = '\0';
    const int fd = OpenFile(directory_length_ == 0 ? "." : path_, O_RDONLY | O_DIRECTORY);
    if (fd < 0) {
      // A directory that is not there lists nothing; any other failure leaves the
      // listing unknown.
      if (errno != ENOENT && errno != ENOTDIR) error_ = errno;
      return;
    }
    directory_ = fdopendir(fd);
    if (directory_ == nullptr) {
      error_ = errno;
      ::close(fd);
      return;
    }
    pending_ = Scan();
  }
  ~CaseVariants() {
    if (directory_ != nullptr) closedir(directory_);
  }
  CaseVariants(const CaseVariants&) = delete;
  CaseVariants& operator=(const CaseVariants&) = delete;

  // The host's error when the directory could not be searched, 0 when it was.
  int Error() const { return error_; }
  // True when the directory lists the exact name.
  bool ExactListed() const { return exact_listed_; }
  // True when the directory lists the exact name or a case variant of it. Asked
  // before the first Next.
  bool AnyListed() const { return exact_listed_ || pending_; }

  // The path of the next case variant, or null when there is none left. Valid until
  // the next call. The pass that finds the variant after it waits for that call, as
  // the first one served usually ends the search.
  const char* Next() {
    if (handed_out_) pending_ = Scan();
    if (!pending_) return nullptr;
    handed_out_ = true;
    std::memcpy(path_ + directory_length_, last_, std::strlen(last_) + 1);
    return path_;
  }

 private:
  // Finds the first matching entry after last_ in byte order and stores it in
  // last_. False when there is none.
  bool Scan() {
    char best[sizeof last_] = {};
    bool found = false;
    rewinddir(directory_);
    errno = 0;
    while (const dirent* entry = readdir(directory_)) {
      if (!EqualIgnoringCase(entry->d_name, base_)) continue;
      if (std::strcmp(entry->d_name, base_) == 0) {
        exact_listed_ = true;
        continue;
      }
      const std::size_t length = std::strlen(entry->d_name);
      if (length >= sizeof best || directory_length_ + length >= kMaxPath) continue;
      if (std::strcmp(entry->d_name, last_) <= 0) continue;
      if (found && std::strcmp(entry->d_name, best) >= 0) continue;
      std::memcpy(best, entry->d_name, length + 1);
      found = true;
    }
    // The end of the listing leaves errno alone; a failed read of it does not.
    if (errno != 0 && error_ == 0) error_ = errno;
    if (found) std::memcpy(last_, best, sizeof best);
    return found;
  }

  const char* base_ = "";
  std::size_t directory_length_ = 0;
  DIR* directory_ = nullptr;
  int error_ = 0;
  bool exact_listed_ = false;
  bool pending_ = false;
  bool handed_out_ = false;       // last_ has been served by Next
  char last_[NAME_MAX + 1] = {};  // the variant found last; empty sorts before any
  char path_[kMaxPath] = {};
};

// Opens `path` for reading into `file`, refusing a directory. False, with the
// host's error in `error`, when that fails.
bool OpenOneForReading(const char* path, OpenedFile& file, int& error) {
  const int fd = OpenFile(path, O_RDONLY);
  if (fd < 0) {
    error = errno;
    return false;
  }
  // A directory opens read-only on POSIX; it must fail here rather than read as an
  // empty file.
  struct stat info {};
  if (fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
    ::close(fd);
    error = EISDIR;
    return false;
  }
  file.handle = fd;
  file.kind = KindOf(info);
  file.present = true;
  file.error = 0;
  return true;
}

bool IsRegularFile(const char* path) {
  struct stat info {};
  return ::stat(path, &info) == 0 && S_ISREG(info.st_mode);
}

// Opens the existing `path` for writing, emptied, and stores its kind. A FIFO
// without a reader fails at once (ENXIO) rather than waiting for one that may never
// come.
int OpenForReplacing(const char* path, FileKind& kind) {
  const int fd = OpenFile(path, O_WRONLY | O_TRUNC | O_NONBLOCK);
  if (fd < 0) return fd;
  kind = KindOf(fd);
  // Writes to a pipe or device wait as usual; a disk file never does.
  if (kind == FileKind::kDevice) {
    const int flags = fcntl(fd, F_GETFL);
    if (flags != -1) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  }
  return fd;
}

// Creates `name` (or empties it when it appeared meanwhile) and stores its kind.
int CreateNewFile(const char* name, FileKind& kind) {
  const int fd = OpenFile(name, O_WRONLY | O_CREAT | O_TRUNC, kNewFileMode);
  if (fd < 0) return fd;
  struct stat info {};
  if (fstat(fd, &info) != 0) return fd;
  kind = KindOf(info);
  // A umask that takes reading or writing from the owner would leave a file that the
  // sysop cannot use afterwards.
  if ((info.st_mode & kOwnerReadWrite) != kOwnerReadWrite) {
    fchmod(fd, (info.st_mode & 07777) | kOwnerReadWrite);
  }
  return fd;
}

}  // namespace

OpenedFile OpenForReading(const char* name) {
  OpenedFile file;
  if (!StoreName(name, file.name)) {
    file.error = ENAMETOOLONG;
    return file;
  }
  if (OpenOneForReading(name, file, file.error)) return file;

  // The exact name cannot serve: a case variant may.
  CaseVariants variants(name);
  if (file.error == ENOENT && variants.Error() != 0) {
    // Whether a variant exists cannot be told; taking it as absent could hide news.
    file.error = variants.Error();
    file.present = true;
    return file;
  }
  const bool exact_present = file.error != ENOENT || variants.ExactListed();
  file.present = exact_present || variants.AnyListed();
  bool failure_recorded = exact_present;
  while (const char* variant = variants.Next()) {
    int error = 0;
    if (OpenOneForReading(variant, file, error)) {
      StoreName(variant, file.name);
      return file;
    }
    if (!failure_recorded) {
      StoreName(variant, file.name);
      file.error = error;
      failure_recorded = true;
    }
  }
  return file;
}

OpenedFile CreateForWriting(const char* name) {
  OpenedFile file;
  if (!StoreName(name, file.name)) {
    file.error = ENAMETOOLONG;
    return file;
  }
  int fd = OpenForReplacing(name, file.kind);
  if (fd < 0 && errno != ENOENT) {
    // The exact name is there, whatever it is: it is the one to replace or fail on.
    file.error = errno;
    file.present = true;
    return file;
  }
  if (fd < 0) {
    CaseVariants variants(name);
    if (variants.Error() != 0) {
      // A variant to replace may be there unseen; creating a file could make a second.
      file.error = variants.Error();
      file.present = true;
      return file;
    }
    file.present = variants.AnyListed();
    const char* variant = variants.Next();
    while (variant != nullptr && !IsRegularFile(variant)) variant = variants.Next();
    if (variant == nullptr) {
      fd = CreateNewFile(name, file.kind);
    } else {
      StoreName(variant, file.name);
      fd = OpenForReplacing(variant, file.kind);
    }
    if (fd < 0) {
      file.error = errno;
      return file;
    }
  }
  file.handle = fd;
  file.present = true;
  return file;
}

std::ptrdiff_t ReadBlock(Handle file, char* buffer, std::size_t size) {
  for (;;) {
    const ssize_t count = ::read(file, buffer, size);
    if (count >= 0) return count;
    if (errno != EINTR) return -1;
  }
}

bool StepBack(Handle file) { return ::lseek(file, -1, SEEK_CUR) != static_cast<off_t>(-1); }

bool WriteAll(Handle file, const char* bytes, std::size_t size) {
  while (size > 0) {
    const ssize_t count = ::write(file, bytes, size);
    if (count < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (count == 0) {
      // Nothing taken and nothing said: the device gave up.
      errno = EIO;
      return false;
    }
    bytes += count;
    size -= static_cast<std::size_t>(count);
  }
  return true;
}

bool Close(Handle file) {
  // Linux releases the descriptor even when close is interrupted; retrying could
  // close a descriptor that another open has taken meanwhile.
  return ::close(file) == 0 || errno == EINTR;
}

int LastError() { return errno; }

const char* ErrorText(int error) { return std::strerror(error); }

bool AbsolutePath(const char* name, char* out, std::size_t size) {
  const std::size_t name_length = std::strlen(name);
  std::size_t at = 0;
  if (name[0] != '/') {
    if (getcwd(out, size) == nullptr) return false;
    at = std::strlen(out);
    if (at == 0 || out[at - 1] != '/') {
      if (at + 1 >= size) return false;
      out[at++] = '/';
    }
  }
  if (at + name_length >= size) return false;
  std::memcpy(out + at, name, name_length + 1);
  return true;
}

void IgnoreWriteSignals() {
  ::signal(SIGPIPE, SIG_IGN);
  ::signal(SIGXFSZ, SIG_IGN);
}

// POSIX streams have no text mode: bytes already pass unchanged.
void UseBinaryStandardStreams() {}

}  // namespace vornel::host
