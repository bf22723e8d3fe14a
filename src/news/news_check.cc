#include "news/news_check.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <limits>

#include "news/news_control.h"
#include "news/news_pieces.h"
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
constexpr std::size_t kMaxSetting = kSettingReadSize - 1;
constexpr std::size_t kMaxPiece = NewsPieces::kMaxPiece;
// Characters shown on either side of the place where a line is cut.
constexpr std::size_t kQuoteSide = 20;
constexpr std::int64_t kNoRow = 0;
// Room for the part of a long setting's finding that tells the shift.
constexpr std::size_t kShiftTextSize = 96;

long long Wide(std::int64_t value) { return static_cast<long long>(value); }
long long Wide(std::size_t value) { return static_cast<long long>(value); }
int Width(std::size_t length) { return static_cast<int>(length); }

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
                   Wide(length), first, RangeWord(first, last), last, shift);
  }
}

// Reads the news text's bytes as they are stored, alongside the pieces, for what the
// reader drops or joins: a NUL, a lone CR, a Ctrl-Z before the end, UTF-8. Each is
// reported once per line, when the pieces reach that line.
class ByteScan {
 public:
  // Scans `path` when `on_disk`; a pipe or device can be read only once.
  ByteScan(const char* path, bool on_disk, CheckReport& report)
      : file_(on_disk ? host::OpenForReading(path).handle : host::kNoHandle), report_(report) {}
  ~ByteScan() {
    if (file_ != host::kNoHandle) host::Close(file_);
  }
  ByteScan(const ByteScan&) = delete;
  ByteScan& operator=(const ByteScan&) = delete;

  // Reports what lines up to `line` hold, line by line.
  void ReportThrough(std::int64_t line) {
    while (line_ <= line && file_ != host::kNoHandle) {
      if (next_ == end_ && !ReadBlock()) {
        EndLine();
        host::Close(file_);
        file_ = host::kNoHandle;
        return;
      }
      ScanToLineEnd();
    }
  }

  // Reports what the remaining lines hold.
  void Finish() { ReportThrough(std::numeric_limits<std::int64_t>::max()); }

 private:
  static constexpr std::size_t kScanBlockSize = 16 * 1024;

  bool ReadBlock() {
    const std::ptrdiff_t count = host::ReadBlock(file_, block_, sizeof block_);
    next_ = 0;
    end_ = count > 0 ? static_cast<std::size_t>(count) : 0;
    return count > 0;
  }

  // Looks at the bytes up to the end of the current line or of the block.
  void ScanToLineEnd() {
    while (next_ < end_) {
      const auto byte = static_cast<unsigned char>(block_[next_++]);
      if (byte >= ' ' && byte < 0x80 && !after_cr_ && !after_ctrl_z_ && pending_ == 0) continue;
      if (Take(byte)) return;
    }
  }

  // Takes one byte that needs a closer look; true when it ended the line.
  bool Take(unsigned char byte) {
    if (after_ctrl_z_) {
      Report(ctrl_z_,
             "Ctrl-Z that is not the file's last byte: it reaches the display as a "
             "character");
    }
    if (after_cr_ && byte != kLineFeed && byte != kCarriageReturn) {
      Report(lone_cr_, "lone CR: the text on both sides of it becomes one line");
    }
    after_cr_ = byte == kCarriageReturn;
    after_ctrl_z_ = byte == kEndOfFileMark;
    if (byte == '\0') Report(nul_, "NUL byte: the text after it on this line is dropped");
    TakeForUtf8(byte);
    if (byte != kLineFeed) return false;
    EndLine();
    ++line_;
    return true;
  }

  // UTF-8 is reported for a line whose bytes from 0x80 up all form well-made UTF-8
  // sequences, at least one of them other than a block character followed by a shade
  // (DB to DF, then B0 to B2), which PC art writes side by side.
  void TakeForUtf8(unsigned char byte) {
    if (!utf8_possible_) return;
    if (pending_ > 0) {
      if (byte < low_ || byte > high_) {
        utf8_possible_ = false;
        return;
      }
      low_ = 0x80;
      high_ = 0xBF;
      if (--pending_ == 0 &&
          !(lead_ >= 0xDB && lead_ <= 0xDF && byte >= 0xB0 && byte <= 0xB2 && two_bytes_)) {
        utf8_seen_ = true;
      }
      return;
    }
    if (byte < 0x80) return;
    lead_ = byte;
    low_ = 0x80;
    high_ = 0xBF;
    two_bytes_ = byte >= 0xC2 && byte <= 0xDF;
    if (two_bytes_) {
      pending_ = 1;
    } else if (byte >= 0xE0 && byte <= 0xEF) {
      pending_ = 2;
      if (byte == 0xE0) low_ = 0xA0;   // no overlong forms
      if (byte == 0xED) high_ = 0x9F;  // no surrogates
    } else if (byte >= 0xF0 && byte <= 0xF4) {
      pending_ = 3;
      if (byte == 0xF0) low_ = 0x90;
      if (byte == 0xF4) high_ = 0x8F;  // nothing past U+10FFFF
    } else {
      utf8_possible_ = false;
    }
  }

  void EndLine() {
    if (utf8_possible_ && utf8_seen_ && pending_ == 0) {
      Report(utf8_, "bytes that look like UTF-8: callers see PC code page characters instead");
    }
    nul_ = lone_cr_ = ctrl_z_ = utf8_ = false;
    utf8_possible_ = true;
    utf8_seen_ = false;
    pending_ = 0;
  }

  void Report(bool& reported, const char* text) {
    if (reported) return;
    reported = true;
    report_.Finding(Severity::kWarning, line_, "%s", text);
  }

  host::Handle file_;
  CheckReport& report_;
  char block_[kScanBlockSize];
  std::size_t next_ = 0;
  std::size_t end_ = 0;
  std::int64_t line_ = 1;
  bool after_cr_ = false;
  bool after_ctrl_z_ = false;
  // Reported on the current line already.
  bool nul_ = false, lone_cr_ = false, ctrl_z_ = false, utf8_ = false;
  // The UTF-8 reading of the current line.
  bool utf8_possible_ = true;
  bool utf8_seen_ = false;
  bool two_bytes_ = false;
  int pending_ = 0;
  unsigned char lead_ = 0;
  unsigned char low_ = 0x80;
  unsigned char high_ = 0xBF;
};

// What the pieces of one line of the file became, gathered until the line ends,
// since most findings name the whole line's length.
struct LineFacts {
  LineRole first_role = LineRole::kBodyLine;
  std::int64_t pieces = 0;
  std::int64_t length = 0;
  // The rows its rest went to, when the first piece was a title or body line.
  std::int64_t rest_first_row = kNoRow;
  std::int64_t rest_last_row = kNoRow;
  // The row of the empty piece its line end became after a cut.
  std::int64_t empty_row = kNoRow;
  // Where a separator or a title starts inside the line, counted from 1.
  std::int64_t separator_at = 0;
  std::int64_t title_at = 0;
  bool title_empty = false;
  // The first cut: the end of the first piece, "|", the start of the second.
  char quote[2 * kQuoteSide + 1] = {};
  std::size_t quote_length = 0;
};

// Follows the pieces of the news text and reports each surprise as what the piece
// became, on the line where the piece's bytes start.
class NewsTextCheck {
 public:
  NewsTextCheck(const char* path, CheckReport& report, NewsTally& tally, PageListener* pages)
      : news_(path),
        bytes_(news_.Reader().FileName(), news_.OnDisk(), report),
        report_(report),
        tally_(tally),
        pages_(pages) {
    report_.SetFile(news_.Reader().FileName());
  }

  NewsTextCheck(const NewsTextCheck&) = delete;
  NewsTextCheck& operator=(const NewsTextCheck&) = delete;

  // False when the text cannot be opened.
  bool Opened() const { return news_.Usable(); }

  // Walks the whole text; reports when it fails to read.
  void Run() {
    while (news_.Next()) {
      bytes_.ReportThrough(line_);
      Take();
      if (news_.EndsLine()) EndLine();
    }
    if (facts_.pieces > 0) EndLine();
    if (news_.ItemOpen()) {
      EndPage(false);
      report_.Finding(Severity::kNote, last_line_,
                      "the last item, \"%.*s\", is not closed by \"//\": no Y/N prompt follows it",
                      Width(title_length_), title_);
    }
    bytes_.Finish();
    news_.Close();
    if (news_.ReadFailed()) report_.Error("cannot be read", news_.Reader().ReadError());
  }

  void ReportOpenFailure() { report_.Error("cannot be opened", news_.Reader().OpenError()); }

 private:
  void Take() {
    const std::string_view text = news_.Text();
    const bool starts_line = facts_.pieces == 0;
    const std::int64_t at = facts_.pieces * static_cast<std::int64_t>(kMaxPiece) + 1;
    if (starts_line) {
      facts_.first_role = news_.Role();
    }
    switch (news_.Role()) {
      case LineRole::kTitle:
        StartPage(text);
        if (starts_line && text.empty()) {
          report_.Finding(Severity::kWarning, line_, "empty title: the item's title is empty");
        }
        if (!starts_line && facts_.title_at == 0) {
          facts_.title_at = at;
          facts_.title_empty = text.empty();
        }
        break;
      case LineRole::kSeparator:
        ++tally_.separators;
        EndPage(true);
        if (!starts_line && facts_.separator_at == 0) facts_.separator_at = at;
        break;
      case LineRole::kBodyLine:
        TakeBodyLine(text, starts_line);
        break;
    }
    if (facts_.pieces == 1) QuoteCut(text);
    if (starts_line && !news_.EndsLine()) KeepCutEnd(text);
    ++facts_.pieces;
    facts_.length += static_cast<std::int64_t>(text.size());
  }

  void TakeBodyLine(std::string_view text, bool starts_line) {
    const std::int64_t row = news_.Row();
    ++tally_.body_lines;
    last_row_ = row;
    if (text.empty()) {
      ++tally_.empty_rows;
      ++empty_rows_;
    }
    if (row > kLastScreenRow && !past_screen_reported_) {
      past_screen_reported_ = true;
      report_.Finding(Severity::kWarning, line_,
                      "item \"%.*s\" runs past row 24 of a 25-line screen: this line goes to "
                      "row %lld",
                      Width(title_length_), title_, Wide(row));
    }
    if (starts_line) return;
    if (text.empty()) {
      facts_.empty_row = row;
    } else if (facts_.first_role != LineRole::kSeparator && facts_.separator_at == 0) {
      if (facts_.rest_first_row == kNoRow) facts_.rest_first_row = row;
      facts_.rest_last_row = row;
    }
  }

  // Keeps the end of the first piece of a line that goes on, to quote the cut.
  void KeepCutEnd(std::string_view text) {
    const std::size_t kept = std::min(text.size(), kQuoteSide);
    text.substr(text.size() - kept).copy(facts_.quote, kept);
    facts_.quote[kept] = '|';
    facts_.quote_length = kept + 1;
  }

  void QuoteCut(std::string_view text) {
    const std::size_t shown = std::min(text.size(), kQuoteSide);
    text.copy(facts_.quote + facts_.quote_length, shown);
    facts_.quote_length += shown;
  }

  void StartPage(std::string_view title) {
    ++tally_.items;
    title_length_ = title.size();
    title.copy(title_, title_length_);
    last_row_ = PageLayout::kTitleRow + 1;
    empty_rows_ = 0;
    past_screen_reported_ = false;
  }

  void EndPage(bool closed) {
    if (pages_ == nullptr) return;
    pages_->Page({std::string_view(title_, title_length_), last_row_, empty_rows_, closed});
  }

  // Reports what the line's pieces became, now that its length is known.
  void EndLine() {
    const LineFacts& f = facts_;
    const long long length = Wide(f.length);
    const int quote_length = Width(f.quote_length);
    const bool cut = f.pieces > 1;
    const bool title = f.first_role == LineRole::kTitle;
    // Uncut, the line is its first piece.
    if (f.first_role != LineRole::kSeparator && !cut &&
        f.length >= static_cast<std::int64_t>(kLineFeedAfterLength)) {
      if (title) {
        report_.Finding(Severity::kWarning, line_,
                        "title of %lld characters: a line end follows it, so \"[white]\" starts "
                        "a new line",
                        length);
      } else {
        report_.Finding(Severity::kNote, line_,
                        "line of %lld characters: a line end is added after it", length);
      }
    }
    if (f.rest_first_row != kNoRow) {
      if (title) {
        report_.Finding(Severity::kWarning, line_,
                        "title of %lld characters: it is cut after 70 at \"%.*s\" and the rest "
                        "goes to %s%lld",
                        length, quote_length, f.quote,
                        f.rest_first_row == f.rest_last_row ? "row " : "rows 3 to ",
                        Wide(f.rest_last_row));
      } else if (f.rest_first_row == f.rest_last_row) {
        report_.Finding(Severity::kNote, line_,
                        "line of %lld characters continues on row %lld, cut at \"%.*s\"", length,
                        Wide(f.rest_first_row), quote_length, f.quote);
      } else {
        report_.Finding(Severity::kNote, line_,
                        "line of %lld characters continues on rows %lld to %lld, cut first at "
                        "\"%.*s\"",
                        length, Wide(f.rest_first_row), Wide(f.rest_last_row), quote_length,
                        f.quote);
      }
    }
    if (f.separator_at != 0) {
      report_.Finding(Severity::kWarning, line_,
                      "line of %lld characters: the text from character %lld on starts with "
                      "\"//\" and closes the item there",
                      length, Wide(f.separator_at));
    }
    if (f.title_at != 0) ReportTitleInside(f, length);
    if (title && f.empty_row != kNoRow && f.pieces == 2) {
      report_.Finding(Severity::kWarning, line_,
                      "title of 70 characters: a line end follows it and row 3 stays empty");
    } else if (f.empty_row != kNoRow) {
      report_.Finding(Severity::kWarning, line_,
                      "line of %s%lld characters: row %lld after it stays empty",
                      f.length == static_cast<std::int64_t>(kMaxPiece) ? "exactly " : "", length,
                      Wide(f.empty_row));
    }
    last_line_ = line_;
    if (news_.LineEnded()) ++line_;
    facts_ = LineFacts();
  }

  void ReportTitleInside(const LineFacts& f, long long length) {
    const bool from_separator = f.first_role == LineRole::kSeparator &&
                                f.title_at == static_cast<std::int64_t>(kMaxPiece) + 1;
    if (from_separator && f.title_empty) {
      report_.Finding(Severity::kWarning, line_,
                      "separator line of 70 characters: its line end becomes the next item's "
                      "title, which is empty, so the line after it is a body line");
    } else if (from_separator) {
      report_.Finding(Severity::kWarning, line_,
                      "separator line of %lld characters: the text from character 71 on becomes "
                      "the next item's title",
                      length);
    } else {
      report_.Finding(Severity::kWarning, line_,
                      "line of %lld characters: the text from character %lld on becomes the next "
                      "item's title%s",
                      length, Wide(f.title_at), f.title_empty ? ", which is empty" : "");
    }
  }

  NewsPieces news_;
  ByteScan bytes_;
  CheckReport& report_;
  NewsTally& tally_;
  PageListener* pages_;
  // The line of the file where the next piece's bytes start.
  std::int64_t line_ = 1;
  // The line of the last piece.
  std::int64_t last_line_ = 1;
  LineFacts facts_;
  // The open page.
  char title_[NewsPieces::kMaxPiece];
  std::size_t title_length_ = 0;
  std::int64_t last_row_ = 0;
  std::int64_t empty_rows_ = 0;
  bool past_screen_reported_ = false;
};

}  // namespace

void CheckControlFile(const char* path, CheckReport& report) {
  LineReader control(path);
  report.SetFile(control.FileName());
  if (!control.IsUsable()) {
    report.Error("cannot be opened", control.OpenError());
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
}

void CheckNewsText(const char* path, CheckReport& report, NewsTally& tally, PageListener* pages) {
  NewsTextCheck check(path, report, tally, pages);
  if (check.Opened()) {
    check.Run();
  } else {
    check.ReportOpenFailure();
  }
}

}  // namespace vornel
