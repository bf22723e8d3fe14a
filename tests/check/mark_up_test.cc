// What a setting or a line draws once the display has read its mark-up.
#include "check/mark_up.h"

#include <gtest/gtest.h>

#include <string>

namespace vornel {
namespace {

TEST(MarkUp, DrawsWhatStandsOutsideCommands) {
  struct Case {
    std::string text;
    std::size_t width;
  };
  const Case cases[] = {
      {"", 0},
      {"[lightcyan]", 0},
      {"More news? [yellow]", 11},
      {"[red on blue]Hi[white]", 2},
      {"]x", 2},  // a lone "]" is text
      // An open "[" runs into the mark-up that follows, which always closes it.
      {"ab[yellow", 2},
      {"[a][b", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(DrawnWidth(c.text), c.width) << c.text;
}

TEST(MarkUp, FindsTheFirstCommand) {
  struct Case {
    std::string text;
    std::size_t at;
    std::string command;
    bool closed;
  };
  const Case cases[] = {
      {"no mark-up", Command::kNone, "", false},
      {"Answer [Y/N] [now]", 7, "[Y/N]", true},
      {"an [open one", 3, "[open one", false},
      {"a ] then [b]", 9, "[b]", true},
  };
  for (const Case& c : cases) {
    const Command command = FirstCommand(c.text);
    EXPECT_EQ(command.at, c.at) << c.text;
    EXPECT_EQ(command.text, c.command) << c.text;
    EXPECT_EQ(command.closed, c.closed) << c.text;
  }
}

}  // namespace
}  // namespace vornel
