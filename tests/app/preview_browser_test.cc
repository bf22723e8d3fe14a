// The HTML preview as a browser builds it: headless Chromium loads the document, and
// the text of each <pre> it built must be the rows of the text preview, character for
// character. One Chromium start per test.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/preview_expect.h"
#include "app/vornel_harness.h"
#include "support/run_program.h"
#include "support/scratch_dir.h"

namespace vornel {
namespace {

using namespace vornel::test_support;  // the harness's files and helpers

// The program `name` on the PATH, or "" when there is none.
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

// Chromium on the PATH, or "" when there is none.
std::string FindChromium() {
  for (const char* name : {"chromium", "chromium-browser"}) {
    if (std::string found = FindOnPath(name); !found.empty()) return found;
  }
  return "";
}

// Headless, with a profile of its own in `dir`; as root only without the sandbox.
std::vector<std::string> ChromiumArguments(const ScratchDir& dir) {
  std::vector<std::string> arguments = {"--headless", "--disable-gpu", "--no-first-run",
                                        "--user-data-dir=" + (dir / "profile")};
  if (::geteuid() == 0) arguments.push_back("--no-sandbox");
  return arguments;
}

// The text of every <pre> of `dom` as a browser shows it, line by line, in order.
std::vector<std::string> PreLines(const std::string& dom) {
  std::vector<std::string> lines;
  for (std::size_t at = dom.find("<pre"); at != std::string::npos; at = dom.find("<pre", at)) {
    const std::size_t end = dom.find("</pre>", at);
    std::string text;
    bool in_tag = true;  // the <pre ...> tag itself
    for (std::size_t i = at; i < end; ++i) {
      if (dom[i] == '<' || dom[i] == '>') {
        in_tag = dom[i] == '<';
      } else if (!in_tag) {
        text += dom[i];
      }
    }
    for (const auto& [entity, character] :
         {std::pair{"&lt;", "<"}, {"&gt;", ">"}, {"&nbsp;", "\u00A0"}, {"&amp;", "&"}}) {
      for (std::size_t found = text.find(entity); found != std::string::npos;
           found = text.find(entity, found + 1)) {
        text.replace(found, std::string(entity).size(), character);
      }
    }
    std::size_t start = 0;
    for (std::size_t line_end; (line_end = text.find('\n', start)) != std::string::npos;
         start = line_end + 1) {
      lines.push_back(text.substr(start, line_end - start));
    }
    lines.push_back(text.substr(start));
    at = end;
  }
  return lines;
}

// The rows of the text form without their box lines: the 80 cells and what follows.
std::vector<std::string> TextRows(const std::string& text) {
  const std::string side = "\u2502";
  std::vector<std::string> rows;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    const std::string line = text.substr(start, end - start);
    if (line.rfind(side, 0) != 0) continue;
    const std::vector<std::string> characters = Characters(line.substr(side.size()));
    std::string row;
    for (std::size_t i = 0; i < characters.size(); ++i) {
      if (i != 80) row += characters[i];  // the closing box line
    }
    rows.push_back(row);
  }
  return rows;
}

class BrowserPreview : public testing::Test {
 protected:
  void SetUp() override {
    chromium_ = FindChromium();
    if (chromium_.empty()) {
      GTEST_SKIP() << "chromium is not installed (scripts/install-deps test installs it)";
    }
  }

  // Writes the settings and news, makes both forms of the preview, and returns the
  // HTML file's path; `text` gets the text form.
  std::string Preview(const std::string& control, const std::string& news, std::string& text) {
    files_.StageRun(dir_.path(), Bytes(control), Bytes(news), Absent());
    text = RunProgram(VORNEL_CHECK_BINARY, {"--preview"}, dir_.path()).standard_output;
    const std::string html_path = dir_ / "news.html";
    WriteFile(html_path,
              RunProgram(VORNEL_CHECK_BINARY, {"--preview=html"}, dir_.path()).standard_output);
    return html_path;
  }

  // Loads the HTML preview of `control` and `news` and compares its <pre> text with
  // the text form's rows; `more` are further arguments for Chromium.
  void ExpectSameRows(const std::string& control, const std::string& news,
                      const std::vector<std::string>& more = {}) {
    std::string text;
    const std::string html_path = Preview(control, news, text);
    std::vector<std::string> arguments = ChromiumArguments(dir_);
    arguments.insert(arguments.end(), more.begin(), more.end());
    arguments.insert(arguments.end(), {"--dump-dom", "file://" + html_path});
    const ProgramResult browser = RunProgram(chromium_, arguments, dir_.path());
    ASSERT_EQ(browser.exit_status, 0) << browser.standard_error;
    const std::vector<std::string> rows = TextRows(text);
    EXPECT_GE(rows.size(), 25u);
    EXPECT_EQ(PreLines(browser.standard_output), rows);
  }

  std::string chromium_;
  ScratchDir dir_;
  StagedFiles files_;
};

// The worked example's pages; a screenshot of the first, kept in the build tree for a
// person to look at.
TEST_F(BrowserPreview, ShowsTheWorkedExampleAsTheTextFormDoes) {
  ExpectSameRows(kColourSettings, kExampleNews,
                 {"--window-size=830,700", "--hide-scrollbars", "--screenshot=" SCREENSHOT_PATH});
  EXPECT_EQ(ReadFile(SCREENSHOT_PATH).substr(0, 8), "\x89PNG\r\n\x1A\n");
}

// Rows below the screen, a page shown before its end, text the mark-up could take for
// its own, and the glyphs of control bytes and of the bytes UTF-8 would refuse.
TEST_F(BrowserPreview, ShowsEveryKindOfRowAsTheTextFormDoes) {
  std::string long_item = "Long <page> & \"more\"\n";
  for (int row = 3; row <= 40; ++row) long_item += "row " + std::to_string(row) + "\n";
  ExpectSameRows(kSettings, "\x01\xFF\xB3[x]\xDB\xB0\n<b>&amp;\n[blink]a\tb\n//\n" + long_item +
                                "//\nOpen\n[locate 30 70]far\n");
}

// A page cleared in blue, in screenshots at several widths and zoom levels: its blue
// is one solid rectangle, with no seam of the page's black between two rows.
TEST_F(BrowserPreview, DrawsRowsThatTouchAtEveryWidthAndZoom) {
  const std::string python = FindOnPath("python3");
  if (python.empty()) GTEST_SKIP() << "python3 is not installed (scripts/install-deps installs it)";
  std::string text;
  const std::string html_path = Preview(kSettings, "Blue\n[white on blue][cls]\n", text);
  RunOptions options;
  options.timeout_seconds = 120;
  for (const char* width : {"900", "1280"}) {
    for (const char* zoom : {"0.9", "1", "1.1", "1.25", "1.5", "2"}) {
      SCOPED_TRACE(std::string("width ") + width + ", zoom " + zoom);
      const std::string shot = dir_ / "shot.png";
      std::vector<std::string> arguments = ChromiumArguments(dir_);
      arguments.insert(arguments.end(),
                       {"--hide-scrollbars", std::string("--window-size=") + width + ",800",
                        std::string("--force-device-scale-factor=") + zoom, "--screenshot=" + shot,
                        "file://" + html_path});
      const ProgramResult browser = RunProgram(chromium_, arguments, dir_.path(), options);
      ASSERT_EQ(browser.exit_status, 0) << browser.standard_error;
      const ProgramResult solid =
          RunProgram(python, {PNG_PIXELS_SCRIPT, "--solid", "0000aa", shot}, dir_.path(), options);
      EXPECT_EQ(solid.exit_status, 0) << solid.standard_output << solid.standard_error;
    }
  }
}

}  // namespace
}  // namespace vornel
