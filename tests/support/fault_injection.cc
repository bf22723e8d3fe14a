// Linked into the fault suite's twin of vornel, this makes the host misbehave in ways
// that real files seldom do on demand. A twin is linked from the very objects of
// vornel (or vornel-check) with `--wrap=read,--wrap=write,--wrap=open,--wrap=openat`, so the
// program's own calls of these come here first; this file then calls the real ones. Set in the
// environment:
//   VORNEL_FAULT_READ_ERROR_AFTER=N      reads of files opened by the program fail
//                                        with EIO once N bytes of them have been
//                                        delivered
//   VORNEL_FAULT_CHOPPY=1                every other read or write is interrupted
//                                        (EINTR), the others move at most a few bytes
//   VORNEL_FAULT_OPEN_ERROR=NAME:ERRNO   every open of a path whose last component is
//                                        NAME fails with that errno number
//   VORNEL_FAULT_DISK_FULL=1             every write to a file the program opened
//                                        fails with ENOSPC
//   VORNEL_FAULT_COUNT_OPENS=NAME        at exit, "fault injection: NAME opened N
//                                        times" on standard error: the opens of a path
//                                        whose last component is NAME
//   VORNEL_FAULT_AT_REPLACE_CHECK=CMD    the shell runs CMD (in the program's current
//                                        directory) at the moment --fix looks at the
//                                        news text again before replacing it, and the
//                                        fix goes on when CMD has ended; a CMD that
//                                        fails ends the twin
// A malformed setting, or a setting whose calls never reached their wrapper, ends the
// twin with a message on standard error, so that neither a mistyped row nor a broken
// link can pass an undisturbed run off as a survived fault.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// The names the linker gives the real calls behind the wrappers.
extern "C" {
ssize_t __real_read(int fd, void* buffer, size_t count);
ssize_t __real_write(int fd, const void* bytes, size_t count);
int __real_open(const char* path, int flags, ...);
int __real_openat(int dir_fd, const char* path, int flags, ...);
}

namespace {

constexpr size_t kChoppyReadSize = 3;
constexpr size_t kChoppyWriteSize = 5;
// Descriptors from here on are files the program opened itself.
constexpr int kFirstOpenedFile = 3;
constexpr int kStandardError = 2;

// Ends the twin with "fault injection: NAME: PROBLEM" on standard error.
[[noreturn]] void Refuse(const char* name, const char* problem) {
  constexpr char kPrefix[] = "fault injection: ";
  __real_write(kStandardError, kPrefix, sizeof kPrefix - 1);
  __real_write(kStandardError, name, std::strlen(name));
  __real_write(kStandardError, ": ", 2);
  __real_write(kStandardError, problem, std::strlen(problem));
  __real_write(kStandardError, "\n", 1);
  std::abort();
}

[[noreturn]] void Misconfigured(const char* name) { Refuse(name, "malformed setting"); }

// The whole of `text` as a number no smaller than `minimum`.
long WholeNumber(const char* text, long minimum, const char* name) {
  char* end = nullptr;
  errno = 0;
  const long value = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || errno != 0 || value < minimum) Misconfigured(name);
  return value;
}

long EnvironmentNumber(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? -1 : WholeNumber(value, 0, name);
}

// True when the last component of `path` is the `length` bytes at `name`.
bool LastComponentIs(const char* path, const char* name, size_t length) {
  const char* slash = std::strrchr(path, '/');
  const char* last = slash == nullptr ? path : slash + 1;
  return std::strlen(last) == length && std::memcmp(last, name, length) == 0;
}

// VORNEL_FAULT_OPEN_ERROR split at its last colon.
struct OpenError {
  const char* name = nullptr;
  size_t name_length = 0;
  int error = 0;

  static OpenError FromEnvironment() {
    constexpr const char* kVariable = "VORNEL_FAULT_OPEN_ERROR";
    OpenError rule;
    const char* value = std::getenv(kVariable);
    if (value == nullptr) return rule;
    const char* colon = std::strrchr(value, ':');
    if (colon == nullptr || colon == value) Misconfigured(kVariable);
    rule.name = value;
    rule.name_length = static_cast<size_t>(colon - value);
    rule.error = static_cast<int>(WholeNumber(colon + 1, 1, kVariable));
    return rule;
  }

  // True when opening `path` is to fail; errno is then set.
  bool Applies(const char* path) const {
    if (name == nullptr || !LastComponentIs(path, name, name_length)) return false;
    errno = error;
    return true;
  }
};

// Which wrappers the program's calls reached, one bit each.
enum Seam : unsigned { kReadSeam = 1, kWriteSeam = 2, kOpenSeam = 4, kReplaceCheckSeam = 8 };
// Plain static storage, so that calls made while other files are initialised count.
unsigned seams_reached = 0;

struct Faults {
  long read_error_after = EnvironmentNumber("VORNEL_FAULT_READ_ERROR_AFTER");
  bool choppy = EnvironmentNumber("VORNEL_FAULT_CHOPPY") > 0;
  bool disk_full = EnvironmentNumber("VORNEL_FAULT_DISK_FULL") > 0;
  OpenError open_error = OpenError::FromEnvironment();
  const char* counted_name = std::getenv("VORNEL_FAULT_COUNT_OPENS");
  long counted_opens = 0;
  long delivered = 0;
  unsigned long calls = 0;

  // True when this call is to fail with EINTR; otherwise a choppy host shortens
  // `count` to at most `choppy_size`.
  bool Chop(size_t& count, size_t choppy_size) {
    if (!choppy) return false;
    if (calls++ % 2 == 0) {
      errno = EINTR;
      return true;
    }
    if (count > choppy_size) count = choppy_size;
    return false;
  }
};

Faults& TheFaults() {
  static Faults faults;
  return faults;
}

// Checks at exit that every fault asked for had its calls come through the seam.
struct SeamCheck {
  SeamCheck() = default;
  SeamCheck(const SeamCheck&) = delete;
  SeamCheck& operator=(const SeamCheck&) = delete;
  ~SeamCheck() {
    const auto wanted = [](const char* name, unsigned seams) {
      if (std::getenv(name) != nullptr && (seams_reached & seams) != seams) {
        Refuse(name, "the program's calls did not come through the wrappers");
      }
    };
    wanted("VORNEL_FAULT_READ_ERROR_AFTER", kReadSeam);
    // Every run writes its banner, but not every run gets to read a file.
    wanted("VORNEL_FAULT_CHOPPY", kWriteSeam);
    wanted("VORNEL_FAULT_OPEN_ERROR", kOpenSeam);
    wanted("VORNEL_FAULT_DISK_FULL", kWriteSeam);
    wanted("VORNEL_FAULT_COUNT_OPENS", kOpenSeam);
    wanted("VORNEL_FAULT_AT_REPLACE_CHECK", kReplaceCheckSeam);
    const Faults& faults = TheFaults();
    if (faults.counted_name != nullptr) {
      char count[32];
      const int length =
          std::snprintf(count, sizeof count, " opened %ld times\n", faults.counted_opens);
      constexpr char kPrefix[] = "fault injection: ";
      __real_write(kStandardError, kPrefix, sizeof kPrefix - 1);
      __real_write(kStandardError, faults.counted_name, std::strlen(faults.counted_name));
      __real_write(kStandardError, count, static_cast<size_t>(length));
    }
  }
};
const SeamCheck seam_check;

// The mode argument exists only when the flags can create a file.
mode_t ModeArgument(int flags, va_list& rest) {
  return (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE ? va_arg(rest, mode_t) : 0;
}

// Counts an open of `path` when its name is the one counted, and tells whether the
// open is to fail.
bool OpenFails(const char* path) {
  Faults& faults = TheFaults();
  if (faults.counted_name != nullptr &&
      LastComponentIs(path, faults.counted_name, std::strlen(faults.counted_name))) {
    ++faults.counted_opens;
  }
  return faults.open_error.Applies(path);
}

}  // namespace

extern "C" ssize_t __wrap_read(int fd, void* buffer, size_t count) {
  seams_reached |= kReadSeam;
  Faults& faults = TheFaults();
  if (faults.Chop(count, kChoppyReadSize)) return -1;
  if (faults.read_error_after >= 0 && fd >= kFirstOpenedFile) {
    const long left = faults.read_error_after - faults.delivered;
    if (left <= 0) {
      errno = EIO;
      return -1;
    }
    if (static_cast<long>(count) > left) count = static_cast<size_t>(left);
  }
  const ssize_t result = __real_read(fd, buffer, count);
  if (result > 0 && fd >= kFirstOpenedFile) faults.delivered += result;
  return result;
}

extern "C" ssize_t __wrap_write(int fd, const void* bytes, size_t count) {
  seams_reached |= kWriteSeam;
  Faults& faults = TheFaults();
  if (faults.Chop(count, kChoppyWriteSize)) return -1;
  if (faults.disk_full && fd >= kFirstOpenedFile) {
    errno = ENOSPC;
    return -1;
  }
  return __real_write(fd, bytes, count);
}

extern "C" int __wrap_open(const char* path, int flags, ...) {
  seams_reached |= kOpenSeam;
  va_list rest;
  va_start(rest, flags);
  const mode_t mode = ModeArgument(flags, rest);
  va_end(rest);
  if (OpenFails(path)) return -1;
  return __real_open(path, flags, mode);
}

extern "C" int __wrap_openat(int dir_fd, const char* path, int flags, ...) {
  seams_reached |= kOpenSeam;
  va_list rest;
  va_start(rest, flags);
  const mode_t mode = ModeArgument(flags, rest);
  va_end(rest);
  if (OpenFails(path)) return -1;
  return __real_openat(dir_fd, path, flags, mode);
}

// The moment --fix looks at the news text again, before it replaces it.
extern "C" void vornel_at_replace_check(const char* path) {
  static_cast<void>(path);
  seams_reached |= kReplaceCheckSeam;
  constexpr const char* kVariable = "VORNEL_FAULT_AT_REPLACE_CHECK";
  const char* command = std::getenv(kVariable);
  if (command != nullptr && std::system(command) != 0) Refuse(kVariable, "the command failed");
}
