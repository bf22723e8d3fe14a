// Process-wide matters of the POSIX host: how many descriptors the run may hold and
// where they go, and the signals that would end a run instead of failing a write.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>

#include "host_posix_internal.h"

namespace vornel::host {
namespace {

// Each open that fails for want of descriptors raises the soft limit by this many,
// up to the hard limit.
constexpr rlim_t kOpenFileLimitStep = 64;

// The lowest descriptor a file of ours may take: 0 to 2 belong to the standard
// streams even when they were closed before we started, and console text must never
// land in a file we opened.
constexpr int kFirstFileDescriptor = 3;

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

}  // namespace

int OpenFile(const char* name, int flags, mode_t mode) {
  const int fd = OpenRetrying([&] { return ::open(name, flags | O_CLOEXEC | O_NOCTTY, mode); });
  return KeepClearOfStandardStreams(fd);
}

void HoldClosedStandardStreams() {
  // The null device opened the wrong way round: input is only ever read and output
  // only written, so each use fails with EBADF, as on the closed descriptor.
  static constexpr int kWrongWay[kFirstFileDescriptor] = {O_WRONLY, O_RDONLY, O_RDONLY};
  for (int fd = 0; fd < kFirstFileDescriptor; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // The lowest free descriptor is `fd` itself, those below it being open by now.
    // Should the open fail, OpenFile still keeps our files off the standard streams.
    const int stand_in = ::open("/dev/null", kWrongWay[fd] | O_NOCTTY);
    if (stand_in >= 0 && stand_in != fd) ::close(stand_in);
  }
}

void IgnoreWriteSignals() {
  ::signal(SIGPIPE, SIG_IGN);
  ::signal(SIGXFSZ, SIG_IGN);
}

// POSIX streams have no text mode: bytes already pass unchanged.
void UseBinaryStandardStreams() {}

// Terminals here take UTF-8 and colour escapes as they are.
bool PrepareTerminalOutput() { return ::isatty(STDOUT_FILENO) == 1; }

}  // namespace vornel::host
