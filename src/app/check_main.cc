// vornel-check: shows the sysop what the news display will do before callers see it.
// Reads Vornel.Ctl and Vornel.Txt in the current directory, or in the one directory
// given, exactly as vornel reads them. Writes nothing unless asked to fix the news text.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "check/check_report.h"
#include "check/check_status.h"
#include "check/news_check.h"
#include "codepage/code_page.h"
#include "codepage/terminal_text.h"
#include "fix/news_fix.h"
#include "news/file_names.h"
#include "preview/preview.h"
#include "textio/file_error.h"
#include "textio/host_file.h"

namespace {

constexpr char kProgramName[] = "vornel-check";

void PrintUsage(std::FILE* out) {
  std::fputs(
      "Usage: vornel-check [DIRECTORY]\n"
      "  or:  vornel-check --preview[=FORM] [--color[=WHEN]] [DIRECTORY]\n"
      "  or:  vornel-check --fix [--dry-run] [DIRECTORY]\n"
      "Check Vornel.Ctl and Vornel.Txt in DIRECTORY (the current directory by default)\n"
      "and report what callers will see differently from what was probably meant.\n"
      "Nothing is written, unless --fix is given.\n"
      "\n"
      "      --preview[=FORM]  draw every page as callers see it, the findings among\n"
      "                        them: as text (FORM text, the default) or as one HTML\n"
      "                        document (FORM html)\n"
      "      --color[=WHEN]    colours in the text preview: auto (on a terminal, unless\n"
      "                        NO_COLOR is set), always (what --color alone means), never\n"
      "      --fix             rewrite Vornel.Txt so that it shows as meant (long body\n"
      "                        lines wrapped, UTF-8 converted, a byte-order mark\n"
      "                        removed), keep the old text as Vornel.Txt~, then check\n"
      "      --dry-run         with --fix: print the change as a unified diff, write\n"
      "                        nothing\n"
      "      --codepage=N      the PC code page callers' terminals show: 437 (the\n"
      "                        default), 737, 850, 852, 855, 857, 860, 861, 862, 863,\n"
      "                        865, 866 or 869; the fix converts UTF-8 to it, the\n"
      "                        preview and the findings show bytes 80 to FF as it does\n"
      "  -h, --help            display this help and exit (/? does the same)\n"
      "      --version         output version information and exit\n"
      "      --                end the options: what follows is DIRECTORY\n"
      "\n"
      "Environment:\n"
      "  VORNEL_CODEPAGE       the code page when --codepage is not given\n"
      "\n"
      "Exit status:\n"
      "  0  nothing to warn about (notes may have been reported); after --fix\n"
      "     --dry-run, nothing to change\n"
      "  1  warnings; after --fix --dry-run, a change to show (the diff)\n"
      "  2  an error was reported (a file or DIRECTORY cannot be read, or an error\n"
      "     about a line), the report cannot be written, --fix refused, or the\n"
      "     command line is wrong\n",
      out);
}

// True when `argument` names the long option `option` or an unambiguous start of it,
// as GNU tools accept ("--h" for "--help").
bool IsOption(const char* argument, const char* option) {
  const std::size_t length = std::strlen(argument);
  return length > 2 && std::strncmp(argument, option, length) == 0;
}

// True when `argument` is the long option `option` or an unambiguous start of it,
// with "=VALUE" behind it or not; `value` is VALUE, or null without one.
bool IsOptionWithValue(const char* argument, const char* option, const char*& value) {
  const char* equals = std::strchr(argument, '=');
  const std::size_t length = equals == nullptr ? std::strlen(argument) : equals - argument;
  value = equals == nullptr ? nullptr : equals + 1;
  return length > 2 && std::strncmp(argument, option, length) == 0 && length <= std::strlen(option);
}

// The index of `value` in the null-ended list `words`, or -1.
int WordIndex(const char* value, const char* const* words) {
  for (int i = 0; words[i] != nullptr; ++i) {
    if (std::strcmp(value, words[i]) == 0) return i;
  }
  return -1;
}

// Says what is wrong with the command line: `text` with `argument`, spelt for the
// terminal, where its "%s" stands.
int UsageError(const char* text, const char* argument) {
  std::string_view words(text);
  const std::size_t at = words.find("%s");
  const std::size_t before = std::min(at, words.size());
  std::fprintf(stderr, "%s: %.*s", kProgramName, static_cast<int>(before), text);
  words.remove_prefix(before);
  if (at != std::string_view::npos) {
    vornel::WriteSpelt(stderr, argument);
    words.remove_prefix(2);
  }
  std::fprintf(stderr, "%.*s\nTry '%s --help'.\n", static_cast<int>(words.size()), words.data(),
               kProgramName);
  return vornel::kCheckFailed;
}

constexpr char kCodePageVariable[] = "VORNEL_CODEPAGE";
constexpr char kUnknownPage[] =
    "unknown code page '%s' (one of 437, 737, 850, 852, 855, 857, 860, 861, 862, 863, 865, "
    "866, 869)";
constexpr char kUnknownPageInVariable[] =
    "unknown code page '%s' in VORNEL_CODEPAGE (one of 437, 737, 850, 852, 855, 857, 860, "
    "861, 862, 863, 865, 866, 869)";

// The exit status once standard output is handed over: `status`, or 2 after saying
// why, as GNU tools do, when `write_error` (the C library's code) says a write failed.
int Finish(int status, int write_error) {
  if (write_error == 0) return status;
  std::fprintf(stderr, "%s: write error: %s\n", kProgramName, std::strerror(write_error));
  return vornel::kCheckFailed;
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
    case DirectoryState::kNotDirectory: {
      // Most often the news text itself, given for the board it belongs to.
      const std::size_t length = vornel::host::ContainingDirectoryLength(directory);
      char holder[vornel::host::kMaxPath];
      std::size_t spelt = 1;
      holder[0] = '.';
      if (length > 0) {
        spelt =
            vornel::SpellForTerminal(std::string_view(directory, length), holder, sizeof holder);
      }
      char text[sizeof holder + 64];
      std::snprintf(text, sizeof text, "not a directory (give the directory that holds it: %.*s)",
                    static_cast<int>(spelt), holder);
      report.DirectoryError(directory, text, found.error);
      break;
    }
    case DirectoryState::kUnknown:
      report.DirectoryError(directory, "cannot be looked up", found.error);
      break;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  vornel::host::HoldClosedStandardStreams();
  vornel::SetProgramName(kProgramName, vornel::SpellForTerminal);
  // The report reads the same on every host: LF line ends, byte for byte.
  vornel::host::UseBinaryStandardStreams();
  const char* directory = nullptr;
  bool options_ended = false;
  bool preview = false;
  vornel::PreviewKind preview_kind = vornel::PreviewKind::kText;
  vornel::ColourChoice colour = vornel::ColourChoice::kAuto;
  // In the order of the enumerations.
  static constexpr const char* kForms[] = {"text", "html", nullptr};
  static constexpr const char* kColourWords[] = {"auto", "always", "never", nullptr};
  bool fix = false;
  bool dry_run = false;
  vornel::CodePage page = vornel::kDefaultCodePage;
  bool page_given = false;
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
      } else if (const char* value; IsOptionWithValue(argument, "--preview", value)) {
        const int form = value == nullptr ? 0 : WordIndex(value, kForms);
        if (form < 0) return UsageError("unknown preview form '%s'", argument);
        preview = true;
        preview_kind = static_cast<vornel::PreviewKind>(form);
      } else if (IsOptionWithValue(argument, "--codepage", value)) {
        if (value == nullptr || !vornel::ParseCodePage(value, page)) {
          return UsageError(kUnknownPage, argument);
        }
        page_given = true;
      } else if (IsOptionWithValue(argument, "--color", value)) {
        const int when = value == nullptr ? 1 : WordIndex(value, kColourWords);
        if (when < 0) return UsageError("unknown colour choice '%s'", argument);
        colour = static_cast<vornel::ColourChoice>(when);
      } else {
        return UsageError("unknown option '%s'", argument);
      }
      continue;
    }
    if (directory != nullptr) return UsageError("more than one directory given: '%s'", argument);
    directory = argument;
  }
  if (dry_run && !fix) return UsageError("%s goes with --fix", "--dry-run");
  // The preview draws the text as it is; a fix rewrites it first. One at a time keeps
  // what is drawn and what is on disk from being two different texts.
  if (fix && preview) return UsageError("%s does not go with --fix", "--preview");
  // The option wins over the variable, which is not even looked at then.
  if (const char* variable = std::getenv(kCodePageVariable); !page_given && variable != nullptr) {
    if (!vornel::ParseCodePage(variable, page)) {
      return UsageError(kUnknownPageInVariable, variable);
    }
    page_given = true;
  }
  vornel::SetCallersCodePage(page);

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
    const int status = vornel::RunFix(control, news, dry_run, page_given);
    return Finish(status, FlushStandardOutput());
  }
  if (preview) {
    const int status = vornel::PreviewDisplay(control, news, preview_kind, colour);
    return Finish(status, FlushStandardOutput());
  }
  const int status = vornel::CheckFiles(control, news, report);
  return Finish(status, report.Flush());
}
