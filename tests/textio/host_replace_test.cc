// Two files replaced together: each new file readied, and looked at again, before
// either takes its place; a file written after it was readied is not replaced; and the
// old file kept as the backup can be put back.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/scratch_dir.h"
#include "textio/host_file.h"
#include "textio/host_replace.h"

namespace vornel {
namespace {

using test_support::ReadFile;
using test_support::ScratchDir;
using test_support::WriteFile;

// The identity of the file at `path` as the fix takes it before writing.
host::FileIdentity IdentityOf(const std::string& path) {
  host::FileIdentity identity;
  EXPECT_TRUE(host::IdentifyPath(path.c_str(), identity)) << path;
  return identity;
}

// A replacement of `path` holding `bytes`, readied.
void Ready(host::FileReplacement& file, const host::FileIdentity& read, const std::string& bytes) {
  ASSERT_TRUE(file.Status().Ok());
  ASSERT_TRUE(file.Write(bytes.data(), bytes.size()));
  ASSERT_TRUE(file.Ready(read).Ok());
}

TEST(Replacing, TwoReadiedFilesTakeTheirPlacesAndKeepTheirBackups) {
  ScratchDir dir;
  const std::string news = dir / "Vornel.Txt";
  const std::string control = dir / "Vornel.Ctl";
  WriteFile(news, "old news");
  WriteFile(control, "old settings");
  const host::FileIdentity news_read = IdentityOf(news);
  const host::FileIdentity control_read = IdentityOf(control);
  host::FileReplacement first(news.c_str());
  host::FileReplacement second(control.c_str());
  Ready(first, news_read, "new news");
  Ready(second, control_read, "new settings");
  // Readied, neither has replaced anything yet.
  EXPECT_EQ(ReadFile(news), "old news");
  EXPECT_EQ(ReadFile(control), "old settings");

  EXPECT_TRUE(first.Commit((news + "~").c_str(), news_read).Ok());
  EXPECT_TRUE(second.Commit((control + "~").c_str(), control_read).Ok());
  EXPECT_EQ(ReadFile(news), "new news");
  EXPECT_EQ(ReadFile(news + "~"), "old news");
  EXPECT_EQ(ReadFile(control), "new settings");
  EXPECT_EQ(ReadFile(control + "~"), "old settings");
}

TEST(Replacing, AFileWrittenAfterItWasReadiedIsNotReplaced) {
  ScratchDir dir;
  const std::string control = dir / "Vornel.Ctl";
  WriteFile(control, "old settings");
  const host::FileIdentity read = IdentityOf(control);
  {
    host::FileReplacement file(control.c_str());
    Ready(file, read, "new settings");
    WriteFile(control, "saved meanwhile, longer");
    EXPECT_EQ(file.Commit((control + "~").c_str(), read).problem,
              host::ReplaceProblem::kChangedMeanwhile);
  }
  EXPECT_EQ(ReadFile(control), "saved meanwhile, longer");
  EXPECT_FALSE(std::filesystem::exists(control + "~"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                          std::filesystem::directory_iterator()),
            1)
      << "no temporary file is left behind";
}

TEST(Replacing, TheBackupIsPutBackInPlaceOfTheNewFile) {
  ScratchDir dir;
  const std::string news = dir / "Vornel.Txt";
  WriteFile(news, "old news");
  const host::FileIdentity read = IdentityOf(news);
  host::FileReplacement file(news.c_str());
  Ready(file, read, "new news");
  ASSERT_TRUE(file.Commit((news + "~").c_str(), read).Ok());

  EXPECT_TRUE(host::PutBack((news + "~").c_str(), news.c_str()).Ok());
  EXPECT_EQ(ReadFile(news), "old news");
  EXPECT_FALSE(std::filesystem::exists(news + "~"));
  // With no backup left, there is nothing to put back.
  EXPECT_EQ(host::PutBack((news + "~").c_str(), news.c_str()).problem,
            host::ReplaceProblem::kCannotReplace);
  EXPECT_EQ(ReadFile(news), "old news");
}

}  // namespace
}  // namespace vornel
