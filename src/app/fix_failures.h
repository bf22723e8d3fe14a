// Why vornel-check --fix wrote nothing, told to the sysop.
#ifndef VORNEL_APP_FIX_FAILURES_H_
#define VORNEL_APP_FIX_FAILURES_H_

#include "check/check_report.h"
#include "fix/news_fix.h"
#include "textio/host_replace.h"

namespace vornel {

// The fix's exit status when it refused or failed.
inline constexpr int kStatusRefused = 2;

// The finding for a new file that could not take the text's place.
const char* Refusal(host::ReplaceProblem problem);

// Reports a fix that did not get to the end; returns its exit status.
int ReportFailure(const FixResult& result, CheckReport& report);

}  // namespace vornel

#endif  // VORNEL_APP_FIX_FAILURES_H_
