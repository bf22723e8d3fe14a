#include "textio/host_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "support/scratch_dir.h"
#include "textio/line_reader.h"
#include "textio/text_writer.h"

namespace vornel {
namespace {

using test_support::FileExists;
using test_support::ReadFile;
using test_support::ScratchDir;
using test_support::WriteFile;

std::string FirstLine(const std::string& path) {
  LineReader reader(path.c_str());
  if (!reader.IsUsable()) return "<not opened>";
  char buffer[80] = "";
  reader.ReadLine(buffer, 80, '\n');
  return buffer;
}

TEST(FileNames, ReadingFallsBackToACaseInsensitiveMatch) {
  struct Case {
    std::vector<std::string> on_disk;  // each file holds its own name
    std::string asked;
    std::string read;
  };
  const Case cases[] = {
      {{"VORNEL.CTL"}, "Vornel.Ctl", "VORNEL.CTL"},
      {{"vornel.ctl", "VORNEL.CTL"}, "Vornel.Ctl", "VORNEL.CTL"},  // first in byte order
      {{"Vornel.Ctl", "VORNEL.CTL"}, "Vornel.Ctl", "Vornel.Ctl"},  // the exact name wins
      {{"Vornel.Ctl.bak"}, "Vornel.Ctl", "<not opened>"},
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    for (const std::string& name : c.on_disk) WriteFile(dir / name, name + "\n");
    EXPECT_EQ(FirstLine(dir / c.asked), c.read) << c.asked;
  }
}

TEST(FileNames, WritingReplacesAnExistingCaseVariant) {
  ScratchDir dir;
  WriteFile(dir / "VORNEL.MEC", "old content");
  CreateTextFile((dir / "Vornel.Mec").c_str()).WriteText("new");
  EXPECT_EQ(ReadFile(dir / "VORNEL.MEC"), "new");
  EXPECT_FALSE(FileExists(dir / "Vornel.Mec"));
}

TEST(NewFiles, AreReadWriteForTheOwnerWhateverTheUmask) {
  struct Case {
    mode_t umask;
    mode_t mode;
  };
  for (const Case c : {Case{022, 0644}, Case{002, 0664}, Case{077, 0600}, Case{0277, 0600}}) {
    ScratchDir dir;
    const mode_t saved = ::umask(c.umask);
    CreateTextFile((dir / "out").c_str()).WriteText("x");
    ::umask(saved);
    struct stat info {};
    ASSERT_EQ(::stat((dir / "out").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, c.mode) << "umask " << c.umask;
  }
}

// Leaves the soft limit of open files at the lowest free descriptor, so that the next
// open fails with EMFILE unless the limit is raised.
void UseUpDescriptors(rlim_t hard_above_soft) {
  const int lowest_free = ::dup(0);
  ::close(lowest_free);
  rlimit limit{static_cast<rlim_t>(lowest_free),
               static_cast<rlim_t>(lowest_free) + hard_above_soft};
  if (::setrlimit(RLIMIT_NOFILE, &limit) != 0) _exit(3);
  if (::dup(0) != -1 || errno != EMFILE) _exit(4);
}

TEST(OpenFileLimit, IsRaisedWhenAnOpenFindsNoFreeDescriptor) {
  ScratchDir dir;
  WriteFile(dir / "in", "line\n");
  const std::string in = dir / "in";
  const std::string out = dir / "out";
  EXPECT_EXIT(
      {
        UseUpDescriptors(64);
        LineReader reader(in.c_str());
        TextWriter writer = CreateTextFile(out.c_str());
        _exit(reader.IsUsable() && !writer.Failed() ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

TEST(OpenFileLimit, AnOpenFailsWhenTheLimitCannotBeRaised) {
  ScratchDir dir;
  WriteFile(dir / "in", "line\n");
  const std::string in = dir / "in";
  EXPECT_EXIT(
      {
        UseUpDescriptors(0);
        LineReader reader(in.c_str());
        _exit(reader.IsUsable() ? 1 : 0);
      },
      testing::ExitedWithCode(0), "");
}

TEST(StandardStreams, AClosedStandardOutputIsNeverHandedToAFile) {
  ScratchDir dir;
  WriteFile(dir / "in", "line\n");
  const std::string in = dir / "in";
  const std::string out = dir / "out";
  EXPECT_EXIT(
      {
        ::close(1);
        LineReader reader(in.c_str());
        TextWriter writer = CreateTextFile(out.c_str());
        // With descriptor 1 still free, this write has nowhere to go.
        _exit(reader.IsUsable() && !writer.Failed() && ::write(1, "x", 1) == -1 ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
  EXPECT_EQ(ReadFile(out), "");
}

TEST(FileKinds, OnlyRegularFilesCountAsDisk) {
  ScratchDir dir;
  WriteFile(dir / "in", "");
  int pipe_ends[2];
  ASSERT_EQ(::pipe(pipe_ends), 0);
  struct Case {
    std::string path;
    host::FileKind kind;
  };
  const Case cases[] = {
      {.path = dir / "in", .kind = host::FileKind::kDisk},
      {.path = "/dev/null", .kind = host::FileKind::kDevice},
      {.path = "/proc/self/fd/" + std::to_string(pipe_ends[0]), .kind = host::FileKind::kDevice},
  };
  for (const Case& c : cases) {
    const host::OpenedFile file = host::OpenForReading(c.path.c_str());
    ASSERT_NE(file.handle, host::kNoHandle) << c.path;
    EXPECT_EQ(file.kind, c.kind) << c.path;
    EXPECT_TRUE(file.present) << c.path;
    host::Close(file.handle);
  }
  for (int fd : pipe_ends) host::Close(fd);
}

}  // namespace
}  // namespace vornel
