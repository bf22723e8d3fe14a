#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>

#include <limits>

#include "textio/host_file.h"

namespace vornel::host {
namespace {

// A Handle is an index into this table, as a descriptor is on POSIX: the text layer
// keeps an int, and no Win32 type leaks past this file. Vornel holds at most three
// files open at once; the table leaves room for tests and tools on top.
constexpr int kMaxOpenFiles = 64;

// Slots 0 to 2 stand for the standard streams, so that a file of ours never takes
// the number the console writer uses.
constexpr int kFirstFileSlot = 3;

HANDLE open_files[kMaxOpenFiles];

// ReadFile and WriteFile take a DWORD count; larger requests go in pieces.
constexpr std::size_t kLargestTransfer = std::numeric_limits<DWORD>::max();

// The Win32 handle behind `file`, or INVALID_HANDLE_VALUE when it names none.
HANDLE Lookup(Handle file) {
  if (file == kStandardOutput) return ::GetStdHandle(STD_OUTPUT_HANDLE);
  if (file < kFirstFileSlot || file >= kMaxOpenFiles) return INVALID_HANDLE_VALUE;
  HANDLE handle = open_files[file];
  return handle == nullptr ? INVALID_HANDLE_VALUE : handle;
}

// Gives `handle` a slot; closes it and fails when the table is full.
Handle Register(HANDLE handle) {
  if (handle == INVALID_HANDLE_VALUE) return kNoHandle;
  for (int slot = kFirstFileSlot; slot < kMaxOpenFiles; ++slot) {
    if (open_files[slot] == nullptr) {
      open_files[slot] = handle;
      return slot;
    }
  }
  ::CloseHandle(handle);
  ::SetLastError(ERROR_TOO_MANY_OPEN_FILES);
  return kNoHandle;
}

}  // namespace

Handle OpenForReading(const char* name) {
  // Read and write sharing: a sysop's editor holding the news open must not stop the
  // run. The file system matches the name without regard to letter case, and a
  // directory fails to open without backup semantics.
  return Register(::CreateFileA(name, GENERIC_READ,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
}

Handle CreateForWriting(const char* name) {
  // Windows refuses to replace a read-only file; asked first because a host that
  // maps the attribute onto permissions (Wine running as root) would let it through.
  const DWORD attributes = ::GetFileAttributesA(name);
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
    ::SetLastError(ERROR_ACCESS_DENIED);
    return kNoHandle;
  }
  // Readers may look while the file is written; a program that holds it open without
  // letting us write (the board displaying it) makes the open fail with a sharing
  // violation. An existing file keeps its name, and so its letter case.
  return Register(::CreateFileA(name, GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
}

std::ptrdiff_t ReadBlock(Handle file, char* buffer, std::size_t size) {
  const HANDLE handle = Lookup(file);
  if (handle == INVALID_HANDLE_VALUE) return -1;
  DWORD count = 0;
  const DWORD wanted = static_cast<DWORD>(size < kLargestTransfer ? size : kLargestTransfer);
  if (::ReadFile(handle, buffer, wanted, &count, nullptr))
    return static_cast<std::ptrdiff_t>(count);
  // A pipe whose writer has gone ends like a file; anything else is an error.
  const DWORD error = ::GetLastError();
  return error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF ? 0 : -1;
}

bool StepBack(Handle file) {
  const HANDLE handle = Lookup(file);
  if (handle == INVALID_HANDLE_VALUE) return false;
  LARGE_INTEGER back{};
  back.QuadPart = -1;
  return ::SetFilePointerEx(handle, back, nullptr, FILE_CURRENT) != 0;
}

bool WriteAll(Handle file, const char* bytes, std::size_t size) {
  const HANDLE handle = Lookup(file);
  if (handle == INVALID_HANDLE_VALUE || handle == nullptr) return size == 0;
  while (size > 0) {
    DWORD count = 0;
    const DWORD wanted = static_cast<DWORD>(size < kLargestTransfer ? size : kLargestTransfer);
    if (!::WriteFile(handle, bytes, wanted, &count, nullptr) || count == 0) return false;
    bytes += count;
    size -= count;
  }
  return true;
}

bool Close(Handle file) {
  const HANDLE handle = Lookup(file);
  if (handle == INVALID_HANDLE_VALUE || handle == nullptr) return false;
  if (file != kStandardOutput) open_files[file] = nullptr;
  return ::CloseHandle(handle) != 0;
}

FileKind QueryKind(Handle file) {
  const HANDLE handle = Lookup(file);
  if (handle == INVALID_HANDLE_VALUE || handle == nullptr) return FileKind::kDevice;
  return ::GetFileType(handle) == FILE_TYPE_DISK ? FileKind::kDisk : FileKind::kDevice;
}

// Windows has no signal for a pipe whose reader has gone: the write fails with
// ERROR_NO_DATA, which WriteAll reports like any other refused write.
void PrepareStandardOutput() {}

void UseBinaryStandardStreams() {
  ::_setmode(::_fileno(stdout), _O_BINARY);
  ::_setmode(::_fileno(stderr), _O_BINARY);
}

}  // namespace vornel::host
