// What --fix does to the file as the system sees it: the new text keeps the old one's
// owner, group and mode, the backup is the old file itself, and the name is never
// without a file while the fix runs, and a FIFO is refused without waiting for it.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "app/vornel_harness.h"
#include "support/run_program.h"
#include "support/scratch_dir.h"

namespace vornel {
namespace {

using namespace vornel::test_support;  // the harness's files and helpers

// A news text of `items` items, whose every body line the fix wraps, and what the
// fix makes of it.
std::string LongLines(int items, const char* cut = " ") {
  std::string news;
  for (int i = 0; i < items; ++i) news += "T\n" + A(60) + cut + A(30) + "\n//\n";
  return news;
}

TEST(VornelCheckFixOnDisk, KeepsOwnerGroupAndModeAndTheOldFileAsTheBackup) {
  const passwd* nobody = getpwnam("nobody");
  if (geteuid() != 0 || nobody == nullptr) GTEST_SKIP() << "needs root, and a user to give to";
  ScratchDir dir;
  WriteFile(dir / "Vornel.Ctl", kSettings);
  WriteFile(dir / "Vornel.Txt", LongLines(3));
  ASSERT_EQ(::chown((dir / "Vornel.Txt").c_str(), nobody->pw_uid, nobody->pw_gid), 0);
  ASSERT_EQ(::chmod((dir / "Vornel.Txt").c_str(), 0640), 0);
  struct stat before {};
  ASSERT_EQ(::stat((dir / "Vornel.Txt").c_str(), &before), 0);

  const ProgramResult run = RunProgram(VORNEL_CHECK_BINARY, {"--fix"}, dir.path());
  EXPECT_EQ(run.exit_status, 0) << run.standard_output;

  struct stat after {};
  struct stat backup {};
  ASSERT_EQ(::stat((dir / "Vornel.Txt").c_str(), &after), 0);
  ASSERT_EQ(::stat((dir / "Vornel.Txt~").c_str(), &backup), 0);
  EXPECT_NE(after.st_ino, before.st_ino) << "a new file took the name";
  EXPECT_EQ(after.st_uid, before.st_uid);
  EXPECT_EQ(after.st_gid, before.st_gid);
  EXPECT_EQ(after.st_mode, before.st_mode);
  EXPECT_EQ(backup.st_ino, before.st_ino) << "the backup is the old file";
  EXPECT_EQ(ReadFile(dir / "Vornel.Txt~"), LongLines(3));
}

TEST(VornelCheckFixOnDisk, TheNewsTextIsThereAtEveryMomentOfAFix) {
  constexpr int kItems = 30000;  // about 3 MB, long enough to watch
  ScratchDir dir;
  WriteFile(dir / "Vornel.Ctl", kSettings);
  WriteFile(dir / "Vornel.Txt", LongLines(kItems));
  std::atomic<bool> done = false;
  ProgramResult run;
  std::thread fix([&] {
    run = RunProgram(VORNEL_CHECK_BINARY, {"--fix"}, dir.path());
    done = true;
  });
  long looks = 0;
  long missing = 0;
  struct stat info {};
  while (!done) {
    ++looks;
    if (::stat((dir / "Vornel.Txt").c_str(), &info) != 0) ++missing;
  }
  fix.join();
  EXPECT_EQ(run.exit_status, 0) << run.standard_output;
  EXPECT_EQ(missing, 0) << "of " << looks << " looks";
  EXPECT_GT(looks, 100);
  EXPECT_TRUE(ReadFile(dir / "Vornel.Txt") == LongLines(kItems, "\n"));
}

TEST(VornelCheckFixOnDisk, AFifoWithNoWriterIsRefusedAtOnce) {
  ScratchDir dir;
  WriteFile(dir / "Vornel.Ctl", kSettings);
  ASSERT_EQ(::mkfifo((dir / "Vornel.Txt").c_str(), 0600), 0);
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--fix"}, {"--fix", "--dry-run"}}) {
    // A fix that waits in the FIFO's open would wait for ever: no writer comes.
    const ProgramResult run =
        RunProgram(VORNEL_CHECK_BINARY, arguments, dir.path(), {.timeout_seconds = 10});
    EXPECT_FALSE(run.timed_out) << arguments.size() << " arguments: the fix waited for a writer";
    EXPECT_EQ(run.exit_status, 2);
    EXPECT_EQ(run.standard_output,
              "Vornel.Txt: error: not fixed: it is not a regular file [fix-refused]\n");
  }
}

}  // namespace
}  // namespace vornel
