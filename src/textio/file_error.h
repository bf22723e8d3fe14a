// The one-line report of a file that failed, shared by every program of the project.
#ifndef VORNEL_TEXTIO_FILE_ERROR_H_
#define VORNEL_TEXTIO_FILE_ERROR_H_

#include <cstddef>

#include "textio/host_file.h"

namespace vornel {

// Room for a whole report: a path as long as the host allows and the words around it.
inline constexpr std::size_t kFileErrorSize = host::kMaxPath + 256;

// Names the program the reports come from. Each program's main calls it once, first;
// `name` must outlive the run.
void SetProgramName(const char* name);

// The name set by SetProgramName; empty before.
const char* ProgramName();

// Spells "PROGRAM: PATH: REASON" into `out`, without a line end: PROGRAM is the name
// set by SetProgramName, PATH is `name` made absolute against the current directory
// (as given when that fails), REASON the host's own words for `error`. Cut to fit
// `size` bytes, always NUL-terminated when `size` is not 0. Returns the length.
std::size_t FormatFileError(const char* name, int error, char* out, std::size_t size);

}  // namespace vornel

#endif  // VORNEL_TEXTIO_FILE_ERROR_H_
