// Files on the POSIX host: opening by name (the exact name first, then its case
// variants), the policy for replacing or creating the display, and the reads, writes
// and closes, each retried after an interrupt.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "host_posix_internal.h"

namespace vornel::host {
namespace {

// New files are ordinary read-write files; the umask decides who else may use them.
constexpr mode_t kNewFileMode = 0666;
constexpr mode_t kOwnerReadWrite = S_IRUSR | S_IWUSR;

// Opens `path` for reading into `file`, with `flags` added, refusing a directory.
// False, with the host's error in `error`, when that fails.
bool OpenOneForReading(const char* path, int flags, OpenedFile& file, int& error) {
  const int fd = OpenFile(path, O_RDONLY | flags);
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

// Opens `name`, or else the first of its case variants that serves, with `flags`
// added to reading.
OpenedFile OpenForReadingWith(const char* name, int flags) {
  OpenedFile file;
  if (!StoreName(name, file.name)) {
    file.error = ENAMETOOLONG;
    return file;
  }
  if (OpenOneForReading(name, flags, file, file.error)) return file;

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
    if (OpenOneForReading(variant, flags, file, error)) {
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

}  // namespace

FileKind KindOf(const struct stat& info) {
  return S_ISREG(info.st_mode) ? FileKind::kDisk : FileKind::kDevice;
}

FileKind KindOf(int fd) {
  struct stat info {};
  return fstat(fd, &info) != 0 ? FileKind::kDevice : KindOf(info);
}

OpenedFile OpenForReading(const char* name) { return OpenForReadingWith(name, 0); }

OpenedFile OpenWithoutWaiting(const char* name) {
  // A FIFO's open otherwise waits for a writer.
  return OpenForReadingWith(name, O_NONBLOCK);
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

bool SeekTo(Handle file, std::int64_t offset) {
  return ::lseek(file, static_cast<off_t>(offset), SEEK_SET) != static_cast<off_t>(-1);
}

namespace {

FileIdentity IdentityOf(const struct stat& info) {
  FileIdentity identity;
  identity.volume = static_cast<std::uint64_t>(info.st_dev);
  identity.number[0] = static_cast<std::uint64_t>(info.st_ino);
  identity.size = static_cast<std::int64_t>(info.st_size);
  identity.modified[0] = static_cast<std::int64_t>(info.st_mtim.tv_sec);
  identity.modified[1] = static_cast<std::int64_t>(info.st_mtim.tv_nsec);
  identity.changed[0] = static_cast<std::int64_t>(info.st_ctim.tv_sec);
  identity.changed[1] = static_cast<std::int64_t>(info.st_ctim.tv_nsec);
  return identity;
}

}  // namespace

bool IdentifyOpen(Handle file, FileIdentity& out) {
  struct stat info {};
  if (::fstat(file, &info) != 0) return false;
  out = IdentityOf(info);
  return true;
}

bool IdentifyPath(const char* path, FileIdentity& out) {
  struct stat info {};
  if (::lstat(path, &info) != 0) return false;
  out = IdentityOf(info);
  return true;
}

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

}  // namespace vornel::host
