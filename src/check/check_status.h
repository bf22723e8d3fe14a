// vornel-check's exit statuses, the same for the plain check, the preview and the fix.
#ifndef VORNEL_CHECK_CHECK_STATUS_H_
#define VORNEL_CHECK_CHECK_STATUS_H_

namespace vornel {

// Nothing to warn about (notes may have been reported).
inline constexpr int kCheckClean = 0;
// Warnings were reported.
inline constexpr int kCheckWarnings = 1;
// An error was reported, the report could not be written, the fix refused, or the
// command line is wrong.
inline constexpr int kCheckFailed = 2;

// A dry run of the fix: nothing to change, or a change shown as a diff.
inline constexpr int kDryRunNothingToChange = kCheckClean;
inline constexpr int kDryRunChanges = kCheckWarnings;

}  // namespace vornel

#endif  // VORNEL_CHECK_CHECK_STATUS_H_
