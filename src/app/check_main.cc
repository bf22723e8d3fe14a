// vornel-check: shows the sysop what the news display will do before callers see it.
// Reads Vornel.Ctl and Vornel.Txt in the current directory, or in the one directory
// given, exactly as vornel reads them, and writes nothing.
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "app/fix_command.h"
#include "check/check_report.h"
#include "check/control_check.h"
#include "check/news_check.h"
#include "news/file_names.h"
#include "textio/file_error.h"
#include "textio/host_file.h"

namespace {

constexpr char kProgramName[] = "vornel-check";
constexpr int kFailedStatus = 2;

void PrintUsage(std::FILE* out) {
  std::fputs(
      "Usage: vornel-check [DIRECTORY]\n"
      "  or:  vornel-check --fix [--dry-run] [DIRECTORY]\n"
      "Check Vornel.Ctl and Vornel.Txt in DIRECTORY (the current directory by default)\n"
      "and report what callers will see differently from what was probably meant.\n"
      "Nothing is written, unless --fix is given.\n"
      "\n"
      "      --fix      rewrite Vornel.Txt so that it shows as meant (long body lines\n"
      "                 wrapped, UTF-8 converted, a byte-order mark removed), keep the\n"
      "                 old text as Vornel.Txt~, then check as usual\n"
      "      --dry-run  with --fix: print the change as a unified diff, write nothing\n"
      "  -h, --help     display this help and exit (/? does the same)\n"
      "      --version  output version information and exit\n"
      "      --         end the options: what follows is DIRECTORY\n"
      "\n"
      "Exit status:\n"
      "  0  nothing to warn about (notes may have been reported)\n"
      "  1  warnings\n"
      "  2  a file or DIRECTORY cannot be read, the report cannot be written,\n"
      "     --fix refused, or the command line is wrong\n",
      out);
}

// True when `argument` names the long option `option` or an unambiguous start of it,
// as GNU tools accept ("--h" for "--help").
bool IsOption(const char* argument, const char* option) {
  const std::size_t length = std::strlen(argument);
  return length > 2 && std::strncmp(argument, option, length) == 0;
}

int UsageError(const char* format, const char* argument) {
  std::fprintf(stderr, "%s: ", kProgramName);
  std::fprintf(stderr, format, argument);
  std::fprintf(stderr, "\nTry '%s --help'.\n", kProgramName);
  return kFailedStatus;
}

// The exit status once standard output is handed over: `status`, or 2 after saying
// why, as GNU tools do, when `write_error` (the C library's code) says a write failed.
int Finish(int status, int write_error) {
  if (write_error == 0) return status;
  std::fprintf(stderr, "%s: write error: %s\n", kProgramName, std::strerror(write_error));
  return kFailedStatus;
}

int FlushStandardOutput() {
  if (std::fflush(stdout) == 0 && std::ferror(stdout) == 0) return 0;
  return errno != 0 ? errno : EIO;
}

// False, after reporting why, when `directory` is no directory to check.
bool IsDirectory(const char* directory, vornel::CheckReport& report) {
  using vornel::host::DirectoryState;
  const vornel::host::DirectoryLookUp found = vornel::host::LookUpDirectory(directory);
  switch (found.state) {
    case DirectoryState::kDirectory:
      return true;
    case DirectoryState::kMissing:
      report.DirectoryError(directory, "no such directory", found.error);
      break;
    case DirectoryState::kNotDirectory:
      report.DirectoryError(directory, "not a directory", found.error);
      break;
    case DirectoryState::kUnknown:
      report.DirectoryError(directory, "cannot be looked up", found.error);
      break;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  vornel::SetProgramName(kProgramName);
  // The report reads the same on every host: LF line ends, byte for byte.
  vornel::host::UseBinaryStandardStreams();
  const char* directory = nullptr;
  bool options_ended = false;
  bool fix = false;
  bool dry_run = false;
  for (int i = 1; i < argc; ++i) {
    const char* argument = argv[i];
    // "/?" asks for help as Windows programs spell it.
    if (!options_ended && std::strcmp(argument, "/?") == 0) {
      PrintUsage(stdout);
      return Finish(0, FlushStandardOutput());
    }
    if (!options_ended && argument[0] == '-' && argument[1] != '\0') {
      if (std::strcmp(argument, "--") == 0) {
        options_ended = true;
      } else if (std::strcmp(argument, "-h") == 0 || IsOption(argument, "--help")) {
        PrintUsage(stdout);
        return Finish(0, FlushStandardOutput());
      } else if (IsOption(argument, "--fix")) {
        fix = true;
      } else if (IsOption(argument, "--dry-run")) {
        dry_run = true;
      } else if (IsOption(argument, "--version")) {
        std::puts("vornel-check (Vornel) " VORNEL_VERSION);
        return Finish(0, FlushStandardOutput());
      } else {
        return UsageError("unknown option '%s'", argument);
      }
      continue;
    }
    if (directory != nullptr) return UsageError("more than one directory given: '%s'", argument);
    directory = argument;
  }
  if (dry_run && !fix) return UsageError("%s goes with --fix", "--dry-run");

  vornel::CheckReport report(stdout, stderr);
  if (directory != nullptr && !IsDirectory(directory, report)) {
    return Finish(report.ExitStatus(), report.Flush());
  }
  if (directory == nullptr) directory = "";
  char control[vornel::host::kMaxPath];
  char news[vornel::host::kMaxPath];
  if (!vornel::host::JoinPath(directory, vornel::kControlFileName, control, sizeof control) ||
      !vornel::host::JoinPath(directory, vornel::kNewsFileName, news, sizeof news)) {
    return UsageError("directory name too long: '%s'", directory);
  }

  if (fix) {
    const int status = vornel::RunFix(control, news, dry_run);
    return Finish(status, FlushStandardOutput());
  }
  vornel::SettingsOnScreen screen;
  vornel::NewsTally tally;
  vornel::CheckControlFile(control, report, screen);
  vornel::CheckNewsText(news, screen, report, tally);
  report.PrintSummary(tally);
  const int write_error = report.Flush();
  return Finish(report.ExitStatus(), write_error);
}
