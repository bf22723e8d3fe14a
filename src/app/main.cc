// Vornel: builds the news display Vornel.Mec from Vornel.Ctl and Vornel.Txt in the
// current directory. Takes no arguments; the exit status tells how the run went.
//
// Before main runs, the console's start-up (ConsoleOut, called as the banner is
// printed) has set SIGPIPE and SIGXFSZ to be ignored through
// host::IgnoreWriteSignals: a console whose reader has gone, or a Vornel.Mec that
// reaches the file-size limit, fails its writes with an error instead of ending the
// run, so every failure still gets its message and status.
#include "app/globals.h"
#include "news/status.h"
#include "textio/console_out.h"
#include "textio/file_error.h"

namespace {

constexpr char kProgramName[] = "vornel";

}  // namespace

int main() {
  using vornel::ConsoleOut;

  vornel::SetProgramName(kProgramName);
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
