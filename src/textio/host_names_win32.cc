// Names on Windows: the directory's own spelling of a name, and paths built from
// names.
#include <windows.h>

#include <cstring>

#include "host_win32_internal.h"
#include "textio/host_file.h"

namespace vornel::host {
namespace {

constexpr char kSeparator = '\\';

// Windows takes either slash between the parts of a path, and a drive's colon ends
// a part of its own: "Z:" is the current directory of drive Z.
bool EndsAPart(char c) { return c == '\\' || c == '/' || c == ':'; }

}  // namespace

namespace win32 {

bool MeansAbsent(DWORD error) {
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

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
      if (EndsAPart(*at)) base = at + 1;
    }
    const std::size_t room = kMaxPath - static_cast<std::size_t>(base - file.name);
    const std::size_t length = std::strlen(found.cFileName);
    if (length < room) std::memcpy(base, found.cFileName, length + 1);
  }
  ::SetLastError(saved_error);
}

}  // namespace win32

bool AbsolutePath(const char* name, char* out, std::size_t size) {
  const DWORD room = win32::TransferSize(size);
  const DWORD length = ::GetFullPathNameA(name, room, out, nullptr);
  return length > 0 && length < room;
}

bool JoinPath(const char* directory, const char* name, char* out, std::size_t size) {
  const std::size_t directory_length = std::strlen(directory);
  const std::size_t name_length = std::strlen(name);
  const bool separate = directory_length > 0 && !EndsAPart(directory[directory_length - 1]);
  const std::size_t length = directory_length + (separate ? 1 : 0) + name_length;
  if (length >= size) return false;
  std::memcpy(out, directory, directory_length);
  if (separate) out[directory_length] = kSeparator;
  std::memcpy(out + length - name_length, name, name_length + 1);
  return true;
}

std::size_t ContainingDirectoryLength(const char* path) {
  const char* end = nullptr;
  for (const char* at = path; *at != '\0'; ++at) {
    if (EndsAPart(*at)) end = at;
  }
  if (end == nullptr) return 0;
  // "C:name" is held by the drive's current directory, "C:".
  if (*end == ':') return static_cast<std::size_t>(end - path) + 1;
  while (end > path && (end[-1] == '\\' || end[-1] == '/')) --end;
  // The root keeps its separator, on a drive or not.
  if (end == path || end[-1] == ':') ++end;
  return static_cast<std::size_t>(end - path);
}

}  // namespace vornel::host
