// Vornel: builds the news display Vornel.Mec from Vornel.Ctl and Vornel.Txt in the
// current directory. Arguments are ignored (a board's event scheduler may pass its
// own), except that a first argument asking for help or the version is answered
// without a file being touched; the exit status tells how the run went.
//
// Before main runs, the console's start-up (ConsoleOut, called as the banner is
// printed) has set SIGPIPE and SIGXFSZ to be ignored through
// host::IgnoreWriteSignals: a console whose reader has gone, or a Vornel.Mec that
// reaches the file-size limit, fails its writes with an error instead of ending the
// run, so every failure still gets its message and status.
#include <cstring>
#include <span>

#include "app/globals.h"
#include "codepage/terminal_text.h"
#include "news/status.h"
#include "textio/console_out.h"
#include "textio/file_error.h"
#include "textio/host_file.h"

namespace {

constexpr char kProgramName[] = "vornel";

// Only these exact spellings count: any other argument, an abbreviation included,
// must build the display as before, since schedulers pass arguments of their own.
// The build adds the host's own way of asking (Windows' "/?").
constexpr const char* kHelpOptions[] = {"--help", "-h", VORNEL_HOST_HELP_OPTIONS};
constexpr const char kVersionOption[] = "--version";

constexpr const char kUsage[] =
    "Usage: vornel\n"
    "Builds the news display Vornel.Mec from the display settings in Vornel.Ctl and\n"
    "the news items in Vornel.Txt, all three in the current directory: Vornel.Mec is\n"
    "created or replaced, the other two are only read. Arguments are ignored, but for\n"
    "a first argument of -h or --help (this text) or --version: these write no file.\n"
    "\n"
    "Exit status: 0 the display is written (also when Vornel.Txt is missing),\n"
    "1 Vornel.Ctl cannot be opened or read, 2 Vornel.Txt is there but cannot be read,\n"
    "3 Vornel.Mec cannot be created or written in full.\n"
    "\n"
    "vornel-check shows what the display will do before callers see it. The manual\n"
    "pages vornel(1) and vornel-check(1) (vornel.txt and vornel-check.txt on Windows)\n"
    "have the details.\n";

bool IsOneOf(const char* argument, std::span<const char* const> options) {
  for (const char* option : options) {
    if (std::strcmp(argument, option) == 0) return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  using vornel::ConsoleOut;

  vornel::host::HoldClosedStandardStreams();
  vornel::SetProgramName(kProgramName, vornel::SpellForTerminal);
  // A process may be started with no arguments at all, not even its name.
  const char* first = argc > 1 ? argv[1] : nullptr;
  if (first != nullptr && IsOneOf(first, kHelpOptions)) {
    ConsoleOut().WriteText(kUsage).Flush();
    return vornel::kStatusOk;
  }
  if (first != nullptr && std::strcmp(first, kVersionOption) == 0) {
    ConsoleOut().WriteText("vornel " VORNEL_VERSION "\n").Flush();
    return vornel::kStatusOk;
  }

  int status = vornel::kStatusOk;
  vornel::SetStyle(vornel::kStyle1);
  ConsoleOut().WriteText("Initializing...\n").Flush();
  ConsoleOut().WriteText("Creating Vornel.Mec...\n").Flush();
  status = vornel::CreateNewsFile();
  if (status != vornel::kStatusOk) {
    // No line end: the status is the last thing on the screen.
    ConsoleOut().WriteText("Error: ").WriteSigned(status).Flush();
    return status;
  }
  ConsoleOut().WriteText("\nDone!\n");
  ConsoleOut().WriteText("\nExiting with errorlevel ").WriteSigned(status).WriteText("\n").Flush();
  return status;
}
