// Names on the POSIX host: the case variants of a name in its directory, a name made
// absolute for reports, and a directory and a name joined into a path.
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "host_posix_internal.h"

namespace vornel::host {
namespace {

// Finds directory entries that differ from a given name only in letter case, and builds paths in
// buffers the caller supplies. The CaseVariants constructor opens the directory and runs the first
// Scan; each Next after the first repeats the pass with the name last found as its lower bound, so
// no list is stored. EqualIgnoringCase decides what matches, folding only A to Z whatever the
// locale. The path builders return false rather than cut a result short.
bool EqualIgnoringCase(const char* a, const char* b) {
  for (;; ++a, ++b) {
    unsigned char x = static_cast<unsigned char>(*a);
    unsigned char y = static_cast<unsigned char>(*b);
    if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y - 'A' + 'a');
    if (x != y) return false;
    if (x == '\0') return true;
  }
}

}  // namespace

bool StoreName(const char* name, char (&out)[kMaxPath]) {
  const std::size_t length = std::strlen(name);
  if (length >= kMaxPath) {
    out[0] = '\0';
    return false;
  }
  std::memcpy(out, name, length + 1);
  return true;
}

CaseVariants::CaseVariants(const char* name) {
  const char* slash = std::strrchr(name, '/');
  base_ = slash == nullptr ? name : slash + 1;
  directory_length_ = slash == nullptr ? 0 : static_cast<std::size_t>(slash - name) + 1;
  // A name ending in a slash leaves nothing to match: pending_ stays false, so Next returns null
  // without touching the null directory_.
  if (*base_ == '\0' || directory_length_ >= kMaxPath) return;
  std::memcpy(path_, name, directory_length_);
  path_[directory_length_] = '\0';
  const int fd = OpenFile(directory_length_ == 0 ? "." : path_, O_RDONLY | O_DIRECTORY);
  if (fd < 0) {
    // A directory that is not there lists nothing; any other failure leaves the
    // listing unknown.
    if (errno != ENOENT && errno != ENOTDIR) error_ = errno;
    return;
  }
  directory_ = fdopendir(fd);
  if (directory_ == nullptr) {
    // Saved before close, which may change errno. On success the stream owns fd, and closedir
    // releases it.
    error_ = errno;
    ::close(fd);
    return;
  }
  pending_ = Scan();
}

CaseVariants::~CaseVariants() {
  if (directory_ != nullptr) closedir(directory_);
}

const char* CaseVariants::Next() {
  if (handed_out_) pending_ = Scan();
  if (!pending_) return nullptr;
  handed_out_ = true;
  // Only the tail changes; the directory part stays from the constructor, and Scan has checked
  // that the sum fits.
  std::memcpy(path_ + directory_length_, last_, std::strlen(last_) + 1);
  return path_;
}

// For "news" beside "News" and "NEWS", the first pass picks "NEWS", the second "News", the third
// nothing.
bool CaseVariants::Scan() {
  char best[sizeof last_] = {};
  bool found = false;
  rewinddir(directory_);
  // readdir returns null both at the end and on failure, so only a cleared errno tells them apart.
  errno = 0;
  while (const dirent* entry = readdir(directory_)) {
    if (!EqualIgnoringCase(entry->d_name, base_)) continue;
    if (std::strcmp(entry->d_name, base_) == 0) {
      exact_listed_ = true;
      continue;
    }
    const std::size_t length = std::strlen(entry->d_name);
    if (length >= sizeof best || directory_length_ + length >= kMaxPath) continue;
    // Skipping an equal name as well keeps a served variant from coming back.
    if (std::strcmp(entry->d_name, last_) <= 0) continue;
    if (found && std::strcmp(entry->d_name, best) >= 0) continue;
    std::memcpy(best, entry->d_name, length + 1);
    found = true;
  }
  // The end of the listing leaves errno alone; a failed read of it does not.
  if (errno != 0 && error_ == 0) error_ = errno;
  if (found) std::memcpy(last_, best, sizeof best);
  return found;
}

bool AbsolutePath(const char* name, char* out, std::size_t size) {
  const std::size_t name_length = std::strlen(name);
  std::size_t at = 0;
  if (name[0] != '/') {
    if (getcwd(out, size) == nullptr) return false;
    at = std::strlen(out);
    if (at == 0 || out[at - 1] != '/') {
      if (at + 1 >= size) return false;
      out[at++] = '/';
    }
  }
  // With "/a/" already in out, at is 3; adding "b" needs a size of 5, the terminating null
  // included.
  if (at + name_length >= size) return false;
  std::memcpy(out + at, name, name_length + 1);
  return true;
}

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

// Repeated slashes before the last component are dropped: "a//b" gives 1, "/b" gives 1, and "b"
// gives 0.
std::size_t ContainingDirectoryLength(const char* path) {
  const char* end = std::strrchr(path, '/');
  if (end == nullptr) return 0;
  while (end > path && end[-1] == '/') --end;
  // The root keeps its slash.
  return end == path ? 1 : static_cast<std::size_t>(end - path);
}

}  // namespace vornel::host
