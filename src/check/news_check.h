// Reads Vornel.Txt exactly as the page builder does and reports what will turn out
// differently from what the sysop probably meant, without writing anything. Findings
// are printed as they are found, in the order of the lines.
#ifndef VORNEL_CHECK_NEWS_CHECK_H_
#define VORNEL_CHECK_NEWS_CHECK_H_

#include <cstdint>
#include <string_view>

#include "check/check_report.h"
#include "check/control_check.h"

namespace vornel {

// One page of the display as the check sees it, handed over when the page ends.
struct CheckedPage {
  std::string_view title;   // as read up to a NUL, at most 70 characters
  std::int64_t first_line;  // of the news text, where its title starts
  std::int64_t last_row;    // of its last body line; 2 when it has none
  std::int64_t empty_rows;
  bool closed;  // a separator ends it, so a Y/N prompt follows
};

// Told about each page as the check leaves it; lets a test compare the check's view
// with the pages built.
class PageListener {
 public:
  virtual void Page(const CheckedPage& page) = 0;

 protected:
  ~PageListener() = default;
};

// Checks the news text at `path`, shown with settings that draw what `screen` says,
// and counts what the display will hold into `tally`. `pages`, when given, hears about
// every page.
void CheckNewsText(const char* path, const SettingsOnScreen& screen, CheckReport& report,
                   NewsTally& tally, PageListener* pages = nullptr);

}  // namespace vornel

#endif  // VORNEL_CHECK_NEWS_CHECK_H_
