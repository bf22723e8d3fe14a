// Writes the display's pages from the pieces of the news text, to any output that
// takes bytes, lines and unsigned numbers as TextWriter does: Vornel.Mec for vornel, the
// screen model for the checker's preview. One writer, so the preview draws what vornel
// writes.
#ifndef VORNEL_NEWS_PAGE_WRITER_H_
#define VORNEL_NEWS_PAGE_WRITER_H_

#include <string_view>

#include "news/display_settings.h"
#include "news/news_pieces.h"
#include "news/page_format.h"
#include "news/page_rules.h"

namespace vornel {

// Keeps the settings it needs, measured once.
template <class Output>
class PageWriter {
 public:
  PageWriter(const DisplaySettings& settings, Output& out)
      : out_(out),
        page_start_(settings.Setting(1)),
        before_title_(settings.Setting(2)),
        page_end_first_(settings.Setting(4)),
        page_end_second_(settings.Setting(5)) {}

  PageWriter(const PageWriter&) = delete;
  PageWriter& operator=(const PageWriter&) = delete;

  // Writes what the piece just read from `news` becomes: a page head, a body line or
  // a page end.
  void Write(const NewsPieces& news) {
    switch (news.Role()) {
      case LineRole::kTitle:
        PageHead(news.Written());
        break;
      case LineRole::kSeparator:
        PageEnd();
        break;
      case LineRole::kBodyLine:
        out_.WriteLine(news.BodyLineHead(), news.Written());
        break;
    }
  }

  // Ends the display, after the last piece.
  void Tail() { out_.WriteBytes(kTail); }

 private:
  // Starts a page with `title` on row 1.
  void PageHead(std::string_view title) {
    out_.WriteBytes(kPageOpening).WriteBytes(page_start_).WriteBytes(kBar);
    out_.WriteBytes(before_title_).WriteBytes(kTitlePosition);
    out_.WriteUnsigned(TitleColumn(title.size())).WriteBytes(kTitlePositionEnd);
    out_.WriteBytes(title).WriteBytes(kTitleEnd);
  }

  void PageEnd() {
    out_.WriteBytes(kPageEndGap).WriteBytes(page_end_first_).WriteBytes(page_end_second_);
    out_.WriteBytes(kPrompt);
  }

  Output& out_;
  std::string_view page_start_;
  std::string_view before_title_;
  std::string_view page_end_first_;
  std::string_view page_end_second_;
};

}  // namespace vornel

#endif  // VORNEL_NEWS_PAGE_WRITER_H_
