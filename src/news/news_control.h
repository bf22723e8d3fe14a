// The display settings of Vornel.Ctl and the two operations that use them: reading
// them, and building Vornel.Mec from Vornel.Txt.
#ifndef VORNEL_NEWS_NEWS_CONTROL_H_
#define VORNEL_NEWS_NEWS_CONTROL_H_

#include <string_view>

#include "news/display_settings.h"

namespace vornel {

class NewsControl {
 public:
  // All settings start empty.
  NewsControl() = default;

  NewsControl(const NewsControl&) = delete;
  NewsControl& operator=(const NewsControl&) = delete;

  // Reads the first seven lines of Vornel.Ctl into the settings, one read each with
  // nothing tested between them, so a short file leaves the later settings empty.
  // Returns kStatusOk, or kStatusControlFileFailed after printing why (and, on
  // standard error, the file's path and the host's reason) when the file cannot be
  // opened or read.
  int ReadControlFile();

  // Reads the settings, then writes Vornel.Mec from Vornel.Txt, one page per news
  // item. A missing Vornel.Txt gives a file of just the closing label; one that is
  // there but cannot be opened leaves Vornel.Mec alone. Returns kStatusOk, or the
  // status of the first thing that failed after printing why (and, on standard
  // error, which file and the host's reason); when the settings fail, no other file
  // is opened.
  int BuildStyle1();

  // Setting `number`, from 1 to kSettingCount.
  std::string_view Setting(int number) const { return settings_.Setting(number); }
  const DisplaySettings& Settings() const { return settings_; }

 private:
  DisplaySettings settings_;
};

}  // namespace vornel

#endif  // VORNEL_NEWS_NEWS_CONTROL_H_
