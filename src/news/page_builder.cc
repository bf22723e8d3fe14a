#include <cstdint>
#include <string_view>

#include "news/file_names.h"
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

// The title's row; a page's body lines go to the rows after the one below it.
constexpr std::int64_t kTitleRow = 1;

// Writes the pages of one news text. Keeps the settings it needs, measured once.
class PageWriter {
 public:
  PageWriter(const NewsControl& news, TextWriter& out)
      : out_(out),
        page_start_(news.Setting(1)),
        before_title_(news.Setting(2)),
        before_body_line_(news.Setting(3)),
        page_end_first_(news.Setting(4)),
        page_end_second_(news.Setting(5)) {}

  void PageHead(std::string_view title) {
    out_.WriteBytes(kPageOpening).WriteBytes(page_start_).WriteBytes(kBar);
    out_.WriteBytes(before_title_).WriteBytes(kTitlePosition);
    out_.WriteUnsigned(TitleColumn(title.size())).WriteBytes(kTitlePositionEnd);
    out_.WriteBytes(title).WriteBytes(kTitleEnd);
  }

  void BodyLine(std::int64_t row, std::string_view text) {
    out_.WriteBytes(before_body_line_).WriteBytes(kBodyPosition);
    out_.WriteSigned(row).WriteBytes(kBodyPositionEnd).WriteBytes(text);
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
  std::string_view before_body_line_;
  std::string_view page_end_first_;
  std::string_view page_end_second_;
};

}  // namespace

int NewsControl::BuildStyle1() {
  const int status = ReadControlFile();
  if (status != kStatusOk) return status;

  LineReader news(kNewsFileName);
  TextWriter out = CreateTextFile(kPageFileName);
  PageWriter pages(*this, out);

  // 64 bits: the rows of one endless item keep counting without ever wrapping round.
  std::int64_t row = kTitleRow;
  char line[kNewsLineBufferSize] = {};
  while (news.ReadLine(line, kNewsReadSize, kLineFeed).IsUsable()) {
    const std::string_view text(line, ApplyLineLengthRule(line));
    if (row == kTitleRow) {
      pages.PageHead(text);
      row = kTitleRow + 1;
    } else if (IsSeparator(line)) {
      pages.PageEnd();
      row = kTitleRow;
    } else {
      pages.BodyLine(++row, text);
    }
  }
  pages.Tail();

  const bool read_failed = news.ReadFailed();
  news.Close();
  // Close clears the flag of earlier failed hand-overs, so ask first.
  const bool write_failed = out.Failed();
  const bool closed = out.Close();

  if (read_failed) ConsoleOut().WriteText("Error: Unable to read Vornel.Txt\n").Flush();
  if (write_failed || !closed) {
    ConsoleOut().WriteText("Error: Unable to write Vornel.Mec\n").Flush();
    return kStatusPageFileNotWritten;
  }
  return read_failed ? kStatusNewsTextUnreadable : kStatusOk;
}

}  // namespace vornel
