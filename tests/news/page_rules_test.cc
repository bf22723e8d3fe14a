#include "news/page_rules.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace vornel {
namespace {

// Fills a line buffer the way a read of `delivered` would, over leftovers of a
// longer earlier line.
std::string AfterRule(const std::string& delivered) {
  char line[kNewsLineBufferSize];
  std::memset(line, 'z', sizeof line);
  std::memcpy(line, delivered.data(), delivered.size());
  line[delivered.size()] = '\0';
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
  const Case cases[] = {
      {"", "", 40},
      {"abcdef", "abcdef", 37},
      {"abcdefg", "abcdefg", 37},
      {a68, a68, 6},
      {a68 + "b", a68 + "b\n", 5},
      {a68 + "bc", a68 + "bc\n", 5},
      {std::string("ab\0cd", 5), "ab", 39},
      {a68 + std::string("\0c", 2), a68, 6},
      {std::string(69, '\0') + "x", "", 40},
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

}  // namespace
}  // namespace vornel
