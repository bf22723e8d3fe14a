#include <windows.h>

#include "textio/host_file.h"

namespace vornel::host {

DirectoryLookUp LookUpDirectory(const char* name) {
  const DWORD attributes = ::GetFileAttributesA(name);
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = ::GetLastError();
    const bool missing = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
    return {missing ? DirectoryState::kMissing : DirectoryState::kUnknown, static_cast<int>(error)};
  }
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return {DirectoryState::kDirectory, 0};
  return {DirectoryState::kNotDirectory, static_cast<int>(ERROR_DIRECTORY)};
}

}  // namespace vornel::host
