// How a Windows process is set up before it writes anything.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "textio/host_file.h"

namespace vornel::host {

// Files are opened as handles of their own, never as the C runtime's descriptors, so
// none can take the place of a standard stream that the program was started without:
// writes to that stream just fail.
void HoldClosedStandardStreams() {}

// Windows has no signal for a pipe whose reader has gone or a file past a size
// limit: the write fails (ERROR_NO_DATA, ERROR_DISK_FULL) and WriteAll says so.
void IgnoreWriteSignals() {}

void UseBinaryStandardStreams() {
  ::_setmode(::_fileno(stdout), _O_BINARY);
  ::_setmode(::_fileno(stderr), _O_BINARY);
}

namespace {

// The console as it was before PrepareTerminalOutput changed it.
HANDLE console = INVALID_HANDLE_VALUE;
DWORD console_mode = 0;
UINT console_code_page = 0;

void RestoreConsole() {
  ::SetConsoleMode(console, console_mode);
  if (console_code_page != CP_UTF8) ::SetConsoleOutputCP(console_code_page);
}

}  // namespace

bool PrepareTerminalOutput() {
  const HANDLE out = ::GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD mode = 0;
  if (out == INVALID_HANDLE_VALUE || !::GetConsoleMode(out, &mode)) return false;
  // The console keeps its settings after the program: the old ones go back at exit.
  if (console == INVALID_HANDLE_VALUE) {
    console = out;
    console_mode = mode;
    console_code_page = ::GetConsoleOutputCP();
    std::atexit(RestoreConsole);
  }
  ::SetConsoleMode(out, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING);
  ::SetConsoleOutputCP(CP_UTF8);
  return true;
}

}  // namespace vornel::host
