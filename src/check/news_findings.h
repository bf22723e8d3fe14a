// What the findings about one line of the news text say: the effect on callers'
// screens first, then how it comes about, then the fix.
#ifndef VORNEL_CHECK_NEWS_FINDINGS_H_
#define VORNEL_CHECK_NEWS_FINDINGS_H_

#include <cstdint>
#include <string_view>

#include "check/check_report.h"
#include "check/control_check.h"
#include "check/line_facts.h"

namespace vornel {

// Reports what the line that `facts` describes became, now that `next`, what the
// display draws after it, is known.
void ReportLine(const LineFacts& facts, NextPiece next, const SettingsOnScreen& screen,
                CheckReport& report);

// Reports the byte-order mark at the start of the news text, `title` being the first
// title as read, the mark included.
void ReportByteOrderMark(std::string_view title, CheckReport& report);

// Reports that no "//" closes the last item, whose title is `title` (empty for none),
// at `line`, the text's last.
void ReportLastItemOpen(std::string_view title, std::int64_t line, CheckReport& report);

}  // namespace vornel

#endif  // VORNEL_CHECK_NEWS_FINDINGS_H_
