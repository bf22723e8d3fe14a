// Paths built from names on POSIX hosts.
#include <cstring>

#include "textio/host_file.h"

namespace vornel::host {

// Joins a directory and a name in the caller's buffer, adding a slash only after a non-empty
// directory that lacks one: "a" and "b" give "a/b", which needs a size of at least 4.
bool JoinPath(const char* directory, const char* name, char* out, std::size_t size) {
  const std::size_t directory_length = std::strlen(directory);
  const std::size_t name_length = std::strlen(name);
  const bool separate = directory_length > 0 && directory[directory_length - 1] != '/';
  const std::size_t length = directory_length + (separate ? 1 : 0) + name_length;
  if (length >= size) return false;
  std::memcpy(out, directory, directory_length);
  if (separate) out[directory_length] = '/';
  std::memcpy(out + length - name_length, name, name_length + 1);
  return true;
}

}  // namespace vornel::host
