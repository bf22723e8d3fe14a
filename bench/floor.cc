// The I/O floor for a benchmark run: reads the news text in the same 1020-byte
// blocks as vornel and writes as many bytes as vornel wrote, in 1024-byte writes,
// doing nothing else. Usage: floor INPUT OUTPUT BYTES_TO_WRITE
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace {

constexpr std::size_t kReadBlockSize = 1020;
constexpr std::size_t kWriteBlockSize = 1024;

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) return 2;
  const int in = open(argv[1], O_RDONLY);
  const int out = open(argv[2], O_WRONLY | O_CREAT | O_TRUNC, 0666);
  if (in < 0 || out < 0) return 1;
  char block[kWriteBlockSize];
  while (read(in, block, kReadBlockSize) > 0) {
  }
  std::memset(block, 'x', sizeof block);
  for (long long left = std::atoll(argv[3]); left > 0;) {
    const std::size_t size = left < static_cast<long long>(kWriteBlockSize)
                                 ? static_cast<std::size_t>(left)
                                 : kWriteBlockSize;
    if (write(out, block, size) != static_cast<ssize_t>(size)) return 1;
    left -= static_cast<long long>(size);
  }
  return close(in) == 0 && close(out) == 0 ? 0 : 1;
}
