// Builds the display from arbitrary news and checks it with vornel-check's model on
// the same bytes: both must agree on every page, its title, its rows, its empty rows
// and whether a separator closes it. A checker that drifts from the builder fails here.
//
// Input: the bytes of Vornel.Txt. Byte 01 marks the settings in Vornel.Mec, so it is
// read as 02 in the news.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_files.h"
#include "check/check_report.h"
#include "check/news_check.h"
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

// Reads the pages back out of Vornel.Mec, with CR LF already turned into LF.
std::vector<Page> ParsePages(std::string_view pages) {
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
    } else if (kind == 'T') {
      Require(Consume(part, kTitleHead));
      ConsumeNumber(part);
      Require(Consume(part, "]") && ConsumeSuffix(part, vornel::kTitleEnd));
      result.back().title = part;
    } else if (kind == 'B') {
      Require(Consume(part, kBodyHead));
      Require(ConsumeNumber(part) == ++result.back().last_row);
      Require(Consume(part, vornel::kBodyPositionEnd));
      if (part.empty()) ++result.back().empty_rows;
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  EnterScratchDir();

  std::string news(reinterpret_cast<const char*>(data), size);
  for (char& byte : news) {
    if (byte == kMark) byte = '\x02';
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
  const std::vector<Page> pages = ParsePages(built);

  std::FILE* nowhere = std::fopen("/dev/null", "w");
  Require(nowhere != nullptr);
  vornel::CheckReport report(nowhere, nowhere);
  vornel::NewsTally tally;
  Pages checked;
  vornel::CheckNewsText("Vornel.Txt", report, tally, &checked);
  std::fclose(nowhere);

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
