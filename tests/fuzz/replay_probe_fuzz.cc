// A target that fails on one input alone, "fails", and holds on any other: the replay
// of a directory that holds it must say which of the directory's files failed.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/fuzz_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vornel::fuzz::Require(std::string_view(reinterpret_cast<const char*>(data), size) != "fails");
  return 0;
}
