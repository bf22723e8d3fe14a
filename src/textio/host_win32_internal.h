// What the Win32 host's files share, and the seam its tests replace the opens
// through. Private to the text layer: the build exports no *_internal.h header.
#ifndef VORNEL_TEXTIO_HOST_WIN32_INTERNAL_H_
#define VORNEL_TEXTIO_HOST_WIN32_INTERNAL_H_

#include <windows.h>

#include <cstddef>
#include <limits>

#include "textio/host_file.h"

namespace vornel::host::win32 {

// ReadFile, WriteFile and the path calls take a DWORD count; larger requests go in
// pieces or are cut to what one call can take.
inline DWORD TransferSize(std::size_t size) {
  constexpr std::size_t kLargestTransfer = std::numeric_limits<DWORD>::max();
  return static_cast<DWORD>(size < kLargestTransfer ? size : kLargestTransfer);
}

// Writes all `size` bytes to `handle`, however many WriteFile calls that takes. False
// when one fails, with the last error set: ERROR_WRITE_FAULT for a call that took
// nothing and said nothing.
bool WriteWhole(HANDLE handle, const char* bytes, std::size_t size);

// The two opens that decide whether a name that cannot be read is there at all.
// Each returns the handle, or INVALID_HANDLE_VALUE with the last error set.
struct EntryOpens {
  // Opens the file for reading, following links, as the layer reads it.
  HANDLE (*followed)(const char* name);
  // Opens the directory entry itself: a link rather than what it leads to.
  HANDLE (*entry)(const char* name);
};

// The opens of the host itself.
extern const EntryOpens kHostOpens;

// OpenForReading with `opens` in place of the host's. A name whose followed open
// finds nothing while its entry opens (a link whose target is missing) is there
// but unreadable, with the not-found error; when neither open finds it, it is absent.
OpenedFile OpenForReadingThrough(const char* name, const EntryOpens& opens);

// Failures that say nothing of that name is there, as far as the followed open sees.
bool MeansAbsent(DWORD error);

// Copies `name` into `file.name`. False, with the error set, when it does not fit.
bool StoreName(const char* name, OpenedFile& file);

// Replaces the last component of `file.name` with the directory's own spelling of
// it, when the directory lists one. Leaves the last error as it found it.
void TakeNameFromDirectory(OpenedFile& file);

}  // namespace vornel::host::win32

#endif  // VORNEL_TEXTIO_HOST_WIN32_INTERNAL_H_
