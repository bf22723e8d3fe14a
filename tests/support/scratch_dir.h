// A fresh directory per test, removed with everything in it afterwards, and small
// helpers to put bytes into files and get them back.
#ifndef VORNEL_TESTS_SUPPORT_SCRATCH_DIR_H_
#define VORNEL_TESTS_SUPPORT_SCRATCH_DIR_H_

#include <string>

namespace vornel::test_support {

class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::string& path() const { return path_; }
  // The path of `name` inside this directory.
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// Replaces the file at `path` with exactly `bytes`.
void WriteFile(const std::string& path, const std::string& bytes);
// The whole content of `path`; "<missing>" when it cannot be read.
std::string ReadFile(const std::string& path);
bool FileExists(const std::string& path);

// `bytes` as a C string literal would spell them, for test names and messages.
std::string Escaped(const std::string& bytes);

}  // namespace vornel::test_support

#endif  // VORNEL_TESTS_SUPPORT_SCRATCH_DIR_H_
