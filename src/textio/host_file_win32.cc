#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "textio/host_file.h"

namespace vornel::host {
namespace {

// A Handle is an index into this table, as a descriptor is on POSIX: the text layer
// keeps an int, and no Win32 type leaks past this file. Vornel holds at most three
// files open at once; the table leaves room for tests and tools on top.
constexpr int kMaxOpenFiles = 64;

// Slots 0 to 2 stand for the standard streams, so that a file of ours never takes
// the number the console writers use.
constexpr int kFirstFileSlot = 3;

HANDLE open_files[kMaxOpenFiles];

// ReadFile and WriteFile take a DWORD count; larger requests go in pieces.
constexpr std::size_t kLargestTransfer = std::numeric_limits<DWORD>::max();

// The part of a request of `size` bytes that one call can take.
DWORD TransferSize(std::size_t size) {
  return static_cast<DWORD>(size < kLargestTransfer ? size : kLargestTransfer);
}

// Room for the host's words on an error, and for the fallback when it has none.
constexpr std::size_t kErrorTextSize = 512;

// The Win32 handle behind `file`, or null with ERROR_INVALID_HANDLE as the last error
// when it names none.
HANDLE Lookup(Handle file) {
  HANDLE handle = nullptr;
  if (file == 0) handle = ::GetStdHandle(STD_INPUT_HANDLE);
  if (file == kStandardOutput) handle = ::GetStdHandle(STD_OUTPUT_HANDLE);
  if (file == kStandardError) handle = ::GetStdHandle(STD_ERROR_HANDLE);
  if (file >= kFirstFileSlot && file < kMaxOpenFiles) handle = open_files[file];
  // A program started without a console or with a stream closed has no handle for it.
  if (handle == INVALID_HANDLE_VALUE) handle = nullptr;
  if (handle == nullptr) ::SetLastError(ERROR_INVALID_HANDLE);
  return handle;
}

FileKind KindOf(HANDLE handle) {
  return ::GetFileType(handle) == FILE_TYPE_DISK ? FileKind::kDisk : FileKind::kDevice;
}

// Failures that say no entry of the name is there.
bool MeansAbsent(DWORD error) {
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

// Fills `file` from the outcome of a CreateFileA of its name: a slot for the handle,
// or the error and whether an entry of that name is there.
void Settle(OpenedFile& file, HANDLE handle) {
  if (handle == INVALID_HANDLE_VALUE) {
    const DWORD error = ::GetLastError();
    file.error = static_cast<int>(error);
    file.present = !MeansAbsent(error);
    return;
  }
  for (int slot = kFirstFileSlot; slot < kMaxOpenFiles; ++slot) {
    if (open_files[slot] == nullptr) {
      open_files[slot] = handle;
      file.handle = slot;
      file.kind = KindOf(handle);
      file.present = true;
      file.error = 0;
      return;
    }
  }
  ::CloseHandle(handle);
  file.error = ERROR_TOO_MANY_OPEN_FILES;
  file.present = true;
  ::SetLastError(ERROR_TOO_MANY_OPEN_FILES);
}

// Copies `name` into `file.name`. False, with the error set, when it does not fit.
bool StoreName(const char* name, OpenedFile& file) {
  const std::size_t length = std::strlen(name);
  if (length >= kMaxPath) {
    file.error = ERROR_FILENAME_EXCED_RANGE;
    return false;
  }
  std::memcpy(file.name, name, length + 1);
  return true;
}

// Windows matches names without regard to letter case, so the name asked for may not
// be the one the directory holds; reports name the file as the directory spells it,
// as they do on hosts where a case variant is looked up by hand.
void TakeNameFromDirectory(OpenedFile& file) {
  const DWORD saved_error = ::GetLastError();
  WIN32_FIND_DATAA found;
  const HANDLE search = ::FindFirstFileA(file.name, &found);
  if (search != INVALID_HANDLE_VALUE) {
    ::FindClose(search);
    char* base = file.name;
    for (char* at = file.name; *at != '\0'; ++at) {
      if (*at == '/' || *at == '\\' || *at == ':') base = at + 1;
    }
    const std::size_t room = kMaxPath - static_cast<std::size_t>(base - file.name);
    const std::size_t length = std::strlen(found.cFileName);
    if (length < room) std::memcpy(base, found.cFileName, length + 1);
  }
  ::SetLastError(saved_error);
}

}  // namespace

OpenedFile OpenForReading(const char* name) {
  OpenedFile file;
  if (!StoreName(name, file)) return file;
  // The file system matches the name without regard to letter case, so there is no
  // variant to look for. Read and write sharing: a sysop's editor holding the file
  // open must not stop the run. A directory fails to open without backup semantics.
  Settle(file,
         ::CreateFileA(name, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                       nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (file.present) TakeNameFromDirectory(file);
  return file;
}

OpenedFile CreateForWriting(const char* name) {
  OpenedFile file;
  if (!StoreName(name, file)) return file;
  // Windows refuses to replace a read-only file; asked first because a host that
  // maps the attribute onto permissions (Wine running as root) would let it through.
  const DWORD attributes = ::GetFileAttributesA(name);
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0 &&
      (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
    file.error = ERROR_ACCESS_DENIED;
    file.present = true;
    TakeNameFromDirectory(file);
    ::SetLastError(ERROR_ACCESS_DENIED);
    return file;
  }
  // Readers may look while the file is written; a program that holds it open without
  // letting us write (the board displaying it) makes the open fail with a sharing
  // violation. An existing file keeps its name, and so its letter case.
  Settle(file, ::CreateFileA(name, GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr));
  if (file.present) TakeNameFromDirectory(file);
  return file;
}

std::ptrdiff_t ReadBlock(Handle file, char* buffer, std::size_t size) {
  const HANDLE handle = Lookup(file);
  if (handle == nullptr) return -1;
  DWORD count = 0;
  const DWORD wanted = TransferSize(size);
  if (::ReadFile(handle, buffer, wanted, &count, nullptr))
    return static_cast<std::ptrdiff_t>(count);
  // A pipe whose writer has gone ends like a file; anything else is an error.
  const DWORD error = ::GetLastError();
  return error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF ? 0 : -1;
}

bool StepBack(Handle file) {
  const HANDLE handle = Lookup(file);
  if (handle == nullptr) return false;
  LARGE_INTEGER back{};
  back.QuadPart = -1;
  return ::SetFilePointerEx(handle, back, nullptr, FILE_CURRENT) != 0;
}

bool WriteAll(Handle file, const char* bytes, std::size_t size) {
  const HANDLE handle = Lookup(file);
  if (handle == nullptr) return false;
  while (size > 0) {
    DWORD count = 0;
    const DWORD wanted = TransferSize(size);
    if (!::WriteFile(handle, bytes, wanted, &count, nullptr)) return false;
    if (count == 0) {
      // Nothing taken and nothing said: the device gave up.
      ::SetLastError(ERROR_WRITE_FAULT);
      return false;
    }
    bytes += count;
    size -= count;
  }
  return true;
}

bool Close(Handle file) {
  const HANDLE handle = Lookup(file);
  if (handle == nullptr) return false;
  if (file >= kFirstFileSlot) open_files[file] = nullptr;
  return ::CloseHandle(handle) != 0;
}

int LastError() { return static_cast<int>(::GetLastError()); }

const char* ErrorText(int error) {
  static char text[kErrorTextSize];
  const DWORD length = ::FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, static_cast<DWORD>(error), 0, text,
                                        static_cast<DWORD>(sizeof text), nullptr);
  if (length == 0) {
    std::snprintf(text, sizeof text, "Unknown error %d", error);
    return text;
  }
  // The message ends with a line end (and at times a space before it), which would
  // break the one-line report.
  std::size_t end = length;
  while (end > 0 && (text[end - 1] == '\r' || text[end - 1] == '\n' || text[end - 1] == ' ')) {
    --end;
  }
  text[end] = '\0';
  return text;
}

bool AbsolutePath(const char* name, char* out, std::size_t size) {
  const DWORD room = TransferSize(size);
  const DWORD length = ::GetFullPathNameA(name, room, out, nullptr);
  return length > 0 && length < room;
}

// Windows has no signal for a pipe whose reader has gone or a file past a size
// limit: the write fails (ERROR_NO_DATA, ERROR_DISK_FULL) and WriteAll says so.
void IgnoreWriteSignals() {}

void UseBinaryStandardStreams() {
  ::_setmode(::_fileno(stdout), _O_BINARY);
  ::_setmode(::_fileno(stderr), _O_BINARY);
}

namespace {

// The console as it was before PrepareTerminalOutput changed it.
HANDLE console = INVALID_HANDLE_VALUE;
DWORD console_mode = 0;
UINT console_code_page = 0;

void RestoreConsole() {
  ::SetConsoleMode(console, console_mode);
  if (console_code_page != CP_UTF8) ::SetConsoleOutputCP(console_code_page);
}

}  // namespace

bool PrepareTerminalOutput() {
  const HANDLE out = ::GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD mode = 0;
  if (out == INVALID_HANDLE_VALUE || !::GetConsoleMode(out, &mode)) return false;
  // The console keeps its settings after the program: the old ones go back at exit.
  if (console == INVALID_HANDLE_VALUE) {
    console = out;
    console_mode = mode;
    console_code_page = ::GetConsoleOutputCP();
    std::atexit(RestoreConsole);
  }
  ::SetConsoleMode(out, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING);
  ::SetConsoleOutputCP(CP_UTF8);
  return true;
}

}  // namespace vornel::host
