#include "news/page_rules.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <string_view>

namespace vornel {
namespace {

// Fills a line buffer the way a read of `delivered` would, over leftovers of a
// longer earlier line.
std::string AfterRule(const std::string& delivered) {
  char line[kNewsLineBufferSize];
  std::memset(line, 'z', sizeof line);
  std::memcpy(line, delivered.data(), delivered.size());
  line[delivered.size()] = '\0';
  // strlen stops at the first NUL, so for "ab\0cd" the rule is told 2 although 5 bytes were
  // delivered.
  const std::size_t length = ApplyLineLengthRule(line, std::strlen(line));
  EXPECT_EQ(length, std::strlen(line));
  return std::string(line, length);
}

TEST(LineLengthRule, KeepsEveryCharacterAndBreaksOnlyFullLines) {
  const std::string a68(68, 'a');
  struct Case {
    std::string delivered;
    std::string text;
    std::uint32_t title_column;
  };
  // The column is 40 less half the length, rounded down: 7 characters give 40 - 3 = 37. With 69
  // characters the added line feed makes 70, hence 40 - 35 = 5.
  const Case cases[] = {
      {.delivered = "", .text = "", .title_column = 40},
      {.delivered = "abcdef", .text = "abcdef", .title_column = 37},
      {.delivered = "abcdefg", .text = "abcdefg", .title_column = 37},
      {.delivered = a68, .text = a68, .title_column = 6},
      {.delivered = a68 + "b", .text = a68 + "b\n", .title_column = 5},
      {.delivered = a68 + "bc", .text = a68 + "bc\n", .title_column = 5},
      {.delivered = std::string("ab\0cd", 5), .text = "ab", .title_column = 39},
      {.delivered = a68 + std::string("\0c", 2), .text = a68, .title_column = 6},
      {.delivered = std::string(69, '\0') + "x", .text = "", .title_column = 40},
  };
  for (const Case& c : cases) {
    const std::string text = AfterRule(c.delivered);
    EXPECT_EQ(text, c.text) << c.delivered.size() << " bytes delivered";
    EXPECT_EQ(TitleColumn(text.size()), c.title_column) << c.delivered.size() << " bytes delivered";
  }
}

TEST(Separators, NeedTwoSlashesAtTheStart) {
  EXPECT_TRUE(IsSeparator("//"));
  EXPECT_TRUE(IsSeparator("///x"));
  EXPECT_FALSE(IsSeparator("/"));
  EXPECT_FALSE(IsSeparator("/x/"));
  EXPECT_FALSE(IsSeparator(" //"));
  EXPECT_FALSE(IsSeparator(""));
}

// The companions meet lines with their CRs still in them; the reader leaves CRs out
// wherever they stand, so the same rule must skip them.
TEST(Separators, SkipCarriageReturnsAsTheReaderDoes) {
  struct Row {
    std::string_view text;
    bool separator;
  };
  const Row rows[] = {
      {"//", true},
      {"\r//", true},
      {"/\r/", true},
      {"\r\r/\r\r/x", true},
      {"///", true},
      {"/", false},
      {"/\r", false},
      {"\r\r", false},
      {"", false},
      {" //", false},
      {"/x/", false},
      {"\r/ /", false},
      {std::string_view("/\0/", 3), false},
      {"/\n/", false},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(StartsWithSeparator(row.text), row.separator) << testing::PrintToString(row.text);
    SeparatorStart start;
    for (const char byte : row.text) {
      if (!start.Take(byte)) break;
    }
    EXPECT_EQ(start.Separator(), row.separator) << testing::PrintToString(row.text);
    // The reader's own lines hold no CR, and IsSeparator must agree on them.
    if (row.text.find('\r') == std::string_view::npos) {
      const std::string line(row.text);
      EXPECT_EQ(IsSeparator(line.c_str()), row.separator) << testing::PrintToString(row.text);
    }
  }
}

}  // namespace
}  // namespace vornel
