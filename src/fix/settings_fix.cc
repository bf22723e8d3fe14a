#include "fix/settings_fix.h"

#include "news/display_settings.h"
#include "textio/text_format.h"

namespace vornel {

void SettingsSurvey::Line(const LineChange& change) {
  EndLine();
  line_ = change.old_line;
  changed_ = change.changed;
  length_ = 0;
}

void SettingsSurvey::NewBytes(std::string_view bytes) {
  for (const char byte : bytes) {
    if (byte == kLineFeed) {
      EndLine();
    } else if (byte != kCarriageReturn && byte != kEndOfFileMark) {
      ++length_;
    }
  }
}

// Only the lines vornel reads as settings count, and only those the fix changes: a
// long line as it stands is the check's to tell of.
void SettingsSurvey::EndLine() {
  if (line_ == 0) return;
  if (changed_ && line_ <= kSettingCount && length_ > kLongestSettingLine && too_long_line_ == 0) {
    too_long_line_ = line_;
    too_long_length_ = length_;
  }
  line_ = 0;
}

}  // namespace vornel
