// A directory of whole files on Windows: CreateDirectoryA, FindFirstFileA, DeleteFileA,
// and a temporary file beside its name put there by MoveFileExA, which replaces the
// old file in one step.
#include <windows.h>

#include <cstdio>
#include <cstring>

#include "host_win32_internal.h"
#include "textio/host_folder.h"

namespace vornel::host {
namespace {

// Single calls report failure by returning false, while the two classes keep the host's error code
// in error_ for Error(). DirectoryEntries keeps one search open from constructor to destructor and
// passes every name through a one-name buffer, name_. WholeFile runs from constructor through
// Write to Commit, which must close the handle before it renames the temporary file over the
// target. A failed Write or Commit, like destruction, goes through Abandon, which closes and
// deletes whatever is still held.
constexpr char kTemporarySuffix[] = ".tmp";
// From 1601-01-01, where a file time counts, to 1970-01-01.
constexpr std::int64_t kSecondsTo1970 = 11'644'473'600;

HANDLE Win32Handle(std::intptr_t file) { return reinterpret_cast<HANDLE>(file); }

bool Dots(const char* name) { return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0; }

}  // namespace

bool MakeDirectory(const char* name) {
  if (::CreateDirectoryA(name, nullptr)) return true;
  // Kept because the lookup below may change the last error. The code also comes back when a plain
  // file has the name, hence the lookup.
  const DWORD error = ::GetLastError();
  if (error == ERROR_ALREADY_EXISTS && LookUpDirectory(name).state == DirectoryState::kDirectory) {
    return true;
  }
  ::SetLastError(error);
  return false;
}

bool SameDirectory(const char* first, const char* second) {
  FileIdentity one;
  FileIdentity other;
  return LookUpDirectory(first).state == DirectoryState::kDirectory && IdentifyPath(first, one) &&
         IdentifyPath(second, other) && one.volume == other.volume &&
         one.number[0] == other.number[0] && one.number[1] == other.number[1];
}

bool RemoveFile(const char* name) { return ::DeleteFileA(name) != 0; }

bool RenameFile(const char* from, const char* to) {
  // Without MOVEFILE_COPY_ALLOWED, a move to another volume fails instead of becoming a copy,
  // which would not be one step.
  return ::MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

bool ModifiedSeconds(const char* path, std::int64_t& seconds) {
  FileIdentity identity;
  if (!IdentifyPath(path, identity)) return false;
  // modified[0] holds whole seconds since 1601, so 11,644,473,660 gives 60, one minute into 1970.
  seconds = identity.modified[0] - kSecondsTo1970;
  return true;
}

DirectoryEntries::DirectoryEntries(const char* directory) {
  char pattern[kMaxPath];
  if (!JoinPath(directory, "*", pattern, sizeof pattern)) {
    error_ = ERROR_FILENAME_EXCED_RANGE;
    return;
  }
  WIN32_FIND_DATAA found{};
  const HANDLE listing = ::FindFirstFileA(pattern, &found);
  if (listing == INVALID_HANDLE_VALUE) {
    const DWORD error = ::GetLastError();
    // No match at all counts as an empty listing: error_ stays 0 and Next returns null.
    if (error != ERROR_FILE_NOT_FOUND) error_ = static_cast<int>(error);
    return;
  }
  listing_ = reinterpret_cast<std::intptr_t>(listing);
  std::snprintf(name_, sizeof name_, "%s", found.cFileName);
  pending_ = true;
}

DirectoryEntries::~DirectoryEntries() {
  if (listing_ != kNoListing) ::FindClose(Win32Handle(listing_));
}

const char* DirectoryEntries::Next() {
  if (listing_ == kNoListing) return nullptr;
  // Each name found goes round once more to be filtered: with ".", ".." and "a" listed, the first
  // call drops two and returns "a".
  for (;;) {
    if (pending_) {
      pending_ = false;
      if (!Dots(name_)) return name_;
    }
    WIN32_FIND_DATAA found{};
    if (!::FindNextFileA(Win32Handle(listing_), &found)) {
      const DWORD error = ::GetLastError();
      // Null means either the end or a failure; only Error() tells them apart afterwards.
      if (error != ERROR_NO_MORE_FILES) error_ = static_cast<int>(error);
      return nullptr;
    }
    std::snprintf(name_, sizeof name_, "%s", found.cFileName);
    pending_ = true;
  }
}

WholeFile::WholeFile(const char* path) {
  const char* slash = std::strrchr(path, '\\');
  const char* other = std::strrchr(path, '/');
  // The later separator of either kind ends the directory: "out\a/b.txt" gives a directory length
  // of 6 and the temporary name "out\a/.b.txt.tmp".
  if (other != nullptr && (slash == nullptr || other > slash)) slash = other;
  const int directory = slash == nullptr ? 0 : static_cast<int>(slash - path + 1);
  const int written = std::snprintf(temporary_, sizeof temporary_, "%.*s.%s%s", directory, path,
                                    path + directory, kTemporarySuffix);
  const int stored = std::snprintf(path_, sizeof path_, "%s", path);
  if (written <= 0 || written >= static_cast<int>(sizeof temporary_) ||
      stored >= static_cast<int>(sizeof path_)) {
    // Emptied so that Abandon does not delete a file under a cut-off name.
    temporary_[0] = '\0';
    Fail(WholeFileStep::kCreate, ERROR_FILENAME_EXCED_RANGE);
    return;
  }
  const HANDLE handle = ::CreateFileA(temporary_, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    temporary_[0] = '\0';
    Fail(WholeFileStep::kCreate, static_cast<int>(::GetLastError()));
    return;
  }
  file_ = reinterpret_cast<std::intptr_t>(handle);
}

WholeFile::~WholeFile() { Abandon(); }

bool WholeFile::Write(const char* bytes, std::size_t size) {
  if (file_ == kNoFile) return false;
  if (win32::WriteWhole(Win32Handle(file_), bytes, size)) return true;
  // Recorded before Abandon, whose own calls may change the last error.
  Fail(WholeFileStep::kWrite, static_cast<int>(::GetLastError()));
  Abandon();
  return false;
}

bool WholeFile::Commit() {
  if (file_ == kNoFile) return false;
  const HANDLE handle = Win32Handle(file_);
  // Given up here so that Abandon cannot close the handle a second time.
  file_ = kNoFile;
  const bool flushed = ::FlushFileBuffers(handle) != 0;
  // Read before CloseHandle can overwrite it; used only when the flush failed.
  const DWORD flush_error = ::GetLastError();
  const bool closed = ::CloseHandle(handle) != 0;
  if (!flushed || !closed) {
    Fail(WholeFileStep::kWrite, static_cast<int>(flushed ? ::GetLastError() : flush_error));
  } else if (!RenameFile(temporary_, path_)) {
    Fail(WholeFileStep::kPutInPlace, static_cast<int>(::GetLastError()));
  } else {
    temporary_[0] = '\0';
    return true;
  }
  Abandon();
  return false;
}

void WholeFile::Fail(WholeFileStep step, int error) {
  // The first failure is the one reported.
  if (step_ != WholeFileStep::kNone) return;
  step_ = step;
  error_ = error;
}

// Closes first, since the file was opened without sharing and could not be deleted while open.
// Both members are reset, so a second call does nothing.
void WholeFile::Abandon() {
  if (file_ != kNoFile) ::CloseHandle(Win32Handle(file_));
  file_ = kNoFile;
  if (temporary_[0] != '\0') ::DeleteFileA(temporary_);
  temporary_[0] = '\0';
}

}  // namespace vornel::host
