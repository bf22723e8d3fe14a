#include <windows.h>

#include <filesystem>
#include <stdexcept>

#include "app/vornel_harness.h"
#include "support/scratch_dir.h"
#include "textio/host_file.h"

namespace vornel::test_support {

const char* CannotStageHere(const FileState& state) {
  if (state.mode != FileState::kAsCreated) return "Linux only: POSIX permissions";
  switch (state.kind) {
    case FileState::kLink:
      return "Linux only: the failing file is a link to /proc/self/mem or /dev/full";
    case FileState::kFifo:
      return "Linux only: Windows has no FIFO in a directory";
    default:
      return nullptr;
  }
}

const char* CannotStageCaseVariantsHere() {
  return "Linux only: Windows file systems keep one name in any letter case, and no POSIX "
         "permissions";
}

namespace {

// `text` with every `from` replaced by `to`, built anew rather than edited in place.
std::string ReplaceAll(const std::string& text, const std::string& from, const std::string& to) {
  std::string result;
  std::size_t done = 0;
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, done)) {
    result.append(text, done, at - done).append(to);
    done = at + from.size();
  }
  return result.append(text, done, std::string::npos);
}

}  // namespace

std::string InHostTerms(const std::string& report) {
  // The errors the reports name, and the ones Windows gives in their place.
  struct Words {
    const char* on_linux;
    int error;
  };
  static constexpr Words kWords[] = {
      {.on_linux = "No such file or directory", .error = ERROR_FILE_NOT_FOUND},
      {.on_linux = "Is a directory", .error = ERROR_ACCESS_DENIED},
      {.on_linux = "Permission denied", .error = ERROR_ACCESS_DENIED},
      {.on_linux = "Not a directory", .error = ERROR_DIRECTORY},
      {.on_linux = "File name too long", .error = ERROR_FILENAME_EXCED_RANGE},
  };
  std::string result = ReplaceAll(report, "{dir}/", "{dir}\\");
  for (const Words& words : kWords) {
    result = ReplaceAll(result, words.on_linux, host::ErrorText(words.error));
  }
  return result;
}

StagedFiles::~StagedFiles() = default;

// Nothing to restore: no permissions are set here.
void StagedFiles::RestorePermissions() {}

void StagedFiles::Stage(const std::string& path, const FileState& state) {
  if (CannotStageHere(state) != nullptr) throw std::runtime_error("cannot set up " + path);
  if (state.kind == FileState::kBytes) WriteFile(path, state.value);
  if (state.kind == FileState::kDirectory && !std::filesystem::create_directory(path)) {
    throw std::runtime_error("cannot set up " + path);
  }
}

}  // namespace vornel::test_support
