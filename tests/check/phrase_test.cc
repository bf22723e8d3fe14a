// Findings put together from parts: what they hold is what printf would have made of
// the same parts, up to the last byte that fits, and quotes spelt as the terminal
// spelling spells them, however the text mixes plain and other bytes.
#include "check/phrase.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

#include "codepage/terminal_text.h"

namespace vornel {
namespace {

TEST(Phrase, AppendsPartsAsPrintfWould) {
  struct Case {
    const char* name;
    std::int64_t count;
  };
  const Case cases[] = {{"zero", 0},
                        {"one", 1},
                        {"negative", -70},
                        // A digit more on each side of 10.
                        {"nine", 9},
                        {"ten", 10},
                        {"minus nine", -9},
                        {"minus ten", -10},
                        {"largest", std::numeric_limits<std::int64_t>::max()},
                        {"smallest", std::numeric_limits<std::int64_t>::min()}};
  for (const Case& c : cases) {
    Phrase parts;
    parts.Append({"row ", c.count, ", cut at ", std::string_view("abc", 2), "."});
    char printed[Phrase::kSize];
    std::snprintf(printed, sizeof printed, "row %lld, cut at %.*s.",
                  static_cast<long long>(c.count), 2, "abc");
    EXPECT_EQ(std::string(parts.Text()), std::string(printed)) << c.name;
  }
}

TEST(Phrase, DropsWhatDoesNotFitAsAddDoes) {
  // Filled to one byte short of the room, to the room, and past it.
  for (const std::size_t fill : {Phrase::kSize - 3, Phrase::kSize - 2, Phrase::kSize - 1}) {
    const std::string filler(fill, 'x');
    Phrase appended;
    appended.Append({std::string_view(filler), "ab", std::int64_t{12}});
    Phrase added;
    added.Add("%s%s%d", filler.c_str(), "ab", 12);
    EXPECT_EQ(std::string(appended.Text()), std::string(added.Text())) << fill;
  }
}

TEST(Phrase, QuotesSpeltAsTheTerminalSpellingSpells) {
  const std::string texts[] = {
      "plain words",
      "caf\xC3\xA9 at the start and \xC3\xA9 at the end \xC3\xA9",
      "\x1B[2J\x7F tab\there \xC2\x85 \xE2\x80\xAE PC \xB0\xB1\xB2 and a cut \xC3",
      std::string(300, '\xDB'),  // spelt three bytes each: near the room, spelt whole
      std::string(400, '\xDB'),  // past the room: cut after a whole character
      std::string(200, 'a') + std::string(200, '\xB0'),
  };
  for (const std::string& text : texts) {
    Phrase quoted;
    quoted.Quote(text);
    char spelt[Phrase::kSize];
    const std::size_t length = SpellForTerminal(text, spelt, Phrase::kSize - 2);
    // Appended: GCC 12 takes a literal added before a temporary for an overlapping copy.
    const std::string whole = std::string("\"").append(spelt, length);
    const std::string expected = whole.size() < Phrase::kSize - 1 ? whole + "\"" : whole;
    EXPECT_EQ(std::string(quoted.Text()), expected.substr(0, Phrase::kSize - 1)) << text;
    // A spelt part between quotes spells it the same, the room's cut included.
    Phrase parts;
    parts.Append({"\"", TextPart::Spelt(text), "\""});
    EXPECT_EQ(std::string(parts.Text()), std::string(quoted.Text())) << text;
  }
}

}  // namespace
}  // namespace vornel
