/*
 * Holds the run's layout, which SetStyle must store before CreateNewsFile builds anything, and
 * creates the news control only after the banner has been shown.
 */
#include "app/globals.h"

#include "app/banner.h"
#include "news/status.h"
#include "textio/console_out.h"

namespace vornel {
namespace {

NewsControl NewsControlAfterBanner() {
  ShowBanner();
  return NewsControl();
}

}  // namespace

StyleOption g_style_option{};
NewsControl g_news_control = NewsControlAfterBanner();

void SetStyle(char style) { g_style_option.style = style; }

int CreateNewsFile() {
  if (g_style_option.style == kStyle1) return g_news_control.BuildStyle1();
  return kStatusOk;
}

}  // namespace vornel
