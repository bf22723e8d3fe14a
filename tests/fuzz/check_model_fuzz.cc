// Builds the display from arbitrary news and checks it with vornel-check's model on
// the same bytes: both must agree on every page, its title, its rows, its empty rows
// and whether a separator closes it. The findings' lengths, characters and cuts must
// be those of the news bytes, and the rows they name must hold, in the display built,
// what they say. A checker that drifts from the builder fails here.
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
#include "check/control_check.h"
#include "check/news_check.h"
#include "codepage/terminal_text.h"
#include "codepage/text_encoding.h"
#include "fuzz/fuzz_files.h"
#include "news/news_control.h"
#include "news/page_format.h"
#include "news/status.h"
#include "preview/preview.h"
#include "support/terminal_safe.h"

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

// A page as built: what the checker compares, and the text of each row from row 3 on.
struct BuiltPage {
  Page page;
  std::vector<std::string> rows;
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
std::vector<BuiltPage> ParsePages(std::string_view pages) {
  std::vector<std::string_view> parts;
  for (std::size_t at = 0;;) {
    const std::size_t mark = pages.find(kMark, at);
    parts.push_back(pages.substr(at, mark == std::string_view::npos ? mark : mark - at));
    if (mark == std::string_view::npos) break;
    at = mark + 1;
  }
  std::vector<BuiltPage> result;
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
      result.back().page.title = part;
    } else if (kind == 'B') {
      Require(Consume(part, kBodyHead));
      Require(ConsumeNumber(part) == ++result.back().page.last_row);
      Require(Consume(part, vornel::kBodyPositionEnd));
      if (part.empty()) ++result.back().page.empty_rows;
      result.back().rows.emplace_back(part);
    } else {
      Require(kind == 'E' && part == kPageEndText);
      result.back().page.closed = true;
    }
  }
  return result;
}

class Pages {
 public:
  void operator()(const vornel::CheckedPage& page) {
    ::Page seen{std::string(page.title), page.last_row, page.empty_rows, page.closed};
    if (page.title.size() >= 69) seen.title += '\n';
    pages.push_back(seen);
    first_lines.push_back(page.first_line);
  }
  std::vector<::Page> pages;
  std::vector<std::int64_t> first_lines;
};

// The lines of the news as the line reader delivers them: every CR dropped, and a
// Ctrl-Z that is the file's last byte.
std::vector<std::string> NewsLines(std::string_view news) {
  if (!news.empty() && news.back() == '\x1A') news.remove_suffix(1);
  std::vector<std::string> lines(1);
  for (const char byte : news) {
    if (byte == '\n') {
      lines.emplace_back();
    } else if (byte != '\r') {
      lines.back() += byte;
    }
  }
  return lines;
}

// `bytes` as the report quotes them: spelt for the terminal.
std::string Quoted(std::string_view bytes) {
  std::string quoted(bytes.size() * vornel::kMaxSpeltPerByte, '\0');
  quoted.resize(vornel::SpellForTerminal(bytes, quoted.data(), quoted.size()));
  return quoted;
}

// A row of `page` as written; it must be there.
const std::string& Row(const BuiltPage& page, std::int64_t row) {
  Require(row >= 3 && row <= page.page.last_row);
  return page.rows[static_cast<std::size_t>(row - 3)];
}

// The text vornel writes for the bytes `piece` of a line: up to a NUL, with the line end
// the length rule adds.
std::string WrittenPiece(std::string_view piece) {
  std::string text(piece.substr(0, piece.find('\0')));
  if (text.size() >= 69) text += '\n';
  return text;
}

constexpr std::size_t kPiece = 70;
constexpr std::size_t kQuoteSide = 20;

// Checks one finding about line `line` of the news, `text` being what follows its
// severity, against the news lines and the pages built.
void CheckFinding(std::int64_t line, std::string_view text, const std::vector<std::string>& news,
                  const std::vector<BuiltPage>& built, const Pages& checked) {
  Require(line >= 1 && static_cast<std::size_t>(line) <= news.size());
  const std::string& bytes = news[static_cast<std::size_t>(line - 1)];
  // The page this line's rows are on: the last one whose title starts on it or before.
  std::size_t page = 0;
  while (page + 1 < checked.first_lines.size() && checked.first_lines[page + 1] <= line) ++page;
  static const BuiltPage kNoPage;
  const BuiltPage& on = page < built.size() ? built[page] : kNoPage;

  // Only a finding's fixed words are read: what it quotes of the news may hold anything.
  if (Consume(text, "NUL byte at character ")) {
    const std::int64_t at = ConsumeNumber(text);
    Require(static_cast<std::size_t>(at) <= bytes.size() && bytes[at - 1] == '\0');
    return;
  }
  if (Consume(text, "tab at character ")) {
    const std::int64_t at = ConsumeNumber(text);
    Require(static_cast<std::size_t>(at) <= bytes.size() && bytes[at - 1] == '\t');
    return;
  }
  if (!Consume(text, "title of ") && !Consume(text, "line of ") &&
      !Consume(text, "separator line of ")) {
    return;
  }
  Require(ConsumeNumber(text) == static_cast<std::int64_t>(bytes.size()));
  Require(Consume(text, " characters"));

  // Where the line was cut, as the report quotes it, when it was.
  // Each side of the cut in whole characters of its own piece.
  const std::string_view all(bytes);
  const std::string_view first = all.substr(0, kPiece);
  const std::string_view second =
      all.size() <= kPiece ? std::string_view() : all.substr(kPiece, kPiece);
  const std::string cut =
      all.size() <= kPiece
          ? std::string()
          : Quoted(first.substr(vornel::WholeCharactersFrom(first, kQuoteSide))) + "|" +
                Quoted(second.substr(0, vornel::WholeCharactersWithin(second, kQuoteSide)));
  std::int64_t ended = 0;  // the row a line end after 69 or 70 characters ends
  if (Consume(text, " continues on row")) {
    const bool several = Consume(text, "s");
    Require(Consume(text, " "));
    // The line's bytes from character 71 on went to that row.
    const std::int64_t row = ConsumeNumber(text);
    Require(!cut.empty() && Row(on, row) == WrittenPiece(all.substr(kPiece, kPiece)));
    if (several) {
      Require(Consume(text, " to "));
      Row(on, ConsumeNumber(text));  // there, and empty when its piece starts with a NUL
      Require(Consume(text, ", cut first at \"" + cut + "\""));
    } else {
      Require(Consume(text, ", cut at \"" + cut + "\""));
    }
  } else if (Consume(text, ": row ")) {
    Require(Row(on, ConsumeNumber(text)).empty() && Consume(text, " stays empty"));
    Require(bytes.size() % kPiece == 0);
  } else if (Consume(text, ": its text from character 71 on goes to ")) {
    Require(!cut.empty() && text.find("as a title is cut after 70 characters, at \"" + cut +
                                      "\"") != std::string_view::npos);
  } else if (Consume(text, ": setting 3's text moves from row ")) {
    ended = ConsumeNumber(text);
  } else if (Consume(text, ": the Y/N prompt moves down from row ")) {
    ended = ConsumeNumber(text) - 2;
  } else if (Consume(text, ": the item ends here") || Consume(text, ": the page ends after")) {
    // Past the quote of the text lost, which is shorter than these words.
    constexpr std::string_view kFrom = ", as the text from character ";
    const std::size_t at = text.rfind(kFrom);
    Require(at != std::string_view::npos);
    text.remove_prefix(at + kFrom.size());
    const std::int64_t from = ConsumeNumber(text);
    Require(from > 1 && (from - 1) % kPiece == 0 && bytes.compare(from - 1, 2, "//") == 0);
  }
  if (ended > 0) {
    const std::string& written = ended == 1 ? on.page.title : Row(on, ended);
    Require(!written.empty() && written.back() == '\n');
  }
}

// Checks every finding about the news text in `report`.
void CheckFindings(std::string_view report, const std::vector<std::string>& news,
                   const std::vector<BuiltPage>& built, const Pages& checked) {
  constexpr std::string_view kNewsFile = "Vornel.Txt:";
  while (!report.empty()) {
    const std::size_t end = report.find('\n');
    Require(end != std::string_view::npos);
    std::string_view finding = report.substr(0, end);
    report.remove_prefix(end + 1);
    if (!Consume(finding, kNewsFile)) continue;
    const std::int64_t line = ConsumeNumber(finding);
    Require(Consume(finding, ": warning: ") || Consume(finding, ": note: "));
    CheckFinding(line, finding, news, built, checked);
  }
}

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

// The preview draws each page's news text where Vornel.Mec places it: the title at
// its [locate] column on row 1, each body line from column 6 on its row; and no news
// text on any other row from row 2 on (row 1 holds the bar). A setting may follow the
// text on its row.
void RequireNewsDrawnWherePlaced(const std::vector<BuiltPage>& built,
                                 const std::vector<Screens::Rows>& drawn) {
  constexpr std::int64_t kBodyColumn = 6;
  constexpr std::int64_t kFirstBodyRow = 3;
  constexpr std::size_t kWidestText = vornel::NewsPieces::kMaxPiece;
  Require(drawn.size() == built.size());
  for (std::size_t page = 0; page < built.size(); ++page) {
    std::map<std::int64_t, std::pair<std::int64_t, std::string>> placed;
    const std::string& title = built[page].page.title;
    placed[1] = {vornel::TitleColumn(title.size()), title.substr(0, title.find('\n'))};
    for (std::size_t i = 0; i < built[page].rows.size(); ++i) {
      const std::string& text = built[page].rows[i];
      placed[kFirstBodyRow + static_cast<std::int64_t>(i)] = {kBodyColumn,
                                                              text.substr(0, text.find('\n'))};
    }
    for (const auto& [row, cells] : drawn[page]) {
      const auto found = placed.find(row);
      if (found == placed.end()) {
        for (std::size_t i = 0; row > 1 && i < kWidestText; ++i) {
          Require(cells.glyphs[kBodyColumn - 1 + i] == ' ');
        }
        continue;
      }
      const auto& [column, text] = found->second;
      for (std::size_t i = 0; i < text.size(); ++i) {
        Require(static_cast<char>(cells.glyphs[column - 1 + i]) == text[i]);
      }
    }
    for (const auto& [row, cells] : placed) {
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
  // A text that reads as UTF-16 by its line feeds gets one error instead of pages.
  vornel::EncodingDetector saved_as;
  saved_as.Take(news.data(), news.size());
  if (saved_as.Result() != vornel::TextEncoding::kBytes) return 0;

  vornel::NewsControl settings;
  Require(settings.BuildStyle1() == vornel::kStatusOk);
  std::string built;
  for (const char byte : ReadFile("Vornel.Mec")) {
    if (byte == '\r') continue;  // every line end is CR LF; the news holds no CR
    built += byte;
  }
  const std::vector<BuiltPage> built_pages = ParsePages(built);
  std::vector<Page> pages;
  for (const BuiltPage& page : built_pages) pages.push_back(page.page);

  std::FILE* report_file = std::tmpfile();
  std::FILE* nowhere = std::fopen("/dev/null", "w");
  Require(report_file != nullptr && nowhere != nullptr);
  vornel::CheckReport report(report_file, nowhere);
  vornel::NewsTally tally;
  vornel::SettingsOnScreen screen;
  Pages checked;
  vornel::CheckControlFile("Vornel.Ctl", report, screen);
  Screens screens;
  vornel::DisplayPreview preview(settings.Settings(), true, screens);
  vornel::CheckNewsText("Vornel.Txt", screen, report, tally, checked, &preview);
  RequireNewsDrawnWherePlaced(built_pages, screens.pages);
  Require(report.Flush() == 0);
  std::fclose(nowhere);
  std::string findings;
  std::rewind(report_file);
  for (int byte; (byte = std::fgetc(report_file)) != EOF;) findings += static_cast<char>(byte);
  std::fclose(report_file);

  Require(checked.pages == pages);
  // Whatever the news holds, the report is safe to show on a terminal.
  Require(vornel::test_support::FirstUnsafeByte(findings) == std::string_view::npos);
  CheckFindings(findings, NewsLines(news), built_pages, checked);
  std::int64_t body_lines = 0, separators = 0, empty_rows = 0;
  for (const Page& page : pages) {
    body_lines += page.last_row - 2;
    separators += page.closed;
    empty_rows += page.empty_rows;
  }
  Require(tally.items == static_cast<std::int64_t>(pages.size()));
  Require(tally.rows == body_lines);
  Require(tally.separators == separators);
  Require(tally.empty_rows == empty_rows);
  Require(report.ExitStatus() != 2);
  return 0;
}
