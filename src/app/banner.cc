#include "app/banner.h"

#include "textio/console_out.h"

namespace vornel {

void ShowBanner() {
  ConsoleOut()
      .WriteText("\nVornel V1.1 News pages for MECCA boards, by the Vornel developers\n\n")
      .Flush();
}

}  // namespace vornel
