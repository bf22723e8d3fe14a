// The Windows host layer: which handles count as devices, which opens succeed
// while another program holds the file, when a name that fails to open is there at
// all, and how paths are joined.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "host_win32_internal.h"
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
  // Outbound only, so the client end is opened for reading. One instance is allowed, which means
  // one client at a time. A client can connect as soon as the pipe exists, so the tests open it
  // without a ConnectNamedPipe call, and the 4096-byte buffer lets Send finish before anything is
  // read.
  explicit PipeServer(const std::string& name)
      : handle_(::CreateNamedPipeA(name.c_str(), PIPE_ACCESS_OUTBOUND, PIPE_TYPE_BYTE, 1, 4096,
                                   4096, 0, nullptr)) {}
  ~PipeServer() { ::CloseHandle(handle_); }
  // A copy would close the same handle a second time.
  PipeServer(const PipeServer&) = delete;
  PipeServer& operator=(const PipeServer&) = delete;

  // True only when every byte was taken. The leading :: is needed because the using-declaration
  // above brings in a WriteFile of the test support that hides the Windows one.
  bool Send(const std::string& bytes) {
    DWORD written = 0;
    return ::WriteFile(handle_, bytes.data(), static_cast<DWORD>(bytes.size()), &written,
                       nullptr) &&
           written == bytes.size();
  }
  // Closes the server end without disconnecting the client. Bytes already sent stay readable,
  // whereas DisconnectNamedPipe would discard them; after them the client's read fails with a
  // broken pipe.
  void Hang() {
    ::CloseHandle(handle_);
    // Keeps the destructor from closing the old value again, which Windows may have given to
    // another object by then.
    handle_ = INVALID_HANDLE_VALUE;
  }

 private:
  HANDLE handle_;
};

std::string PipeName(const char* what) {
  // The process id keeps test programs running side by side apart, and `what` does the same for
  // tests within one process.
  return "\\\\.\\pipe\\vornel-test-" + std::to_string(::GetCurrentProcessId()) + "-" + what;
}

TEST(FileKinds, OnlyDiskFilesCountAsDisk) {
  ScratchDir dir;
  WriteFile(dir / "in", "");
  const std::string pipe_name = PipeName("kind");
  // The server must exist before the open below, since a pipe name cannot be opened until someone
  // has created it.
  PipeServer server(pipe_name);
  const host::OpenedFile disk = host::OpenForReading((dir / "in").c_str());
  const host::OpenedFile device = host::OpenForReading("NUL");
  const host::OpenedFile pipe = host::OpenForReading(pipe_name.c_str());
  EXPECT_EQ(disk.kind, host::FileKind::kDisk);
  EXPECT_EQ(device.kind, host::FileKind::kDevice);
  EXPECT_EQ(pipe.kind, host::FileKind::kDevice);
  // The copies made by this list do no harm, as closing needs only the handle value.
  for (const host::OpenedFile& file : {disk, device, pipe}) EXPECT_TRUE(host::Close(file.handle));
}

TEST(LineInput, OnAPipeTheFirstCtrlZEndsTheInput) {
  const std::string pipe_name = PipeName("ctrl-z");
  PipeServer server(pipe_name);
  LineReader reader(pipe_name.c_str());
  ASSERT_TRUE(reader.IsUsable());
  ASSERT_TRUE(
      server.Send("first\r\n\x1A"
                  "after the mark\n"));
  // Done before any reading, so both ReadLine calls work on what the pipe buffered and the test
  // needs no second thread.
  server.Hang();
  char line[80] = "";
  // Takes "first" and drops its CR LF, leaving the Ctrl-Z as the next byte.
  reader.ReadLine(line, sizeof line, '\n');
  EXPECT_STREQ(line, "first");
  // Meets the Ctrl-Z at the start of a line. The input is over at that point, although more text
  // follows the mark.
  reader.ReadLine(line, sizeof line, '\n');
  EXPECT_FALSE(reader.IsUsable());
  EXPECT_FALSE(reader.ReadFailed()) << "a writer that has gone ends the input like a file";
}

// ---- Files another program holds ---------------------------------------------

struct HeldCase {
  const char* what;
  DWORD access;  // how the other program holds the file
  // What the holder lets others do while its handle is open.
  DWORD share;
  bool readable;  // OpenForReading succeeds
  bool writable;  // CreateForWriting succeeds
};

TEST(HeldFiles, OpenAsTheirSharingAllows) {
  // Windows checks sharing both ways: the new open may ask only for what the holder shares, and
  // must itself share what the holder already has. The editor shares reading only, so a write is
  // refused. The program holding DELETE access shows the other direction, since an open that did
  // not share deletion would fail although the holder shares everything.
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
      {.what = "a program writing it, letting others read and write",
       .access = GENERIC_WRITE,
       .share = FILE_SHARE_READ | FILE_SHARE_WRITE,
       .readable = true,
       .writable = true},
      {.what = "a program that may delete it, sharing everything",
       .access = DELETE,
       .share = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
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
    // Stands for the other program. It stays open across both opens below, and the file must
    // already exist for OPEN_EXISTING.
    const HANDLE held = ::CreateFileA(path.c_str(), c.access, c.share, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE) << c.what;
    const host::OpenedFile reading = host::OpenForReading(path.c_str());
    EXPECT_EQ(reading.handle != host::kNoHandle, c.readable) << c.what;
    // Closed before the write is tried, so that only the other program's handle can stand in its
    // way.
    if (reading.handle != host::kNoHandle) host::Close(reading.handle);
    const host::OpenedFile writing = host::CreateForWriting(path.c_str());
    EXPECT_EQ(writing.handle != host::kNoHandle, c.writable) << c.what;
    if (writing.handle != host::kNoHandle) host::Close(writing.handle);
    if (!c.writable) {
      EXPECT_EQ(writing.error, ERROR_SHARING_VIOLATION) << c.what;
      // A refused open still says that the name is there.
      EXPECT_TRUE(writing.present) << c.what;
    }
    ::CloseHandle(held);
    // Read only after the holder has let go, as the case that shares nothing would block this too.
    // A successful CreateForWriting has emptied the file; a refused one must have left it alone.
    EXPECT_EQ(ReadFile(path), c.writable ? "" : "held\n") << c.what;
  }
}

// ---- Replacing a display ------------------------------------------------------

TEST(Replacing, KeepsTheAttributesOfTheDisplayItEmpties) {
  // Writing sets the archive attribute, as it must; the others stay.
  constexpr DWORD kKept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
  // CreateFile with CREATE_ALWAYS denies access to an existing hidden or system file unless the
  // same attributes are passed, so each attribute is tried alone and then both together.
  const DWORD cases[] = {FILE_ATTRIBUTE_HIDDEN, FILE_ATTRIBUTE_SYSTEM, kKept};
  for (const DWORD attributes : cases) {
    ScratchDir dir;
    const std::string path = dir / "Vornel.Mec";
    WriteFile(path, "old display");
    ASSERT_TRUE(::SetFileAttributesA(path.c_str(), attributes));
    const host::OpenedFile file = host::CreateForWriting(path.c_str());
    ASSERT_NE(file.handle, host::kNoHandle) << attributes << ": " << host::ErrorText(file.error);
    EXPECT_TRUE(host::WriteAll(file.handle, "new", 3));
    EXPECT_TRUE(host::Close(file.handle));
    EXPECT_EQ(::GetFileAttributesA(path.c_str()) & ~FILE_ATTRIBUTE_ARCHIVE, attributes);
    ::SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    // The new text is shorter than the old on purpose: writing over the start without emptying the
    // file would leave "new display". The attributes were reset first, so that they cannot hinder
    // the reading or the removal of the directory.
    EXPECT_EQ(ReadFile(path), "new") << attributes;
  }
}

// ---- Whether a name that does not open is there --------------------------------
// Wine hides a link whose target is missing from every open, so the decision is
// made here with both opens played by fakes.

int entry_opens_asked = 0;

// The fakes set the last error as a failing CreateFile does, because the code under test decides
// by that value.
HANDLE NotFound(const char*) {
  ::SetLastError(ERROR_FILE_NOT_FOUND);
  return INVALID_HANDLE_VALUE;
}
HANDLE PathNotFound(const char*) {
  ::SetLastError(ERROR_PATH_NOT_FOUND);
  return INVALID_HANDLE_VALUE;
}
HANDLE Denied(const char*) {
  ::SetLastError(ERROR_ACCESS_DENIED);
  return INVALID_HANDLE_VALUE;
}
// Ignores the name and opens the null device, which gives a real handle that can be closed without
// any file having to exist.
HANDLE Opens(const char*) {
  return ::CreateFileA("NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}
// Wraps a fake and counts its calls. The wrapper must be a plain function like the fakes, with no
// state of its own, so the count lives in a global.
template <HANDLE (*open)(const char*)>
HANDLE Counted(const char* name) {
  ++entry_opens_asked;
  return open(name);
}

struct Presence {
  const char* what;
  // `followed` plays the normal open, which goes through a link to its target; `entry` plays the
  // open of the directory entry itself.
  host::win32::EntryOpens opens;
  bool opened;
  bool present;
  DWORD error;  // reported when not opened
  // How many times the entry open must have been asked for.
  int entry_opens;
};

TEST(Presence, ANameThatOpensOnlyAsAnEntryIsThereButUnreadable) {
  // Only the two not-found errors leave the question open and lead to the entry open. A missing
  // target gives not-found first, then an entry that opens, so the name is present yet unreadable.
  // Access denied already proves that something is there, and a successful open needs no second
  // look, so both expect 0 entry opens.
  const Presence cases[] = {
      {.what = "a link whose target is missing",
       .opens = {.followed = NotFound, .entry = Counted<Opens>},
       .opened = false,
       .present = true,
       .error = ERROR_FILE_NOT_FOUND,
       .entry_opens = 1},
      {.what = "a link into a missing directory",
       .opens = {.followed = PathNotFound, .entry = Counted<Opens>},
       .opened = false,
       .present = true,
       .error = ERROR_PATH_NOT_FOUND,
       .entry_opens = 1},
      {.what = "no entry at all",
       .opens = {.followed = NotFound, .entry = Counted<NotFound>},
       .opened = false,
       .present = false,
       .error = ERROR_FILE_NOT_FOUND,
       .entry_opens = 1},
      {.what = "no directory either",
       .opens = {.followed = PathNotFound, .entry = Counted<PathNotFound>},
       .opened = false,
       .present = false,
       .error = ERROR_PATH_NOT_FOUND,
       .entry_opens = 1},
      {.what = "an entry refused",
       .opens = {.followed = Denied, .entry = Counted<Opens>},
       .opened = false,
       .present = true,
       .error = ERROR_ACCESS_DENIED,
       .entry_opens = 0},
      {.what = "a file that opens",
       .opens = {.followed = Opens, .entry = Counted<Opens>},
       .opened = true,
       .present = true,
       .error = 0,
       .entry_opens = 0},
  };
  for (const Presence& c : cases) {
    // The counter outlives each case, so it is cleared before every open.
    entry_opens_asked = 0;
    const host::OpenedFile file = host::win32::OpenForReadingThrough("Vornel.Txt", c.opens);
    EXPECT_EQ(file.handle != host::kNoHandle, c.opened) << c.what;
    EXPECT_EQ(file.present, c.present) << c.what;
    // The code is that of the followed open, even where the entry open then succeeded.
    EXPECT_EQ(file.error, static_cast<int>(c.error)) << c.what;
    EXPECT_STREQ(file.name, "Vornel.Txt") << c.what;
    EXPECT_EQ(entry_opens_asked, c.entry_opens) << c.what;
    if (c.opened) {
      EXPECT_TRUE(host::Close(file.handle)) << c.what;
    } else {
      // The last error must survive the entry open too: in the link cases that open succeeds in
      // between, and the first open's code must still be the one found here.
      EXPECT_EQ(host::LastError(), static_cast<int>(c.error)) << c.what;
    }
  }
}

// ---- Joined paths --------------------------------------------------------------

TEST(JoinedPaths, TakeABackslashUnlessThePathEndsAPart) {
  struct Joined {
    const char* directory;
    const char* joined;  // with "Vornel.Txt"
  };
  // A backslash is added unless the directory is empty or already ends in a backslash, a slash or
  // a colon. Slashes given in the path are kept as they are.
  const Joined cases[] = {
      {.directory = "", .joined = "Vornel.Txt"},
      {.directory = "Z:\\board", .joined = "Z:\\board\\Vornel.Txt"},
      {.directory = "Z:\\board\\", .joined = "Z:\\board\\Vornel.Txt"},
      {.directory = "Z:/board/", .joined = "Z:/board/Vornel.Txt"},
      {.directory = "board", .joined = "board\\Vornel.Txt"},
      {.directory = "\\\\server\\bbs", .joined = "\\\\server\\bbs\\Vornel.Txt"},
      // The current directory of drive Z, not its root.
      {.directory = "Z:", .joined = "Z:Vornel.Txt"},
  };
  for (const Joined& c : cases) {
    char out[host::kMaxPath] = "";
    ASSERT_TRUE(host::JoinPath(c.directory, "Vornel.Txt", out, sizeof out)) << c.directory;
    EXPECT_STREQ(out, c.joined) << c.directory;
  }
  // Exactly 12 characters and the terminating NUL, 13 bytes. The first call must fit and the
  // second, told of 12 bytes, must fail rather than cut the name.
  char out[sizeof "Z:Vornel.Txt"];
  EXPECT_TRUE(host::JoinPath("Z:", "Vornel.Txt", out, sizeof out));
  EXPECT_FALSE(host::JoinPath("Z:", "Vornel.Txt", out, sizeof out - 1));
}

// ---- Error paths ---------------------------------------------------------------

struct FailedOpen {
  const char* what;
  // Reading and writing share one signature, so a single table can cover both.
  host::OpenedFile (*open)(const char*);
  const char* name;  // in the scratch directory
  bool present;
};

TEST(HostFileErrors, FailedOpensReportTheErrorAndWhetherTheNameIsThere) {
  ScratchDir dir;
  ASSERT_TRUE(::CreateDirectoryA((dir / "in-the-way").c_str(), nullptr));
  WriteFile(dir / "read-only", "kept");
  // On Windows this attribute refuses opens for writing but allows reading, which lets the final
  // check read the file.
  ASSERT_TRUE(::SetFileAttributesA((dir / "read-only").c_str(), FILE_ATTRIBUTE_READONLY));
  const FailedOpen cases[] = {
      {.what = "read a directory",
       .open = host::OpenForReading,
       .name = "in-the-way",
       .present = true},
      {.what = "write a directory",
       .open = host::CreateForWriting,
       .name = "in-the-way",
       .present = true},
      {.what = "write a read-only file",
       .open = host::CreateForWriting,
       .name = "read-only",
       .present = true},
      {.what = "read a missing file",
       .open = host::OpenForReading,
       .name = "missing",
       .present = false},
      {.what = "write into a missing directory",
       .open = host::CreateForWriting,
       .name = "missing/out",
       .present = false},
  };
  for (const FailedOpen& c : cases) {
    // Kept in a variable because the name in the result is compared with it after the open.
    const std::string path = dir / c.name;
    const host::OpenedFile file = c.open(path.c_str());
    EXPECT_EQ(file.handle, host::kNoHandle) << c.what;
    EXPECT_NE(file.error, 0) << c.what;
    // Both not-found cases must say absent, including the one where the parent directory is what
    // is missing.
    EXPECT_EQ(file.present, c.present) << c.what;
    EXPECT_STREQ(file.name, path.c_str()) << c.what;
    // One line for the report: the host's words without their line end.
    const std::string text = host::ErrorText(file.error);
    EXPECT_FALSE(text.empty()) << c.what;
    EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos) << c.what;
  }
  ::SetFileAttributesA((dir / "read-only").c_str(), FILE_ATTRIBUTE_NORMAL);
  // The refused write must not have emptied the file. The read-only attribute is taken off first
  // because Windows will not delete a file that has it.
  EXPECT_EQ(ReadFile(dir / "read-only"), "kept");
}

TEST(AbsolutePaths, AreTheCurrentDirectoryJoinedWithABackslash) {
  char current[MAX_PATH];
  ASSERT_GT(::GetCurrentDirectoryA(sizeof current, current), 0u);
  std::string expected = current;
  // The current directory has no trailing backslash except at the root of a drive, where "C:\"
  // already ends in one.
  if (expected.back() != '\\') expected += '\\';
  expected += "Vornel.Mec";
  char out[host::kMaxPath];
  ASSERT_TRUE(host::AbsolutePath("Vornel.Mec", out, sizeof out));
  EXPECT_EQ(std::string(out), expected);
  // expected.size() counts the characters alone, so this buffer is one byte short of what the path
  // and its NUL need.
  EXPECT_FALSE(host::AbsolutePath("Vornel.Mec", out, expected.size()))
      << "no room for the terminating NUL";
}

TEST(HostFileErrors, AHandleThatNamesNoFileFailsEveryCall) {
  char byte = 0;
  // Besides the value for no handle, plain numbers that no open in this test returned. Each call
  // must report failure through its result.
  for (host::Handle file : {host::kNoHandle, 3, 63, 64, 1 << 20}) {
    EXPECT_EQ(host::ReadBlock(file, &byte, 1), -1) << file;
    EXPECT_FALSE(host::WriteAll(file, "x", 1)) << file;
    EXPECT_FALSE(host::StepBack(file)) << file;
    EXPECT_FALSE(host::Close(file)) << file;
  }
}

}  // namespace
}  // namespace vornel
