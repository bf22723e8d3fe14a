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

struct Beyond final : BeyondListener {
  std::map<std::int64_t, std::string> rows;
  void BeyondRow(std::int64_t row, const ScreenRow& cells) override {
    std::string& shown = rows[row];
    shown.clear();
    AddGlyphs(cells, shown);
  }
};

struct IgnoreUnknown final : UnknownTokenListener {
  void UnknownToken(std::string_view) override {}
};

}  // namespace

std::vector<std::string> ShownPages(const std::string& path, const std::string& setting3) {
  DisplaySettings settings;
  setting3.copy(settings.lines[2].text, SettingLine::kSlotSize - 1);
  Beyond beyond;
  Screen screen(beyond);
  IgnoreUnknown unknown;
  DisplayText display(screen, unknown);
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

std::string MissingFrom(const std::vector<std::string>& before,
                        const std::vector<std::string>& after) {
  if (before.size() != after.size()) {
    return std::to_string(before.size()) + " pages before, " + std::to_string(after.size()) +
           " after";
  }
  for (std::size_t page = 0; page < before.size(); ++page) {
    std::size_t at = 0;
    for (std::size_t i = 0; i < before[page].size(); ++i) {
      at = after[page].find(before[page][i], at);
      if (at == std::string::npos) {
        return "page " + std::to_string(page + 1) + " no longer shows \"" + before[page].substr(i) +
               "\"";
      }
      ++at;
    }
  }
  return "";
}

std::string NotAsOftenIn(const std::vector<std::string>& before,
                         const std::vector<std::string>& after) {
  if (before.size() != after.size()) return MissingFrom(before, after);
  for (std::size_t page = 0; page < before.size(); ++page) {
    std::size_t counts[256] = {};
    for (const char glyph : after[page]) ++counts[static_cast<unsigned char>(glyph)];
    for (const char glyph : before[page]) {
      if (counts[static_cast<unsigned char>(glyph)]-- == 0) {
        return "page " + std::to_string(page + 1) + " shows \"" + std::string(1, glyph) +
               "\" fewer times than before";
      }
    }
  }
  return "";
}

}  // namespace vornel::test_support
