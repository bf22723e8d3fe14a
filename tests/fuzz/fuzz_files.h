// What the fuzz targets that run a whole build share: a scratch directory to work in,
// files written and read back whole, and a check that stops the run when it fails.
#ifndef VORNEL_TESTS_FUZZ_FUZZ_FILES_H_
#define VORNEL_TESTS_FUZZ_FUZZ_FILES_H_

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace vornel::fuzz {

// Ends the run, so that the fuzzer keeps the input, when `condition` is false; says on
// which line of the target the requirement stands (clang 14 has no source_location).
inline void Require(bool condition, const char* file = __builtin_FILE(),
                    int line = __builtin_LINE()) {
  if (condition) return;
  std::fprintf(stderr, "requirement failed at %s:%d\n", file, line);
  std::abort();
}

// Moves into a fresh directory of its own, once per process.
inline void EnterScratchDir() {
  static const bool entered = [] {
    std::string dir = (std::filesystem::temp_directory_path() / "vornel-fuzz-XXXXXX").string();
    return mkdtemp(dir.data()) != nullptr && chdir(dir.c_str()) == 0;
  }();
  Require(entered);
}

inline void WriteFile(const char* name, std::string_view bytes) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  Require(static_cast<bool>(out));
}

inline std::string ReadFile(const char* name) {
  std::ifstream in(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace vornel::fuzz

#endif  // VORNEL_TESTS_FUZZ_FUZZ_FILES_H_
