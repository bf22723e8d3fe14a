#include <string_view>

#include "news/file_names.h"
#include "news/file_report.h"
#include "news/news_control.h"
#include "news/news_pieces.h"
#include "news/page_format.h"
#include "news/page_rules.h"
#include "news/status.h"
#include "textio/console_out.h"
#include "textio/host_file.h"
#include "textio/line_reader.h"
#include "textio/text_format.h"
#include "textio/text_writer.h"

namespace vornel {
namespace {

// Writes the pages of one news text. Keeps the settings it needs, measured once.
class PageWriter {
 public:
  PageWriter(const NewsControl& news, TextWriter& out)
      : out_(out),
        page_start_(news.Setting(1)),
        before_title_(news.Setting(2)),
        page_end_first_(news.Setting(4)),
        page_end_second_(news.Setting(5)) {}

  // Starts a page with `title` on row 1.
  void PageHead(std::string_view title) {
    out_.WriteBytes(kPageOpening).WriteBytes(page_start_).WriteBytes(kBar);
    out_.WriteBytes(before_title_).WriteBytes(kTitlePosition);
    out_.WriteUnsigned(TitleColumn(title.size())).WriteBytes(kTitlePositionEnd);
    out_.WriteBytes(title).WriteBytes(kTitleEnd);
  }

  // Puts `text` on its row, `head` being the mark-up that places it there.
  void BodyLine(std::string_view head, std::string_view text) { out_.WriteLine(head, text); }

  void PageEnd() {
    out_.WriteBytes(kPageEndGap).WriteBytes(page_end_first_).WriteBytes(page_end_second_);
    out_.WriteBytes(kPrompt);
  }

  void Tail() { out_.WriteBytes(kTail); }

 private:
  TextWriter& out_;
  std::string_view page_start_;
  std::string_view before_title_;
  std::string_view page_end_first_;
  std::string_view page_end_second_;
};

}  // namespace

int NewsControl::BuildStyle1() {
  const int status = ReadControlFile();
  if (status != kStatusOk) return status;

  NewsPieces news(kNewsFileName, Setting(3));
  const LineReader& file = news.Reader();
  if (!file.IsUsable() && file.Present()) {
    // There but not readable: an empty display would hide news that exists, so the
    // old one stays as it is.
    ConsoleOut().WriteText("Error: Unable to read Vornel.Txt\n").Flush();
    ReportFileError(file.FileName(), file.OpenError());
    return kStatusNewsTextUnreadable;
  }
  char page_file_name[host::kMaxPath];
  TextWriter out = CreateTextFile(kPageFileName, page_file_name);
  PageWriter pages(*this, out);

  while (news.Next()) {
    switch (news.Role()) {
      case LineRole::kTitle:
        pages.PageHead(news.Written());
        break;
      case LineRole::kSeparator:
        pages.PageEnd();
        break;
      case LineRole::kBodyLine:
        pages.BodyLine(news.BodyLineHead(), news.Written());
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
    ReportFileError(file.FileName(), file.ReadError());
  }
  if (write_failed || !closed) {
    ConsoleOut().WriteText("Error: Unable to write Vornel.Mec\n").Flush();
    ReportFileError(page_file_name, out.Error());
    return kStatusPageFileNotWritten;
  }
  return read_failed ? kStatusNewsTextUnreadable : kStatusOk;
}

}  // namespace vornel
