// Files that the program writes whole into a directory of their own, one after the
// other: the directory made when missing, its entries listed, a file put in place in
// one step and a file removed. One implementation per platform is chosen by the build.
#ifndef VORNEL_TEXTIO_HOST_FOLDER_H_
#define VORNEL_TEXTIO_HOST_FOLDER_H_

#include <cstddef>
#include <cstdint>

#include "textio/host_file.h"

namespace vornel::host {

// Makes the directory `name` unless one is there already. False when there is none
// afterwards (LastError tells why).
bool MakeDirectory(const char* name);

// True when `first` and `second` name the same directory, each followed through
// links. False when they differ or either cannot be looked at.
bool SameDirectory(const char* first, const char* second);

// Removes the file `name`. False when the host refuses (LastError tells why).
bool RemoveFile(const char* name);

// Renames the file `from` to `to`, in one step, replacing a file already there. False
// when the host refuses (LastError tells why).
bool RenameFile(const char* from, const char* to);

// When the file `path` was last written, in seconds since 1970-01-01 00:00 UTC. False
// when the host cannot tell.
bool ModifiedSeconds(const char* path, std::int64_t& seconds);

// The names in a directory, one at a time, in the host's order; "." and ".." left out.
class DirectoryEntries {
 public:
  explicit DirectoryEntries(const char* directory);
  ~DirectoryEntries();
  DirectoryEntries(const DirectoryEntries&) = delete;
  DirectoryEntries& operator=(const DirectoryEntries&) = delete;

  // The host's error when the directory could not be listed, 0 when it was.
  int Error() const { return error_; }
  // The next name, or null when there is none left. Valid until the next call.
  const char* Next();

 private:
  static constexpr std::intptr_t kNoListing = -1;
  std::intptr_t listing_ = kNoListing;  // the host's handle of the listing
  bool pending_ = false;                // the first name is in name_, not served yet
  int error_ = 0;
  char name_[kMaxPath] = {};
};

// Where writing a whole file failed.
enum class WholeFileStep { kNone, kCreate, kWrite, kPutInPlace };

// A file written under a temporary name beside `path` and put in its place in one step
// when done, so that `path` holds the old file or the whole new one, never a part.
class WholeFile {
 public:
  // Makes the temporary file: "DIR/.NAME.tmp", hidden beside the file.
  explicit WholeFile(const char* path);
  // Removes the temporary file unless Commit has put it in place.
  ~WholeFile();
  WholeFile(const WholeFile&) = delete;
  WholeFile& operator=(const WholeFile&) = delete;

  // Appends bytes. False when the host refuses them.
  bool Write(const char* bytes, std::size_t size);
  // Puts the file in place. False when that, or anything before it, failed; the
  // temporary file is then removed.
  bool Commit();

  // The step that failed, and the host's error code for it.
  WholeFileStep FailedStep() const { return step_; }
  int Error() const { return error_; }

 private:
  void Fail(WholeFileStep step, int error);
  void Abandon();

  static constexpr std::intptr_t kNoFile = -1;
  char path_[kMaxPath] = {};
  char temporary_[kMaxPath] = {};
  std::intptr_t file_ = kNoFile;
  WholeFileStep step_ = WholeFileStep::kNone;
  int error_ = 0;
};

}  // namespace vornel::host

#endif  // VORNEL_TEXTIO_HOST_FOLDER_H_
