// Builds the display from arbitrary news and checks it with vornel-check's model on
// the same bytes: both must agree on every page, its title, its rows, its empty rows
// and whether a separator closes it. A checker that drifts from the builder fails here.
// The preview, drawn in the same walk, must draw the news text on exactly the rows
// Vornel.Mec places it on, at the columns it names.
//
// Input: the bytes of Vornel.Txt. Byte 01 marks the settings in Vornel.Mec, so it is
// read as 02 in the news; "[" and tab would make the display text more than text, so
// they are read as "(" and space.
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "check/check_report.h"
#include "check/news_check.h"
#include "check/preview.h"
#include "fuzz/fuzz_files.h"
#include "news/news_control.h"
#include "news/page_format.h"
#include "news/status.h"

namespace {

using namespace vornel::fuzz;  // Require and the scratch files

constexpr char kMark = '\x01';
// Settings 1 to 4 as a mark and a letter each; setting 5 empty.
constexpr std::string_view kControl =
    "\x01P\n\x01T\n\x01"
    "B\n\x01"
    "E\n\n\n\n";
constexpr std::string_view kPageEndText = "[menu]YN|\n[choice]N [goto end]\n";
constexpr std::string_view kTitleHead = "[locate 1 ";
constexpr std::string_view kBodyHead = "[locate ";

// One page as either side sees it.
struct Page {
  std::string title;  // as written, with the line end of a long title
  std::int64_t last_row = 2;
  std::int64_t empty_rows = 0;
  bool closed = false;
  bool operator==(const Page&) const = default;
};

bool Consume(std::string_view& text, std::string_view prefix) {
  if (text.substr(0, prefix.size()) != prefix) return false;
  text.remove_prefix(prefix.size());
  return true;
}

bool ConsumeSuffix(std::string_view& text, std::string_view suffix) {
  if (text.size() < suffix.size() || text.substr(text.size() - suffix.size()) != suffix) {
    return false;
  }
  text.remove_suffix(suffix.size());
  return true;
}

std::int64_t ConsumeNumber(std::string_view& text) {
  std::int64_t value = 0;
  Require(!text.empty() && text[0] >= '0' && text[0] <= '9');
  while (!text.empty() && text[0] >= '0' && text[0] <= '9') {
    value = value * 10 + (text[0] - '0');
    text.remove_prefix(1);
  }
  return value;
}

// Where a page's news text stands: its row, then its first column and its text.
using NewsCells = std::map<std::int64_t, std::pair<std::int64_t, std::string>>;

// Reads the pages back out of Vornel.Mec, with CR LF already turned into LF; `cells`
// gets each page's news text as the [locate] tokens place it.
std::vector<Page> ParsePages(std::string_view pages, std::vector<NewsCells>& cells) {
  std::vector<std::string_view> parts;
  for (std::size_t at = 0;;) {
    const std::size_t mark = pages.find(kMark, at);
    parts.push_back(pages.substr(at, mark == std::string_view::npos ? mark : mark - at));
    if (mark == std::string_view::npos) break;
    at = mark + 1;
  }
  std::vector<Page> result;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    std::string_view part = parts[i];
    const char next = i + 1 < parts.size() ? parts[i + 1][0] : '\0';
    if (next == 'P') Require(ConsumeSuffix(part, vornel::kPageOpening));
    if (next == 'E') Require(ConsumeSuffix(part, vornel::kPageEndGap));
    if (next == '\0') Require(ConsumeSuffix(part, vornel::kTail));
    if (i == 0) {
      Require(part.empty());
      continue;
    }
    const char kind = part[0];
    part.remove_prefix(1);
    if (kind == 'P') {
      Require(part == vornel::kBar);
      result.emplace_back();
      cells.emplace_back();
    } else if (kind == 'T') {
      Require(Consume(part, kTitleHead));
      const std::int64_t column = ConsumeNumber(part);
      Require(Consume(part, "]") && ConsumeSuffix(part, vornel::kTitleEnd));
      result.back().title = part;
      cells.back()[1] = {column, std::string(part.substr(0, part.find('\n')))};
    } else if (kind == 'B') {
      Require(Consume(part, kBodyHead));
      const std::int64_t row = ConsumeNumber(part);
      Require(row == ++result.back().last_row);
      Require(Consume(part, vornel::kBodyPositionEnd));
      if (part.empty()) ++result.back().empty_rows;
      cells.back()[row] = {6, std::string(part.substr(0, part.find('\n')))};
    } else {
      Require(kind == 'E' && part == kPageEndText);
      result.back().closed = true;
    }
  }
  return result;
}

class Pages : public vornel::PageListener {
 public:
  void Page(const vornel::CheckedPage& page) override {
    ::Page seen{std::string(page.title), page.last_row, page.empty_rows, page.closed};
    if (page.title.size() >= 69) seen.title += '\n';
    pages.push_back(seen);
  }
  std::vector<::Page> pages;
};

// Keeps every row the preview draws, page by page.
class Screens final : public vornel::PreviewForm {
 public:
  using Rows = std::map<std::int64_t, vornel::ScreenRow>;

  void ReportLine(std::string_view) override {}
  void PageStart(const vornel::PreviewPage&) override { page_.clear(); }
  void Screen(const vornel::PreviewPage&, const vornel::Screen& screen) override {
    for (int row = 1; row <= vornel::kScreenRows; ++row) page_[row] = screen.Row(row);
  }
  void BeyondRow(std::int64_t row, const vornel::ScreenRow& cells) override { page_[row] = cells; }
  void LaterRow(int row, const vornel::ScreenRow& cells) override { page_[row] = cells; }
  void Unknown(std::string_view, std::size_t) override {}
  void PageEnd(const vornel::PreviewPage& page, bool) override {
    if (page.number > 0) pages.push_back(page_);
  }
  void NoDisplay(std::string_view) override { Require(false); }
  void Finish(bool) override {}

  std::vector<Rows> pages;

 private:
  Rows page_;
};

// The preview draws each page's news text where Vornel.Mec places it, and no news
// text on any other row from row 2 on (row 1 holds the bar). A setting may follow the
// text on its row.
void RequireNewsDrawnWherePlaced(const std::vector<NewsCells>& placed,
                                 const std::vector<Screens::Rows>& drawn) {
  constexpr std::int64_t kBodyColumn = 6;
  constexpr std::size_t kWidestText = vornel::NewsPieces::kMaxPiece;
  Require(drawn.size() == placed.size());
  for (std::size_t page = 0; page < placed.size(); ++page) {
    for (const auto& [row, cells] : drawn[page]) {
      const auto found = placed[page].find(row);
      if (found == placed[page].end()) {
        // Settings may stand in the first columns, and the bar on row 1.
        for (std::size_t i = 0; row > 1 && i < kWidestText; ++i) {
          Require(cells.cells[kBodyColumn - 1 + i].glyph == ' ');
        }
        continue;
      }
      const auto& [column, text] = found->second;
      for (std::size_t i = 0; i < text.size(); ++i) {
        Require(static_cast<char>(cells.cells[column - 1 + i].glyph) == text[i]);
      }
    }
    for (const auto& [row, cells] : placed[page]) {
      Require(cells.second.empty() || drawn[page].count(row) == 1);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  EnterScratchDir();

  std::string news(reinterpret_cast<const char*>(data), size);
  for (char& byte : news) {
    if (byte == kMark) byte = '\x02';
    if (byte == '[') byte = '(';
    if (byte == '\t') byte = ' ';
  }
  WriteFile("Vornel.Ctl", kControl);
  WriteFile("Vornel.Txt", news);

  vornel::NewsControl settings;
  Require(settings.BuildStyle1() == vornel::kStatusOk);
  std::string built;
  for (const char byte : ReadFile("Vornel.Mec")) {
    if (byte == '\r') continue;  // every line end is CR LF; the news holds no CR
    built += byte;
  }
  std::vector<NewsCells> placed;
  const std::vector<Page> pages = ParsePages(built, placed);

  std::FILE* nowhere = std::fopen("/dev/null", "w");
  Require(nowhere != nullptr);
  vornel::CheckReport report(nowhere, nowhere);
  Screens screens;
  vornel::DisplayPreview preview(settings.Settings(), true, screens);
  vornel::NewsTally tally;
  Pages checked;
  vornel::CheckNewsText("Vornel.Txt", report, tally, &checked, &preview);
  std::fclose(nowhere);

  RequireNewsDrawnWherePlaced(placed, screens.pages);
  Require(checked.pages == pages);
  std::int64_t body_lines = 0, separators = 0, empty_rows = 0;
  for (const Page& page : pages) {
    body_lines += page.last_row - 2;
    separators += page.closed;
    empty_rows += page.empty_rows;
  }
  Require(tally.items == static_cast<std::int64_t>(pages.size()));
  Require(tally.body_lines == body_lines);
  Require(tally.separators == separators);
  Require(tally.empty_rows == empty_rows);
  Require(report.ExitStatus() != 2);
  return 0;
}
