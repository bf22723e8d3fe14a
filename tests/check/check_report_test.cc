// The report's findings end with their kind's name, even when their text fills the
// line; ignored kinds are only counted, and never an error.
#include "check/check_report.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace vornel {
namespace {

// Runs findings through a CheckReport and compares the lines it sends to a listener, and its exit
// status, with fixed expectations. The listener stands in for the output streams and keeps the
// lines in the order they arrive. The set of ignored kinds is not part of a report: it is set
// through a free function, so the fixture has to empty it after each test. The table of kinds is
// checked too, since the names looked up here come from it.
class Lines final : public ReportListener {
 public:
  // Copies the viewed characters into a string, so the kept lines do not depend on the report's
  // buffer.
  void ReportLine(std::string_view line) override { lines.emplace_back(line); }
  std::vector<std::string> lines;
};

// Sets the kinds ignored for one test, and none again after it.
class IgnoringKinds : public testing::Test {
 protected:
  // Sets one bit per kind, at the kind's index in the table, and hands over the whole set at once.
  void Ignore(std::initializer_list<FindingKind> kinds) {
    FindingKindSet set;
    for (const FindingKind kind : kinds) set.set(kind.index);
    IgnoreFindings(set);
  }
  // Runs even when a failed ASSERT leaves the test early, so no ignored kind leaks into the next
  // test.
  void TearDown() override { IgnoreFindings(FindingKindSet()); }
};

TEST(FindingKinds, NamesAreLowerCaseWordsJoinedByHyphensAndEachIsOnce) {
  for (std::size_t i = 0; i < kFindingKindCount; ++i) {
    const std::string name = kFindingKinds[i].name;
    EXPECT_FALSE(name.empty());
    EXPECT_NE(name.front(), '-') << name;
    EXPECT_NE(name.back(), '-') << name;
    EXPECT_EQ(name.find("--"), std::string::npos) << name;
    EXPECT_EQ(name.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789-"), std::string::npos)
        << name;
    FindingKind found{};
    ASSERT_TRUE(FindKind(name, found)) << name;
    // If two rows shared a name, a lookup could give only one index, so the other row would fail
    // here.
    EXPECT_EQ(found.index, i) << name << " is the name of an earlier kind too";
  }
  FindingKind found{};
  // One letter short, one letter too many and nothing at all: only a whole name matches.
  EXPECT_FALSE(FindKind("long-lin", found));
  EXPECT_FALSE(FindKind("long-lines", found));
  EXPECT_FALSE(FindKind("", found));
}

TEST(CheckReportNames, EndEveryLineEvenOneCutShort) {
  Lines lines;
  CheckReport report(stdout, stderr);
  report.SetFile("F", "F");
  report.SendLinesTo(&lines);
  // Far more than the line holds, a path and the longest finding.
  const std::string longest(1 << 16, 'x');
  report.Finding(Kind("long-line"), 7, "%s", "short");
  report.Finding(Kind("long-line"), 8, "%s", longest.c_str());
  report.Finding(Kind("tab-layout"), 9, {"in ", "parts"});
  // The severity chosen at the call is the one printed.
  report.Finding(Kind("line-end").As(Severity::kNote), 10, "%s", "chosen");
  report.Error(Kind("cannot-read"), "cannot be read", 0);
  ASSERT_EQ(lines.lines.size(), 5u);
  EXPECT_EQ(lines.lines[0], "F:7: note: short [long-line]");
  EXPECT_EQ(lines.lines[1].rfind("F:8: note: xxx", 0), 0u);
  // The cut falls in the finding's text, so the name still follows the last x kept.
  EXPECT_TRUE(lines.lines[1].ends_with("xxx [long-line]")) << lines.lines[1].size();
  // Shows that a cut did happen: the whole line came out shorter than the 65536 characters of text
  // alone.
  EXPECT_LT(lines.lines[1].size(), longest.size());
  EXPECT_EQ(lines.lines[2], "F:9: note: in parts [tab-layout]");
  EXPECT_EQ(lines.lines[3], "F:10: note: chosen [line-end]");
  EXPECT_EQ(lines.lines[4], "F: error: cannot be read [cannot-read]");
}

TEST_F(IgnoringKinds, AreCountedNotPrintedAndLeaveTheStatus) {
  Ignore({Kind("long-title"), Kind("setting-swallows"), Kind("no-pictures")});
  Lines lines;
  CheckReport report(stdout, stderr);
  report.SetFile("F", "F");
  report.SendLinesTo(&lines);
  report.Finding(Kind("long-title"), 1, "%s", "left out");
  report.PathNote(Kind("no-pictures"), "pics", "left out too");
  // Two ignored findings so far, and the status is still 0. Below, a note keeps it at 0, a warning
  // makes it 1 and an error 2.
  EXPECT_EQ(report.ExitStatus(), 0);
  report.Finding(Kind("long-line"), 2, "%s", "kept");
  EXPECT_EQ(report.ExitStatus(), 0);
  report.Finding(Kind("empty-row"), 3, "%s", "kept");
  EXPECT_EQ(report.ExitStatus(), 1);
  // An error fails the check whatever is ignored.
  report.Finding(Kind("setting-swallows"), 4, "%s", "kept");
  EXPECT_EQ(report.ExitStatus(), 2);
  report.PrintSummary(NewsTally{.items = 1, .body_lines = 3, .rows = 3});
  // Three findings kept and the summary; the two ignored ones sent no line.
  ASSERT_EQ(lines.lines.size(), 4u);
  EXPECT_EQ(lines.lines[0], "F:2: note: kept [long-line]");
  EXPECT_EQ(lines.lines[1], "F:3: warning: kept [empty-row]");
  EXPECT_EQ(lines.lines[2], "F:4: error: kept [setting-swallows]");
  const std::string& summary = lines.lines[3];
  // Compared from the first ": " on, so what the summary puts before it is left open.
  EXPECT_EQ(summary.substr(summary.find(": ")),
            ": 1 item, 3 body lines, 1 error, 1 warning, 1 note; 2 of them --fix can mend; 2 "
            "ignored");
}

TEST_F(IgnoringKinds, SummaryCountsEachInTheRightNumber) {
  struct Case {
    int mended;
    int ignored;
    std::string ending;
  };
  const Case cases[] = {
      {0, 0, "0 warnings, 0 notes"},
      {1, 0, "1 warning, 0 notes; 1 of them --fix can mend"},
      {2, 0, "2 warnings, 0 notes; 2 of them --fix can mend"},
      {0, 1, "0 warnings, 0 notes; 1 ignored"},
      {0, 2, "0 warnings, 0 notes; 2 ignored"},
      {1, 1, "1 warning, 0 notes; 1 of them --fix can mend; 1 ignored"},
  };
  Ignore({Kind("slip")});
  for (const Case& c : cases) {
    Lines lines;
    // A new report for each case, so that its counts start from zero.
    CheckReport report(stdout, stderr);
    report.SetFile("F", "F");
    report.SendLinesTo(&lines);
    for (int i = 0; i < c.mended; ++i) report.Finding(Kind("utf8-text"), 1, "%s", "x");
    for (int i = 0; i < c.ignored; ++i) report.Finding(Kind("slip"), 1, "%s", "x");
    report.PrintSummary(NewsTally{.items = 1, .body_lines = 1, .rows = 1});
    ASSERT_FALSE(lines.lines.empty());
    const std::string& summary = lines.lines.back();
    EXPECT_EQ(summary.substr(summary.find(": ")), ": 1 item, 1 body line, " + c.ending);
    // Ignored findings do not raise the status: two of them alone give 0, while one warning beside
    // one ignored gives 1.
    EXPECT_EQ(report.ExitStatus(), c.mended > 0 ? 1 : 0) << c.ending;
  }
}

}  // namespace
}  // namespace vornel
