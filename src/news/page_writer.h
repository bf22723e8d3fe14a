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

// Keeps the settings it needs, measured once, and joined with what is written next to
// them.
template <class Output>
class PageWriter {
 public:
  PageWriter(const DisplaySettings& settings, Output& out)
      : out_(out),
        opening_(Join(opening_text_, kPageOpening, settings.Setting(1))),
        before_title_(settings.Setting(2)),
        before_prompt_(Join(before_prompt_text_, settings.Setting(4), settings.Setting(5))) {}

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
    out_.WriteLine(opening_, kBar);
    out_.WriteLine(before_title_, kTitlePosition).WriteUnsigned(TitleColumn(title.size()));
    out_.WriteLine(kTitlePositionEnd, title).WriteLine(kTitleEnd, {});
  }

  void PageEnd() {
    out_.WriteLine({}, kGapLines[0]).WriteLine({}, kGapLines[1]);
    out_.WriteLine(before_prompt_, kPromptLines[0]).WriteLine({}, kPromptLines[1]);
  }

  // `first` then `second` in `to`, as one text: a piece fewer to write on each page.
  // The buffers below hold both whole, as a setting is shorter than its slot.
  template <std::size_t kSize>
  static std::string_view Join(char (&to)[kSize], std::string_view first, std::string_view second) {
    const std::size_t first_size = first.copy(to, kSize);
    return std::string_view(to, first_size + second.copy(to + first_size, kSize - first_size));
  }

  // Setting 1 behind the page opening; setting 4, then setting 5.
  char opening_text_[kPageOpening.size() + SettingLine::kSlotSize];
  char before_prompt_text_[2 * SettingLine::kSlotSize];
  Output& out_;
  std::string_view opening_;
  std::string_view before_title_;
  std::string_view before_prompt_;
};

}  // namespace vornel

#endif  // VORNEL_NEWS_PAGE_WRITER_H_
