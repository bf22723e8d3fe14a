// Reads arbitrary bytes with an arbitrary line size and checks what must always
// hold: no CR is delivered, no line is longer than the size allows, the lines and
// the line feeds consumed give back the input without its CRs (and without a final
// Ctrl-Z), and the reader always finishes.
//
// Input: one byte choosing the size (2 to 200), then the file's bytes.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "textio/line_reader.h"

namespace {

constexpr int kSmallestSize = 2;
constexpr int kSizeChoices = 199;  // sizes 2 to 200

void Require(bool condition) {
  if (!condition) std::abort();
}

// An in-memory regular file, reopened by path for every input.
struct MemoryFile {
  int fd = memfd_create("line-reader-input", 0);
  std::string path = "/proc/self/fd/" + std::to_string(fd);

  void Fill(const std::string& bytes) {
    Require(ftruncate(fd, 0) == 0);
    Require(pwrite(fd, bytes.data(), bytes.size(), 0) == static_cast<ssize_t>(bytes.size()));
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const int line_size = kSmallestSize + data[0] % kSizeChoices;
  // NUL ends a delivered text, so the round trip below cannot see past it. Inputs
  // with an odd first byte keep their NULs and check everything else.
  const bool keep_nuls = (data[0] & 1) != 0;
  std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
  for (char& c : input) {
    if (c == '\0' && !keep_nuls) c = '\x01';
  }

  std::string expected;
  for (std::size_t i = 0; i < input.size(); ++i) {
    if (input[i] == '\r') continue;
    if (input[i] == '\x1A' && i + 1 == input.size()) continue;
    expected += input[i];
  }

  static MemoryFile file;
  file.Fill(input);
  vornel::LineReader reader(file.path.c_str());
  Require(reader.IsUsable());

  std::vector<char> buffer(static_cast<std::size_t>(line_size));
  std::string joined;
  std::size_t lines = 0;
  while (reader.ReadLine(buffer.data(), line_size, '\n').IsUsable()) {
    Require(++lines <= input.size() + 1);  // every line takes at least one byte
    const std::size_t length = std::strlen(buffer.data());
    Require(reader.LineLength() == length);
    Require(length <= static_cast<std::size_t>(line_size - 1));
    Require(std::memchr(buffer.data(), '\r', length) == nullptr);
    joined.append(buffer.data(), length);
    const bool cut_at_size = length == static_cast<std::size_t>(line_size - 1);
    // strlen cannot tell a full line from one with a NUL in it, so only NUL-free
    // inputs can say whether the line feed was consumed.
    const bool consumed_line_feed = !reader.AtEnd() && !cut_at_size;
    if (!keep_nuls) Require(reader.LineEnded() == consumed_line_feed);
    if (consumed_line_feed) joined += '\n';
  }
  Require(reader.AtEnd() && !reader.IsUsable() && !reader.ReadFailed());
  Require(keep_nuls || joined == expected);
  return 0;
}
