// Replacing a file on Windows: a temporary file beside it, and ReplaceFileA, which
// gives the new file the old one's attributes and security and keeps the old one
// under the backup name without the name ever standing empty.
#include <windows.h>

#include <cstdio>
#include <cstring>

#include "host_win32_internal.h"
#include "textio/host_replace.h"

namespace vornel::host {
namespace {

constexpr char kTemporaryPrefix[] = "vrn";

// Copies the directory part of `path` ("." when it has none) into `out`.
bool DirectoryOf(const char* path, char (&out)[kMaxPath]) {
  const char* slash = std::strrchr(path, '\\');
  const char* other = std::strrchr(path, '/');
  if (other != nullptr && (slash == nullptr || other > slash)) slash = other;
  if (slash == nullptr) return std::snprintf(out, sizeof out, ".") > 0;
  const auto length = static_cast<int>(slash == path ? 1 : slash - path);
  return std::snprintf(out, sizeof out, "%.*s", length, path) < static_cast<int>(sizeof out);
}

HANDLE Win32Handle(std::intptr_t file) { return reinterpret_cast<HANDLE>(file); }

// True when `path` still names the file `read` describes, as it was then.
bool StillAsRead(const char* path, const FileIdentity& read) {
  FileIdentity now;
  return IdentifyPath(path, now) && now == read;
}

}  // namespace

FileReplacement::FileReplacement(const char* path) {
  char directory[kMaxPath];
  if (std::snprintf(path_, sizeof path_, "%s", path) >= static_cast<int>(sizeof path_) ||
      !DirectoryOf(path, directory)) {
    Fail(ReplaceProblem::kCannotInspect, ERROR_FILENAME_EXCED_RANGE);
    return;
  }
  const DWORD attributes = ::GetFileAttributesA(path);
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    Fail(ReplaceProblem::kCannotInspect, LastError());
  } else if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
    Fail(ReplaceProblem::kSymbolicLink, 0);
  } else if ((attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) != 0) {
    Fail(ReplaceProblem::kNotRegularFile, 0);
  } else if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) {
    // Frozen by the sysop; no call failed, so there is no host error to tell.
    Fail(ReplaceProblem::kReadOnly, 0);
  }
  if (!status_.Ok()) return;
  // GetTempFileNameA wants room for MAX_PATH characters.
  static_assert(kMaxPath >= MAX_PATH);
  if (::GetTempFileNameA(directory, kTemporaryPrefix, 0, temporary_) == 0) {
    const int error = LastError();
    Fail(error == ERROR_ACCESS_DENIED ? ReplaceProblem::kDirectoryNotWritable
                                      : ReplaceProblem::kCannotCreateTemporary,
         error);
    temporary_[0] = '\0';
    return;
  }
  const HANDLE handle = ::CreateFileA(temporary_, GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    Fail(ReplaceProblem::kCannotCreateTemporary, LastError());
    Abandon();
    return;
  }
  file_ = reinterpret_cast<std::intptr_t>(handle);
}

FileReplacement::~FileReplacement() { Abandon(); }

bool FileReplacement::Write(const char* bytes, std::size_t size) {
  if (file_ == kNoFile) return false;
  while (size > 0) {
    DWORD written = 0;
    if (!::WriteFile(Win32Handle(file_), bytes, win32::TransferSize(size), &written, nullptr) ||
        written == 0) {
      Fail(ReplaceProblem::kCannotWrite, LastError());
      Abandon();
      return false;
    }
    bytes += written;
    size -= written;
  }
  return true;
}

ReplaceStatus FileReplacement::Ready(const FileIdentity& read) {
  if (file_ == kNoFile) return status_;
  const HANDLE handle = Win32Handle(file_);
  file_ = kNoFile;
  // A disk that fills up may only say so when the bytes go out.
  const bool flushed = ::FlushFileBuffers(handle) != 0;
  const int flush_error = LastError();
  if (!::CloseHandle(handle) || !flushed) {
    Fail(ReplaceProblem::kCannotWrite, flushed ? LastError() : flush_error);
  } else if (!StillAsRead(path_, read)) {
    Fail(ReplaceProblem::kChangedMeanwhile, 0);
  }
  ready_ = status_.Ok();
  if (!ready_) {
    ::DeleteFileA(temporary_);
    temporary_[0] = '\0';
  }
  return status_;
}

ReplaceStatus FileReplacement::Commit(const char* backup, const FileIdentity& read) {
  if (file_ != kNoFile) {
    Ready(read);
  } else if (!ready_) {
    return status_;
  } else if (!StillAsRead(path_, read)) {
    Fail(ReplaceProblem::kChangedMeanwhile, 0);
  }
  ready_ = false;
  if (!status_.Ok()) {
    // Nothing is kept or replaced.
  } else if (!::ReplaceFileA(path_, temporary_, backup, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr,
                             nullptr)) {
    const int error = LastError();
    Fail(ReplaceProblem::kCannotReplace, error);
    // The old file went to the backup name and the new one could not take its place:
    // the old one comes back.
    if (error == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2) ::MoveFileExA(backup, path_, 0);
  }
  if (!status_.Ok() && temporary_[0] != '\0') ::DeleteFileA(temporary_);
  temporary_[0] = '\0';
  return status_;
}

void FileReplacement::Abandon() {
  if (file_ != kNoFile) ::CloseHandle(Win32Handle(file_));
  file_ = kNoFile;
  if (temporary_[0] != '\0') ::DeleteFileA(temporary_);
  temporary_[0] = '\0';
}

ReplaceStatus PutBack(const char* backup, const char* path) {
  if (::MoveFileExA(backup, path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return {};
  return {ReplaceProblem::kCannotReplace, LastError()};
}

}  // namespace vornel::host
