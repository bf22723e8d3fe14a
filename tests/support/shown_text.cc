#include "support/shown_text.h"

#include <cstdint>
#include <map>
#include <string_view>

#include "news/display_settings.h"
#include "news/news_pieces.h"
#include "news/page_writer.h"
#include "preview/display_text.h"
#include "preview/screen.h"

namespace vornel::test_support {
namespace {

void AddGlyphs(const ScreenRow& row, std::string& shown) {
  for (const unsigned char glyph : row.glyphs) {
    if (glyph != ' ') shown += static_cast<char>(glyph);
  }
}

struct Beyond {
  std::map<std::int64_t, std::string> rows;
  void operator()(std::int64_t row, const ScreenRow& cells) {
    std::string& shown = rows[row];
    shown.clear();
    AddGlyphs(cells, shown);
  }
};

}  // namespace

std::vector<std::string> ShownPages(const std::string& path, const std::string& setting3) {
  DisplaySettings settings;
  setting3.copy(settings.lines[2].text, SettingLine::kSlotSize - 1);
  Beyond beyond;
  Screen screen(beyond);
  const auto ignore_unknown = [](std::string_view) {};
  DisplayText display(screen, ignore_unknown);
  PageWriter<DisplayText> writer(settings, display);
  NewsPieces news(path.c_str(), settings.Setting(3));
  std::vector<std::string> pages;
  // Taken before the next page's head clears the screen.
  const auto take_page = [&] {
    screen.ReleaseBeyond();
    std::string shown;
    for (int row = 1; row <= kScreenRows; ++row) AddGlyphs(screen.Row(row), shown);
    for (const auto& [number, glyphs] : beyond.rows) shown += glyphs;
    beyond.rows.clear();
    pages.push_back(shown);
  };
  bool first = true;
  while (news.Next()) {
    if (news.Role() == LineRole::kTitle && !first) take_page();
    first = false;
    writer.Write(news);
  }
  writer.Tail();
  take_page();
  return pages;
}

std::string NotKept(const std::vector<std::string>& before, const std::vector<std::string>& after,
                    const std::vector<PageKeeps>& keeps) {
  if (before.size() != after.size()) {
    return std::to_string(before.size()) + " pages before, " + std::to_string(after.size()) +
           " after";
  }
  for (std::size_t page = 0; page < before.size(); ++page) {
    const std::string& was = before[page];
    const std::string& is = after[page];
    const PageKeeps rule = page < keeps.size() ? keeps[page] : PageKeeps::kInOrder;
    if (rule == PageKeeps::kInOrder) {
      std::size_t at = 0;
      // Stepping past each match makes repeated glyphs need separate matches: "aab" against "ab"
      // fails at the second a and reports "ab".
      for (std::size_t i = 0; i < was.size(); ++i, ++at) {
        at = is.find(was[i], at);
        if (at == std::string::npos) {
          return "page " + std::to_string(page + 1) + " no longer shows \"" + was.substr(i) + "\"";
        }
      }
    } else if (rule == PageKeeps::kAsOften) {
      std::size_t counts[256] = {};
      for (const char glyph : is) ++counts[static_cast<unsigned char>(glyph)];
      for (const char glyph : was) {
        // The count is tested before it drops: "aa" against "a" goes from 1 to 0, then fails.
        if (counts[static_cast<unsigned char>(glyph)]-- == 0) {
          return "page " + std::to_string(page + 1) + " shows \"" + std::string(1, glyph) +
                 "\" fewer times than before";
        }
      }
    }
  }
  return "";
}

}  // namespace vornel::test_support
