// Checks Vornel.Ctl as the page builder reads it: seven settings, one read each.
#ifndef VORNEL_CHECK_CONTROL_CHECK_H_
#define VORNEL_CHECK_CONTROL_CHECK_H_

#include "check/check_report.h"
#include "news/display_settings.h"

namespace vornel {

// Checks the settings file at `path`: lines too long for one setting, empty settings,
// a file too short to fill the settings written on every page. The settings read go
// to `settings` when given. False when the file cannot be opened or read: vornel then
// writes no display.
bool CheckControlFile(const char* path, CheckReport& report, DisplaySettings* settings = nullptr);

}  // namespace vornel

#endif  // VORNEL_CHECK_CONTROL_CHECK_H_
