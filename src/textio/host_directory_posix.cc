/*
 * Sorts a name by one stat call, which follows links: a link to a directory counts as a directory.
 */
#include <sys/stat.h>

#include <cerrno>

#include "textio/host_file.h"

namespace vornel::host {

DirectoryLookUp LookUpDirectory(const char* name) {
  struct stat info;
  if (::stat(name, &info) != 0) {
    const int error = errno;
    // ENOTDIR here means a part of the way is no directory.
    const bool missing = error == ENOENT || error == ENOTDIR;
    return {missing ? DirectoryState::kMissing : DirectoryState::kUnknown, error};
  }
  if (S_ISDIR(info.st_mode)) return {DirectoryState::kDirectory, 0};
  return {DirectoryState::kNotDirectory, ENOTDIR};
}

}  // namespace vornel::host
