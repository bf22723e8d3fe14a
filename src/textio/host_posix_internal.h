// What the POSIX host layer's files share: the one way every file of ours is opened,
// the kind of an open file, and the directory search for a name's case variants.
#ifndef VORNEL_TEXTIO_HOST_POSIX_INTERNAL_H_
#define VORNEL_TEXTIO_HOST_POSIX_INTERNAL_H_

#include <dirent.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <climits>
#include <cstddef>

#include "textio/host_file.h"

namespace vornel::host {

// open(2) with close-on-exec and no controlling terminal, retried after interrupts
// and, while the limit can be raised, after a want of descriptors. The descriptor is
// never 0 to 2, which belong to the standard streams even when they were closed
// before we started. Returns -1 with errno set when that fails.
int OpenFile(const char* name, int flags, mode_t mode = 0);

// Only a regular file has an end of its own; anything else reads like a device.
FileKind KindOf(const struct stat& info);
FileKind KindOf(int fd);

// Copies `name` into `out`. False, with `out` empty, when it does not fit.
bool StoreName(const char* name, char (&out)[kMaxPath]);

// The entries of a name's directory that match its last component without regard to
// letter case, other than the exact name, in byte order. One pass over the
// directory finds each; the first is found on construction.
class CaseVariants {
 public:
  explicit CaseVariants(const char* name);
  ~CaseVariants();
  CaseVariants(const CaseVariants&) = delete;
  CaseVariants& operator=(const CaseVariants&) = delete;

  // The host's error when the directory could not be searched, 0 when it was.
  int Error() const { return error_; }
  // True when the directory lists the exact name.
  bool ExactListed() const { return exact_listed_; }
  // True when the directory lists the exact name or a case variant of it. Asked
  // before the first Next.
  bool AnyListed() const { return exact_listed_ || pending_; }

  // The path of the next case variant, or null when there is none left. Valid until
  // the next call. The pass that finds the variant after it waits for that call, as
  // the first one served usually ends the search.
  const char* Next();

 private:
  // Finds the first matching entry after last_ in byte order and stores it in
  // last_. False when there is none.
  bool Scan();

  const char* base_ = "";
  std::size_t directory_length_ = 0;
  DIR* directory_ = nullptr;
  int error_ = 0;
  bool exact_listed_ = false;
  bool pending_ = false;
  bool handed_out_ = false;       // last_ has been served by Next
  char last_[NAME_MAX + 1] = {};  // the variant found last; empty sorts before any
  char path_[kMaxPath] = {};
};

}  // namespace vornel::host

#endif  // VORNEL_TEXTIO_HOST_POSIX_INTERNAL_H_
