// The text a line or setting draws in the colour of its own background: the first
// stretch of it, blanks around it left out, as much as a finding quotes.
#include "check/hidden_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vornel {
namespace {

struct DrawnRun {
  std::string text;  // "\t" alone stands for a tab
  unsigned char foreground;
  unsigned char background;
};

TEST(HiddenText, GathersTheFirstStretchDrawnInItsBackground) {
  struct Case {
    const char* name;
    std::vector<DrawnRun> runs;
    std::string gathered;  // empty: nothing found
    unsigned char colour;
  };
  const std::string long_text(HiddenText::kQuoted + 5, 'x');
  const Case cases[] = {
      {"black on black", {{"NEW!", 0, 0}}, "NEW!", 0},
      {"dark gray on black shows", {{"dim", 8, 0}}, "", 0},
      {"blanks alone hide nothing", {{"   ", 1, 1}, {"a", 7, 0}}, "", 0},
      {"blanks around it left out", {{"  x y  ", 1, 1}}, "x y", 1},
      {"a tab is a blank", {{"a", 1, 1}, {"\t", 1, 1}, {"b", 4, 4}}, "a b", 1},
      {"ends at text that shows", {{"a", 1, 1}, {" ", 7, 1}, {"b", 1, 1}}, "a", 1},
      {"after text that shows", {{"seen ", 7, 0}, {"gone", 0, 0}}, "gone", 0},
      {"one past the quote kept", {{long_text, 2, 2}}, long_text.substr(0, 41), 2},
  };
  for (const Case& c : cases) {
    HiddenText hidden;
    for (const DrawnRun& run : c.runs) {
      if (run.text == "\t") {
        hidden.Tab();
      } else {
        hidden.Text(run.text, run.foreground, run.background);
      }
    }
    EXPECT_EQ(hidden.Found(), !c.gathered.empty()) << c.name;
    EXPECT_EQ(hidden.Gathered(), c.gathered) << c.name;
    if (hidden.Found()) {
      EXPECT_EQ(hidden.Colour(), c.colour) << c.name;
    }
  }
}

// A stretch ended stays as it was: the next page's text is not run onto it.
TEST(HiddenText, AStretchEndedTakesNoMore) {
  HiddenText hidden;
  hidden.Text("Hi", 0, 0);
  hidden.EndStretch();
  hidden.Text("Hi", 0, 0);
  EXPECT_EQ(hidden.Gathered(), "Hi");
  hidden.Clear();
  EXPECT_FALSE(hidden.Found());
  hidden.EndStretch();
  hidden.Text("again", 3, 3);
  EXPECT_EQ(hidden.Gathered(), "again");
}

}  // namespace
}  // namespace vornel
