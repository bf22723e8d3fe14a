// Opening, reading, writing and closing files on Windows, and the policy for
// replacing or creating the display.
#include <windows.h>

#include <cstdio>
#include <cstring>

#include "host_win32_internal.h"
#include "textio/host_file.h"

namespace vornel::host {
namespace {

using win32::EntryOpens;
using win32::TransferSize;

// A Handle is an index into this table, as a descriptor is on POSIX: the text layer
// keeps an int, and no Win32 type leaks past these files. Vornel holds at most three
// files open at once; the table leaves room for tests and tools on top.
constexpr int kMaxOpenFiles = 64;

// Slots 0 to 2 stand for the standard streams, so that a file of ours never takes
// the number the console writers use.
constexpr int kFirstFileSlot = 3;

HANDLE open_files[kMaxOpenFiles];

// The program takes no lock on its files: while it reads or writes one, others may
// read, write, rename or delete it.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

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

// Fills `file` from the outcome of a CreateFileA of its name: a slot for the handle,
// or the error and whether an entry of that name is there.
void Settle(OpenedFile& file, HANDLE handle) {
  if (handle == INVALID_HANDLE_VALUE) {
    const DWORD error = ::GetLastError();
    file.error = static_cast<int>(error);
    file.present = !win32::MeansAbsent(error);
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

// Gives up the opened `file` after `error`, which is then what it reports.
void Fail(OpenedFile& file, DWORD error) {
  Close(file.handle);
  file.handle = kNoHandle;
  file.error = static_cast<int>(error);
  ::SetLastError(error);
}

HANDLE OpenFollowed(const char* name) {
  // A directory fails to open without backup semantics, as it must.
  return ::CreateFileA(name, GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                       nullptr);
}

HANDLE OpenEntry(const char* name) {
  // Backup semantics let the entry open whatever it is; only its attributes are asked.
  return ::CreateFileA(name, FILE_READ_ATTRIBUTES, kShareAll, nullptr, OPEN_EXISTING,
                       FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

}  // namespace

namespace win32 {

const EntryOpens kHostOpens = {.followed = OpenFollowed, .entry = OpenEntry};

OpenedFile OpenForReadingThrough(const char* name, const EntryOpens& opens) {
  OpenedFile file;
  if (!StoreName(name, file)) return file;
  // The file system matches the name without regard to letter case, so there is no
  // variant to look for.
  Settle(file, opens.followed(name));
  if (!file.present) {
    // A link whose target is missing reads as "not found" when followed, yet it is
    // an entry that is there: taking it for absent would lose the display.
    const HANDLE entry = opens.entry(name);
    if (entry != INVALID_HANDLE_VALUE) {
      ::CloseHandle(entry);
      file.present = true;
    }
    ::SetLastError(static_cast<DWORD>(file.error));
  }
  if (file.present) TakeNameFromDirectory(file);
  return file;
}

}  // namespace win32

OpenedFile OpenForReading(const char* name) {
  return win32::OpenForReadingThrough(name, win32::kHostOpens);
}

// No file a name in a directory finds makes an open wait on Windows.
OpenedFile OpenWithoutWaiting(const char* name) { return OpenForReading(name); }

OpenedFile CreateForWriting(const char* name) {
  OpenedFile file;
  if (!win32::StoreName(name, file)) return file;
  // Windows refuses to replace a read-only file; asked first because a host that
  // maps the attribute onto permissions (Wine running as root) would let it through.
  const DWORD attributes = ::GetFileAttributesA(name);
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0 &&
      (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
    file.error = ERROR_ACCESS_DENIED;
    file.present = true;
    win32::TakeNameFromDirectory(file);
    ::SetLastError(ERROR_ACCESS_DENIED);
    return file;
  }
  // Opened, or created, and then emptied: CREATE_ALWAYS would refuse an existing
  // hidden or system file unless given those attributes, and reset the others. An
  // existing file keeps its attributes and its name, and so its letter case. A
  // program holding it open without letting others write (the board displaying it)
  // makes the open fail with a sharing violation.
  Settle(file, ::CreateFileA(name, GENERIC_WRITE, kShareAll, nullptr, OPEN_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr));
  if (file.handle != kNoHandle && file.kind == FileKind::kDisk &&
      !::SetEndOfFile(Lookup(file.handle))) {
    Fail(file, ::GetLastError());
  }
  if (file.present) win32::TakeNameFromDirectory(file);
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

bool SeekTo(Handle file, std::int64_t offset) {
  const HANDLE handle = Lookup(file);
  if (handle == nullptr) return false;
  LARGE_INTEGER to{};
  to.QuadPart = offset;
  return ::SetFilePointerEx(handle, to, nullptr, FILE_BEGIN) != 0;
}

namespace {

constexpr std::int64_t kTicksPerSecond = 10'000'000;  // a file time counts 100 ns
constexpr std::int64_t kNanosecondsPerTick = 100;

void SplitFileTime(const LARGE_INTEGER& time, std::int64_t (&out)[2]) {
  out[0] = time.QuadPart / kTicksPerSecond;
  out[1] = time.QuadPart % kTicksPerSecond * kNanosecondsPerTick;
}

// The file's 128-bit number where the volume gives one, else the 64-bit index every
// volume has; the times from the handle itself, the change time included.
bool IdentityOf(HANDLE handle, FileIdentity& out) {
  FileIdentity identity;
  FILE_ID_INFO id{};
  BY_HANDLE_FILE_INFORMATION index{};
  if (::GetFileInformationByHandleEx(handle, FileIdInfo, &id, sizeof id)) {
    identity.volume = id.VolumeSerialNumber;
    std::memcpy(identity.number, id.FileId.Identifier, sizeof identity.number);
  } else if (::GetFileInformationByHandle(handle, &index)) {
    identity.volume = index.dwVolumeSerialNumber;
    identity.number[0] = (std::uint64_t{index.nFileIndexHigh} << 32) | index.nFileIndexLow;
  } else {
    return false;
  }
  FILE_BASIC_INFO times{};
  FILE_STANDARD_INFO standard{};
  if (!::GetFileInformationByHandleEx(handle, FileBasicInfo, &times, sizeof times) ||
      !::GetFileInformationByHandleEx(handle, FileStandardInfo, &standard, sizeof standard)) {
    return false;
  }
  identity.size = standard.EndOfFile.QuadPart;
  SplitFileTime(times.LastWriteTime, identity.modified);
  SplitFileTime(times.ChangeTime, identity.changed);
  out = identity;
  return true;
}

}  // namespace

bool IdentifyOpen(Handle file, FileIdentity& out) {
  const HANDLE handle = Lookup(file);
  return handle != nullptr && IdentityOf(handle, out);
}

bool IdentifyPath(const char* path, FileIdentity& out) {
  // The entry itself, whatever it is: a link put in the file's place is another file.
  const HANDLE handle =
      ::CreateFileA(path, FILE_READ_ATTRIBUTES, kShareAll, nullptr, OPEN_EXISTING,
                    FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  const bool known = IdentityOf(handle, out);
  const DWORD error = ::GetLastError();
  ::CloseHandle(handle);
  ::SetLastError(error);
  return known;
}

bool win32::WriteWhole(HANDLE handle, const char* bytes, std::size_t size) {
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

bool WriteAll(Handle file, const char* bytes, std::size_t size) {
  const HANDLE handle = Lookup(file);
  return handle != nullptr && win32::WriteWhole(handle, bytes, size);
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

}  // namespace vornel::host
