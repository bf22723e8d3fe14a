// Vornel: builds the news display Vornel.Mec from Vornel.Ctl and Vornel.Txt in the
// current directory. Takes no arguments; the exit status tells how the run went.
#include "app/globals.h"
#include "news/status.h"
#include "textio/console_out.h"

int main() {
  using vornel::ConsoleOut;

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
