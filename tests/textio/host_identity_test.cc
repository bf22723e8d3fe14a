// What the fix relies on to commit only what it read: a handle that seeks back to any
// offset, and an identity of the open file that a later look at its name matches
// only while the name holds that file, unwritten.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "support/scratch_dir.h"
#include "textio/host_file.h"

namespace vornel {
namespace {

using test_support::ScratchDir;
using test_support::WriteFile;

const std::string kText = "T\nfirst body line\n//\n";

// An open handle on a file, closed at the end of the test.
class Opened {
 public:
  explicit Opened(const std::string& path) : file_(host::OpenForReading(path.c_str())) {}
  ~Opened() {
    if (file_.handle != host::kNoHandle) host::Close(file_.handle);
  }
  Opened(const Opened&) = delete;
  Opened& operator=(const Opened&) = delete;
  host::Handle handle() const { return file_.handle; }

 private:
  host::OpenedFile file_;
};

std::string ReadFrom(host::Handle handle, std::int64_t offset) {
  char block[64];
  if (!host::SeekTo(handle, offset)) return "<cannot seek>";
  const std::ptrdiff_t count = host::ReadBlock(handle, block, sizeof block);
  return count < 0 ? "<cannot read>" : std::string(block, static_cast<std::size_t>(count));
}

TEST(HostSeek, ReadsAgainFromAnyOffsetOfOneHandle) {
  ScratchDir dir;
  WriteFile(dir / "Vornel.Txt", kText);
  Opened file(dir / "Vornel.Txt");
  ASSERT_NE(file.handle(), host::kNoHandle);
  EXPECT_EQ(ReadFrom(file.handle(), 0), kText);
  EXPECT_EQ(ReadFrom(file.handle(), 2), kText.substr(2));
  EXPECT_EQ(ReadFrom(file.handle(), 0), kText) << "back to the start after reading to the end";
  EXPECT_EQ(ReadFrom(file.handle(), static_cast<std::int64_t>(kText.size())), "");
  EXPECT_EQ(ReadFrom(file.handle(), -1), "<cannot seek>");
}

TEST(HostIdentity, TheNameMatchesTheOpenFileOnlyWhileItHoldsItUnwritten) {
  namespace fs = std::filesystem;
  const struct {
    const char* name;
    std::function<void(const ScratchDir&)> change;
    bool same;
  } kCases[] = {
      {"left alone", [](const ScratchDir&) {}, true},
      {"another file renamed over it",
       [](const ScratchDir& dir) {
         WriteFile(dir / "saved", kText);
         fs::rename(dir / "saved", dir / "Vornel.Txt");
       },
       false},
      {"rewritten in place, shorter",
       [](const ScratchDir& dir) { WriteFile(dir / "Vornel.Txt", "T\nsaved\n//\n"); }, false},
      {"rewritten in place, same size, later time",
       [](const ScratchDir& dir) {
         const fs::file_time_type before = fs::last_write_time(dir / "Vornel.Txt");
         std::string same_size = kText;
         same_size[3] = 'F';
         WriteFile(dir / "Vornel.Txt", same_size);
         fs::last_write_time(dir / "Vornel.Txt", before + std::chrono::seconds(2));
       },
       false},
  };
  for (const auto& c : kCases) {
    ScratchDir dir;
    WriteFile(dir / "Vornel.Txt", kText);
    host::FileIdentity read;
    {
      // Closed before the change, as the fix closes it before the replacement: Windows
      // lets nothing be renamed over a file held open.
      Opened file(dir / "Vornel.Txt");
      ASSERT_NE(file.handle(), host::kNoHandle) << c.name;
      ASSERT_TRUE(host::IdentifyOpen(file.handle(), read)) << c.name;
    }
    EXPECT_EQ(read.size, static_cast<std::int64_t>(kText.size())) << c.name;
    c.change(dir);
    host::FileIdentity now;
    ASSERT_TRUE(host::IdentifyPath((dir / "Vornel.Txt").c_str(), now)) << c.name;
    EXPECT_EQ(now == read, c.same) << c.name;
  }
}

TEST(HostIdentity, ANameWithNoFileHasNone) {
  ScratchDir dir;
  host::FileIdentity none;
  EXPECT_FALSE(host::IdentifyPath((dir / "Vornel.Txt").c_str(), none));
}

}  // namespace
}  // namespace vornel
