// Checks Vornel.Ctl as the page builder reads it: seven settings, one read each.
#ifndef VORNEL_CHECK_CONTROL_CHECK_H_
#define VORNEL_CHECK_CONTROL_CHECK_H_

#include "check/check_report.h"

namespace vornel {

// Checks the settings file at `path`: lines too long for one setting, empty settings,
// a file too short to fill the settings written on every page.
void CheckControlFile(const char* path, CheckReport& report);

}  // namespace vornel

#endif  // VORNEL_CHECK_CONTROL_CHECK_H_
