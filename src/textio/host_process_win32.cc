// How a Windows process is set up before it writes anything.
#include <fcntl.h>
#include <io.h>

#include <cstdio>

#include "textio/host_file.h"

namespace vornel::host {

// Windows has no signal for a pipe whose reader has gone or a file past a size
// limit: the write fails (ERROR_NO_DATA, ERROR_DISK_FULL) and WriteAll says so.
void IgnoreWriteSignals() {}

void UseBinaryStandardStreams() {
  ::_setmode(::_fileno(stdout), _O_BINARY);
  ::_setmode(::_fileno(stderr), _O_BINARY);
}

}  // namespace vornel::host
