// The program's name, version and maker, shown first by every run.
#ifndef VORNEL_APP_BANNER_H_
#define VORNEL_APP_BANNER_H_

namespace vornel {

// Writes the banner, an empty line before and after it, to the console and flushes.
void ShowBanner();

}  // namespace vornel

#endif  // VORNEL_APP_BANNER_H_
