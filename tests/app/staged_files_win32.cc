#include <filesystem>
#include <stdexcept>

#include "app/vornel_harness.h"
#include "support/scratch_dir.h"

namespace vornel::test_support {

const char* CannotStageHere(const FileState& state) {
  switch (state.kind) {
    case FileState::kLink:
      return "Linux only: the failing file is a link to /proc/self/mem or /dev/full";
    case FileState::kFifo:
      return "Linux only: Windows has no FIFO in a directory";
    default:
      return nullptr;
  }
}

StagedFiles::~StagedFiles() = default;

void StagedFiles::Stage(const std::string& path, const FileState& state) {
  if (CannotStageHere(state) != nullptr) throw std::runtime_error("cannot set up " + path);
  if (state.kind == FileState::kBytes) WriteFile(path, state.value);
  if (state.kind == FileState::kDirectory && !std::filesystem::create_directory(path)) {
    throw std::runtime_error("cannot set up " + path);
  }
}

}  // namespace vornel::test_support
