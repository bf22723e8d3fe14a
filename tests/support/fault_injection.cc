// Preloaded into a program under test, this makes the host misbehave in ways that
// real files seldom do on demand. Set in the environment:
//   VORNEL_FAULT_READ_ERROR_AFTER=N  reads of files opened by the program fail with
//                                    EIO once N bytes of them have been delivered
//   VORNEL_FAULT_CHOPPY=1            every other read or write is interrupted
//                                    (EINTR), the others move at most a few bytes
#include <dlfcn.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace {

using ReadFunction = ssize_t (*)(int, void*, size_t);
using WriteFunction = ssize_t (*)(int, const void*, size_t);

constexpr size_t kChoppyReadSize = 3;
constexpr size_t kChoppyWriteSize = 5;
// Descriptors from here on are files the program opened itself.
constexpr int kFirstOpenedFile = 3;

long EnvironmentNumber(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? -1 : std::atol(value);
}

struct Faults {
  long read_error_after = EnvironmentNumber("VORNEL_FAULT_READ_ERROR_AFTER");
  bool choppy = EnvironmentNumber("VORNEL_FAULT_CHOPPY") > 0;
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

}  // namespace

extern "C" ssize_t read(int fd, void* buffer, size_t count) {
  static const auto real = reinterpret_cast<ReadFunction>(dlsym(RTLD_NEXT, "read"));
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
  const ssize_t result = real(fd, buffer, count);
  if (result > 0 && fd >= kFirstOpenedFile) faults.delivered += result;
  return result;
}

extern "C" ssize_t write(int fd, const void* bytes, size_t count) {
  static const auto real = reinterpret_cast<WriteFunction>(dlsym(RTLD_NEXT, "write"));
  Faults& faults = TheFaults();
  if (faults.Chop(count, kChoppyWriteSize)) return -1;
  return real(fd, bytes, count);
}
