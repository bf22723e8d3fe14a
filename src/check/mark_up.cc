/*
 * Scans text left to right for bracketed commands, to count what draws or slice out the first.
 */
#include "check/mark_up.h"

namespace vornel {

std::size_t DrawnWidth(std::string_view text) {
  std::size_t width = 0;
  bool in_command = false;
  for (const char byte : text) {
    if (in_command) {
      // A second "[" in here opens nothing: "a[b[c]d" draws 2 cells.
      in_command = byte != kCommandClose;
    } else if (byte == kCommandOpen) {
      in_command = true;
    } else {
      ++width;
    }
  }
  return width;
}

Command FirstCommand(std::string_view text) {
  Command command;
  const std::size_t open = text.find(kCommandOpen);
  if (open == std::string_view::npos) return command;
  const std::size_t close = text.find(kCommandClose, open + 1);
  command.at = open;
  command.closed = close != std::string_view::npos;
  // For "x[ab]", 4 + 1 - 1 gives 4 bytes; the view borrows the caller's bytes.
  command.text = text.substr(open, command.closed ? close + 1 - open : std::string_view::npos);
  return command;
}

}  // namespace vornel
