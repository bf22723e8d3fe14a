// Why vornel-check --fix wrote nothing, told to the sysop.
#ifndef VORNEL_FIX_FIX_FAILURES_H_
#define VORNEL_FIX_FIX_FAILURES_H_

#include "check/check_report.h"
#include "fix/fix_listener.h"
#include "fix/fix_result.h"
#include "textio/host_replace.h"

namespace vornel {

// The finding for a new file that could not take the text's place.
const char* Refusal(host::ReplaceProblem problem);

// Reports a fix that did not get to the end; returns vornel-check's exit status for
// it, which is kCheckFailed but for a fix that got to the end after all.
int ReportFailure(const FixResult& result, CheckReport& report);

}  // namespace vornel

#endif  // VORNEL_FIX_FIX_FAILURES_H_
