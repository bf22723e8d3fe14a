// The host's file services, as the text layer needs them. One implementation per
// platform is chosen by the build; nothing above this header knows which.
#ifndef VORNEL_TEXTIO_HOST_FILE_H_
#define VORNEL_TEXTIO_HOST_FILE_H_

#include <cstddef>
#include <cstdint>

namespace vornel::host {

using Handle = int;
inline constexpr Handle kNoHandle = -1;
inline constexpr Handle kStandardOutput = 1;
inline constexpr Handle kStandardError = 2;

// The longest path handled, its terminating NUL included.
inline constexpr std::size_t kMaxPath = 4096;

// A disk file holds stored bytes; devices, pipes and sockets are the other kind.
enum class FileKind { kDisk, kDevice };

// What opening a file by name came to.
struct OpenedFile {
  Handle handle = kNoHandle;          // kNoHandle when the open failed
  FileKind kind = FileKind::kDevice;  // of the opened file; a device when the host cannot say
  // Some directory entry matches the name in some letter case, or the directory
  // could not be searched for one.
  bool present = false;
  int error = 0;  // the host's error code when the open failed
  // The name opened, or the one whose failure `error` tells: the name as given or
  // a case variant of it.
  char name[kMaxPath] = {};
};

// Opens an existing file read-only; never creates or truncates one. Of the entries
// matching the name in any letter case, the exact name is tried first and then the
// others in byte order; the first that opens and is not a directory is used. When
// none serves, the failure reported is that of the first entry tried. When the exact
// name is missing and its directory cannot be searched, that failure is reported.
OpenedFile OpenForReading(const char* name);

// Finds and opens what OpenForReading would, but never waits for a FIFO's writer: for
// looking at what the name holds before deciding to read it. Reads from the handle
// may fail with a "try again" error.
OpenedFile OpenWithoutWaiting(const char* name);

// Opens a file for writing, emptied. An existing entry of the exact name is used
// whatever it is; otherwise the first regular file (in byte order) whose name
// differs only in letter case is replaced; otherwise the file is created with
// permissions 0666 filtered by the umask, always read-write for its owner. Creates
// at most one file, and none when a case variant exists but cannot be opened or the
// directory cannot be searched for one.
OpenedFile CreateForWriting(const char* name);

// What a name given as a directory turned out to be.
enum class DirectoryState {
  kDirectory,
  kMissing,       // nothing of that name, or of a directory on its way, is there
  kNotDirectory,  // a file or device of that name is
  kUnknown,       // the host cannot tell: the name is too long, a search is refused
};
struct DirectoryLookUp {
  DirectoryState state = DirectoryState::kUnknown;
  int error = 0;  // the host's error code, for every state but kDirectory
};

// Looks `name` up as a directory, without opening anything.
DirectoryLookUp LookUpDirectory(const char* name);

// Reads at most `size` bytes. Returns the count, 0 at the end of the input, or -1
// when the host reports an error (LastError tells which).
std::ptrdiff_t ReadBlock(Handle file, char* buffer, std::size_t size);

// Moves the read position back by one byte. False when the file cannot seek.
bool StepBack(Handle file);

// Moves the read position to `offset` bytes from the start. False when the file
// cannot seek (LastError tells why).
bool SeekTo(Handle file, std::int64_t offset);

// What a file is and holds, as far as the host can tell without reading it: which
// file (the volume and the file's number there) and its size and times, to the
// finest step the file system keeps. Two looks that differ in any of them saw a
// different file, or one written in between; a write within a time step that keeps
// the size escapes a file system whose steps are coarse (FAT keeps two seconds).
struct FileIdentity {
  std::uint64_t volume = 0;
  std::uint64_t number[2] = {};  // 128 bits where the host has them
  std::int64_t size = -1;
  std::int64_t modified[2] = {};  // seconds and nanoseconds
  std::int64_t changed[2] = {};   // the entry's last change, where the host keeps one

  bool operator==(const FileIdentity&) const = default;
};

// The identity of the open `file`. False when the host cannot tell it (LastError
// tells why).
bool IdentifyOpen(Handle file, FileIdentity& out);

// The identity of what `path` names now, the name itself rather than a link's
// target. False when the host cannot tell it (LastError tells why).
bool IdentifyPath(const char* path, FileIdentity& out);

// Writes all `size` bytes, however many system writes that takes. False when the
// host refuses a write (LastError tells why); the bytes before it may have been
// written.
bool WriteAll(Handle file, const char* bytes, std::size_t size);

// Releases the handle. False when the host reports an error (LastError tells which).
bool Close(Handle file);

// The host's error code for the last call of this layer that failed; valid right
// after that call, before any other.
int LastError();

// The host's own words for `error`, never null.
const char* ErrorText(int error);

// Writes `name` made absolute against the current directory to `out`, NUL
// included, without resolving links. False when the current directory cannot be
// told or the result does not fit `size` bytes.
bool AbsolutePath(const char* name, char* out, std::size_t size);

// Writes `directory` and `name` joined into one path to `out`, NUL included: with
// the host's separator between them, or none when `directory` is empty or already
// ends a part of a path ("/"; on Windows also "\\" or a drive's ":"). False when
// the result does not fit `size` bytes.
bool JoinPath(const char* directory, const char* name, char* out, std::size_t size);

// How many of the first bytes of `path` name the directory that holds what the path
// names: "a/b" for "a/b/Vornel.Txt", "/" for "/Vornel.Txt"; 0 when the path has no
// directory part.
std::size_t ContainingDirectoryLength(const char* path);

// Puts a stand-in on each standard stream the program was started without, so that no
// file it opens takes a standard stream's place and receives the program's own
// messages; every use of a stand-in still fails as the missing stream's would. Called
// first thing in main, before any file is opened.
void HoldClosedStandardStreams();

// Makes the write failures that some hosts signal (a pipe whose reader has gone, a
// file past the size limit) fail like any other write instead of ending the
// process. Called before anything is first written.
void IgnoreWriteSignals();

// Makes the C runtime's standard output and error pass every byte as written, for
// the programs that print through it: a runtime that translates line ends on the
// way out would hand a different report to each host.
void UseBinaryStandardStreams();

// True when standard output is a terminal. A console that must be told to show UTF-8
// and ANSI colour escapes is told so, until the program ends.
bool PrepareTerminalOutput();

}  // namespace vornel::host

#endif  // VORNEL_TEXTIO_HOST_FILE_H_
