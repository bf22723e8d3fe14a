// The display language's one model of its tokens: what display text is made of, what
// each token means, where a "[" stops being one, and what a text draws once the
// mark-up after it has had its say.
#include "news/display_tokens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "news/page_format.h"

namespace vornel {
namespace {

std::string Repeat(std::size_t count, char byte = 'x') { return std::string(count, byte); }
constexpr std::size_t kRoom = DisplayTokens::kTokenRoom;

// What a reader is told, as one text: drawn bytes as they are, "\n" and "\t" for the
// cursor's moves, "<action:token>" for a closed token.
struct Transcript {
  std::string told;
  void Text(std::string_view run) { told += run; }
  void LineFeed() { told += '\n'; }
  void Tab() { told += '\t'; }
  void Token(std::string_view token, const TokenMeaning& meaning) {
    static constexpr const char* kNames[] = {"cls",    "column1", "right",  "locate",  "menu",
                                             "choice", "nothing", "colour", "colours", "unknown"};
    told += '<';
    told += kNames[static_cast<int>(meaning.action)];
    if (meaning.action == TokenAction::kLocate) {
      told += ' ' + std::to_string(meaning.row) + ' ' + std::to_string(meaning.column);
    } else if (meaning.action == TokenAction::kForeground) {
      told += ' ' + std::to_string(meaning.foreground);
    } else if (meaning.action == TokenAction::kColours) {
      told += ' ' + std::to_string(meaning.foreground) + ' ' + std::to_string(meaning.background);
    }
    told += ':';
    told += token;
    told += '>';
  }
};

struct TokenCase {
  const char* name;
  std::string text;
  std::string told;
  std::size_t open = 0;  // the length of the token left open at the end, "[" included
};

void PrintTo(const TokenCase& c, std::ostream* os) { *os << c.name; }

class Reads : public testing::TestWithParam<TokenCase> {};

// Whole, and a byte at a time: a token split across writes reads the same.
TEST_P(Reads, WholeAndByteByByte) {
  const TokenCase& c = GetParam();
  DisplayTokens whole;
  Transcript at_once;
  whole.Read(c.text, at_once);
  EXPECT_EQ(at_once.told, c.told);
  EXPECT_EQ(whole.TokenOpen() ? whole.OpenLength() : 0, c.open);

  DisplayTokens split;
  Transcript by_byte;
  for (const char byte : c.text) split.Read(std::string_view(&byte, 1), by_byte);
  EXPECT_EQ(by_byte.told, c.told);
}

INSTANTIATE_TEST_SUITE_P(
    DisplayTokens, Reads,
    testing::Values(
        // ---- What each token means ----
        TokenCase{"text_line_feeds_and_tabs", "ab\ncd\te]", "ab\ncd\te]"},
        TokenCase{"clear", "a[cls]b[CLS x]", "a<cls:cls>b<unknown:CLS x>"},
        TokenCase{"column_one_only_as_written",
                  "[repeatseq 1 left 255][Repeatseq  1 LEFT 255][repeatseq 2 left 255]",
                  "<column1:repeatseq 1 left 255><column1:Repeatseq  1 LEFT 255>"
                  "<unknown:repeatseq 2 left 255>"},
        TokenCase{"right", "[right][RIGHT]", "<right:right><right:RIGHT>"},
        TokenCase{"locate_numbers_signed_and_held",
                  "[locate 3 5][locate -7 +2][locate 99999999999999999999 1][locate 3][locate x 1]",
                  "<locate 3 5:locate 3 5><locate -7 2:locate -7 +2>"
                  "<locate 1000000000000 1:locate 99999999999999999999 1>"
                  "<unknown:locate 3><unknown:locate x 1>"},
        TokenCase{"labels_and_jumps", "[goto end][/end][/][goto]",
                  "<nothing:goto end><nothing:/end><unknown:/><unknown:goto>"},
        TokenCase{"colour_and_colour_on_colour",
                  "[yellow][GRAY][white on blue][bogus on red][red on]",
                  "<colour 14:yellow><colour 7:GRAY><colours 15 1:white on blue>"
                  "<unknown:bogus on red><unknown:red on>"},
        // ---- The menu's keys and the choice's line draw nothing ----
        TokenCase{"menu_keys_end_at_the_bar", "a[menu]Y[red]N|b", "a<menu:menu>b"},
        TokenCase{"menu_keys_end_at_a_line_feed", "[menu]YN\n[x]", "<menu:menu>\n<unknown:x>"},
        TokenCase{"choice_ends_at_a_line_feed", "[choice]N [goto end]|\nz", "<choice:choice>\nz"},
        // ---- Where a "[" stops being a token ----
        TokenCase{"nested_open_bracket_is_inside", "[a[b]c", "<unknown:a[b>c"},
        TokenCase{"open_at_a_line_feed_is_text", "a[b\tc\nd[e]", "a[b\tc\nd<unknown:e>"},
        TokenCase{"open_at_the_end_waits", "x[abc", "x", 4},
        TokenCase{"open_bracket_alone_at_the_end", "x[", "x", 1},
        TokenCase{"room_less_one", "[" + Repeat(kRoom - 1) + "]",
                  "<unknown:" + Repeat(kRoom - 1) + ">"},
        TokenCase{"room_full", "[" + Repeat(kRoom) + "]", "<unknown:" + Repeat(kRoom) + ">"},
        TokenCase{"room_full_still_open", "[" + Repeat(kRoom), "", kRoom + 1},
        TokenCase{"room_overflows_into_text", "[" + Repeat(kRoom + 1) + "]",
                  "[" + Repeat(kRoom + 1) + "]"},
        TokenCase{"the_byte_past_the_room_opens_a_token", "[" + Repeat(kRoom) + "[b]",
                  "[" + Repeat(kRoom) + "<unknown:b>"},
        TokenCase{"a_bracket_inside_text_given_up_opens_nothing", "[" + Repeat(kRoom - 3) + "[bcd]",
                  "[" + Repeat(kRoom - 3) + "[bcd]"}),
    [](const testing::TestParamInfo<TokenCase>& info) { return info.param.name; });

// A text, and where the token looked for stands in it, what it holds and what became
// of it.
// Tokens read again mean what they meant the first time, however many others came
// between: short ones that share a place among those remembered, and long ones.
TEST(DisplayTokens, TokensReadAgainMeanWhatTheyMeant) {
  std::vector<std::string> tokens;
  for (int row = -5; row < 150; ++row) tokens.push_back("locate " + std::to_string(row) + " 6");
  for (const char* token : {"cls", "CLS", "right", "white", "yellow", "lightcyan", "LightCyan",
                            "white on blue", "menu", "choice", "goto end", "/end", "x", ""}) {
    tokens.push_back(token);
  }
  tokens.push_back("repeatseq 1 left 255");
  tokens.push_back("lightmagenta on lightmagenta");
  // Of 16 bytes, and of 20 that share their first 16 and so their place: only the bytes
  // past the 16th tell the last two apart.
  for (const char* token :
       {"lightred on blue", "lightred on cyan", "lightmagenta on blue", "lightmagenta on cyan"}) {
    tokens.push_back(token);
  }
  DisplayTokens model;
  for (int round = 0; round < 2; ++round) {
    for (const std::string& token : tokens) {
      Transcript once;
      model.Restart();  // out of the keys of a [menu] or the line of a [choice]
      model.Read("[" + token + "]", once);
      Transcript fresh;
      fresh.Token(token, ReadToken(token));
      EXPECT_EQ(once.told, fresh.told) << token << " in round " << round;
    }
  }
}

struct TokenFound {
  std::string text;
  std::size_t at;
  std::string token;
  FirstToken::Fate fate;
};

void ExpectFound(const FirstToken& found, const TokenFound& c) {
  EXPECT_EQ(found.at, c.at) << c.text;
  EXPECT_EQ(found.text, c.token) << c.text;
  EXPECT_EQ(found.fate, c.fate) << c.text;
}

TEST(FirstToken, WhereItStandsAndWhatBecameOfIt) {
  using Fate = FirstToken::Fate;
  const TokenFound cases[] = {
      {"no mark-up", FirstToken::kNone, "", Fate::kNone},
      {"Answer [Y/N] [now]", 7, "[Y/N]", Fate::kClosed},
      {"a ] then [b[c]", 9, "[b[c]", Fate::kClosed},
      {"an [open one", 3, "[open one", Fate::kOpen},
      {"an [open one\n", 3, "[open one", Fate::kGivenUp},
      {"[" + Repeat(kRoom) + "]", 0, "[" + Repeat(kRoom) + "]", Fate::kClosed},
      {"[" + Repeat(kRoom + 1) + "]", 0, "[" + Repeat(kRoom), Fate::kGivenUp},
  };
  for (const TokenFound& c : cases) ExpectFound(FindFirstToken(c.text), c);
}

// Behind closed tokens, the first "[" that none closes; all closed, the first token.
TEST(FirstToken, TheOneLeftOpenBehindClosedOnes) {
  using Fate = FirstToken::Fate;
  const TokenFound cases[] = {
      {"no mark-up", FirstToken::kNone, "", Fate::kNone},
      {"a [b] c [d", 8, "[d", Fate::kOpen},
      {"[x][y]z [open\n", 8, "[open", Fate::kGivenUp},
      {"a [b] c [d] e [f", 14, "[f", Fate::kOpen},
      {"a [b] c [d] e", 2, "[b]", Fate::kClosed},
  };
  for (const TokenFound& c : cases) ExpectFound(FindTokenLeftOpen(c.text), c);
}

// A token left open is decided by the mark-up written after it: closed by a "]", given
// up by a line feed that comes first.
TEST(FirstToken, TheMarkUpAfterDecidesAnOpenOne) {
  EXPECT_TRUE(ClosesOpenToken("[open", kTitleEnd));
  EXPECT_TRUE(
      ClosesOpenToken("[open", std::string(kBodyPosition) + "3" + std::string(kBodyPositionEnd)));
  EXPECT_FALSE(ClosesOpenToken("[open", kPageEndGap));
  EXPECT_FALSE(ClosesOpenToken("[open", kTail));
  EXPECT_TRUE(ClosesOpenToken("[" + Repeat(kRoom), "]"));
  EXPECT_FALSE(ClosesOpenToken("[" + Repeat(kRoom), "y]"));
}

TEST(DrawnWidth, CountsTheTextAsTheMarkUpAfterItDecides) {
  struct Case {
    std::string text;
    std::string after;
    std::size_t cells;
  };
  const Case cases[] = {
      {"", "", 0},
      {"[lightcyan]", "", 0},
      {"More news? [yellow]", std::string(kPrompt), 11},
      {"[red on blue]Hi[white]\t", "", 3},
      {"]x", "", 2},
      // A "[" left open: the prompt's "[menu]" closes it, the bar's line feed gives
      // it up, and mark-up that decides nothing leaves it closed.
      {"ab[yellow", std::string(kPrompt), 2},
      {"ab[yellow", std::string(kBar), 9},
      {"ab[yellow", "more", 2},
      {"[a][b", std::string(kBar), 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DrawnWidth().Text(c.text).Then(c.after).Cells(), c.cells) << c.text << c.after;
  }
  // An open "[" in one text reads on into the next: setting 5 after setting 4.
  EXPECT_EQ(DrawnWidth().Text("[x ").Text("More news? ").Then(kPrompt).Cells(), 0u);
  EXPECT_EQ(DrawnWidth().Text("[x ").Text("More news? ").Then(kBar).Cells(), 14u);
}

// A slip is a few edits (a swap counts one) from a token that means something: one from
// a one-word name of up to seven letters, two from a longer one, and fewer than half the
// letters of each word of a longer token. The suggestion names that token.
TEST(LikelyToken, NamesTheTokenASlipWasMeantAs) {
  struct Case {
    std::string token;
    std::string likely;  // empty: no suggestion
  };
  const Case cases[] = {
      // Either case; a swap is one edit.
      {"yelow", "yellow"},
      {"LightGren", "lightgreen"},
      {"whtie", "white"},
      {"clss", "cls"},
      {"grey", "gray"},
      {"rd", "red"},
      {"Y/N", ""},
      // Up to seven letters, one edit; two are too many: "blink" is no slip of "black".
      {"blakc", "black"},
      {"blink", ""},
      {"yelo", ""},
      {"mgenta", "magenta"},
      {"mgneta", ""},
      {"mon", ""},
      {"new", ""},
      // From eight letters on, two edits; three are too many.
      {"darkgrey", "darkgray"},
      {"dakrgrey", "darkgray"},
      {"dakrgrye", ""},
      {"lihtgren", "lightgreen"},
      {"lhtgren", ""},
      // A space inside a one-word name is an edit; blanks around it are not.
      {"light green", "lightgreen"},
      {"Light Green", "lightgreen"},
      {"light gren", "lightgreen"},
      {"li ght gren", ""},
      {"light  green", "lightgreen"},
      {"dark gray", "darkgray"},
      {"yel low", "yellow"},
      {"yel lw", ""},
      {" yel low ", "yellow"},
      // Tokens of several words: the edits of all the words together count.
      {"yellow on blu", "yellow on blue"},
      {"yelow on bleu", "yellow on blue"},
      {"yelow on bleuu", ""},
      {"yellow in blue", "yellow on blue"},
      {"yellow at blue", ""},
      {"lcoate 3 6", "locate 3 6"},
      {"locate 3 x", ""},
      {"got end", "goto end"},
      {"repeatseq 1 lft 255", "repeatseq 1 left 255"},
      // Mark-up that means something is no slip; nor is a label.
      {"yellow", ""},
      {"Yellow On Blue", ""},
      {"/end", ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    char room[kLikelyTokenRoom];
    EXPECT_EQ(LikelyToken(c.token, room), c.likely) << c.token;
  }
}

// A suggestion that does not fit the room is none, never a cut one.
TEST(LikelyToken, NoSuggestionPastItsRoom) {
  char room[kLikelyTokenRoom];
  const std::string fits(kLikelyTokenRoom - 5, 'e');  // "goto " and the label
  EXPECT_EQ(LikelyToken("got " + fits, room), "goto " + fits);
  EXPECT_EQ(LikelyToken("got " + fits + "e", room), "");
}

}  // namespace
}  // namespace vornel
