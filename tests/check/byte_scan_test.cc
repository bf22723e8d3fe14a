// The checker's second read of a file, for the bytes the line reader drops: what it
// reports, and that a failure of its own is an error, never silence.
#include "check/byte_scan.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/scratch_dir.h"
#include "textio/file_error.h"

namespace vornel {
namespace {

using test_support::ScratchDir;
using test_support::WriteFile;

// The report of a scan of `path` through line `through` (to the end when 0), and the
// scan's error.
struct Scanned {
  std::string report;
  int error;
};

Scanned Scan(const std::string& path, std::int64_t through = 0, CodePage page = kDefaultCodePage) {
  std::FILE* out = std::tmpfile();
  std::FILE* errors = std::tmpfile();
  Scanned scanned{};
  {
    CheckReport report(out, errors);
    report.SetFile("F", "F");
    ByteScan scan(path.c_str(), true, report, page);
    if (through > 0) {
      scan.ReportThrough(through);
    } else {
      scan.Finish();
    }
    scanned.error = scan.Error();
    std::fflush(out);
  }
  std::rewind(out);
  for (int c; (c = std::fgetc(out)) != EOF;) scanned.report += static_cast<char>(c);
  std::fclose(out);
  std::fclose(errors);
  return scanned;
}

TEST(ByteScan, ReportsEachLineOnceAndOnlyThroughTheLineAsked) {
  ScratchDir dir;
  const std::string utf8 =
      "warning: UTF-8 text such as \"\xC3\xA9\": callers see each of its "
      "bytes as a PC character instead (convert the file: vornel-check --fix --codepage=437 "
      "(French)) [utf8-text]\n";
  WriteFile(dir / "text",
            "\xEF\xBB\xBFTitle\na\rb\rc\nx\x1Ay\x1A\ncaf\xC3\xA9 \xC3\xA9t\xC3\xA9\n");
  const Scanned all = Scan(dir / "text");
  EXPECT_EQ(all.report,
            "F:2: warning: lone CR: the text on both sides of it is read as one line, as vornel "
            "drops every CR (end the line with CR LF or LF) [lone-cr]\n"
            "F:3: warning: Ctrl-Z that is not the file's last byte: callers see it as a "
            "character, \"\xE2\x86\x92\" on a PC screen (remove it) [ctrl-z]\n"
            "F:4: " +
                utf8);
  EXPECT_EQ(all.error, 0);
  EXPECT_EQ(Scan(dir / "text", 2).report.find("F:3:"), std::string::npos);
}

// A byte the page leaves undefined is named once per line, the first of them, also
// after the line is known to be PC text (B3); on a page that defines it, or inside
// UTF-8 the line is taken for, it is not.
TEST(ByteScan, NamesTheFirstByteOfALineThatThePageLeavesUndefined) {
  ScratchDir dir;
  WriteFile(dir / "text", "a\xB3 \xD5 b\xF2\nok\n\x80\x87\n\xC3\xA9t\xC3\xA9\n");
  const std::string undefined_d5 =
      "F:1: warning: byte D5, which code page 857 leaves undefined: callers' terminals show "
      "nothing meaningful for it (remove it, or write what it stands for) [undefined-byte]\n";
  const std::string utf8_857 =
      "F:4: warning: UTF-8 text such as \"\xC3\xA9\": callers see each of its bytes as a PC "
      "character instead (convert the file: vornel-check --fix --codepage=857 (French)) "
      "[utf8-text]\n";
  EXPECT_EQ(Scan(dir / "text", 0, CodePage::k857).report, undefined_d5 + utf8_857);
  const Scanned on_869 = Scan(dir / "text", 0, CodePage::k869);
  EXPECT_NE(on_869.report.find("F:3: warning: byte 80, which code page 869 leaves undefined"),
            std::string::npos)
      << on_869.report;
  EXPECT_EQ(on_869.report.find("F:1: warning: byte"), std::string::npos) << on_869.report;
  EXPECT_EQ(Scan(dir / "text").report.find("leaves undefined"), std::string::npos);
}

// In a file with no line of UTF-8, the second read asks the rule of no line: every
// line still names its undefined byte, its lone CR and its Ctrl-Z, on a page that
// leaves some printable byte undefined (857) and on one that defines them all (850).
TEST(ByteScan, ATextWithNoUtf8LineStillNamesWhatItsLinesHold) {
  ScratchDir dir;
  WriteFile(dir / "text", "a\xB3 \xD5 b\xF2\nok\xD5\n\x80\x87\xD5\rx\n\xC3\xA9t\xD5\x1Ay\n");
  const auto undefined = [](int line) {
    return "F:" + std::to_string(line) +
           ": warning: byte D5, which code page 857 leaves undefined: callers' terminals show "
           "nothing meaningful for it (remove it, or write what it stands for) "
           "[undefined-byte]\n";
  };
  const std::string lone_cr =
      "F:3: warning: lone CR: the text on both sides of it is read as one line, as vornel "
      "drops every CR (end the line with CR LF or LF) [lone-cr]\n";
  const std::string ctrl_z =
      "F:4: warning: Ctrl-Z that is not the file's last byte: callers see it as a "
      "character, \"\xE2\x86\x92\" on a PC screen (remove it) [ctrl-z]\n";
  EXPECT_EQ(Scan(dir / "text", 0, CodePage::k857).report,
            undefined(1) + undefined(2) + lone_cr + undefined(3) + ctrl_z + undefined(4));
  EXPECT_EQ(Scan(dir / "text", 0, CodePage::k850).report, lone_cr + ctrl_z);
}

// Which lines are named as UTF-8: each one when lines of PC text stand beside them,
// once for the file when every line with bytes 80 to FF is UTF-8. An ambiguous line
// (its only evidence pairs that are PC line drawing too) goes with the rest of the file.
TEST(ByteScan, NamesEveryUtf8LineOrTheWholeFileOnce) {
  const std::string pc_art = "\xDA\xC4\xC4\xBF\n";            // ┌──┐, not well-formed
  const std::string cyrillic = "\xD0\x9C\xD0\xB8\xD1\x80\n";  // Мир, UTF-8 on its own
  const std::string ambiguous = "\xD0\xB0\xD0\xBF\n";         // ап, or ╨░╨┐
  const std::string ascii = "plain\n";
  const struct {
    const char* name;
    std::string text;
    std::vector<int> lines;  // named one by one
    int whole_file_at;       // the line naming the whole file, or 0
  } cases[] = {
      {"each_line_beside_pc_art", pc_art + cyrillic + ascii + cyrillic, {2, 4}, 0},
      {"every_line_utf8", cyrillic + ascii + cyrillic + cyrillic, {}, 1},
      {"one_utf8_line_alone", ascii + cyrillic, {2}, 0},
      {"ambiguous_with_utf8_lines", ambiguous + cyrillic + pc_art, {1, 2}, 0},
      {"ambiguous_in_pc_text", pc_art + ambiguous + pc_art + cyrillic, {4}, 0},
      {"ambiguous_alone", ambiguous, {1}, 0},
      {"box_pairs_alone", "\xDA\xBF\n\xC9\xBB\n\xC4\xBF\n", {}, 0},
  };
  ScratchDir dir;
  for (const auto& c : cases) {
    WriteFile(dir / "text", c.text);
    const std::string report = Scan(dir / "text").report;
    std::string expected_lines;
    for (const int line : c.lines) expected_lines += std::to_string(line) + " ";
    std::string named_lines;
    std::istringstream findings(report);
    for (std::string finding; std::getline(findings, finding);) {
      if (finding.find("UTF-8 text such as") == std::string::npos) continue;
      if (finding.find("as in every line") != std::string::npos) continue;
      named_lines += finding.substr(2, finding.find(':', 2) - 2) + " ";
    }
    EXPECT_EQ(named_lines, expected_lines) << c.name << "\n" << report;
    const std::string whole = "as in every line of the file that has bytes 80 to FF";
    EXPECT_EQ(report.find(whole) != std::string::npos, c.whole_file_at != 0) << c.name;
    if (c.whole_file_at != 0) {
      EXPECT_EQ(report,
                "F:" + std::to_string(c.whole_file_at) +
                    ": warning: UTF-8 text such as \"\xD0\x9C\", " + whole +
                    " (3 lines from here on): callers see each of their bytes as a PC character "
                    "instead (convert the file: vornel-check --fix --codepage=866 (Russian), or "
                    "--codepage=855 (Russian)) [utf8-text]\n")
          << c.name;
    }
  }
}

// The remedy follows the letters of the whole file's UTF-8 lines: the page in use
// alone when it holds them all, else the pages that do, most used first, with the
// language; letters of no language here (Japanese) leave the language as it is.
TEST(ByteScan, TheRemedyNamesThePagesThatHoldTheFilesLetters) {
  const std::string russian = "\xD0\x9C\xD0\xB8\xD1\x80\n";                     // Мир
  const std::string ukrainian = "\xD0\x87\xD0\xB6\xD0\xB0\xD0\xBA \xD1\x96\n";  // Їжак і
  const std::string greek = "\xCE\x9D\xCE\xAD\xCE\xB1\n";                       // Νέα
  const std::string japanese = "\xE6\x97\xA5\xE6\x9C\xAC\n";                    // 日本
  const struct {
    CodePage page;
    std::string text;
    const char* remedy;
  } kRows[] = {
      {CodePage::k437, russian + russian,
       "convert the file: vornel-check --fix --codepage=866 (Russian), or --codepage=855 "
       "(Russian)"},
      {CodePage::k866, russian + russian,
       "convert the file: vornel-check --fix --codepage=866 (Russian)"},
      {CodePage::k855, russian + russian,
       "convert the file: vornel-check --fix --codepage=855 (Russian)"},
      {CodePage::k866, russian + ukrainian,
       "convert the file: vornel-check --fix --codepage=855 (Ukrainian)"},
      {CodePage::k437, greek + greek,
       "convert the file: vornel-check --fix --codepage=737 (Greek), or --codepage=869 (Greek)"},
      {CodePage::k437, japanese + japanese, "no PC code page has its letters"},
      {CodePage::k437, russian + japanese,
       "no PC code page has all its letters; code page 866 lacks fewest, 2: vornel-check --fix "
       "--codepage=866 (Russian) writes \"?\" for those"},
  };
  ScratchDir dir;
  for (const auto& row : kRows) {
    WriteFile(dir / "text", row.text);
    const std::string report = Scan(dir / "text", 0, row.page).report;
    EXPECT_NE(report.find("instead (" + std::string(row.remedy) + ") [utf8-text]\n"),
              std::string::npos)
        << row.remedy << "\n"
        << report;
  }
}

// Once the whole file is named as UTF-8, or a line is PC text, the bytes after it are
// still read for what else they hold: a lone CR, a Ctrl-Z, U+FFFD.
TEST(ByteScan, ReadsOnPastWhatDecidesTheLine) {
  const std::string cyrillic = "\xD0\x9C\xD0\xB8\xD1\x80\n";  // Мир
  const std::string whole =
      ": warning: UTF-8 text such as \"\xD0\x9C\", as in every line of the file that has "
      "bytes 80 to FF (3 lines from here on): callers see each of their bytes as a PC "
      "character instead (convert the file: vornel-check --fix --codepage=866 (Russian), or "
      "--codepage=855 (Russian)) [utf8-text]\n";
  const std::string lone_cr =
      ": warning: lone CR: the text on both sides of it is read as one line, as vornel "
      "drops every CR (end the line with CR LF or LF) [lone-cr]\n";
  const std::string ctrl_z =
      ": warning: Ctrl-Z that is not the file's last byte: callers see it as a character, "
      "\"\xE2\x86\x92\" on a PC screen (remove it) [ctrl-z]\n";
  const std::string replacement =
      ": warning: U+FFFD \"\xEF\xBF\xBD\", which callers see as \"\xE2\x88\xA9\xE2\x94\x90"
      "\xE2\x95\x9C\": an editor replaced characters it could not read, usually by opening "
      "PC text as UTF-8 (open the file in the board's code page) [replacement-character]\n";
  const struct {
    const char* name;
    std::string text;
    std::string report;
  } cases[] = {
      {"controls_after_utf8", cyrillic + cyrillic + "a\rb\xD0\xB8\n\x1A\n" + "x\x1Ay\n",
       "F:1" + whole + "F:3" + lone_cr + "F:4" + ctrl_z + "F:5" + ctrl_z},
      {"controls_after_high_bytes", cyrillic + cyrillic + "\xD0\xB8 a\rb \xD0\xB8 x\x1Ay\n",
       "F:1" + whole + "F:3" + lone_cr + "F:3" + ctrl_z},
      {"controls_after_pc_text", "\xDA\xC4\xC4\xBF a\rb \xB3 x\x1Ay\n",
       "F:1" + lone_cr + "F:1" + ctrl_z},
      {"replacement_after_utf8", cyrillic + "plain\n" + cyrillic + "Jos\xEF\xBF\xBD\n",
       "F:1" + whole + "F:4" + replacement},
      {"replacement_first", "Jos\xEF\xBF\xBD\n" + cyrillic + cyrillic,
       "F:1" + replacement + "F:2" + whole},
  };
  ScratchDir dir;
  for (const auto& c : cases) {
    WriteFile(dir / "text", c.text);
    EXPECT_EQ(Scan(dir / "text").report, c.report) << c.name;
  }
}

// ---- Failures of the scan's own open and reads ----

TEST(ByteScanErrors, AFileThatCannotBeOpenedIsAnError) {
  ScratchDir dir;
  const Scanned scanned = Scan(dir / "missing");
  EXPECT_EQ(scanned.report, "");
  EXPECT_NE(scanned.error, 0);
}

TEST(ByteScanErrors, AReadThatFailsIsAnError) {
  // Opens as a regular file, then fails to read at offset 0.
  const std::string unreadable = "/proc/self/mem";
  if (!std::filesystem::exists(unreadable)) GTEST_SKIP() << "needs Linux's " << unreadable;
  EXPECT_NE(Scan(unreadable).error, 0);
}

}  // namespace
}  // namespace vornel
