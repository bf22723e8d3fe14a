#include <string_view>

#include "news/file_names.h"
#include "news/file_report.h"
#include "news/news_control.h"
#include "news/news_pieces.h"
#include "news/page_writer.h"
#include "news/status.h"
#include "textio/console_out.h"
#include "textio/host_file.h"
#include "textio/line_reader.h"
#include "textio/text_format.h"
#include "textio/text_writer.h"

namespace vornel {

int NewsControl::BuildStyle1() {
  const int status = ReadControlFile();
  if (status != kStatusOk) return status;

  NewsPieces news(kNewsFileName, Setting(3));
  const LineReader& file = news.Reader();
  if (file.ThereButUnreadable()) {
    // There but not readable: an empty display would hide news that exists, so the
    // old one stays as it is.
    ConsoleOut().WriteText("Error: Unable to read Vornel.Txt\n").Flush();
    ReportFileError(file.FileName(), file.OpenError());
    return kStatusNewsTextUnreadable;
  }
  char page_file_name[host::kMaxPath];
  TextWriter out = CreateTextFile(kPageFileName, page_file_name);
  PageWriter<TextWriter> pages(settings_, out);

  while (news.Next()) pages.Write(news);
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
