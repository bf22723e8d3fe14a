// vornel-check: shows the sysop what the news display will do before callers see it.
// Reads Vornel.Ctl and Vornel.Txt in the current directory, or in the one directory
// given, exactly as vornel reads them, and writes nothing.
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
constexpr int kUsageStatus = 2;

void PrintUsage(std::FILE* out) {
  std::fputs(
      "Usage: vornel-check [DIRECTORY]\n"
      "  or:  vornel-check --fix [--dry-run] [DIRECTORY]\n"
      "Check Vornel.Ctl and Vornel.Txt in DIRECTORY (the current directory by default)\n"
      "and report what the news display will show differently from what was probably\n"
      "meant. Nothing is written, unless --fix is given.\n"
      "\n"
      "      --fix      rewrite Vornel.Txt so that it shows as meant (long body lines\n"
      "                 wrapped, UTF-8 converted, a byte-order mark removed), keep the\n"
      "                 old text as Vornel.Txt~, then check as usual\n"
      "      --dry-run  with --fix: print the change as a unified diff, write nothing\n"
      "      --help     display this help and exit (/? does the same)\n"
      "      --version  output version information and exit\n"
      "      --         end the options: what follows is DIRECTORY\n"
      "\n"
      "Exit status: 0 nothing to warn about, 1 warnings, 2 a file cannot be read.\n",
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
  std::fputc('\n', stderr);
  PrintUsage(stderr);
  return kUsageStatus;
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
      return 0;
    }
    if (!options_ended && argument[0] == '-' && argument[1] != '\0') {
      if (std::strcmp(argument, "--") == 0) {
        options_ended = true;
      } else if (IsOption(argument, "--help")) {
        PrintUsage(stdout);
        return 0;
      } else if (IsOption(argument, "--fix")) {
        fix = true;
      } else if (IsOption(argument, "--dry-run")) {
        dry_run = true;
      } else if (IsOption(argument, "--version")) {
        std::puts("vornel-check (Vornel) " VORNEL_VERSION);
        return 0;
      } else {
        return UsageError("unknown option '%s'", argument);
      }
      continue;
    }
    if (directory != nullptr) return UsageError("more than one directory given: '%s'", argument);
    directory = argument;
  }
  if (dry_run && !fix) return UsageError("%s goes with --fix", "--dry-run");
  if (directory == nullptr) directory = "";
  char control[vornel::host::kMaxPath];
  char news[vornel::host::kMaxPath];
  if (!vornel::host::JoinPath(directory, vornel::kControlFileName, control, sizeof control) ||
      !vornel::host::JoinPath(directory, vornel::kNewsFileName, news, sizeof news)) {
    return UsageError("directory name too long: '%s'", directory);
  }

  if (fix) return vornel::RunFix(control, news, dry_run);
  vornel::CheckReport report(stdout, stderr);
  vornel::NewsTally tally;
  vornel::CheckControlFile(control, report);
  vornel::CheckNewsText(news, report, tally);
  report.PrintSummary(tally);
  return report.ExitStatus();
}
