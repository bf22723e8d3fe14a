// Text saved as UTF-16 or UTF-32, which vornel reads byte by byte: told once for the
// whole file, in place of what every one of its lines would show line by line.
#ifndef VORNEL_CHECK_WIDE_TEXT_H_
#define VORNEL_CHECK_WIDE_TEXT_H_

#include "check/check_report.h"
#include "codepage/text_encoding.h"

namespace vornel {

enum class WideTextFile { kNews, kSettings };

// Reports `encoding` as an error of `file` unless it is kBytes; true when it did.
bool ReportWideText(TextEncoding encoding, WideTextFile file, CheckReport& report);

}  // namespace vornel

#endif  // VORNEL_CHECK_WIDE_TEXT_H_
