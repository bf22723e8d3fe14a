#include "textio/host_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "support/scratch_dir.h"
#include "textio/file_error.h"
#include "textio/line_reader.h"
#include "textio/text_writer.h"

namespace vornel {
namespace {

// A writer on `name`, for the cases that need not know which name it took.
TextWriter CreateFile(const char* name) {
  char used_name[host::kMaxPath];
  return CreateTextFile(name, used_name);
}

using test_support::FileExists;
using test_support::ReadFile;
using test_support::ScratchDir;
using test_support::WriteFile;

// The lowest free descriptor: what it was before an open must be what it is after
// the open's handle is closed again, or a descriptor leaked.
int LowestFreeDescriptor() {
  const int fd = ::dup(0);
  ::close(fd);
  return fd;
}

// An entry of a scratch directory.
struct Entry {
  enum Kind { kFile, kDirectory, kReadOnlyFile, kDanglingLink };
  std::string name;
  Kind kind = kFile;
};

// Puts the entries in place; each file holds its own name and a line end.
void Stage(const ScratchDir& dir, const std::vector<Entry>& entries) {
  for (const Entry& entry : entries) {
    const std::string path = dir / entry.name;
    switch (entry.kind) {
      case Entry::kFile:
      case Entry::kReadOnlyFile:
        WriteFile(path, entry.name + "\n");
        if (entry.kind == Entry::kReadOnlyFile) ::chmod(path.c_str(), 0444);
        break;
      case Entry::kDirectory:
        ::mkdir(path.c_str(), 0700);
        break;
      case Entry::kDanglingLink:
        ::symlink("gone", path.c_str());
        break;
    }
  }
}

std::string FirstLine(const std::string& path) {
  LineReader reader(path.c_str());
  if (!reader.IsUsable()) return "<not opened>";
  char buffer[80] = "";
  reader.ReadLine(buffer, 80, '\n');
  return buffer;
}

TEST(FileNames, ReadingTakesTheFirstEntryThatCanServe) {
  struct Case {
    std::vector<Entry> on_disk;
    std::string opened;  // the first line read, or "<not opened>"
    std::string name;    // the name opened or reported
    int error = 0;
    bool present = true;
  };
  const Case cases[] = {
      {.on_disk = {{.name = "VORNEL.CTL"}}, .opened = "VORNEL.CTL", .name = "VORNEL.CTL"},
      {.on_disk = {{.name = "vornel.ctl"}, {.name = "VORNEL.CTL"}},
       .opened = "VORNEL.CTL",  // first in byte order
       .name = "VORNEL.CTL"},
      {.on_disk = {{.name = "Vornel.Ctl"}, {.name = "VORNEL.CTL"}},
       .opened = "Vornel.Ctl",  // the exact name wins
       .name = "Vornel.Ctl"},
      {.on_disk = {{.name = "VORNEL.CTL", .kind = Entry::kDirectory}, {.name = "vornel.ctl"}},
       .opened = "vornel.ctl",  // a directory never serves
       .name = "vornel.ctl"},
      {.on_disk = {{.name = "Vornel.Ctl", .kind = Entry::kDirectory}, {.name = "VORNEL.CTL"}},
       .opened = "VORNEL.CTL",  // nor does an exact name that is a directory
       .name = "VORNEL.CTL"},
      {.on_disk = {{.name = "Vornel.Ctl", .kind = Entry::kDanglingLink}, {.name = "VORNEL.CTL"}},
       .opened = "VORNEL.CTL",
       .name = "VORNEL.CTL"},
      {.on_disk = {{.name = "Vornel.Ctl", .kind = Entry::kDirectory}},
       .opened = "<not opened>",
       .name = "Vornel.Ctl",
       .error = EISDIR},
      {.on_disk = {{.name = "VORNEL.CTL", .kind = Entry::kDirectory}},
       .opened = "<not opened>",
       .name = "VORNEL.CTL",  // the variant's failure, not the exact name's absence
       .error = EISDIR},
      {.on_disk = {{.name = "Vornel.Ctl", .kind = Entry::kDanglingLink}},
       .opened = "<not opened>",
       .name = "Vornel.Ctl",
       .error = ENOENT},
      {.on_disk = {{.name = "Vornel.Ctl.bak"}},
       .opened = "<not opened>",
       .name = "Vornel.Ctl",
       .error = ENOENT,
       .present = false},
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    Stage(dir, c.on_disk);
    const int lowest_free = LowestFreeDescriptor();
    {
      LineReader reader((dir / "Vornel.Ctl").c_str());
      EXPECT_EQ(FirstLine(dir / "Vornel.Ctl"), c.opened) << c.on_disk[0].name;
      EXPECT_EQ(reader.FileName(), dir / c.name) << c.on_disk[0].name;
      EXPECT_EQ(reader.OpenError(), c.error) << c.on_disk[0].name;
      EXPECT_EQ(reader.Present(), c.present) << c.on_disk[0].name;
    }
    EXPECT_EQ(LowestFreeDescriptor(), lowest_free) << "leaked by " << c.on_disk[0].name;
  }
}

TEST(FileNames, WritingReplacesAnExistingRegularCaseVariant) {
  struct Case {
    std::vector<Entry> on_disk;
    std::string written;   // the entry that holds the new text afterwards
    bool created = false;  // whether that is a new entry
    int error = 0;         // when the create fails
  };
  const Case cases[] = {
      {.on_disk = {}, .written = "Vornel.Mec", .created = true},
      {.on_disk = {{.name = "VORNEL.MEC"}}, .written = "VORNEL.MEC"},
      {.on_disk = {{.name = "vornel.mec"}, {.name = "VORNEL.MEC"}}, .written = "VORNEL.MEC"},
      {.on_disk = {{.name = "Vornel.Mec"}, {.name = "VORNEL.MEC"}}, .written = "Vornel.Mec"},
      {.on_disk = {{.name = "VORNEL.MEC", .kind = Entry::kDirectory}},
       .written = "Vornel.Mec",
       .created = true},
      {.on_disk = {{.name = "Vornel.Mec", .kind = Entry::kDirectory}, {.name = "VORNEL.MEC"}},
       .written = "",  // the exact name is the one to replace, whatever it is
       .error = EISDIR},
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    Stage(dir, c.on_disk);
    const int lowest_free = LowestFreeDescriptor();
    char used_name[host::kMaxPath];
    TextWriter writer = CreateTextFile((dir / "Vornel.Mec").c_str(), used_name);
    writer.WriteText("new");
    EXPECT_EQ(writer.Close(), c.error == 0);
    EXPECT_EQ(writer.Error(), c.error);
    EXPECT_EQ(LowestFreeDescriptor(), lowest_free);
    const std::string label = c.on_disk.empty() ? "nothing" : c.on_disk[0].name;
    if (c.error == 0) {
      EXPECT_EQ(std::string(used_name), dir / c.written) << label;
      EXPECT_EQ(ReadFile(dir / c.written), "new") << label;
    }
    // Every other entry is as it was: no second file, no variant emptied.
    std::size_t entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
      ++entries;
      const std::string name = entry.path().filename();
      if (name != c.written && entry.is_regular_file()) {
        EXPECT_EQ(ReadFile(entry.path()), name + "\n") << label;
      }
    }
    EXPECT_EQ(entries, c.on_disk.size() + (c.created ? 1 : 0)) << label;
  }
}

// A case variant's name must fit beside a directory part that leaves little room,
// without its copy reaching past the path.
TEST(FileNames, AVariantIsFoundInADirectoryOfNearlyTheLongestPath) {
  ScratchDir dir;
  constexpr std::size_t kDirectoryLength = host::kMaxPath - 64;
  std::filesystem::path deep = dir.path();
  while (deep.string().size() < kDirectoryLength) {
    const std::size_t room = kDirectoryLength - deep.string().size();
    deep /= std::string(std::min<std::size_t>(room, 200), 'd');
  }
  std::filesystem::create_directories(deep);
  WriteFile((deep / "vornel.txt").string(), "news\n");

  const host::OpenedFile file = host::OpenForReading((deep / "Vornel.Txt").c_str());
  ASSERT_NE(file.handle, host::kNoHandle) << file.error;
  EXPECT_EQ(std::string(file.name), (deep / "vornel.txt").string());
  host::Close(file.handle);
}

TEST(NewFiles, AreReadWriteForTheOwnerWhateverTheUmask) {
  struct Case {
    mode_t umask;
    mode_t mode;
  };
  const Case cases[] = {
      {.umask = 022, .mode = 0644},
      {.umask = 002, .mode = 0664},
      {.umask = 077, .mode = 0600},
      {.umask = 0277, .mode = 0600},
  };
  for (const Case c : cases) {
    ScratchDir dir;
    const mode_t saved = ::umask(c.umask);
    CreateFile((dir / "out").c_str()).WriteText("x");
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
        TextWriter writer = CreateFile(out.c_str());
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

TEST(OpenFileLimit, IsRaisedWhenTheNameIsFoundByItsCaseVariant) {
  ScratchDir dir;
  WriteFile(dir / "IN", "line\n");
  const std::string in = dir / "in";
  EXPECT_EXIT(
      {
        UseUpDescriptors(64);
        LineReader reader(in.c_str());
        _exit(reader.IsUsable() &&
                      std::string(reader.FileName()) == in.substr(0, in.size() - 2) + "IN"
                  ? 0
                  : 1);
      },
      testing::ExitedWithCode(0), "");
}

TEST(OpenFileLimit, IsRaisedWhenNoDescriptorFromThreeOnIsAllowed) {
  ScratchDir dir;
  WriteFile(dir / "in", "line\n");
  const std::string in = dir / "in";
  EXPECT_EXIT(
      {
        // The file lands on descriptor 2 and must move up, past the limit.
        ::close(2);
        rlimit limit{};
        ::getrlimit(RLIMIT_NOFILE, &limit);
        limit.rlim_cur = 3;
        if (::setrlimit(RLIMIT_NOFILE, &limit) != 0) _exit(3);
        LineReader reader(in.c_str());
        char line[8] = "";
        reader.ReadLine(line, sizeof line, '\n');
        _exit(reader.IsUsable() && std::string(line) == "line" && ::fcntl(2, F_GETFD) == -1 ? 0
                                                                                            : 1);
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
        TextWriter writer = CreateFile(out.c_str());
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

// A spelling of the program's own, here one that shows ESC as "<ESC>": only whole
// spellings are written.
std::size_t SpellEscapes(std::string_view text, char* out, std::size_t size) {
  std::size_t length = 0;
  for (const char byte : text) {
    const std::string_view spelt =
        byte == '\x1B' ? std::string_view("<ESC>") : std::string_view(&byte, 1);
    if (spelt.size() > size - length) break;
    length += spelt.copy(out + length, spelt.size());
  }
  return length;
}

TEST(FileErrorReports, NameTheProgramTheAbsolutePathAndTheHostsReason) {
  SetProgramName("vornel", SpellEscapes);
  char cwd[host::kMaxPath];
  ASSERT_NE(::getcwd(cwd, sizeof cwd), nullptr);
  const std::string here = cwd;
  const std::string too_long(host::kMaxPath, 'x');
  struct Case {
    std::string name;
    int error;
    std::size_t size;
    std::string report;
  };
  const Case cases[] = {
      {.name = "Vornel.Ctl",
       .error = ENOENT,
       .size = kFileErrorSize,
       .report = "vornel: " + here + "/Vornel.Ctl: No such file or directory"},
      {.name = "/srv/bbs/VORNEL.MEC",
       .error = EACCES,
       .size = kFileErrorSize,
       .report = "vornel: /srv/bbs/VORNEL.MEC: Permission denied"},
      {.name = "/a", .error = EISDIR, .size = 12, .report = "vornel: /a:"},  // cut to fit
      // The path goes through the program's spelling, and a spelling that does not fit
      // is left out whole.
      {.name = "/srv/\x1B[2J/Vornel.Txt",
       .error = EACCES,
       .size = kFileErrorSize,
       .report = "vornel: /srv/<ESC>[2J/Vornel.Txt: Permission denied"},
      {.name = "/\x1B", .error = EACCES, .size = 14, .report = "vornel: /: Pe"},
      {.name = too_long,  // cannot be made absolute: shown as given, then cut
       .error = EIO,
       .size = kFileErrorSize,
       .report = ("vornel: " + too_long + ": Input/output error").substr(0, kFileErrorSize - 1)},
  };
  for (const Case& c : cases) {
    std::vector<char> out(c.size, '#');
    const std::size_t length = FormatFileError(c.name.c_str(), c.error, out.data(), c.size);
    EXPECT_EQ(std::string(out.data()), c.report) << c.name.substr(0, 40);
    EXPECT_EQ(length, c.report.size());
  }
}

// A path and the name joined to it, as the checker names the files it reads.
struct Joined {
  const char* directory;
  const char* joined;  // with "Vornel.Txt"
};

TEST(JoinedPaths, TakeOneSlashBetweenTheParts) {
  const Joined cases[] = {
      {.directory = "", .joined = "Vornel.Txt"},
      {.directory = "/srv/bbs", .joined = "/srv/bbs/Vornel.Txt"},
      {.directory = "/srv/bbs/", .joined = "/srv/bbs/Vornel.Txt"},
      {.directory = "/", .joined = "/Vornel.Txt"},
      // A backslash and a colon are characters of a name here.
      {.directory = "news\\", .joined = "news\\/Vornel.Txt"},
      {.directory = "C:", .joined = "C:/Vornel.Txt"},
  };
  for (const Joined& c : cases) {
    char out[host::kMaxPath] = "";
    ASSERT_TRUE(host::JoinPath(c.directory, "Vornel.Txt", out, sizeof out)) << c.directory;
    EXPECT_STREQ(out, c.joined) << c.directory;
  }
}

TEST(JoinedPaths, FailWhenTheResultAndItsNulDoNotFit) {
  const std::string joined = "/srv/bbs/Vornel.Txt";
  std::vector<char> out(joined.size() + 1);
  EXPECT_TRUE(host::JoinPath("/srv/bbs", "Vornel.Txt", out.data(), out.size()));
  EXPECT_EQ(std::string(out.data()), joined);
  EXPECT_FALSE(host::JoinPath("/srv/bbs", "Vornel.Txt", out.data(), joined.size()));
  EXPECT_FALSE(host::JoinPath("/srv/bbs/", "Vornel.Txt", out.data(), joined.size()));
}

}  // namespace
}  // namespace vornel
