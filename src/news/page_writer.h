// Writes the display's pages from the pieces of the news text, to any output that
// takes bytes, lines and unsigned numbers as TextWriter does: Vornel.Mec for vornel, the
// screen model for the checker's preview. One writer, so the preview draws what vornel
// writes.
#ifndef VORNEL_NEWS_PAGE_WRITER_H_
#define VORNEL_NEWS_PAGE_WRITER_H_

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

#include "news/display_settings.h"
#include "news/news_pieces.h"
#include "news/page_format.h"
#include "news/page_rules.h"
#include "textio/text_format.h"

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
  // Each piece of mark-up goes out through WriteLine, whose caller vouches that the
  // head holds no line feed and the text none but as its last byte: the output then
  // never searches them. A setting is one read of its line, so it holds none, nor
  // does a piece of the news text but the one the length rule puts behind it.
  // Mark-up that holds more is cut after each line feed here, once.
  template <std::size_t kCount>
  static constexpr std::array<std::string_view, kCount> LinesOf(std::string_view text) {
    std::array<std::string_view, kCount> lines{};
    for (std::string_view& line : lines) {
      line = text.substr(0, text.find(kLineFeed) + 1);
      text.remove_prefix(line.size());
    }
    return lines;
  }
  // True when `text` is `count` lines, each ending at its line feed, for LinesOf.
  static constexpr bool IsLines(std::string_view text, std::ptrdiff_t count) {
    return !text.empty() && text.back() == kLineFeed &&
           std::ranges::count(text, kLineFeed) == count;
  }
  static_assert(IsLines(kBar, 1) && IsLines(kPageEndGap, 2) && IsLines(kPrompt, 2));
  static constexpr auto kGapLines = LinesOf<2>(kPageEndGap);
  static constexpr auto kPromptLines = LinesOf<2>(kPrompt);

  // Starts a page with `title` on row 1.
  void PageHead(std::string_view title) {
    out_.WriteLine(kPageOpening, page_start_).WriteLine({}, kBar);
    out_.WriteLine(before_title_, kTitlePosition).WriteUnsigned(TitleColumn(title.size()));
    out_.WriteLine(kTitlePositionEnd, title).WriteLine(kTitleEnd, {});
  }

  void PageEnd() {
    out_.WriteLine({}, kGapLines[0]).WriteLine({}, kGapLines[1]);
    out_.WriteLine(page_end_first_, page_end_second_);
    out_.WriteLine({}, kPromptLines[0]).WriteLine({}, kPromptLines[1]);
  }

  Output& out_;
  std::string_view page_start_;
  std::string_view before_title_;
  std::string_view page_end_first_;
  std::string_view page_end_second_;
};

}  // namespace vornel

#endif  // VORNEL_NEWS_PAGE_WRITER_H_
