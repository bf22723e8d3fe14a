// The one-line report of a file that failed, shared by every program of the project.
#ifndef VORNEL_TEXTIO_FILE_ERROR_H_
#define VORNEL_TEXTIO_FILE_ERROR_H_

#include <cstddef>
#include <string_view>

#include "textio/host_file.h"

namespace vornel {

// How a program spells text from a file or a path for the terminal: writes what fits
// of `text` in `size` bytes at `out`, whole characters only, and returns how many
// bytes it wrote. A byte of text takes at most kMaxSpeltPerByte bytes.
using TerminalSpelling = std::size_t (*)(std::string_view text, char* out, std::size_t size);
inline constexpr std::size_t kMaxSpeltPerByte = 4;

// Room for a whole report: a path as long as the host allows, spelt, and the words
// around it.
inline constexpr std::size_t kFileErrorSize = host::kMaxPath * kMaxSpeltPerByte + 256;

// Names the program the reports come from, and how they spell the paths they name.
// Each program's main calls it once, first; `name` must outlive the run.
void SetProgramName(const char* name, TerminalSpelling spell_path);

// The name set by SetProgramName; empty before.
const char* ProgramName();

// Spells "PROGRAM: PATH: REASON" into `out`, without a line end: PROGRAM is the name
// set by SetProgramName, PATH is `name` made absolute against the current directory
// (as given when that fails) and spelt as SetProgramName was told (as it is before),
// REASON the host's own words for `error`. Cut to fit `size` bytes, always
// NUL-terminated when `size` is not 0. Returns the length.
std::size_t FormatFileError(const char* name, int error, char* out, std::size_t size);

}  // namespace vornel

#endif  // VORNEL_TEXTIO_FILE_ERROR_H_
