// The standard-error line that goes with each failure message of a run.
#ifndef VORNEL_NEWS_FILE_REPORT_H_
#define VORNEL_NEWS_FILE_REPORT_H_

namespace vornel {

// Writes "PROGRAM: PATH: REASON" and a line end to standard error and flushes: PATH is
// the absolute path of `name`, REASON the host's words for `error`.
void ReportFileError(const char* name, int error);

}  // namespace vornel

#endif  // VORNEL_NEWS_FILE_REPORT_H_
