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
  const int moved = OpenRetrying([fd] { return fcntl(fd, F_DUPFD_CLOEXEC, kFirstFileDescriptor); });
  const int saved_errno = errno;
  ::close(fd);
  errno = saved_errno;
  return moved;
}

int OpenFile(const char* name, int flags, mode_t mode = 0) {
  const int fd = OpenRetrying([&] { return ::open(name, flags | O_CLOEXEC | O_NOCTTY, mode); });
  return KeepClearOfStandardStreams(fd);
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

// Finds the entry of `name`'s directory that matches its last component without
// regard to letter case, the first in byte order when several do, and stores its
// path in `found`. False when there is none or the path does not fit.
bool FindCaseVariant(const char* name, char (&found)[PATH_MAX]) {
  const char* slash = std::strrchr(name, '/');
  const char* base = slash == nullptr ? name : slash + 1;
  const std::size_t dir_length = slash == nullptr ? 0 : static_cast<std::size_t>(slash - name) + 1;
  if (*base == '\0' || dir_length >= sizeof found) return false;

  std::memcpy(found, name, dir_length);
  found[dir_length] = '\0';
  const int dir_fd = OpenFile(dir_length == 0 ? "." : found, O_RDONLY | O_DIRECTORY);
  if (dir_fd < 0) return false;
  DIR* dir = fdopendir(dir_fd);
  if (dir == nullptr) {
    ::close(dir_fd);
    return false;
  }

  const std::size_t room = sizeof found - dir_length;
  bool matched = false;
  while (const dirent* entry = readdir(dir)) {
    if (!EqualIgnoringCase(entry->d_name, base)) continue;
    if (std::strlen(entry->d_name) >= room) continue;
    if (matched && std::strcmp(entry->d_name, found + dir_length) >= 0) continue;
    std::strcpy(found + dir_length, entry->d_name);
    matched = true;
  }
  closedir(dir);
  return matched;
}

int CreateNewFile(const char* name) {
  const int fd = OpenFile(name, O_WRONLY | O_CREAT | O_TRUNC, kNewFileMode);
  // A umask that takes reading or writing from the owner would leave a file that the
  // sysop cannot use afterwards.
  struct stat info {};
  if (fd >= 0 && fstat(fd, &info) == 0 && (info.st_mode & kOwnerReadWrite) != kOwnerReadWrite) {
    fchmod(fd, (info.st_mode & 07777) | kOwnerReadWrite);
  }
  return fd;
}

}  // namespace

Handle OpenForReading(const char* name) {
  int fd = OpenFile(name, O_RDONLY);
  if (fd < 0 && errno == ENOENT) {
    char variant[PATH_MAX];
    if (FindCaseVariant(name, variant)) fd = OpenFile(variant, O_RDONLY);
  }
  if (fd < 0) return kNoHandle;

  // A directory opens read-only on POSIX; it must fail here rather than read as an
  // empty file.
  struct stat info {};
  if (fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
    ::close(fd);
    return kNoHandle;
  }
  return fd;
}

Handle CreateForWriting(const char* name) {
  int fd = OpenFile(name, O_WRONLY | O_TRUNC);
  if (fd < 0 && errno == ENOENT) {
    char variant[PATH_MAX];
    if (FindCaseVariant(name, variant)) fd = OpenFile(variant, O_WRONLY | O_TRUNC);
    if (fd < 0) fd = CreateNewFile(name);
  }
  return fd < 0 ? kNoHandle : fd;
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
    if (count == 0) return false;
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

FileKind QueryKind(Handle file) {
  struct stat info {};
  if (fstat(file, &info) != 0) return FileKind::kDevice;
  return S_ISREG(info.st_mode) ? FileKind::kDisk : FileKind::kDevice;
}

void PrepareStandardOutput() { ::signal(SIGPIPE, SIG_IGN); }

// POSIX streams have no text mode: bytes already pass unchanged.
void UseBinaryStandardStreams() {}

}  // namespace vornel::host
