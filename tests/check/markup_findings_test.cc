// The list of tokens that mean nothing to the display: one note per distinct token for a
// file, in a list of fixed room, and one note for all past it.
#include "check/markup_findings.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace vornel {
namespace {

constexpr std::size_t kRoom = TokenFindings::kRoom;

class Lines final : public ReportListener {
 public:
  void ReportLine(std::string_view line) override { lines.emplace_back(line); }
  std::vector<std::string> lines;
};

// The report's lines after each token of `tokens` is taken, line by line, twice over.
std::vector<std::string> Findings(const std::vector<std::string>& tokens) {
  Lines lines;
  CheckReport report(stdout, stderr);
  report.SetFile("F", "F");
  report.SendLinesTo(&lines);
  TokenFindings findings;
  std::int64_t line = 0;
  for (int round = 0; round < 2; ++round) {
    for (const std::string& token : tokens) findings.Take(token, ReadToken(token), ++line, report);
  }
  return lines.lines;
}

std::vector<std::string> Distinct(std::size_t count) {
  std::vector<std::string> tokens;
  for (std::size_t i = 0; i < count; ++i) tokens.push_back("item " + std::to_string(i));
  return tokens;
}

TEST(TokenFindings, OneNotePerDistinctTokenUpToItsRoom) {
  struct Case {
    std::size_t distinct;
    std::size_t notes;  // the last of them on the tokens past the room, when there are some
  };
  const Case cases[] = {
      {1, 1},
      {kRoom - 1, kRoom - 1},
      {kRoom, kRoom},
      {kRoom + 1, kRoom + 1},
      {kRoom + 5, kRoom + 1},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> lines = Findings(Distinct(c.distinct));
    ASSERT_EQ(lines.size(), c.notes) << c.distinct;
    EXPECT_EQ(lines.front().rfind("F:1: note: \"[item 0]\" is mark-up to the display", 0), 0u);
    const std::string last =
        "F:" + std::to_string(c.notes) + ": note: \"[item " + std::to_string(c.notes - 1) + "]\"";
    EXPECT_EQ(lines.back().rfind(last, 0), 0u) << lines.back();
    const bool past_room = c.distinct > kRoom;
    EXPECT_EQ(lines.back().find("not named one by one past 64 different ones") != std::string::npos,
              past_room)
        << lines.back();
  }
}

// Tokens longer than what is kept of them are told apart by the rest of their bytes.
TEST(TokenFindings, LongTokensToldApartPastWhatIsKept) {
  const std::string head(TokenFindings::kKept, 'x');
  EXPECT_EQ(Findings({head + "a", head + "b", head + "a"}).size(), 2u);
  EXPECT_EQ(Findings({head + "ab", head + "ba"}).size(), 2u);
}

// Mark-up the display knows gets nothing; a slip a warning each time it is written.
TEST(TokenFindings, KnownMarkUpSilentSlipsEveryTime) {
  EXPECT_TRUE(
      Findings({"yellow", "white on blue", "locate 3 6", "cls", "goto end", "/end"}).empty());
  const std::vector<std::string> lines = Findings({"yelow"});
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0],
            "F:1: warning: \"[yelow]\" means nothing to the display: callers see nothing of it, "
            "and it does nothing (did you mean \"[yellow]\"?) [slip]");
  EXPECT_EQ(lines[1].rfind("F:2: warning: \"[yelow]\"", 0), 0u);
}

}  // namespace
}  // namespace vornel
