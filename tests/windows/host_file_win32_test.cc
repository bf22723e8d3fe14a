// The Windows host layer: which handles count as devices, and which opens succeed
// while another program holds the file.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "support/scratch_dir.h"
#include "textio/host_file.h"
#include "textio/line_reader.h"

namespace vornel {
namespace {

using test_support::ReadFile;
using test_support::ScratchDir;
using test_support::WriteFile;

// The server end of a named pipe, ready for one client.
class PipeServer {
 public:
  explicit PipeServer(const std::string& name)
      : handle_(::CreateNamedPipeA(name.c_str(), PIPE_ACCESS_OUTBOUND, PIPE_TYPE_BYTE, 1, 4096,
                                   4096, 0, nullptr)) {}
  ~PipeServer() { ::CloseHandle(handle_); }
  PipeServer(const PipeServer&) = delete;
  PipeServer& operator=(const PipeServer&) = delete;

  bool Send(const std::string& bytes) {
    DWORD written = 0;
    return ::WriteFile(handle_, bytes.data(), static_cast<DWORD>(bytes.size()), &written,
                       nullptr) &&
           written == bytes.size();
  }
  void Hang() {
    ::CloseHandle(handle_);
    handle_ = INVALID_HANDLE_VALUE;
  }

 private:
  HANDLE handle_;
};

std::string PipeName(const char* what) {
  return "\\\\.\\pipe\\vornel-test-" + std::to_string(::GetCurrentProcessId()) + "-" + what;
}

TEST(FileKinds, OnlyDiskFilesCountAsDisk) {
  ScratchDir dir;
  WriteFile(dir / "in", "");
  const std::string pipe_name = PipeName("kind");
  PipeServer server(pipe_name);
  const host::Handle disk = host::OpenForReading((dir / "in").c_str());
  const host::Handle device = host::OpenForReading("NUL");
  const host::Handle pipe = host::OpenForReading(pipe_name.c_str());
  EXPECT_EQ(host::QueryKind(disk), host::FileKind::kDisk);
  EXPECT_EQ(host::QueryKind(device), host::FileKind::kDevice);
  EXPECT_EQ(host::QueryKind(pipe), host::FileKind::kDevice);
  EXPECT_EQ(host::QueryKind(host::kNoHandle), host::FileKind::kDevice);
  for (host::Handle file : {disk, device, pipe}) EXPECT_TRUE(host::Close(file));
}

TEST(LineInput, OnAPipeTheFirstCtrlZEndsTheInput) {
  const std::string pipe_name = PipeName("ctrl-z");
  PipeServer server(pipe_name);
  LineReader reader(pipe_name.c_str());
  ASSERT_TRUE(reader.IsUsable());
  ASSERT_TRUE(
      server.Send("first\r\n\x1A"
                  "after the mark\n"));
  server.Hang();
  char line[80] = "";
  reader.ReadLine(line, sizeof line, '\n');
  EXPECT_STREQ(line, "first");
  reader.ReadLine(line, sizeof line, '\n');
  EXPECT_FALSE(reader.IsUsable());
  EXPECT_FALSE(reader.ReadFailed()) << "a writer that has gone ends the input like a file";
}

// ---- Files another program holds ---------------------------------------------

struct HeldCase {
  const char* what;
  DWORD access;  // how the other program holds the file
  DWORD share;
  bool readable;  // OpenForReading succeeds
  bool writable;  // CreateForWriting succeeds
};

TEST(HeldFiles, OpenAsTheirSharingAllows) {
  const HeldCase cases[] = {
      {.what = "an editor, letting others read",
       .access = GENERIC_READ | GENERIC_WRITE,
       .share = FILE_SHARE_READ,
       .readable = true,
       .writable = false},
      {.what = "a viewer, letting others read and write",
       .access = GENERIC_READ,
       .share = FILE_SHARE_READ | FILE_SHARE_WRITE,
       .readable = true,
       .writable = true},
      {.what = "a program that shares nothing",
       .access = GENERIC_READ,
       .share = 0,
       .readable = false,
       .writable = false},
  };
  for (const HeldCase& c : cases) {
    ScratchDir dir;
    const std::string path = dir / "file";
    WriteFile(path, "held\n");
    const HANDLE held = ::CreateFileA(path.c_str(), c.access, c.share, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE) << c.what;
    const host::Handle reading = host::OpenForReading(path.c_str());
    EXPECT_EQ(reading != host::kNoHandle, c.readable) << c.what;
    if (reading != host::kNoHandle) host::Close(reading);
    const host::Handle writing = host::CreateForWriting(path.c_str());
    EXPECT_EQ(writing != host::kNoHandle, c.writable) << c.what;
    if (writing != host::kNoHandle) host::Close(writing);
    ::CloseHandle(held);
    EXPECT_EQ(ReadFile(path), c.writable ? "" : "held\n") << c.what;
  }
}

// ---- Error paths ---------------------------------------------------------------

TEST(HostFileErrors, ADirectoryOrAReadOnlyFileIsNeverOpenedForWriting) {
  ScratchDir dir;
  ASSERT_TRUE(::CreateDirectoryA((dir / "in-the-way").c_str(), nullptr));
  WriteFile(dir / "read-only", "kept");
  ASSERT_TRUE(::SetFileAttributesA((dir / "read-only").c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_EQ(host::CreateForWriting((dir / "in-the-way").c_str()), host::kNoHandle);
  EXPECT_EQ(host::OpenForReading((dir / "in-the-way").c_str()), host::kNoHandle);
  EXPECT_EQ(host::CreateForWriting((dir / "read-only").c_str()), host::kNoHandle);
  ::SetFileAttributesA((dir / "read-only").c_str(), FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(ReadFile(dir / "read-only"), "kept");
}

TEST(HostFileErrors, AHandleThatNamesNoFileFailsEveryCall) {
  char byte = 0;
  for (host::Handle file : {host::kNoHandle, 0, 2, 63, 64, 1 << 20}) {
    EXPECT_EQ(host::ReadBlock(file, &byte, 1), -1) << file;
    EXPECT_FALSE(host::WriteAll(file, "x", 1)) << file;
    EXPECT_FALSE(host::StepBack(file)) << file;
    EXPECT_FALSE(host::Close(file)) << file;
  }
}

}  // namespace
}  // namespace vornel
