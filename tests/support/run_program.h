// Runs a program the way a sysop's shell would, and collects what it leaves behind.
#ifndef VORNEL_TESTS_SUPPORT_RUN_PROGRAM_H_
#define VORNEL_TESTS_SUPPORT_RUN_PROGRAM_H_

#include <string>
#include <vector>

namespace vornel::test_support {

struct ProgramResult {
  int exit_status = -1;  // -1 when it did not exit normally
  int signal = 0;        // the signal that ended it, if one did
  // It was still running when the time ran out, and was killed with everything it
  // started; standard error ends with a line that says so.
  bool timed_out = false;
  std::string standard_output;
  std::string standard_error;
};

enum class StandardOutput {
  kCaptured,    // a pipe read to its end
  kClosed,      // descriptor 1 closed before the program starts
  kFull,        // /dev/full: every write fails with ENOSPC
  kBrokenPipe,  // a pipe whose reader has gone
};

struct RunOptions {
  StandardOutput output = StandardOutput::kCaptured;
  // NAME=value entries added to the environment.
  std::vector<std::string> environment = {};
  // When set, the soft limit of open files, with the hard limit left as it is, and
  // every descriptor below it in use but the last: enough to start the program,
  // too few for it to hold two files open.
  long open_file_limit = -1;
  // Descriptor 2 closed before the program starts (and before the limit above is
  // taken up), so that the program's first file lands on it.
  bool standard_error_closed = false;
  // Descriptor 0 closed before the program starts, in place of /dev/null.
  bool standard_input_closed = false;
  // When set, the largest file the program may write, in bytes (RLIMIT_FSIZE).
  long file_size_limit = -1;
  // Run as an unprivileged user, so that permissions apply: a test run as root drops
  // to `nobody` in the child, which runs a copy of the program that `nobody` can
  // reach. The caller makes `directory` reachable for it.
  bool unprivileged = false;
  // How long the program may take, in seconds, before it is killed: a program that
  // waits for something that never comes fails its test instead of hanging the suite.
  // Ample for every run of the suite under the sanitizers on a busy machine.
  int timeout_seconds = 180;
};

// Why this host cannot run a program as `options` ask (a console on /dev/full or a
// descriptor limit on Windows), or nullptr when it can. Tests skip with this reason.
const char* CannotRunHere(const RunOptions& options);

// True when an unprivileged run can happen: the tests run as a user other than
// root, or as root with a `nobody` to drop to.
bool CanRunUnprivileged();

// Runs `program` with `arguments` in `directory`, standard input from /dev/null, and
// waits for it, at most `options.timeout_seconds`. On Windows a batch file (.cmd,
// .bat) runs in the command interpreter.
ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                         const std::string& directory, const RunOptions& options = {});

}  // namespace vornel::test_support

#endif  // VORNEL_TESTS_SUPPORT_RUN_PROGRAM_H_
