// The program's two global objects and the operations that select and run the
// page layout.
#ifndef VORNEL_APP_GLOBALS_H_
#define VORNEL_APP_GLOBALS_H_

#include "news/news_control.h"

namespace vornel {

// The page layout to build; zero until the main routine chooses one.
struct StyleOption {
  char style;
};

// The one layout Vornel builds.
inline constexpr char kStyle1 = '1';

extern StyleOption g_style_option;

// The settings of the run. Coming to life, it shows the banner, so the banner is the
// first thing every run prints.
extern NewsControl g_news_control;

// Stores the layout that CreateNewsFile builds.
void SetStyle(char style);

// Builds Vornel.Mec in the chosen layout and returns the status. With no layout
// chosen, builds nothing and succeeds.
int CreateNewsFile();

}  // namespace vornel

#endif  // VORNEL_APP_GLOBALS_H_
