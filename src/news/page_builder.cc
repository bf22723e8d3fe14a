#include <string_view>

#include "news/file_names.h"
#include "news/file_report.h"
#include "news/news_control.h"
#include "news/page_format.h"
#include "news/page_rules.h"
#include "news/status.h"
#include "textio/console_out.h"
#include "textio/line_reader.h"
#include "textio/text_format.h"
#include "textio/text_writer.h"

namespace vornel {
namespace {

// The mark-up in front of a body line: setting 3, "[locate ", the row, " 6]". The
// row is kept in decimal and counted up in place, so it never wraps round and costs
// no division per line.
class BodyLineHead {
 public:
  explicit BodyLineHead(std::string_view before_body_line)
      : row_begin_(before_body_line.size() + kBodyPosition.size()) {
    before_body_line.copy(text_, before_body_line.size());
    kBodyPosition.copy(text_ + before_body_line.size(), kBodyPosition.size());
    StartPage();
  }

  BodyLineHead(const BodyLineHead&) = delete;
  BodyLineHead& operator=(const BodyLineHead&) = delete;

  // A new page, its title on row 1: the next body line goes to row 3.
  void StartPage() { SetRow('2'); }

  // Moves on to the next row.
  void NextRow() {
    std::size_t at = row_end_;
    while (at > row_begin_ && text_[at - 1] == '9') text_[--at] = '0';
    if (at > row_begin_) {
      ++text_[at - 1];
      return;
    }
    // All nines: one digit more, a 1 followed by the zeros just written.
    text_[row_begin_] = '1';
    text_[row_end_] = '0';
    ++row_end_;
    kBodyPositionEnd.copy(text_ + row_end_, kBodyPositionEnd.size());
  }

  std::string_view Text() const {
    return std::string_view(text_, row_end_ + kBodyPositionEnd.size());
  }

 private:
  // More rows than any file can hold.
  static constexpr std::size_t kMaxRowDigits = 24;

  void SetRow(char digit) {
    text_[row_begin_] = digit;
    row_end_ = row_begin_ + 1;
    kBodyPositionEnd.copy(text_ + row_end_, kBodyPositionEnd.size());
  }

  char text_[SettingLine::kSlotSize + kBodyPosition.size() + kMaxRowDigits +
             kBodyPositionEnd.size()];
  const std::size_t row_begin_;
  std::size_t row_end_ = 0;
};

// Writes the pages of one news text. Keeps the settings it needs, measured once.
class PageWriter {
 public:
  PageWriter(const NewsControl& news, TextWriter& out)
      : out_(out),
        page_start_(news.Setting(1)),
        before_title_(news.Setting(2)),
        body_line_head_(news.Setting(3)),
        page_end_first_(news.Setting(4)),
        page_end_second_(news.Setting(5)) {}

  // Starts a page with `title` on row 1.
  void PageHead(std::string_view title) {
    out_.WriteBytes(kPageOpening).WriteBytes(page_start_).WriteBytes(kBar);
    out_.WriteBytes(before_title_).WriteBytes(kTitlePosition);
    out_.WriteUnsigned(TitleColumn(title.size())).WriteBytes(kTitlePositionEnd);
    out_.WriteBytes(title).WriteBytes(kTitleEnd);
    body_line_head_.StartPage();
  }

  // Puts `text` on the page's next row.
  void BodyLine(std::string_view text) {
    body_line_head_.NextRow();
    out_.WriteBytes(body_line_head_.Text()).WriteBytes(text);
  }

  void PageEnd() {
    out_.WriteBytes(kPageEndGap).WriteBytes(page_end_first_).WriteBytes(page_end_second_);
    out_.WriteBytes(kPrompt);
  }

  void Tail() { out_.WriteBytes(kTail); }

 private:
  TextWriter& out_;
  std::string_view page_start_;
  std::string_view before_title_;
  BodyLineHead body_line_head_;
  std::string_view page_end_first_;
  std::string_view page_end_second_;
};

}  // namespace

int NewsControl::BuildStyle1() {
  const int status = ReadControlFile();
  if (status != kStatusOk) return status;

  LineReader news(kNewsFileName);
  if (!news.IsUsable() && news.Present()) {
    // There but not readable: an empty display would hide news that exists, so the
    // old one stays as it is.
    ConsoleOut().WriteText("Error: Unable to read Vornel.Txt\n").Flush();
    ReportFileError(news.FileName(), news.OpenError());
    return kStatusNewsTextUnreadable;
  }
  char page_file_name[host::kMaxPath];
  TextWriter out = CreateTextFile(kPageFileName, page_file_name);
  PageWriter pages(*this, out);

  PageLayout layout;
  char line[kNewsLineBufferSize] = {};
  while (news.ReadLine(line, kNewsReadSize, kLineFeed).IsUsable()) {
    const std::string_view text(line, ApplyLineLengthRule(line, news.LineLength()));
    switch (layout.Place(line)) {
      case LineRole::kTitle:
        pages.PageHead(text);
        break;
      case LineRole::kSeparator:
        pages.PageEnd();
        break;
      case LineRole::kBodyLine:
        pages.BodyLine(text);
        break;
    }
  }
  pages.Tail();

  const bool read_failed = news.ReadFailed();
  news.Close();
  // Close clears the flag of earlier failed hand-overs, so ask first.
  const bool write_failed = out.Failed();
  const bool closed = out.Close();

  if (read_failed) {
    ConsoleOut().WriteText("Error: Unable to read Vornel.Txt\n").Flush();
    ReportFileError(news.FileName(), news.ReadError());
  }
  if (write_failed || !closed) {
    ConsoleOut().WriteText("Error: Unable to write Vornel.Mec\n").Flush();
    ReportFileError(page_file_name, out.Error());
    return kStatusPageFileNotWritten;
  }
  return read_failed ? kStatusNewsTextUnreadable : kStatusOk;
}

}  // namespace vornel
