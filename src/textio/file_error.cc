/*
 * Builds the report in the caller's buffer piece by piece, each step handing on the length so far,
 * so a full buffer cuts the text short. The program name and path speller are kept for the whole
 * process.
 */
#include "textio/file_error.h"

#include <algorithm>
#include <cstring>

namespace vornel {
namespace {

// Appends `text` to the `length` bytes of `out`, as much as fits before its last byte.
std::size_t Append(char* out, std::size_t size, std::size_t length, std::string_view text) {
  // One byte stays back for the NUL, so `length` must be below `size`: with size 10 and length 7,
  // at most 2 bytes go in.
  const std::size_t count = std::min(text.size(), size - 1 - length);
  std::memcpy(out + length, text.data(), count);
  out[length + count] = '\0';
  return length + count;
}

const char* g_program_name = "";
TerminalSpelling g_spell_path = nullptr;

}  // namespace

void SetProgramName(const char* name, TerminalSpelling spell_path) {
  g_program_name = name;
  g_spell_path = spell_path;
}

const char* ProgramName() { return g_program_name; }

std::size_t FormatFileError(const char* name, int error, char* out, std::size_t size) {
  if (size == 0) return 0;
  char path[host::kMaxPath];
  const char* shown = host::AbsolutePath(name, path, sizeof path) ? path : name;
  out[0] = '\0';
  std::size_t length = Append(out, size, 0, g_program_name);
  length = Append(out, size, length, ": ");
  if (g_spell_path != nullptr) {
    length += g_spell_path(shown, out + length, size - 1 - length);
    // The speller returns only a count, so the NUL is put here.
    out[length] = '\0';
  } else {
    length = Append(out, size, length, shown);
  }
  length = Append(out, size, length, ": ");
  return Append(out, size, length, host::ErrorText(error));
}

}  // namespace vornel
