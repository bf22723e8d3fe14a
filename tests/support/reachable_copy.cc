#include "support/reachable_copy.h"

#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <stdexcept>

#include "support/scratch_dir.h"

namespace vornel::test_support {
namespace {

// Entered and read by anyone; written only by the tests' user.
constexpr mode_t kReachable = 0755;

void MakeReachable(const std::string& path) {
  if (::chmod(path.c_str(), kReachable) != 0) {
    throw std::runtime_error("cannot open " + path + " to other users");
  }
}

class ReachableCopies {
 public:
  ReachableCopies() { MakeReachable(dir_.path()); }
  ReachableCopies(const ReachableCopies&) = delete;
  ReachableCopies& operator=(const ReachableCopies&) = delete;

  const std::string& CopyOf(const std::string& path) {
    const auto found = copies_.find(path);
    if (found != copies_.end()) return found->second;
    // A directory per copy keeps the file's name, whatever else is copied beside it.
    const std::string directory = dir_ / std::to_string(copies_.size());
    std::filesystem::create_directory(directory);
    MakeReachable(directory);
    const std::string copy = directory + "/" + std::filesystem::path(path).filename().string();
    std::filesystem::copy_file(path, copy);
    MakeReachable(copy);
    return copies_.emplace(path, copy).first->second;
  }

 private:
  ScratchDir dir_;
  std::map<std::string, std::string> copies_;
};

}  // namespace

std::string ReachableCopy(const std::string& path) {
  static ReachableCopies copies;
  return copies.CopyOf(path);
}

}  // namespace vornel::test_support
