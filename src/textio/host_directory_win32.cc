/*
 * Sorts a name by its attributes alone, pairing each state but a directory with a Windows error
 * code.
 */
#include <windows.h>

#include "textio/host_file.h"

namespace vornel::host {

DirectoryLookUp LookUpDirectory(const char* name) {
  const DWORD attributes = ::GetFileAttributesA(name);
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    // Fetched at once, as a later Windows call may overwrite it.
    const DWORD error = ::GetLastError();
    // A name Windows cannot spell ("/?", say) names nothing that could be there.
    const bool missing = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ||
                         error == ERROR_INVALID_NAME;
    return {missing ? DirectoryState::kMissing : DirectoryState::kUnknown, static_cast<int>(error)};
  }
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return {DirectoryState::kDirectory, 0};
  // The query succeeded and left no error to pass on, so one is supplied.
  return {DirectoryState::kNotDirectory, static_cast<int>(ERROR_DIRECTORY)};
}

}  // namespace vornel::host
