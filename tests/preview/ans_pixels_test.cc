// The pictures as a viewer of BBS art draws them: each page's .ans, drawn by ansilove
// from its SAUCE record alone, must give the very pixels of ansilove's drawing of the
// preview model's own cells, written as text-mode memory in the page's font. A wrong
// colour, font name, flag, size or cell shows as other pixels.
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "check/control_check.h"
#include "check/news_check.h"
#include "codepage/code_page.h"
#include "preview/preview.h"
#include "support/run_program.h"
#include "support/scratch_dir.h"

namespace vornel {
namespace {

using namespace vornel::test_support;

// A program on the PATH, or "" when there is none.
std::string FindOnPath(const char* name) {
  const char* path = std::getenv("PATH");
  const std::string directories = path == nullptr ? "" : path;
  std::size_t start = 0;
  while (start <= directories.size()) {
    const std::size_t end = std::min(directories.find(':', start), directories.size());
    const std::string candidate = directories.substr(start, end - start) + "/" + name;
    if (end > start && ::access(candidate.c_str(), X_OK) == 0) return candidate;
    start = end + 1;
  }
  return "";
}

// Each page's 25 rows as text-mode memory: a glyph and a colour byte per cell. A byte
// an ANSI file cannot carry is a blank there, as the picture writes it.
class CellsForm final : public PreviewForm {
 public:
  void ReportLine(std::string_view) override {}
  void PageStart(const PreviewPage&) override {}
  void Screen(const PreviewPage&, const vornel::Screen& screen) override { screen_ = &screen; }
  void BeyondRow(std::int64_t, const ScreenRow&) override {}
  void LaterRow(int, const ScreenRow&) override {}
  void Unknown(std::string_view, std::size_t) override {}
  void PageEnd(const PreviewPage& page, bool) override {
    if (page.number == 0) return;
    std::string memory;
    for (int row = 1; row <= kScreenRows; ++row) {
      const ScreenRow& cells = screen_->Row(row);
      for (int column = 0; column < kScreenColumns; ++column) {
        const unsigned char glyph = cells.glyphs[column];
        const bool carried = std::string_view("\t\n\r\x1A\x1B").find(static_cast<char>(glyph)) ==
                             std::string_view::npos;
        memory += static_cast<char>(carried ? glyph : ' ');
        memory += static_cast<char>(cells.colours[column]);
      }
    }
    pages.push_back(memory);
  }
  void NoDisplay(std::string_view) override {}
  void Finish(bool) override {}

  std::vector<std::string> pages;

 private:
  const vornel::Screen* screen_ = nullptr;
};

// The model's pages of the board in `directory`, drawn in this process.
std::vector<std::string> ModelPages(const std::string& directory) {
  CellsForm form;
  std::FILE* discarded = std::tmpfile();
  CheckReport report(discarded, discarded);
  DisplaySettings settings;
  SettingsOnScreen screen;
  const bool read =
      CheckControlFile((directory + "/Vornel.Ctl").c_str(), report, screen, &settings);
  DisplayPreview preview(settings, read, form);
  NewsTally tally;
  CheckNewsText((directory + "/Vornel.Txt").c_str(), screen, report, tally, {}, &preview);
  std::fclose(discarded);
  return form.pages;
}

struct PixelCase {
  const char* name;
  std::string news;
  int code_page;          // of the callers
  const char* font;       // ansilove's name of its font
  const char* other;      // a font that must give other pixels, or null
  std::string said = "";  // what the report must say beside the check's findings
};

void PrintTo(const PixelCase& c, std::ostream* os) { *os << c.name; }

class Pixels : public testing::TestWithParam<PixelCase> {
 protected:
  void SetUp() override {
    ansilove_ = FindOnPath("ansilove");
    python_ = FindOnPath("python3");
    if (ansilove_.empty() || python_.empty()) {
      GTEST_SKIP() << "ansilove or python3 is not installed (scripts/install-deps test "
                      "installs them)";
    }
  }
  // Draws `input` as ansilove does with `arguments` before it, into `png`.
  void Draw(std::vector<std::string> arguments, const std::string& input, const std::string& png) {
    RunOptions options;
    options.timeout_seconds = 60;
    arguments.insert(arguments.end(), {"-q", "-o", png, input});
    const ProgramResult run = RunProgram(ansilove_, arguments, dir_.path(), options);
    ASSERT_EQ(run.exit_status, 0) << run.standard_output << run.standard_error;
  }
  // png_pixels.py's exit status for the two drawings.
  int Compare(const std::string& one, const std::string& other, std::string& said) {
    RunOptions options;
    options.timeout_seconds = 60;
    const ProgramResult run =
        RunProgram(python_, {PNG_PIXELS_SCRIPT, one, other}, dir_.path(), options);
    said = run.standard_output + run.standard_error;
    return run.exit_status;
  }

  ScratchDir dir_;
  std::string ansilove_;
  std::string python_;
};

TEST_P(Pixels, OfEachPictureAreThoseOfTheModelsCells) {
  const PixelCase& c = GetParam();
  WriteFile(dir_ / "Vornel.Ctl", ReadFile(std::string(EXAMPLES_DIR) + "/Vornel.Ctl"));
  WriteFile(dir_ / "Vornel.Txt", c.news);
  RunOptions options;
  options.timeout_seconds = 120;
  const ProgramResult run = RunProgram(
      VORNEL_CHECK_BINARY, {"--pictures=pics", "--codepage=" + std::to_string(c.code_page)},
      dir_.path(), options);
  ASSERT_LE(run.exit_status, 1) << run.standard_output << run.standard_error;
  EXPECT_NE(run.standard_output.find(c.said), std::string::npos) << run.standard_output;

  const std::vector<std::string> pages = ModelPages(dir_.path());
  ASSERT_FALSE(pages.empty());
  for (std::size_t i = 0; i < pages.size(); ++i) {
    SCOPED_TRACE("page " + std::to_string(i + 1));
    char name[48];
    std::snprintf(name, sizeof name, "pics/page-%02zu.ans", i + 1);
    const std::string memory = "page.bin";
    ASSERT_EQ(pages[i].size(), 2u * kScreenRows * kScreenColumns);
    WriteFile(dir_ / memory, pages[i]);
    Draw({"-S"}, name, "ans.png");
    Draw({"-i", "-c", "80", "-f", c.font, "-t", "bin"}, memory, "cells.png");
    std::string said;
    EXPECT_EQ(Compare("ans.png", "cells.png", said), 0) << said;
    if (c.other != nullptr) {
      Draw({"-i", "-c", "80", "-f", c.other, "-t", "bin"}, memory, "other.png");
      EXPECT_EQ(Compare("ans.png", "other.png", said), 1) << said;
    }
  }
}

std::string Lines(int count) {
  std::string lines;
  for (int line = 1; line <= count; ++line) lines += "Line " + std::to_string(line) + "\n";
  return lines;
}

// Every byte from 80 to FF, in lines of 32.
std::string HighBytes() {
  std::string bytes;
  for (int byte = 0x80; byte <= 0xFF; ++byte) {
    bytes += static_cast<char>(byte);
    if (byte % 32 == 31) bytes += '\n';
  }
  return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Boards, Pixels,
    testing::Values(
        PixelCase{"Colours",
                  "Colours\n[yellow]yellow [lightred on blue]red on blue [brown on cyan]brown\n"
                  "[black on white]bright background[white on lightmagenta] and another\n"
                  "[darkgray on lightgreen]grey on light green [lightgray on black]plain\n//\n"
                  "Second\n[lightcyan]only bright foregrounds\n",
                  437, "80x25", nullptr},
        PixelCase{"ClearedInBlue",
                  "Blue\n[white on blue][cls]Text on a blue screen\n[yellow]and more\n", 437,
                  "80x25", nullptr},
        PixelCase{"Tabs", "Tabs\na\tb\tc\n\tindented\n1234567\t8\n", 437, "80x25", nullptr},
        PixelCase{"TitlePastTheBar", std::string(70, 'T') + "\nbody\n", 437, "80x25", nullptr},
        PixelCase{"PastRow25", "Long\n" + Lines(40), 437, "80x25", nullptr},
        PixelCase{"CtrlZ", "Mark\x1A in the title\nand \x1A in the body\n", 437, "80x25", nullptr,
                  "pics/page-01.ans: note: page 1, row 3, column 10: byte 1A is drawn as a blank"},
        PixelCase{"Page866", "\x8F\xE0\xA8\xA2\xA5\xE2\n" + HighBytes(), 866, "cp866", "80x25"},
        PixelCase{"Page737", "\x80\x81\x82\n" + HighBytes(), 737, "cp737", "80x25"}),
    [](const testing::TestParamInfo<PixelCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vornel
