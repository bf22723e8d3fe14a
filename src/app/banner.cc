/*
 * Puts the banner on the console as one literal, the version joined in at compile time.
 */
#include "app/banner.h"

#include "textio/console_out.h"

namespace vornel {

void ShowBanner() {
  ConsoleOut()
      .WriteText("\nVornel V" VORNEL_SHORT_VERSION
                 " News pages for MECCA boards, by the Vornel developers\n\n")
      .Flush();
}

}  // namespace vornel
