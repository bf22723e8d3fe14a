// The seven display settings of Vornel.Ctl, and the one rule that reads them: vornel
// and the checker both read through SettingReads, so they cannot disagree on a line.
#ifndef VORNEL_NEWS_DISPLAY_SETTINGS_H_
#define VORNEL_NEWS_DISPLAY_SETTINGS_H_

#include <cstddef>
#include <string_view>

#include "textio/line_reader.h"
#include "textio/text_format.h"

namespace vornel {

// One setting: a NUL-terminated text of at most kSettingReadSize - 1 characters. The
// last character of the slot is never written.
struct SettingLine {
  static constexpr std::size_t kSlotSize = 80;
  char text[kSlotSize];
};

// Each setting is one read of this size: 78 characters at most.
inline constexpr int kSettingReadSize = 79;
// The longest line that is one setting: a line of kSettingReadSize - 1 characters
// fills the read, and its line end is read as the next setting.
inline constexpr std::size_t kLongestSettingLine = kSettingReadSize - 2;
inline constexpr int kSettingCount = 7;
// Settings 1 to 5 are written on every page; 6 and 7 never are.
inline constexpr int kUsedSettings = 5;

// All settings start empty.
struct DisplaySettings {
  // Setting `number`, from 1 to kSettingCount.
  std::string_view Setting(int number) const { return lines[number - 1].text; }

  SettingLine lines[kSettingCount] = {};
};

// Reads the settings from an open file, one read each, in order.
class SettingReads {
 public:
  SettingReads(LineReader& control, DisplaySettings& settings)
      : control_(control), settings_(settings) {}
  SettingReads(const SettingReads&) = delete;
  SettingReads& operator=(const SettingReads&) = delete;

  // Reads the next setting. False when all seven are read or the file has nothing
  // left, which leaves that setting and the later ones as they were.
  bool Next() {
    if (number_ == kSettingCount) return false;
    SettingLine& line = settings_.lines[number_];
    if (!control_.ReadLine(line.text, kSettingReadSize, kLineFeed).IsUsable()) return false;
    ++number_;
    return true;
  }

  // Reads every setting left.
  void ReadAll() {
    while (Next()) {
    }
  }

  // The number of the setting Next read last, from 1.
  int Number() const { return number_; }

 private:
  LineReader& control_;
  DisplaySettings& settings_;
  int number_ = 0;
};

}  // namespace vornel

#endif  // VORNEL_NEWS_DISPLAY_SETTINGS_H_
