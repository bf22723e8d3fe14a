#include "check/control_check.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "news/display_settings.h"
#include "textio/line_reader.h"

namespace vornel {
namespace {

// Settings 1 to 5 are written on every page; 6 and 7 never are.
constexpr int kUsedSettings = 5;
constexpr std::size_t kMaxSetting = kSettingReadSize - 1;
// Room for the part of a long setting's finding that tells the shift.
constexpr std::size_t kShiftTextSize = 96;

// The word between the ends of a range of settings: "4 and 5", "2 to 5".
const char* RangeWord(int first, int last) { return last == first + 1 ? "and" : "to"; }

void ReportLongSetting(const std::int64_t line, int first, int last, std::size_t length,
                       CheckReport& report) {
  // Settings 6 and 7 are never written: a long line from there on changes nothing that
  // shows, nor does a line of exactly 78 characters read as setting 5.
  if (first > kUsedSettings || (first == kUsedSettings && length == kMaxSetting)) return;
  const int late = last - first;
  char shift[kShiftTextSize] = "";
  if (last < kSettingCount) {
    const int next = last + 1;
    if (next == kSettingCount) {
      std::snprintf(shift, sizeof shift, "; setting %d comes from the line after it, %d %s late",
                    next, late, late == 1 ? "line" : "lines");
    } else {
      std::snprintf(
          shift, sizeof shift, "; settings %d %s %d come from the lines after it, %d %s late", next,
          RangeWord(next, kSettingCount), kSettingCount, late, late == 1 ? "line" : "lines");
    }
  }
  if (length == kMaxSetting) {
    report.Finding(Severity::kWarning, line,
                   "setting line of 78 characters: its line end makes setting %d empty%s", last,
                   shift);
  } else {
    report.Finding(Severity::kWarning, line,
                   "setting line of %lld characters fills settings %d %s %d (78 characters "
                   "each at most)%s",
                   PrintfCount(length), first, RangeWord(first, last), last, shift);
  }
}

}  // namespace

bool CheckControlFile(const char* path, CheckReport& report, DisplaySettings* settings) {
  LineReader control(path);
  report.SetFile(control.FileName());
  if (!control.IsUsable()) {
    report.Error("cannot be opened", control.OpenError());
    return false;
  }
  DisplaySettings unkept;
  SettingReads reads(control, settings != nullptr ? *settings : unkept);
  std::int64_t line = 1;  // where the next read starts
  int first_setting = 0;  // the first setting of the line being read
  std::size_t line_length = 0;
  int settings_read = 0;
  std::int64_t last_line = 1;
  while (reads.Next()) {
    const int setting = reads.Number();
    settings_read = setting;
    last_line = line;
    if (first_setting == 0) {
      first_setting = setting;
      line_length = 0;
    }
    line_length += control.LineLength();
    if (!control.LineEnded() && !control.AtEnd() && setting < kSettingCount) continue;

    if (setting > first_setting) {
      ReportLongSetting(line, first_setting, setting, line_length, report);
    } else if (line_length == 0 && setting <= kUsedSettings) {
      report.Finding(Severity::kNote, line, "setting %d is empty", setting);
    }
    first_setting = 0;
    if (control.LineEnded()) ++line;
  }
  const bool read_failed = control.ReadFailed();
  control.Close();
  if (read_failed) {
    report.Error("cannot be read", control.ReadError());
  } else if (settings_read < kUsedSettings) {
    const int first_empty = settings_read + 1;
    char lines[32] = "no setting lines";
    if (settings_read == 1) std::snprintf(lines, sizeof lines, "only 1 line of settings");
    if (settings_read > 1)
      std::snprintf(lines, sizeof lines, "only %d lines of settings", settings_read);
    if (first_empty == kUsedSettings) {
      report.Finding(Severity::kWarning, last_line, "%s: setting %d is empty", lines, first_empty);
    } else {
      report.Finding(Severity::kWarning, last_line, "%s: settings %d %s %d are empty", lines,
                     first_empty, RangeWord(first_empty, kUsedSettings), kUsedSettings);
    }
  }
  return !read_failed;
}

}  // namespace vornel
