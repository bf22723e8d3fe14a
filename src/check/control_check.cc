#include "check/control_check.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "check/byte_scan.h"
#include "check/hidden_text.h"
#include "check/markup_findings.h"
#include "check/phrase.h"
#include "check/setting_places.h"
#include "check/wide_text.h"
#include "codepage/terminal_text.h"
#include "codepage/utf8_rule.h"
#include "news/display_tokens.h"
#include "news/news_control.h"
#include "news/page_format.h"
#include "news/page_rules.h"
#include "textio/line_reader.h"
#include "textio/text_format.h"

namespace vornel {
namespace {

constexpr int kFirstPromptSetting = 4;
constexpr std::size_t kMaxSetting = kSettingReadSize - 1;
// The most of a lost setting's text that a finding quotes.
constexpr std::size_t kLostQuote = 20;
// The column where setting 1 starts: "[right]" moves one on.
constexpr std::size_t kSettingOneColumn = 2;

// What callers see of each written setting on every page.
constexpr const char* kShown[] = {"",
                                  "the text at the top of each page",
                                  "the text before each title",
                                  "the text in front of each body line",
                                  "the Y/N prompt",
                                  "the Y/N prompt"};

// The phrases of settings `first` to `last` (written ones only), the Y/N prompt once.
std::size_t Phrases(const char* const (&phrases)[kUsedSettings + 1], int first, int last,
                    const char* (&out)[kUsedSettings]) {
  std::size_t count = 0;
  for (int setting = first; setting <= last && setting <= kUsedSettings; ++setting) {
    if (setting == kUsedSettings && first < kUsedSettings && last >= kUsedSettings && count > 0 &&
        out[count - 1] == phrases[kFirstPromptSetting]) {
      continue;
    }
    out[count++] = phrases[setting];
  }
  return count;
}

// "settings 2 to 4", "settings 4 and 5", "setting 3".
void AddSettings(Phrase& text, int first, int last) {
  if (first == last) {
    text.Add("setting %d", first);
  } else {
    text.Add("settings %d %s %d", first, last == first + 1 ? "and" : "to", last);
  }
}

const char* Lines(int count) { return count == 1 ? "line" : "lines"; }

// Reads the settings as vornel does and reports, line by line, what callers will see
// of them.
class ControlCheck {
 public:
  ControlCheck(const char* path, CheckReport& report)
      : control_(path),
        report_(report),
        bytes_(control_.FileName(), control_.OnDisk(), report, CallersCodePage()) {
    report_.SetFile(control_.FileName(), path);
    bytes_.ReportUtf8As(Kind("utf8-settings"));
  }
  ControlCheck(const ControlCheck&) = delete;
  ControlCheck& operator=(const ControlCheck&) = delete;

  // False when the file cannot be opened or read.
  bool Run(SettingsOnScreen& screen) {
    if (!control_.IsUsable()) {
      report_.Error(Kind("cannot-open"), "cannot be opened", control_.OpenError());
      return false;
    }
    // All seven reads first: what a line does to the settings after it depends on
    // whether the file goes on.
    SettingReads reads(control_, settings_);
    while (reads.Next()) {
      settings_read_ = reads.Number();
      reads_[settings_read_ - 1] = {control_.BytesStored(), control_.LineEnded(), control_.AtEnd()};
    }
    const bool read_failed = control_.ReadFailed();
    control_.Close();
    // Its lines would each show the same few faults: the one cause is told instead.
    const bool wide = ReportWideText(bytes_.Encoding(), WideTextFile::kSettings, report_);
    for (int setting = 1; setting <= settings_read_ && !wide; ++setting) Take(setting);
    screen.before_row_draws = BeforeRowDraws(settings_);
    screen.before_row_closes = ClosesOpenToken("[", Setting(3));
    screen.prompt_draws = PromptDraws();
    screen.settings = settings_;
    if (wide) return !read_failed;
    if (read_failed) {
      report_.Error(Kind("cannot-read"), "cannot be read", control_.ReadError());
      return false;
    }
    ReportHiddenSettingText(settings_, setting_lines_, report_);
    if (settings_read_ < kUsedSettings) ReportShortFile();
    if (bytes_.Error() != 0) report_.Error(Kind("cannot-read"), "cannot be read", bytes_.Error());
    return true;
  }

  const DisplaySettings& Settings() const { return settings_; }

 private:
  std::string_view Setting(int number) const { return settings_.Setting(number); }
  // What each written setting draws, with the mark-up the display writes after it,
  // which decides a "[" the setting leaves open.
  std::size_t SettingOneWidth() const { return DrawnWidth().Text(Setting(1)).Then(kBar).Cells(); }
  bool PromptDraws() const {
    return DrawnWidth()
               .Text(Setting(kFirstPromptSetting))
               .Text(Setting(kUsedSettings))
               .Then(kPrompt)
               .Cells() > 0;
  }

  void Take(int setting) {
    const Read& read = reads_[setting - 1];
    last_line_ = line_;
    if (setting == kUsedSettings && empty_prompt_line_ != 0 && PromptDraws()) {
      report_.Finding(Kind("empty-setting"), empty_prompt_line_, "setting 4 is empty");
    }
    if (setting <= kUsedSettings) bytes_.ReportThrough(line_);
    if (setting == kUsedSettings && !PromptDraws()) {
      report_.Finding(Kind("no-question"), line_,
                      "the Y/N prompt shows no question, as settings 4 and 5 draw no text "
                      "(write the question, such as \"More news? \", in setting 5)");
    }
    if (first_setting_ == 0) {
      first_setting_ = setting;
      line_length_ = 0;
    }
    if (setting == 1 && StartsWithByteOrderMark(Setting(1))) ReportByteOrderMark();
    if (setting <= kUsedSettings && read.stored > Setting(setting).size()) {
      ReportNul(setting, read.stored);
    }
    if (setting <= kUsedSettings) {
      ReportSettingMarkUp(settings_, setting, line_, tokens_, report_);
      setting_lines_[setting] = line_;
    }
    line_length_ += read.stored;
    if (!read.line_ended && !read.at_end && setting < kSettingCount) return;

    if (setting > first_setting_) {
      ReportLongLine(setting);
    } else if (line_length_ == 0 && setting <= kUsedSettings) {
      ReportEmpty(setting);
    }
    first_setting_ = 0;
    if (read.line_ended) ++line_;
  }

  void ReportByteOrderMark() {
    // Setting 1 and the bar follow "[right]" on row 1; what passes the last column wraps.
    const std::size_t end = kSettingOneColumn - 1 + SettingOneWidth() + (kBar.size() - 1);
    const std::size_t last_column = kScreenColumns;
    const std::size_t wrapped = end > last_column ? end - last_column : 0;
    Phrase where;
    where.Add("after \"[right]\" at the top of every page");
    if (wrapped > 0 && wrapped <= kByteOrderMark.size()) {
      where.Add(", and the bar's last %lld %s onto row 2", PrintfCount(wrapped),
                wrapped == 1 ? "character wraps" : "characters wrap");
    }
    vornel::ReportByteOrderMark(Kind("settings-byte-order-mark"), line_, where.Text(), report_);
  }

  void ReportNul(int setting, std::size_t stored) {
    const std::size_t before = Setting(setting).size();
    const std::size_t after = stored - before - 1;
    Phrase text;
    text.Add("NUL byte at character %lld: setting %d ends there on every page",
             PrintfCount(line_length_ + before + 1), setting);
    if (after > 0) {
      text.Add(", and the %lld %s after it %s never written", PrintfCount(after),
               after == 1 ? "character" : "characters", after == 1 ? "is" : "are");
    }
    report_.Finding(Kind("nul-byte"), line_, "%s (remove it)", text.Text());
  }

  void ReportEmpty(int setting) {
    if (setting < kFirstPromptSetting) {
      report_.Finding(Kind("empty-setting"), line_, "setting %d is empty", setting);
    } else if (setting == kFirstPromptSetting) {
      empty_prompt_line_ = line_;  // told once setting 5 is known
    } else if (PromptDraws()) {
      report_.Finding(Kind("empty-setting"), line_, "setting 5 is empty");
    }
  }

  void ReportLongLine(int last) {
    const int first = first_setting_;
    // Settings 6 and 7 are never written: a long line from there on changes nothing that
    // shows, nor does a line of exactly kMaxSetting characters read as setting 5.
    if (first > kUsedSettings || (first == kUsedSettings && line_length_ == kMaxSetting)) return;
    const bool spills = line_length_ > kMaxSetting;
    const char* parts[kUsedSettings];
    Phrase text;
    text.Add("setting line of %lld characters: ", PrintfCount(line_length_));
    if (spills && first == kUsedSettings) {
      text.Add("it cuts the Y/N prompt, and ").Quote(Setting(kUsedSettings + 1), kLostQuote);
      text.Add(" is lost");
    } else if (spills) {
      text.Add("its text from character %lld on shows ", PrintfCount(kMaxSetting + 1));
      text.List(parts, Phrases(kSettingPlace, first + 1, last, parts));
      if (last > kUsedSettings) {
        text.Add(", and ").Quote(Setting(kUsedSettings + 1), kLostQuote).Add(" is lost");
      }
    }
    // The settings after the line come from the lines after it, as far as there are any.
    const int shifted_last = settings_read_;
    const std::size_t shifted = Phrases(kShown, spills ? last + 1 : first + 1,
                                        std::min(kUsedSettings, shifted_last), parts);
    if (shifted > 0) {
      text.Add("%s", spills ? ", and " : "").List(parts, shifted);
      text.Add(" %s from the wrong lines", shifted == 1 ? "comes" : "come");
    }
    const int late = last - first;
    if (spills) {
      text.Add("; a setting holds %lld characters at most, so the line fills ",
               PrintfCount(kMaxSetting));
      AddSettings(text, first, last);
    } else {
      text.Add("; its line end is read as setting %d, which is empty", last);
    }
    if (last < shifted_last) {
      text.Add(", and ");
      AddSettings(text, last + 1, shifted_last);
      text.Add(" %s from the %s after it, %d %s late", last + 1 == shifted_last ? "comes" : "come",
               Lines(shifted_last - last), late, Lines(late));
    }
    report_.Finding(Kind("long-setting-line"), line_, "%s (shorten it to %lld characters)",
                    text.Text(), PrintfCount(kLongestSettingLine));
  }

  void ReportShortFile() {
    const int lines = settings_read_ == 0 ? 0 : static_cast<int>(last_line_);
    Phrase text;
    const bool no_question = !PromptDraws();
    if (no_question) text.Add("the Y/N prompt shows no question: ");
    if (lines == 0) {
      text.Add("the file is empty, so all seven settings are");
    } else {
      text.Add("the file has %d %s, which %s ", lines, Lines(lines), lines == 1 ? "fills" : "fill");
      AddSettings(text, 1, settings_read_);
      text.Add(", so ");
      AddSettings(text, settings_read_ + 1, kSettingCount);
      text.Add(" are");
    }
    report_.Finding(Kind("short-settings").As(no_question ? Severity::kWarning : Severity::kNote),
                    lines == 0 ? 1 : last_line_, "%s empty (add the missing lines)", text.Text());
  }

  LineReader control_;
  CheckReport& report_;
  ByteScan bytes_;
  DisplaySettings settings_;
  TokenFindings tokens_;
  // What each read took: the bytes stored, and whether it ended the line or the file.
  struct Read {
    std::size_t stored = 0;
    bool line_ended = false;
    bool at_end = false;
  };
  Read reads_[kSettingCount];
  std::int64_t line_ = 1;                               // where the next read starts
  std::int64_t setting_lines_[kUsedSettings + 1] = {};  // where each written setting starts
  std::int64_t last_line_ = 1;
  int first_setting_ = 0;  // the first setting of the line being read
  std::size_t line_length_ = 0;
  int settings_read_ = 0;
  std::int64_t empty_prompt_line_ = 0;
};

}  // namespace

bool BeforeRowDraws(const DisplaySettings& settings) {
  // The row written between the two parts of the mark-up decides nothing.
  return DrawnWidth().Text(settings.Setting(3)).Then(kBodyPosition).Then(kBodyPositionEnd).Cells() >
         0;
}

bool CheckControlFile(const char* path, CheckReport& report, SettingsOnScreen& screen,
                      DisplaySettings* settings) {
  ControlCheck check(path, report);
  const bool read = check.Run(screen);
  if (settings != nullptr) *settings = check.Settings();
  return read;
}

}  // namespace vornel
