// Which page a file's PC text reads as, where the page it is checked on makes no words
// of it: the bounds of half the lines and of the fewest letters, from both sides.
#include "codepage/page_fit.h"

#include <gtest/gtest.h>

#include <string>

namespace vornel {
namespace {

// "сон" in 866, which 437 reads as a lower-case Latin letter between upper-case ones.
const std::string kWord = "\xE1\xAE\xAD";
const std::string kAscii = "plain";
// Box drawing, no words on any page.
const std::string kBoxes = "\xC9\xCD\xCD\xBB";

TEST(PageFit, NamesThePageOfMoreThanHalfTheLinesWithFourLettersAtLeast) {
  const struct {
    const char* name;
    std::vector<std::string> lines;
    bool named;
  } cases[] = {
      {"two words, six letters", {kWord + " " + kWord}, true},
      {"one word, three letters", {kWord}, false},
      {"two lines of one word", {kWord, kWord}, true},
      {"half the lines box drawing", {kWord + " " + kWord, kBoxes}, false},
      {"two of three lines", {kWord + " " + kWord, kBoxes, kWord}, true},
      {"one of three lines", {kWord + " " + kWord, kBoxes, kBoxes}, false},
      {"nothing but boxes", {kBoxes, kBoxes}, false},
  };
  for (const auto& c : cases) {
    PageFit fit(CodePage::k437);
    std::int64_t line = 0;
    for (const std::string& bytes : c.lines) fit.PcLine(kAscii + " " + bytes, ++line);
    const std::optional<PageFit::Better> better = fit.Find();
    ASSERT_EQ(better.has_value(), c.named) << c.name;
    if (!better) continue;
    EXPECT_EQ(better->page, CodePage::k866) << c.name;
    ASSERT_TRUE(better->language.has_value()) << c.name;
    EXPECT_STREQ(LanguageName(*better->language), "Russian") << c.name;
    EXPECT_EQ(better->line, 1) << c.name;
  }
}

// Where the page checked on makes words of half the lines or more, nothing is named.
TEST(PageFit, SaysNothingWhereTheChosenPageMakesWordsOfHalfTheLines) {
  PageFit fit(CodePage::k866);
  fit.PcLine(kWord + " " + kWord, 1);
  fit.PcLine("\xA0\xE0\x84", 2);  // "арД": no word in 866, nor in 437
  EXPECT_FALSE(fit.Find().has_value());
  PageFit on_437(CodePage::k437);
  on_437.PcLine(
      "Gr\x81\xE1"
      "e aus K\x94ln",
      1);  // "Grüße aus Köln", as on 850 and 865
  EXPECT_FALSE(on_437.Find().has_value());
}

}  // namespace
}  // namespace vornel
