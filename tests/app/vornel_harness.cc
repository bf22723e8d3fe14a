#include "app/vornel_harness.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <stdexcept>

#include "support/scratch_dir.h"

namespace vornel::test_support {

StagedFiles::~StagedFiles() {
  for (const auto& [path, writer] : fifo_writers_) {
    // A writer still waiting for a reader is let through, so it can finish.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
    int status = 0;
    ::waitpid(writer, &status, 0);
    if (fd >= 0) ::close(fd);
  }
}

void StagedFiles::Stage(const std::string& path, const FileState& state) {
  bool ok = true;
  switch (state.kind) {
    case FileState::kAbsent:
      break;
    case FileState::kBytes:
      WriteFile(path, state.value);
      break;
    case FileState::kDirectory:
      ok = ::mkdir(path.c_str(), 0700) == 0;
      break;
    case FileState::kLink:
      ok = ::symlink(state.value.c_str(), path.c_str()) == 0;
      break;
    case FileState::kFifo: {
      ok = ::mkfifo(path.c_str(), 0600) == 0;
      const pid_t writer = ok ? ::fork() : -1;
      if (writer == 0) {
        const int fd = ::open(path.c_str(), O_WRONLY);
        const auto size = static_cast<ssize_t>(state.value.size());
        _exit(fd >= 0 && ::write(fd, state.value.data(), state.value.size()) == size ? 0 : 1);
      }
      ok = writer > 0;
      if (ok) fifo_writers_.emplace_back(path, writer);
      break;
    }
  }
  if (ok && state.mode != FileState::kAsCreated) {
    ok = ::chmod(path.c_str(), state.mode) == 0;
    with_mode_.push_back(path);
  }
  if (!ok) throw std::runtime_error("cannot set up " + path);
}

void StagedFiles::RestorePermissions() {
  for (const std::string& path : with_mode_) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0) ::chmod(path.c_str(), (info.st_mode & 07777) | 0600);
  }
}

void StagedFiles::StageRun(const std::string& directory, const FileState& control,
                           const FileState& news, const FileState& pages,
                           const std::vector<OtherFile>& others) {
  Stage(directory + "/Vornel.Ctl", control);
  Stage(directory + "/Vornel.Txt", news);
  Stage(directory + "/Vornel.Mec", pages);
  for (const OtherFile& other : others) Stage(directory + "/" + other.name, other.before);
}

std::string WithDirectory(const std::string& text, const std::string& directory) {
  // The program finds its directory without links, as the host reports it.
  char real[PATH_MAX];
  const std::string shown = ::realpath(directory.c_str(), real) != nullptr ? real : directory;
  std::string result = text;
  const std::string marker = "{dir}";
  for (std::size_t at = result.find(marker); at != std::string::npos;
       at = result.find(marker, at + shown.size())) {
    result.replace(at, marker.size(), shown);
  }
  return result;
}

void ExpectOutcome(const ProgramResult& run, const std::string& directory, const FileState& control,
                   const FileState& news, const RunOutcome& expected,
                   const std::vector<OtherFile>& others) {
  EXPECT_EQ(run.signal, 0);
  EXPECT_EQ(run.exit_status, expected.exit_status);
  EXPECT_EQ(Escaped(run.standard_output), Escaped(expected.standard_output));
  EXPECT_EQ(Escaped(run.standard_error),
            Escaped(WithDirectory(expected.standard_error, directory)));
  EXPECT_EQ(Escaped(Describe(directory + "/Vornel.Mec")), Escaped(expected.pages_after));
  EXPECT_EQ(Describe(directory + "/Vornel.Ctl"), Describe(control))
      << "the control file is only read";
  EXPECT_EQ(Describe(directory + "/Vornel.Txt"), Describe(news)) << "the news text is only read";
  for (const OtherFile& other : others) {
    EXPECT_EQ(Escaped(Describe(directory + "/" + other.name)), Escaped(other.after)) << other.name;
  }
}

std::string Describe(const std::string& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) return "<absent>";
  if (S_ISDIR(info.st_mode)) return "<directory>";
  if (S_ISFIFO(info.st_mode)) return "<fifo>";
  if (S_ISLNK(info.st_mode)) {
    char target[256] = {};
    const ssize_t length = ::readlink(path.c_str(), target, sizeof target - 1);
    return "<link to " + std::string(target, length > 0 ? static_cast<std::size_t>(length) : 0) +
           ">";
  }
  return ReadFile(path);
}

std::string Describe(const FileState& state) {
  switch (state.kind) {
    case FileState::kAbsent:
      return "<absent>";
    case FileState::kBytes:
      return state.value;
    case FileState::kDirectory:
      return "<directory>";
    case FileState::kLink:
      return "<link to " + state.value + ">";
    case FileState::kFifo:
      return "<fifo>";
  }
  return "";
}

std::string OnDisk(const std::string& text) {
  const std::string bar = "\xB0\xB1\xB2" + std::string(72, '\xDB') + "\xB2\xB1\xB0\n";
  std::string expanded;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text.compare(i, 5, "{bar}") == 0) {
      expanded += bar;
      i += 4;
    } else {
      expanded += text[i];
    }
  }
  std::string crlf;
  crlf.reserve(expanded.size() + expanded.size() / 8);
  for (char c : expanded) {
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  return crlf;
}

std::string Head(int column, const std::string& title) {
  return "[cls][repeatseq 1 left 255][right]S1{bar}S2[locate 1 " + std::to_string(column) + "]" +
         title + "[white]";
}

std::string Body(long long row, const std::string& text) {
  return "S3[locate " + std::to_string(row) + " 6]" + text;
}

std::string ExamplePages() {
  return OnDisk(
      "[cls][repeatseq 1 left 255][right]SET1{bar}"
      "SET2[locate 1 37]Welcome[white]SET3[locate 3 6]The file area is open again."
      "SET3[locate 4 6]Please report problems.\n"
      "\n"
      "SET4SET5[menu]YN|\n"
      "[choice]N [goto end]\n"
      "[cls][repeatseq 1 left 255][right]SET1{bar}"
      "SET2[locate 1 35]Second item[white]SET3[locate 3 6]Short body.\n"
      "[/end]");
}

}  // namespace vornel::test_support
