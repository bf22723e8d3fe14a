#include "news/news_check.h"

#include <algorithm>

#include "news/news_control.h"
#include "news/page_rules.h"
#include "textio/host_file.h"
#include "textio/line_reader.h"
#include "textio/text_format.h"

namespace vornel {
namespace {

// Rows a caller's 25-line screen can show before it scrolls.
constexpr std::int64_t kLastScreenRow = 24;
// Settings 1 to 5 are written on every page; 6 and 7 never are.
constexpr int kUsedSettings = 5;
constexpr std::size_t kMaxRead = kNewsReadSize - 1;
constexpr std::size_t kMaxSetting = kSettingReadSize - 1;

std::string Number(std::int64_t value) { return std::to_string(value); }

// "setting 5", "settings 4 and 5", "settings 2 to 5".
std::string Settings(int first, int last) {
  if (first == last) return "setting " + Number(first);
  if (last == first + 1) return "settings " + Number(first) + " and " + Number(last);
  return "settings " + Number(first) + " to " + Number(last);
}

std::string Lines(std::int64_t count) { return count == 1 ? "1 line" : Number(count) + " lines"; }

// The physical line being read from the news text, which the reads may cut into
// several pieces.
struct NewsLine {
  std::int64_t number = 0;
  LineRole role = LineRole::kBodyLine;
  std::int64_t row = 0;       // of the first piece, when a body line
  std::int64_t next_row = 0;  // of the second piece, when a body line
  std::size_t length = 0;
  int pieces = 0;
};

void ReportLongLine(const std::string& path, const NewsLine& line, CheckReport& report) {
  const std::string length = Number(static_cast<std::int64_t>(line.length));
  if (line.length < kLineFeedAfterLength) return;
  switch (line.role) {
    case LineRole::kTitle:
      if (line.length == kLineFeedAfterLength) {
        report.Warning(path, line.number,
                       "title of 69 characters: a line end follows it, so \"[white]\" starts a "
                       "new line");
      } else if (line.length == kMaxRead) {
        report.Warning(path, line.number,
                       "title of 70 characters: a line end follows it and row 3 stays empty");
      } else {
        report.Warning(path, line.number,
                       "title of " + length +
                           " characters: it is cut after 70 and the rest "
                           "goes to row 3");
      }
      return;
    case LineRole::kSeparator:
      if (line.length > kMaxRead) {
        report.Warning(path, line.number,
                       "separator line of " + length +
                           " characters: the text from character "
                           "71 on becomes the next item's title");
      }
      return;
    case LineRole::kBodyLine:
      if (line.length == kLineFeedAfterLength) {
        report.Note(path, line.number, "line of 69 characters: a line end is added after it");
      } else if (line.length == kMaxRead) {
        report.Warning(
            path, line.number,
            "line of exactly 70 characters: row " + Number(line.row + 1) + " after it stays empty");
      } else if (line.next_row > 0) {
        std::string text =
            "line of " + length + " characters continues on row " + Number(line.next_row);
        if (line.length % kMaxRead == 0) text += ", and an empty row follows it";
        report.Note(path, line.number, text);
      }
      return;
  }
}

// Looks at the bytes as they are stored, for what the line rules drop or join.
void CheckNewsBytes(const std::string& path, CheckReport& report) {
  const host::Handle file = host::OpenForReading(path.c_str()).handle;
  if (file == host::kNoHandle) {
    report.Error(path, "cannot be opened");
    return;
  }
  std::int64_t line = 1;
  bool nul_seen = false, lone_cr_seen = false, ctrl_z_seen = false, utf8_seen = false;
  bool after_cr = false, after_ctrl_z = false;
  int continuation_bytes = 0;
  char block[LineReader::kBlockSize];
  for (;;) {
    const std::ptrdiff_t count = host::ReadBlock(file, block, sizeof block);
    if (count < 0) report.Error(path, "cannot be read");
    if (count <= 0) break;
    for (std::ptrdiff_t i = 0; i < count; ++i) {
      const auto byte = static_cast<unsigned char>(block[i]);
      if (after_ctrl_z && !ctrl_z_seen) {
        report.Warning(path, line,
                       "Ctrl-Z that is not the file's last byte: it reaches the display as a "
                       "character");
        ctrl_z_seen = true;
      }
      if (after_cr && byte != '\n' && byte != '\r' && !lone_cr_seen) {
        report.Warning(path, line, "lone CR: the text on both sides of it becomes one line");
        lone_cr_seen = true;
      }
      after_cr = byte == '\r';
      after_ctrl_z = byte == kEndOfFileMark;
      if (byte == '\0' && !nul_seen) {
        report.Warning(path, line, "NUL byte: the text after it on this line is dropped");
        nul_seen = true;
      }
      if (continuation_bytes > 0 && byte >= 0x80 && byte <= 0xBF) {
        if (--continuation_bytes == 0 && !utf8_seen) {
          report.Warning(path, line,
                         "bytes that look like UTF-8: callers see PC code page characters "
                         "instead");
          utf8_seen = true;
        }
        continue;
      }
      continuation_bytes = byte >= 0xC2 && byte <= 0xDF   ? 1
                           : byte >= 0xE0 && byte <= 0xEF ? 2
                           : byte >= 0xF0 && byte <= 0xF4 ? 3
                                                          : 0;
      if (byte == '\n') {
        ++line;
        nul_seen = lone_cr_seen = ctrl_z_seen = utf8_seen = false;
      }
    }
  }
  host::Close(file);
}

}  // namespace

void CheckReport::Warning(const std::string& file, std::int64_t line, const std::string& text) {
  findings_.push_back({file, line, "warning", text});
  ++warnings_;
}

void CheckReport::Note(const std::string& file, std::int64_t line, const std::string& text) {
  findings_.push_back({file, line, "note", text});
  ++notes_;
}

void CheckReport::Error(const std::string& file, const std::string& text) {
  findings_.push_back({file, 0, "error", text});
  ++errors_;
}

void CheckReport::PrintFindings() {
  std::stable_sort(findings_.begin(), findings_.end(),
                   [](const Finding& a, const Finding& b) { return a.line < b.line; });
  for (const Finding& finding : findings_) {
    if (finding.line > 0) {
      std::fprintf(out_, "%s:%lld: %s: %s\n", finding.file.c_str(),
                   static_cast<long long>(finding.line), finding.kind, finding.text.c_str());
    } else {
      std::fprintf(out_, "%s: %s: %s\n", finding.file.c_str(), finding.kind, finding.text.c_str());
    }
  }
  findings_.clear();
}

void CheckReport::PrintSummary() {
  std::fprintf(out_, "vornel-check: %s items, %s pages, %s body lines, %s warnings, %s notes\n",
               Number(items).c_str(), Number(items).c_str(), Number(body_lines).c_str(),
               Number(warnings_).c_str(), Number(notes_).c_str());
}

int CheckReport::ExitStatus() const {
  if (errors_ > 0) return 2;
  return warnings_ > 0 ? 1 : 0;
}

void CheckControlFile(const std::string& path, CheckReport& report) {
  LineReader control(path.c_str());
  if (!control.IsUsable()) {
    report.Error(path, "cannot be opened");
    return;
  }
  char slot[SettingLine::kSlotSize];
  std::int64_t line = 1;  // where the next read starts
  int first_setting = 0;  // the first setting of the line being read
  std::size_t line_length = 0;
  int settings_read = 0;
  std::int64_t last_line = 1;
  for (int setting = 1; setting <= kSettingCount; ++setting) {
    if (!control.ReadLine(slot, kSettingReadSize, kLineFeed).IsUsable()) break;
    settings_read = setting;
    last_line = line;
    if (first_setting == 0) {
      first_setting = setting;
      line_length = 0;
    }
    line_length += control.LineLength();
    if (!control.LineEnded() && !control.AtEnd() && setting < kSettingCount) continue;

    const int extra = setting - first_setting;
    if (extra > 0) {
      const std::string shift = setting < kSettingCount
                                    ? "; " + Settings(setting + 1, kSettingCount) +
                                          " come from the lines after it, " + Lines(extra) + " late"
                                    : "";
      if (line_length == kMaxSetting) {
        report.Warning(path, line,
                       "setting line of 78 characters: its line end makes setting " +
                           Number(setting) + " empty" + shift);
      } else {
        report.Warning(path, line,
                       "setting line of " + Number(static_cast<std::int64_t>(line_length)) +
                           " characters fills " + Settings(first_setting, setting) +
                           " (78 characters each at most)" + shift);
      }
    } else if (line_length == 0 && setting <= kUsedSettings) {
      report.Note(path, line, "setting " + Number(setting) + " is empty");
    }
    first_setting = 0;
    if (control.LineEnded()) ++line;
  }
  if (settings_read < kUsedSettings && !control.ReadFailed()) {
    const std::string lines =
        settings_read == 0 ? "no setting lines" : "only " + Lines(settings_read) + " of settings";
    report.Warning(path, last_line,
                   lines + ": " + Settings(settings_read + 1, kUsedSettings) +
                       (settings_read + 1 == kUsedSettings ? " is" : " are") + " empty");
  }
  if (control.ReadFailed()) report.Error(path, "cannot be read");
  control.Close();
}

void CheckNewsText(const std::string& path, CheckReport& report) {
  LineReader news(path.c_str());
  if (!news.IsUsable()) {
    report.Error(path, "cannot be opened");
    return;
  }
  PageLayout layout;
  char line[kNewsLineBufferSize] = {};
  std::int64_t physical_line = 1;
  NewsLine current;
  std::string title;
  std::int64_t title_line = 0;
  bool past_screen_reported = false;
  while (news.ReadLine(line, kNewsReadSize, kLineFeed).IsUsable()) {
    const std::size_t length = news.LineLength();
    const LineRole role = layout.Place(line);
    if (current.pieces == 0) current = {physical_line, role, layout.Row(), 0, 0, 0};
    if (current.pieces == 1 && role == LineRole::kBodyLine) current.next_row = layout.Row();
    current.length += length;
    ++current.pieces;

    if (role == LineRole::kTitle) {
      ++report.items;
      title.assign(line, std::min(length, kMaxRead));
      title_line = physical_line;
      past_screen_reported = false;
    } else if (role == LineRole::kBodyLine) {
      ++report.body_lines;
      if (layout.Row() > kLastScreenRow && !past_screen_reported) {
        report.Warning(path, physical_line,
                       "item \"" + title +
                           "\" runs past row 24 of a 25-line screen: this line "
                           "goes to row " +
                           Number(layout.Row()));
        past_screen_reported = true;
      }
    }
    if (news.LineEnded() || news.AtEnd()) {
      ReportLongLine(path, current, report);
      current = NewsLine();
    }
    if (news.LineEnded()) ++physical_line;
  }
  if (!layout.AwaitingTitle()) {
    report.Note(path, title_line,
                "the last item, \"" + title +
                    "\", is not closed by \"//\": no Y/N prompt "
                    "follows it");
  }
  const bool read_failed = news.ReadFailed();
  const bool on_disk = news.OnDisk();
  news.Close();
  if (read_failed) {
    report.Error(path, "cannot be read");
  } else if (on_disk) {
    // A pipe or device can be read only once.
    CheckNewsBytes(path, report);
  }
}

}  // namespace vornel
