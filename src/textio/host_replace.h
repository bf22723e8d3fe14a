// Replacing a file's bytes so that the file is never missing, not even for a moment:
// the new bytes go to a temporary file beside it, the old file is kept under a backup
// name, and the temporary file takes its place in one step. One implementation per
// platform is chosen by the build.
#ifndef VORNEL_TEXTIO_HOST_REPLACE_H_
#define VORNEL_TEXTIO_HOST_REPLACE_H_

#include <cstddef>
#include <cstdint>

#include "textio/host_file.h"

namespace vornel::host {

// Why a file is not replaced, or the step of its replacement that failed.
enum class ReplaceProblem {
  kNone,
  kCannotInspect,          // the file's entry cannot be looked at
  kSymbolicLink,           // the name is a symbolic link (or another redirection)
  kNotRegularFile,         // a directory, a device, a pipe
  kReadOnly,               // nobody may write it, or we may not
  kDirectoryNotWritable,   // no file can be made beside it
  kCannotCreateTemporary,  // the temporary file could not be made for another reason
  kCannotKeepOwner,        // the new file cannot get the old one's owner, group or mode
  kCannotWrite,            // writing the new bytes failed (a full disk)
  kCannotKeepBackup,       // the old file cannot be kept under the backup name
  kCannotReplace,          // the new file could not take the old one's place
  kChangedMeanwhile,       // the name no longer holds the file as it was read
};

struct ReplaceStatus {
  ReplaceProblem problem = ReplaceProblem::kNone;
  int error = 0;  // the host's error code, when it gave one
  bool Ok() const { return problem == ReplaceProblem::kNone; }
};

class FileReplacement {
 public:
  // Refuses a `path` that is a symbolic link, not a regular file, read-only or in a
  // directory that cannot be written; otherwise opens a new temporary file beside it
  // with the file's owner, group and mode. Status tells which.
  explicit FileReplacement(const char* path);
  // Removes the temporary file unless Commit has put it in place.
  ~FileReplacement();
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  // kNone while the replacement can go on.
  const ReplaceStatus& Status() const { return status_; }

  // Appends bytes to the new file. False, with Status set, when the host refuses them.
  bool Write(const char* bytes, std::size_t size);

  // Keeps the old file under `backup` (an older file of that name is replaced), then
  // puts the new file in its place. On failure the old file stays where it was and
  // the temporary file is removed. When the name, looked at right before, no longer
  // holds the file as `read` saw it (another file was put there, or it was written),
  // nothing is kept or replaced: the new bytes were made from what is no longer there.
  // Only a change in the moment between that look and the replacement goes unseen.
  ReplaceStatus Commit(const char* backup, const FileIdentity& read);

  // Finishes the new file and looks whether the name still holds the file as `read`
  // saw it, replacing nothing yet: two files can then both be ready before either
  // takes its place. Commit looks again right before it replaces.
  ReplaceStatus Ready(const FileIdentity& read);

 private:
  // Closes and removes the temporary file, if one is open.
  void Abandon();
  void Fail(ReplaceProblem problem, int error) {
    if (status_.Ok()) status_ = {problem, error};
  }

  static constexpr std::intptr_t kNoFile = -1;
  char path_[kMaxPath] = {};
  char temporary_[kMaxPath] = {};
  std::intptr_t file_ = kNoFile;  // the host's descriptor or handle of the new file
  bool ready_ = false;            // finished by Ready, and still to be put in place
  ReplaceStatus status_;
};

// Puts the old file kept under `backup` by a Commit back in the place of `path`,
// when something that had to change with it could not. The backup name is left
// empty: the old file is the one at `path` again.
ReplaceStatus PutBack(const char* backup, const char* path);

}  // namespace vornel::host

#endif  // VORNEL_TEXTIO_HOST_REPLACE_H_
