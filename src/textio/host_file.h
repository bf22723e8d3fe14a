// The host's file services, as the text layer needs them. One implementation per
// platform is chosen by the build; nothing above this header knows which.
#ifndef VORNEL_TEXTIO_HOST_FILE_H_
#define VORNEL_TEXTIO_HOST_FILE_H_

#include <cstddef>

namespace vornel::host {

using Handle = int;
inline constexpr Handle kNoHandle = -1;
inline constexpr Handle kStandardOutput = 1;

// Disk files end where their bytes end; devices, pipes and sockets end at the first
// Ctrl-Z as well.
enum class FileKind { kDisk, kDevice };

// Opens an existing file read-only; never creates or truncates one. When the exact
// name is missing, the first entry of its directory (in byte order) that matches it
// without regard to letter case is opened instead. A directory fails. Returns
// kNoHandle on any failure.
Handle OpenForReading(const char* name);

// Opens a file for writing, emptied, creating it with permissions 0666 filtered by
// the umask when it does not exist. When the exact name is missing but a case variant
// exists, that variant is replaced instead. Returns kNoHandle on any failure.
Handle CreateForWriting(const char* name);

// Reads at most `size` bytes. Returns the count, 0 at the end of the input, or -1
// when the host reports an error.
std::ptrdiff_t ReadBlock(Handle file, char* buffer, std::size_t size);

// Moves the read position back by one byte. False when the file cannot seek.
bool StepBack(Handle file);

// Writes all `size` bytes, however many system writes that takes. False when the
// host refuses a write; the bytes before it may have been written.
bool WriteAll(Handle file, const char* bytes, std::size_t size);

// Releases the handle. False when the host reports an error.
bool Close(Handle file);

// Tells a disk file from anything else. Counts as a device when the host cannot say.
FileKind QueryKind(Handle file);

// Makes a write to a pipe whose reader has gone fail like any other write instead of
// ending the process. Called once, before standard output is first written.
void PrepareStandardOutput();

// Makes the C runtime's standard output and error pass every byte as written, for
// the programs that print through it: a runtime that translates line ends on the
// way out would hand a different report to each host.
void UseBinaryStandardStreams();

}  // namespace vornel::host

#endif  // VORNEL_TEXTIO_HOST_FILE_H_
