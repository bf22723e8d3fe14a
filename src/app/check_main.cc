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
#include "check/finding_kinds.h"
#include "check/news_check.h"
#include "codepage/code_page.h"
#include "codepage/terminal_text.h"
#include "fix/news_fix.h"
#include "news/file_names.h"
#include "preview/preview.h"
#include "preview/preview_pictures.h"
#include "textio/file_error.h"
#include "textio/host_file.h"

namespace {

constexpr char kProgramName[] = "vornel-check";

// What an option does, in the order of the table below.
enum class OptionId {
  kHelp,
  kFix,
  kDryRun,
  kVersion,
  kPreview,
  kCodePage,
  kColour,
  kPictures,
  kIgnore,
  kEnd
};

// Whether an option takes "=VALUE".
enum class Takes { kNothing, kOptionalValue, kValue };

struct Option {
  OptionId id;
  const char* name;
  Takes takes;
  const char* shown;  // the option as the help names it
  // What the help says of it; "%s" stands for the list of code pages. Wrapped to the
  // help's width, unless it breaks its own lines.
  const char* help;
};

// Every option. An abbreviation means the first row it starts, so "--c" is --codepage.
constexpr Option kOptions[] = {
    {OptionId::kHelp, "--help", Takes::kNothing, "  -h, --help",
     "display this help and exit (/? does the same)"},
    {OptionId::kFix, "--fix", Takes::kNothing, "      --fix",
     "rewrite Vornel.Txt so that it shows as meant (long body lines wrapped, UTF-8 converted, a "
     "byte-order mark removed), keep the old text as Vornel.Txt~, then check"},
    {OptionId::kDryRun, "--dry-run", Takes::kNothing, "      --dry-run",
     "with --fix: print the change as a unified diff, write nothing"},
    {OptionId::kVersion, "--version", Takes::kNothing, "      --version",
     "output version information and exit"},
    {OptionId::kPreview, "--preview", Takes::kOptionalValue, "      --preview[=FORM]",
     "draw every page as callers see it, the findings among them: as text (FORM text, the "
     "default) or as one HTML document (FORM html)"},
    {OptionId::kCodePage, "--codepage", Takes::kValue, "      --codepage=N",
     "the PC code page callers' terminals show: %s; the fix converts UTF-8 to it, the preview "
     "and the findings show bytes 80 to FF as it does"},
    {OptionId::kColour, "--color", Takes::kOptionalValue, "      --color[=WHEN]",
     // Its lines as they have always been broken, the second wider than the rest.
     "colours in the text preview: auto (on a terminal, unless\n"
     "NO_COLOR is set), always (what --color alone means), never"},
    // After the others, so that their abbreviations keep their meaning.
    {OptionId::kPictures, "--pictures", Takes::kValue, "      --pictures=DIR",
     "write every page as callers see it to DIR (made if missing, not DIRECTORY) as an ANSI "
     "file with a SAUCE record, page-01.ans and on, for viewers of BBS art; pictures of pages "
     "gone are removed"},
    {OptionId::kIgnore, "--ignore", Takes::kValue, "      --ignore=NAMES",
     "leave out the findings of the kinds named, as in --ignore=long-line,tab-layout: the "
     "names in brackets at the end of their lines, which vornel-check(1) lists; they no longer "
     "count for the exit status. May be given more than once"},
    {OptionId::kEnd, "--", Takes::kNothing, "      --",
     "end the options: what follows is DIRECTORY"},
};

// The order in which the help lists them.
constexpr OptionId kHelpOrder[] = {OptionId::kPreview,  OptionId::kColour, OptionId::kPictures,
                                   OptionId::kFix,      OptionId::kDryRun, OptionId::kIgnore,
                                   OptionId::kCodePage, OptionId::kHelp,   OptionId::kVersion,
                                   OptionId::kEnd};

// The words of the values, in the order of the enumerations they name.
constexpr const char* kForms[] = {"text", "html", nullptr};
constexpr const char* kColourWords[] = {"auto", "always", "never", nullptr};

// The help's columns: the text of an option starts at kHelpIndent, and no line of it
// runs past kHelpWidth.
constexpr std::size_t kHelpIndent = 24;
constexpr std::size_t kHelpWidth = 79;

// Room for the list of code pages, each number with what stands after it.
constexpr std::size_t kPageListSize = 256;

// The numbers of the code pages, in order: "437, 737, … 866 or 869" with `last` before
// the last number, `after_default` after the default page's.
void ListCodePages(const char* last, const char* after_default, char (&list)[kPageListSize]) {
  std::size_t length = 0;
  for (std::size_t i = 0; i < vornel::kCodePageCount; ++i) {
    const vornel::CodePage page = vornel::kCodePages[i];
    const char* before = i == 0 ? "" : i + 1 == vornel::kCodePageCount ? last : ", ";
    const int added = std::snprintf(list + length, sizeof list - length, "%s%d%s", before,
                                    vornel::CodePageNumber(page),
                                    page == vornel::kDefaultCodePage ? after_default : "");
    if (added < 0) return;
    length = std::min(length + static_cast<std::size_t>(added), sizeof list - 1);
  }
}

// Prints `text`, its first line behind `lead` and every line from column kHelpIndent
// on. A text without line ends is wrapped word by word, a new line started before a
// word that would run past kHelpWidth; one with them keeps its own lines.
void PrintWrapped(std::FILE* out, std::string_view lead, std::string_view text) {
  std::fprintf(out, "%-*.*s", static_cast<int>(kHelpIndent), static_cast<int>(lead.size()),
               lead.data());
  if (text.find('\n') != std::string_view::npos) {
    for (std::size_t end; (end = text.find('\n')) != std::string_view::npos;) {
      std::fprintf(out, "%.*s\n%*s", static_cast<int>(end), text.data(),
                   static_cast<int>(kHelpIndent), "");
      text.remove_prefix(end + 1);
    }
    std::fprintf(out, "%.*s\n", static_cast<int>(text.size()), text.data());
    return;
  }
  std::size_t column = std::max(kHelpIndent, lead.size());
  bool first = true;
  while (!text.empty()) {
    const std::size_t space = text.find(' ');
    const std::string_view word = text.substr(0, space);
    text.remove_prefix(space == std::string_view::npos ? text.size() : space + 1);
    if (!first && column + 1 + word.size() > kHelpWidth) {
      std::fprintf(out, "\n%*s", static_cast<int>(kHelpIndent), "");
      column = kHelpIndent;
      first = true;
    }
    if (!first) {
      std::fputc(' ', out);
      ++column;
    }
    std::fwrite(word.data(), 1, word.size(), out);
    column += word.size();
    first = false;
  }
  std::fputc('\n', out);
}

const Option& OptionOf(OptionId id) {
  for (const Option& option : kOptions) {
    if (option.id == id) return option;
  }
  return kOptions[0];
}

void PrintUsage(std::FILE* out) {
  std::fputs(
      "Usage: vornel-check [DIRECTORY]\n"
      "  or:  vornel-check --preview[=FORM] [--color[=WHEN]] [DIRECTORY]\n"
      "  or:  vornel-check --pictures=DIR [DIRECTORY]\n"
      "  or:  vornel-check --fix [--dry-run] [DIRECTORY]\n"
      "Any of them takes --ignore=NAME[,NAME...].\n"
      "Check Vornel.Ctl and Vornel.Txt in DIRECTORY (the current directory by default)\n"
      "and report what callers will see differently from what was probably meant.\n"
      "Nothing is written, unless --fix or --pictures is given.\n"
      "\n",
      out);
  char pages[kPageListSize] = {};
  ListCodePages(" or ", " (the default)", pages);
  for (const OptionId id : kHelpOrder) {
    const Option& option = OptionOf(id);
    char help[512];
    std::snprintf(help, sizeof help, option.help, pages);
    PrintWrapped(out, option.shown, help);
  }
  std::fputs(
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

// The option `argument` names, as itself or an unambiguous start of it ("--h" for
// "--help"), as GNU tools accept; `value` is what follows its "=", or null. Null when
// it names none, or gives a value to an option that takes none.
const Option* FindOption(const char* argument, const char*& value) {
  const char* equals = std::strchr(argument, '=');
  const std::size_t length = equals == nullptr ? std::strlen(argument) : equals - argument;
  value = equals == nullptr ? nullptr : equals + 1;
  for (const Option& option : kOptions) {
    if (option.id == OptionId::kEnd) continue;
    const std::size_t name_length = std::strlen(option.name);
    if (length <= 2 || length > name_length || std::strncmp(argument, option.name, length) != 0) {
      continue;
    }
    if (value != nullptr && option.takes == Takes::kNothing) return nullptr;
    return &option;
  }
  return nullptr;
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

// Says that `argument`, from the option or, when `in_variable`, from the variable,
// names no code page.
int UnknownCodePage(const char* argument, bool in_variable) {
  char pages[kPageListSize] = {};
  ListCodePages(", ", "", pages);
  char text[kPageListSize + 64];
  std::snprintf(text, sizeof text, "unknown code page '%%s'%s (one of %s)",
                in_variable ? " in VORNEL_CODEPAGE" : "", pages);
  return UsageError(text, argument);
}

// Says that `name`, given to --ignore, names no finding that can be ignored: none at
// all, or an error's, which always fails the check. Lists the names that can be.
int UnknownFindingName(std::string_view name, bool is_error) {
  char text[4096];
  std::size_t length = 0;
  // Adds `first` and `second` while room is left; a list too long is cut.
  const auto add = [&text, &length](const char* first, const char* second) {
    if (length >= sizeof text) return;
    const int added = std::snprintf(text + length, sizeof text - length, "%s%s", first, second);
    length = added < 0 ? sizeof text : length + static_cast<std::size_t>(added);
  };
  add("--ignore: ", is_error ? "errors cannot be ignored: '%s'" : "unknown finding name '%s'");
  add(" (the names that can be: ", "");
  const char* separator = "";
  for (const vornel::FindingKindRow& row : vornel::kFindingKinds) {
    if (row.severity == vornel::Severity::kError) continue;
    add(separator, row.name);
    separator = ", ";
  }
  add(")", "");
  char given[256];
  given[name.copy(given, sizeof given - 1)] = '\0';
  return UsageError(text, given);
}

// Adds the kinds that the comma-separated `names` name to `kinds`.
// Returns -1, or the exit status after saying which name is wrong.
int ReadIgnoredKinds(const char* names, vornel::FindingKindSet& kinds) {
  std::string_view rest(names);
  while (true) {
    const std::size_t comma = rest.find(',');
    const std::string_view name = rest.substr(0, comma);
    vornel::FindingKind kind{};
    if (!vornel::FindKind(name, kind)) return UnknownFindingName(name, false);
    if (kind.severity == vornel::Severity::kError) return UnknownFindingName(name, true);
    kinds.set(kind.index);
    if (comma == std::string_view::npos) return -1;
    rest.remove_prefix(comma + 1);
  }
}

constexpr char kCodePageVariable[] = "VORNEL_CODEPAGE";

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
      report.DirectoryError(vornel::Kind("no-directory"), directory, "no such directory",
                            found.error);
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
      report.DirectoryError(vornel::Kind("no-directory"), directory, text, found.error);
      break;
    }
    case DirectoryState::kUnknown:
      report.DirectoryError(vornel::Kind("no-directory"), directory, "cannot be looked up",
                            found.error);
      break;
  }
  return false;
}

}  // namespace

// What the command line asks for.
struct Request {
  const char* directory = nullptr;
  bool preview = false;
  const char* pictures = nullptr;  // the directory for them, when asked for
  vornel::PreviewKind preview_kind = vornel::PreviewKind::kText;
  vornel::ColourChoice colour = vornel::ColourChoice::kAuto;
  bool fix = false;
  bool dry_run = false;
  vornel::CodePage page = vornel::kDefaultCodePage;
  bool page_given = false;
  bool help = false;
  bool version = false;
  vornel::FindingKindSet ignored;  // the kinds of finding left out
};

// Reads the command line into `request`. Returns -1 when the run goes on, or the exit
// status after saying what is wrong with it.
int ReadCommandLine(int argc, char** argv, Request& request) {
  bool options_ended = false;
  for (int i = 1; i < argc; ++i) {
    const char* argument = argv[i];
    // "/?" asks for help as Windows programs spell it.
    if (!options_ended && (std::strcmp(argument, "/?") == 0 || std::strcmp(argument, "-h") == 0)) {
      request.help = true;
      return -1;
    }
    if (options_ended || argument[0] != '-' || argument[1] == '\0') {
      if (request.directory != nullptr) {
        return UsageError("more than one directory given: '%s'", argument);
      }
      request.directory = argument;
      continue;
    }
    if (std::strcmp(argument, "--") == 0) {
      options_ended = true;
      continue;
    }
    const char* value = nullptr;
    const Option* option = FindOption(argument, value);
    if (option == nullptr) return UsageError("unknown option '%s'", argument);
    switch (option->id) {
      case OptionId::kHelp:
        request.help = true;
        return -1;
      case OptionId::kVersion:
        request.version = true;
        return -1;
      case OptionId::kFix:
        request.fix = true;
        break;
      case OptionId::kDryRun:
        request.dry_run = true;
        break;
      case OptionId::kPreview: {
        const int form = value == nullptr ? 0 : WordIndex(value, kForms);
        if (form < 0) return UsageError("unknown preview form '%s'", argument);
        request.preview = true;
        request.preview_kind = static_cast<vornel::PreviewKind>(form);
        break;
      }
      case OptionId::kCodePage:
        if (value == nullptr || !vornel::ParseCodePage(value, request.page)) {
          return UnknownCodePage(argument, false);
        }
        request.page_given = true;
        break;
      case OptionId::kColour: {
        // --color alone means always.
        const int when = value == nullptr ? 1 : WordIndex(value, kColourWords);
        if (when < 0) return UsageError("unknown colour choice '%s'", argument);
        request.colour = static_cast<vornel::ColourChoice>(when);
        break;
      }
      case OptionId::kPictures:
        if (value == nullptr || value[0] == '\0') {
          return UsageError("'%s' wants a directory: --pictures=DIR", argument);
        }
        request.pictures = value;
        break;
      case OptionId::kIgnore:
        if (value == nullptr) {
          return UsageError("'%s' wants the names of findings: --ignore=NAME[,NAME...]", argument);
        }
        if (const int status = ReadIgnoredKinds(value, request.ignored); status >= 0) {
          return status;
        }
        break;
      case OptionId::kEnd:
        break;
    }
  }
  if (request.dry_run && !request.fix) return UsageError("%s goes with --fix", "--dry-run");
  // The preview draws the text as it is; a fix rewrites it first. One at a time keeps
  // what is drawn and what is on disk from being two different texts.
  if (request.fix && request.preview) return UsageError("%s does not go with --fix", "--preview");
  // The pictures are a form of the preview, drawn from the text as it is.
  if (request.pictures != nullptr && (request.fix || request.preview)) {
    return UsageError("%s does not go with --fix or --preview", "--pictures");
  }
  // The option wins over the variable, which is not even looked at then.
  if (const char* variable = std::getenv(kCodePageVariable);
      !request.page_given && variable != nullptr) {
    if (!vornel::ParseCodePage(variable, request.page)) return UnknownCodePage(variable, true);
    request.page_given = true;
  }
  return -1;
}

int main(int argc, char** argv) {
  vornel::host::HoldClosedStandardStreams();
  vornel::SetProgramName(kProgramName, vornel::SpellForTerminal);
  // The report reads the same on every host: LF line ends, byte for byte.
  vornel::host::UseBinaryStandardStreams();
  Request request;
  if (const int status = ReadCommandLine(argc, argv, request); status >= 0) return status;
  if (request.help) {
    PrintUsage(stdout);
    return Finish(vornel::kCheckClean, FlushStandardOutput());
  }
  if (request.version) {
    std::puts("vornel-check (Vornel) " VORNEL_VERSION);
    return Finish(vornel::kCheckClean, FlushStandardOutput());
  }
  vornel::SetCallersCodePage(request.page);
  vornel::IgnoreFindings(request.ignored);

  vornel::CheckReport report(stdout, stderr);
  const char* directory = request.directory;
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

  if (request.fix) {
    const int status = vornel::RunFix(control, news, request.dry_run, request.page_given);
    return Finish(status, FlushStandardOutput());
  }
  if (request.pictures != nullptr) {
    const int status = vornel::WritePictures(control, news, directory[0] == '\0' ? "." : directory,
                                             request.pictures);
    return Finish(status, FlushStandardOutput());
  }
  if (request.preview) {
    const int status = vornel::PreviewDisplay(control, news, request.preview_kind, request.colour);
    return Finish(status, FlushStandardOutput());
  }
  const int status = vornel::CheckFiles(control, news, report);
  return Finish(status, report.Flush());
}
