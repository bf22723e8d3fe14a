// vornel-check on the mark-up in the news text: tokens that mean nothing, slips of ones that
// do, colours left on into later pages, a "[" left open, and tabs.
#include <gtest/gtest.h>

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "app/vornel_check_cases.h"
#include "app/vornel_harness.h"

namespace vornel {
namespace {

using namespace vornel::test_support;  // the harness's files and helpers

// A line whose "[" the cut after 70 characters gives up.
const std::string kMoveTo = A(31) + " move to one of (, [, or { on the line below";
// Its first piece as the fix ends it, with blanks to 69 characters.
const std::string kPadded = A(31) + " move to one of (, [, or { on the     ";
// `text` `times` over.
std::string Repeat(const std::string& text, int times) {
  // Starts empty, so a count of zero gives an empty string and not one copy of the text. The two
  // cases with many setting tokens build their first two settings from this, and the number of
  // tokens it yields is what they test, so a changed count there moves them off the limit they are
  // meant to stand on.
  std::string repeated;
  // A count below zero makes no pass either. In the first of those cases 17 copies of "a[/]" and
  // 12 of "b[/b]" give 29 tokens, and "[red on green]" is the 30th. The second adds a "[/]" ahead
  // of the colour, which makes it the 31st. Both expect the green background to be known, as the
  // advice in both reports is to set the colours back with "[white on green]".
  for (int i = 0; i < times; ++i) repeated += text;
  return repeated;
}
// Setting 3 sets a colour and draws nothing: a line end moves nothing.
const std::string kYellowRows = "S1\nS2\n[yellow]\nS4\nS5\nS6\nS7\n";

// Mark-up counts towards a line's length, and this decides where the cut after 70 characters
// falls. In text_drawn_unseen_past_the_cut, "[black]" and 80 x make 87: the first row takes the
// token and 63 x, the second the other 17, so the quote shows 20 x before the bar and 17 after it.
// In known_token_split_at_69, 68 letters leave room for "[y" alone. Colours left on show only on a
// later page, so those cases need one after the line that sets them: in background_left_on page 2
// sets blue, and pages 3 and 4 are cleared in it.
INSTANTIATE_TEST_SUITE_P(
    VornelCheck, Checks,
    testing::Values(
        // ---- Mark-up and tabs in the news: notes ----
        CheckCase{
            .name = "mark_up_in_a_line",
            .control = Bytes(kSettings),
            // Each token that means nothing once for the file, whatever its line.
            .news = Bytes("T\nAnswer [Y/N] now\nAgain [Y/N], [Foo] and [cls]\n//\n"),
            .report = "Vornel.Txt:2: note: \"[Y/N]\" is mark-up to the display: callers see "
                      "nothing of it, as everything from \"[\" to the next \"]\" is read as a "
                      "command; noted once for the file (leave the brackets out of text) "
                      "[unknown-token]\n"
                      "Vornel.Txt:3: note: \"[Foo]\" is mark-up to the display: callers see "
                      "nothing of it, as everything from \"[\" to the next \"]\" is read as a "
                      "command; noted once for the file (leave the brackets out of text) "
                      "[unknown-token]\n" +
                      Summary(1, 2, 0, 2),
            .exit_status = 0},
        CheckCase{
            .name = "slip_beside_mark_up",
            .control = Bytes(kColours),
            .news = Bytes("T\n[yellow]Hello [lightgren]world [Yellow On Blue]!\n//\n"),
            .report =
                "Vornel.Txt:2: warning: \"[lightgren]\" means nothing to the display: callers see "
                "nothing of it, and it does nothing (did you mean \"[lightgreen]\"?) [slip]\n" +
                Summary(1, 1, 1, 0),
            .exit_status = 1},
        CheckCase{
            .name = "slips_on_every_line_and_in_a_title",
            .control = Bytes(kColours),
            .news = Bytes("[Yelow]T\n[yelow on blue]a\n[yelow]b\n//\n"),
            .report =
                "Vornel.Txt:1: warning: \"[Yelow]\" means nothing to the display: callers see "
                "nothing of it, and it does nothing (did you mean \"[yellow]\"?) [slip]\n"
                "Vornel.Txt:2: warning: \"[yelow on blue]\" means nothing to the display: callers "
                "see nothing of it, and it does nothing (did you mean \"[yellow on blue]\"?) "
                "[slip]\n"
                "Vornel.Txt:3: warning: \"[yelow]\" means nothing to the display: callers see "
                "nothing of it, and it does nothing (did you mean \"[yellow]\"?) [slip]\n" +
                Summary(1, 2, 3, 0),
            .exit_status = 1},
        CheckCase{
            .name = "slips_near_and_far",
            .control = Bytes(kColours),
            // "[blink]" is two edits from "[black]", too far for five letters: one note for
            // the three. A space inside a name is one edit.
            .news = Bytes("T\n[blink]NEW! [blink]a\n[light green]b [blink]\n//\n"),
            .report =
                "Vornel.Txt:2: note: \"[blink]\" is mark-up to the display: callers see nothing "
                "of it, as everything from \"[\" to the next \"]\" is read as a command; noted "
                "once for the file (leave the brackets out of text) [unknown-token]\n"
                "Vornel.Txt:3: warning: \"[light green]\" means nothing to the display: callers "
                "see nothing of it, and it does nothing (did you mean \"[lightgreen]\"?) [slip]\n" +
                Summary(1, 2, 1, 1),
            .exit_status = 1},

        // ---- Text drawn in the colour of its own background ----
        CheckCase{
            .name = "text_drawn_unseen",
            .control = Bytes(kColours),
            // Black on black from the page's black; dark gray on black shows; blanks alone
            // hide nothing; a clear in blue, then blue text up to the next text that shows.
            .news = Bytes("T\n[black]NEW![white] seen\n[darkgray]dim [blue on blue]   \n"
                          "[white on blue][cls][blue]gone\tnow[white] [blue]x\n"
                          "[white on black]ok\n//\n"),
            .report =
                "Vornel.Txt:2: warning: callers do not see \"NEW!\": this line draws it black "
                "on black, as text in the colour of its own background does not show (give it "
                "another colour, or another background) [unseen-text]\n"
                "Vornel.Txt:4: warning: callers do not see \"gone now\": this line draws it "
                "blue on blue, as text in the colour of its own background does not show (give "
                "it another colour, or another background) [unseen-text]\n"
                "Vornel.Txt:4: note: tab at character 31: callers' terminals move the text after "
                "it on to the next tab stop (columns 9, 17, 25, \u2026), so it lines up "
                "differently than in an editor (use spaces) [tab-layout]\n" +
                Summary(1, 4, 2, 1),
            .exit_status = 1},

        CheckCase{
            .name = "text_drawn_unseen_past_the_cut",
            .control = Bytes(kColours),
            // Once for a line, whichever of its rows draw it; quoted up to 40 characters.
            .news = Bytes("T\n[black]" + std::string(80, 'x') + "\n[white]" + A(69) +
                          " [black]hidden\n//\n"),
            .report =
                "Vornel.Txt:2: warning: callers do not see \"" + std::string(40, 'x') +
                "\u2026\": this line draws it black on black, as text in the colour of its own "
                "background does not show (give it another colour, or another background) "
                "[unseen-text]\n"
                "Vornel.Txt:2: note: line of 87 characters continues on row 4, cut at \"" +
                std::string(20, 'x') + "|" + std::string(17, 'x') +
                "\" (break it into lines of at most 68 characters) [long-line]\n"
                "Vornel.Txt:3: warning: callers do not see \"hidden\": this line draws it black "
                "on black, as text in the colour of its own background does not show (give it "
                "another colour, or another background) [unseen-text]\n"
                "Vornel.Txt:3: note: line of 90 characters continues on row 6, cut at \"" +
                A(20) + "|" + A(6) +
                " [black]hidden\" (break it into lines of at most 68 characters) [long-line]\n" +
                Mendable(2, Summary(1, 2, 2, 2, 4)),
            .exit_status = 1},

        // ---- Colours the news text leaves on into later pages ----
        CheckCase{
            .name = "background_left_on",
            .control = Bytes(kSettings),
            .news = Bytes("P1\nb\n//\nP2\n[yellow on blue]DO NOT[lightgreen]\n//\nP3\n"
                          "b\n//\nP4\n//\n"),
            // The next title's "[white]" sets the foreground back; nothing the
            // background.
            .report = "Vornel.Txt:5: warning: the colours this line sets stay on into later pages: "
                      "pages 3 to 4 are cleared in blue, and page 3 starts drawing in lightgreen, "
                      "as the colours in effect carry over from page to page, and each page's "
                      "\"[cls]\" clears the screen in them before any setting runs (set them back "
                      "with \"[white on black]\" before the page ends) [colours-carry-over]\n" +
                      Summary(4, 3, 1, 0),
            .exit_status = 1},
        CheckCase{
            .name = "background_left_on_past_settings_on_black",
            .control = Bytes("[white on black]S1\nS2\nS3\nS4\nS5\n"),
            .news = Bytes("P1\n//\nP2\n[yellow on blue]DO NOT\n//\nP3\n//\nP4\n//\n"),
            .report =
                "Vornel.Txt:4: warning: the colours this line sets stay on into later pages: page "
                "3 is cleared in blue, as the colours in effect carry over from page to page, and "
                "each page's \"[cls]\" clears the screen in them before any setting runs (set them "
                "back with \"[white on black]\" before the page ends) [colours-carry-over]\n" +
                Summary(4, 1, 1, 0),
            .exit_status = 1},
        CheckCase{
            .name = "background_left_on_by_a_title",
            .control = Bytes(kSettings),
            .news = Bytes("[red on green]P1\n//\nP2\n//\n"),
            .report =
                "Vornel.Txt:1: warning: the colours this line sets stay on into later pages: page "
                "2 is cleared in green, as the colours in effect carry over from page to page, and "
                "each page's \"[cls]\" clears the screen in them before any setting runs (set them "
                "back with \"[lightgray on black]\" before the page ends) [colours-carry-over]\n" +
                Summary(2, 0, 1, 0),
            .exit_status = 1},
        // Settings full of tokens, whose last one sets the background a page is cleared in:
        // as many as the walk keeps of a page's mark-up, and one more.
        CheckCase{
            .name = "background_set_by_the_last_of_many_setting_tokens",
            .control = Bytes(Repeat("a[/]", 17) + "a\n" + Repeat("b[/b]", 12) +
                             "b[red on green]\nS3\nS4\nS5\n"),
            .news = Bytes("P1\n[yellow on blue]DO NOT\n//\nP2\n//\nP3\n//\n"),
            .report =
                "Vornel.Ctl:1: note: \"[/]\" is mark-up to the display: callers see nothing of it, "
                "as everything from \"[\" to the next \"]\" is read as a command; noted once for "
                "the file (leave the brackets out of text) [unknown-token]\n"
                "Vornel.Txt:2: warning: the colours this line sets stay on into later pages: page "
                "2 is cleared in blue, and page 2 starts drawing in yellow, as the colours in "
                "effect carry over from page to page, and each page's \"[cls]\" clears the "
                "screen in them before any setting runs (set them back with \"[white on green]\" "
                "before the page ends) [colours-carry-over]\n" +
                Summary(3, 1, 1, 1),
            .exit_status = 1},
        CheckCase{
            .name = "background_set_by_the_last_of_too_many_setting_tokens",
            .control = Bytes(Repeat("a[/]", 17) + "a\n" + Repeat("[/b]b", 12) +
                             "[/][red on green]\nS3\nS4\nS5\n"),
            .news = Bytes("P1\n[yellow on blue]DO NOT\n//\nP2\n//\nP3\n//\n"),
            .report =
                "Vornel.Ctl:1: note: \"[/]\" is mark-up to the display: callers see nothing of it, "
                "as everything from \"[\" to the next \"]\" is read as a command; noted once for "
                "the file (leave the brackets out of text) [unknown-token]\n"
                "Vornel.Txt:2: warning: the colours this line sets stay on into later pages: page "
                "2 is cleared in blue, and page 2 starts drawing in yellow, as the colours in "
                "effect carry over from page to page, and each page's \"[cls]\" clears the "
                "screen in them before any setting runs (set them back with \"[white on green]\" "
                "before the page ends) [colours-carry-over]\n" +
                Summary(3, 1, 1, 1),
            .exit_status = 1},
        // Setting 3's colours, set again ahead of each row, take back those a line set
        // before it: the foreground, or both.
        CheckCase{
            .name = "setting_3s_foreground_set_again_on_the_next_row",
            .control = Bytes(kYellowRows),
            .news = Bytes(
                "P1\n[lightgreen on red]green\nnext\n//\nP2\nb\n//\nP3\n[lightgreen on red]last\n"
                "//\nP4\n//\n"),
            .report =
                "Vornel.Txt:2: warning: the colours this line sets stay on into later pages: pages "
                "2 to 3 are cleared in red, as the colours in effect carry over from page to page, "
                "and each page's \"[cls]\" clears the screen in them before any setting runs "
                "(set them back with \"[yellow on black]\" before the page ends) "
                "[colours-carry-over]\n"
                "Vornel.Txt:9: warning: the colours this line sets stay on into later pages: page "
                "4 is cleared in red, and page 4 starts drawing in lightgreen, as the colours in "
                "effect carry over from page to page, and each page's \"[cls]\" clears the "
                "screen in them before any setting runs (set them back with \"[yellow on black]\" "
                "before the page ends) [colours-carry-over]\n" +
                Summary(4, 4, 2, 0),
            .exit_status = 1},
        CheckCase{
            .name = "setting_3s_colours_set_again_on_the_next_row",
            .control = Bytes("S1\nS2\n[yellow on blue]\nS4\nS5\nS6\nS7\n"),
            .news = Bytes(
                "P1\n[lightgreen on red]green\nnext\n//\nP2\nb\n//\nP3\n[lightgreen on red]last\n"
                "//\nP4\n//\n"),
            .report =
                "Vornel.Txt:9: warning: the colours this line sets stay on into later pages: page "
                "4 is cleared in red, and page 4 starts drawing in lightgreen, as the colours in "
                "effect carry over from page to page, and each page's \"[cls]\" clears the "
                "screen in them before any setting runs (set them back with \"[yellow on blue]\" "
                "before the page ends) [colours-carry-over]\n" +
                Summary(4, 4, 1, 0),
            .exit_status = 1},
        CheckCase{
            .name = "foreground_left_on",
            .control = Bytes(kSettings),
            .news = Bytes("P1\n[lightgreen]green\n//\nP2\n//\nP3\n"),
            .report =
                "Vornel.Txt:2: warning: the colours this line sets stay on into later pages: page "
                "2 starts drawing in lightgreen, as the colours in effect carry over from page to "
                "page, and each page's \"[cls]\" clears the screen in them before any setting runs "
                "(set them back with \"[white]\" before the page ends) [colours-carry-over]\n"
                "Vornel.Txt:6: note: no \"//\" after the last item, \"P3\": its page ends the "
                "display without a Y/N prompt [last-item-open]\n" +
                Summary(3, 1, 1, 1),
            .exit_status = 1},
        CheckCase{.name = "colours_set_back",
                  .control = Bytes(kSettings),
                  .news = Bytes("P1\n[yellow on blue]x[lightgreen]y\n[white on black]z\n//\n"
                                "P2\n[red]r[white]\n//\nP3\n//\n"),
                  .report = Summary(3, 3, 0, 0),
                  .exit_status = 0},
        CheckCase{.name = "colours_set_again_by_the_prompt",
                  .control = Bytes(kColours),
                  .news = Bytes("P1\n[red]r\n//\nP2\n//\n"),
                  .report = Summary(2, 1, 0, 0),
                  .exit_status = 0},
        // A "[" that the mark-up after its line closes hides text: a warning.
        CheckCase{
            .name = "open_bracket_before_a_body_line",
            .control = Bytes(kSettings),
            .news = Bytes("T\nan [open one\nb\n//\n"),
            .report =
                "Vornel.Txt:2: warning: \"[\" with no \"]\" after it on this line: callers do not "
                "see \"[open one\", and the next line is drawn right after it instead of on its "
                "own row, as the display reads on to the next \"]\", in the mark-up after the line "
                "(write the text without \"[\", or end the mark-up with \"]\") [open-bracket]\n" +
                Summary(1, 2, 1, 0),
            .exit_status = 1},
        // Behind a closed token, a "[" left open swallows as well.
        CheckCase{
            .name = "open_bracket_after_a_closed_token",
            .control = Bytes(kSettings),
            .news = Bytes("T\n[yellow]an [open one\nb\n//\n"),
            .report =
                "Vornel.Txt:2: warning: \"[\" with no \"]\" after it on this line: callers do not "
                "see \"[open one\", and the next line is drawn right after it instead of on its "
                "own row, as the display reads on to the next \"]\", in the mark-up after the line "
                "(write the text without \"[\", or end the mark-up with \"]\") [open-bracket]\n" +
                Summary(1, 2, 1, 0),
            .exit_status = 1},
        CheckCase{
            .name = "open_bracket_before_setting_3_mark_up",
            .control = Bytes("S1\nS2\n[yellow]\nS4\nS5\nS6\nS7\n"),
            .news = Bytes("T\nan [open one\nb\n//\n"),
            .report = "Vornel.Txt:2: warning: \"[\" with no \"]\" after it on this line: callers "
                      "do not see \"[open one\", nor the mark-up of setting 3 ahead of the next "
                      "line, as the display reads on to the next \"]\", in the mark-up after the "
                      "line (write the text without \"[\", or end the mark-up with \"]\") "
                      "[open-bracket]\n" +
                      Summary(1, 2, 1, 0),
            .exit_status = 1},
        // The token a "[" leaves open takes in the mark-up ahead of the next line, its
        // row's place or setting 3's colour, and ends there: the colour the next line
        // sets is its own, and setting 3's is never set.
        CheckCase{
            .name = "open_bracket_ended_by_the_next_rows_place",
            .control = Bytes(kSettings),
            .news = Bytes("P1\nan [open one\n[lightgreen]green\n//\nP2\n//\nP3\n"),
            .report =
                "Vornel.Txt:2: warning: \"[\" with no \"]\" after it on this line: callers do not "
                "see \"[open one\", and the next line is drawn right after it instead of on its "
                "own row, as the display reads on to the next \"]\", in the mark-up after the line "
                "(write the text without \"[\", or end the mark-up with \"]\") [open-bracket]\n"
                "Vornel.Txt:3: warning: the colours this line sets stay on into later pages: page "
                "2 starts drawing in lightgreen, as the colours in effect carry over from page to "
                "page, and each page's \"[cls]\" clears the screen in them before any setting runs "
                "(set them back with \"[white]\" before the page ends) [colours-carry-over]\n"
                "Vornel.Txt:7: note: no \"//\" after the last item, \"P3\": its page ends the "
                "display without a Y/N prompt [last-item-open]\n" +
                Summary(3, 2, 2, 1),
            .exit_status = 1},
        CheckCase{
            .name = "open_bracket_takes_in_setting_3s_colour",
            .control = Bytes("S1\nS2\n[white]\nS4\nS5\nS6\nS7\n"),
            .news = Bytes("P1\n[lightgreen]x [open one\ny\n//\nP2\n//\nP3\n"),
            .report =
                "Vornel.Txt:2: warning: \"[\" with no \"]\" after it on this line: callers do not "
                "see \"[open one\", nor the mark-up of setting 3 ahead of the next line, as the "
                "display reads on to the next \"]\", in the mark-up after the line (write the text "
                "without \"[\", or end the mark-up with \"]\") [open-bracket]\n"
                "Vornel.Txt:2: warning: the colours this line sets stay on into later pages: page "
                "2 starts drawing in lightgreen, as the colours in effect carry over from page to "
                "page, and each page's \"[cls]\" clears the screen in them before any setting runs "
                "(set them back with \"[white]\" before the page ends) [colours-carry-over]\n"
                "Vornel.Txt:7: note: no \"//\" after the last item, \"P3\": its page ends the "
                "display without a Y/N prompt [last-item-open]\n" +
                Summary(3, 2, 2, 1),
            .exit_status = 1},
        CheckCase{.name = "open_bracket_before_a_line_end",
                  .control = Bytes(kSettings),
                  // The page end's line feeds come before any "]": the "[" is drawn.
                  .news = Bytes("T\nan [open one\n//\n"),
                  .report = Summary(1, 1, 0, 0),
                  .exit_status = 0},
        // The line end after 70 characters gives the "[" up, with setting 3 set or not.
        CheckCase{.name = "open_bracket_cut_at_70_is_drawn",
                  .control = Bytes(kSettings),
                  .news = Bytes("T\n" + kMoveTo + "\nb\n//\n"),
                  .report = "Vornel.Txt:2: note: line of 75 characters continues on row 4, cut at "
                            "\"[, or { on the line |below\" (write the text without \"[\" and "
                            "break it into lines of at most 68 characters) [long-line]\n" +
                            Mendable(1, Summary(1, 2, 0, 1, 3)),
                  .exit_status = 0},
        CheckCase{.name = "open_bracket_cut_at_70_is_drawn_after_setting_3_mark_up",
                  .control = Bytes("S1\nS2\n[yellow]\nS4\nS5\nS6\nS7\n"),
                  .news = Bytes("T\n" + kMoveTo + "\nb\n//\n"),
                  .report = "Vornel.Txt:2: note: line of 75 characters continues on row 4, cut at "
                            "\"[, or { on the line |below\" (write the text without \"[\" and "
                            "break it into lines of at most 68 characters) [long-line]\n" +
                            Mendable(1, Summary(1, 2, 0, 1, 3)),
                  .exit_status = 0},
        CheckCase{.name = "token_split_at_70_is_drawn",
                  .control = Bytes(kSettings),
                  .news = Bytes("T\n" + A(44) + " [bug introduced in gzip-1.6]\nb\n//\n"),
                  .report = "Vornel.Txt:2: note: line of 73 characters continues on row 4, cut at "
                            "\"introduced in gzip-1|.6]\" (write the text without \"[\" and break "
                            "it into lines of at most 68 characters) [long-line]\n" +
                            Mendable(1, Summary(1, 2, 0, 1, 3)),
                  .exit_status = 0},
        // A token the display knows, split by the cut: its "]" at character 70 keeps it
        // whole; from 69 on it is drawn as text, up to a "[" at 71 that the next row starts.
        CheckCase{.name = "known_token_ending_at_70_is_whole",
                  .control = Bytes(kSettings),
                  .news = Bytes("T\n" + A(62) + "[yellow]Dave ok\nb\n//\n"),
                  .report = "Vornel.Txt:2: note: line of 77 characters continues on row 4, cut at "
                            "\"AAAAAAAAAAAA[yellow]|Dave ok\" (break it into lines of at most 68 "
                            "characters) [long-line]\n" +
                            Mendable(1, Summary(1, 2, 0, 1, 3)),
                  .exit_status = 0},
        CheckCase{.name = "known_token_split_at_69",
                  .control = Bytes(kSettings),
                  .news = Bytes("T\n" + A(68) + "[yellow]Dave ok\nb\n//\n"),
                  .report = "Vornel.Txt:2: warning: line of 83 characters: callers see \"[y\" at "
                            "the end of row 3 and \"ellow]\" on row 4, and the colour is not set, "
                            "as the line end vornel writes where it cuts the line comes before the "
                            "token's \"]\" (vornel-check --fix) [split-markup]\n" +
                            Mendable(1, Summary(1, 2, 1, 0, 3)),
                  .exit_status = 1},
        CheckCase{.name = "known_token_split_at_70",
                  .control = Bytes(kSettings),
                  .news = Bytes("T\n" + A(69) + "[yellow]Dave ok\nb\n//\n"),
                  .report = "Vornel.Txt:2: warning: line of 84 characters: callers see \"[\" at "
                            "the end of row 3 and \"yellow]\" on row 4, and the colour is not set, "
                            "as the line end vornel writes where it cuts the line comes before the "
                            "token's \"]\" (vornel-check --fix) [split-markup]\n" +
                            Mendable(1, Summary(1, 2, 1, 0, 3)),
                  .exit_status = 1},
        CheckCase{.name = "known_token_starting_at_71_is_whole",
                  .control = Bytes(kSettings),
                  .news = Bytes("T\n" + A(70) + "[yellow]Dave ok\nb\n//\n"),
                  .report = "Vornel.Txt:2: note: line of 85 characters continues on row 4, cut at "
                            "\"AAAAAAAAAAAAAAAAAAAA|[yellow]Dave ok\" (break it into lines of at "
                            "most 68 characters) [long-line]\n" +
                            Mendable(1, Summary(1, 2, 0, 1, 3)),
                  .exit_status = 0},
        CheckCase{.name = "known_position_split_by_the_cut",
                  .control = Bytes(kSettings),
                  .news = Bytes("T\n" + A(60) + " [locate 5 10]Dave ok\nb\n//\n"),
                  .report = "Vornel.Txt:2: warning: line of 81 characters: callers see \"[locate "
                            "5\" at the end of row 3 and \" 10]\" on row 4, and the cursor is not "
                            "placed, as the line end vornel writes where it cuts the line comes "
                            "before the token's \"]\" (vornel-check --fix) [split-markup]\n" +
                            Mendable(1, Summary(1, 2, 1, 0, 3)),
                  .exit_status = 1},
        // A line the fix ended with blanks to 69 characters to keep its "[" text is
        // taken as meant; 68 characters leave the "[" to the next line's mark-up, 70 an
        // empty row, and 69 without blanks after the text get the usual note.
        CheckCase{.name = "bracket_line_of_68_with_blanks",
                  .control = Bytes(kYellowRows),
                  .news = Bytes("T\n" + kPadded.substr(0, 68) + "\nline below\n//\n"),
                  .report = "Vornel.Txt:2: warning: \"[\" with no \"]\" after it on this line: "
                            "callers do not see \"[, or { on the    \", nor the mark-up of setting "
                            "3 ahead of the next line, as the display reads on to the next \"]\", "
                            "in the mark-up after the line (write the text without \"[\", or end "
                            "the mark-up with \"]\") [open-bracket]\n" +
                            Summary(1, 2, 1, 0),
                  .exit_status = 1},
        CheckCase{.name = "bracket_line_of_69_with_blanks_as_the_fix_ends_it",
                  .control = Bytes(kYellowRows),
                  .news = Bytes("T\n" + kPadded + "\nline below\n//\n"),
                  .report = Summary(1, 2, 0, 0),
                  .exit_status = 0},
        CheckCase{
            .name = "bracket_line_of_70_with_blanks",
            .control = Bytes(kYellowRows),
            .news = Bytes("T\n" + kPadded + " \nline below\n//\n"),
            .report =
                "Vornel.Txt:2: warning: line of 70 characters: row 4 stays empty and "
                "the lines below it move down a row, as the line end after character "
                "70 is read as a line of its own (shorten it to 68 characters) [empty-row]\n" +
                Mendable(1, Summary(1, 2, 1, 0, 3)),
            .exit_status = 1},
        CheckCase{.name = "bracket_line_of_69_without_blanks",
                  .control = Bytes(kYellowRows),
                  .news = Bytes("T\n" + kPadded.substr(0, 64) + "xxxxx\nline below\n//\n"),
                  .report = "Vornel.Txt:2: note: line of 69 characters: a line end follows the "
                            "line; nothing visible moves (shorten it to 68 characters to be safe) "
                            "[line-end]\n" +
                            Mendable(1, Summary(1, 2, 0, 1)),
                  .exit_status = 0},
        // The fix leaves titles alone: the sysop shortens it.
        CheckCase{
            .name = "known_token_split_in_a_title",
            .control = Bytes(kSettings),
            .news = Bytes(A(67) + " [white on blue]News\nb\n//\n"),
            .report =
                "Vornel.Txt:1: warning: title of 87 characters: its text from character "
                "71 on goes to row 3 and the body moves down a row, as a title is cut "
                "after 70 characters, at \"AAAAAAAAAAAAAAAAA [w|hite on blue]News\" "
                "(shorten it to 68 characters) [long-title]\n"
                "Vornel.Txt:1: warning: title of 87 characters: callers see \"[w\" at "
                "the end of the title and \"hite on blue]\" on row 3, and the colours "
                "are not set, as the line end vornel writes where it cuts the line comes "
                "before the token's \"]\" (shorten it to 68 characters) [title-split-markup]\n" +
                Summary(1, 1, 2, 0, 2),
            .exit_status = 1},
        CheckCase{
            .name = "tab",
            .control = Bytes(kSettings),
            .news = Bytes("T\nName:\tSysop\n//\n"),
            .report = "Vornel.Txt:2: note: tab at character 6: callers' terminals move the text "
                      "after it on to the next tab stop (columns 9, 17, 25, \xE2\x80\xA6), so it "
                      "lines up differently than in an editor (use spaces) [tab-layout]\n" +
                      Summary(1, 1, 0, 1),
            .exit_status = 0},
        // From column 6, eight tabs reach column 65: 16 characters end at column 80.
        CheckCase{
            .name = "tabs_to_column_80",
            .control = Bytes(kSettings),
            .news = Bytes("T\n" + std::string(8, '\t') + A(16) + "\n//\n"),
            .report = "Vornel.Txt:2: note: tab at character 1: callers' terminals move the text "
                      "after it on to the next tab stop (columns 9, 17, 25, \xE2\x80\xA6), so it "
                      "lines up differently than in an editor (use spaces) [tab-layout]\n" +
                      Summary(1, 1, 0, 1),
            .exit_status = 0},
        CheckCase{
            .name = "tabs_past_column_80",
            .control = Bytes(kSettings),
            .news = Bytes("T\n" + std::string(8, '\t') + A(17) + "\n//\n"),
            .report = "Vornel.Txt:2: warning: tab at character 1: the line's text goes on past "
                      "column 80, to the start of the next row, as callers' terminals move the "
                      "text after a tab on to the next tab stop (columns 9, 17, 25, \xE2\x80\xA6, "
                      "73) and a body line starts at column 6 (use spaces, or break the line) "
                      "[tab-past-edge]\n" +
                      Summary(1, 1, 1, 0),
            .exit_status = 1}),
    [](const testing::TestParamInfo<CheckCase>& info) { return info.param.name; });

// A tab typed with the cursor on either side of each stop (9, 17, ..., 73), after
// `tabs` tabs and `letters` letters from column 6, and the column `stop` it must take
// the text to. More tabs take it on to column 73 and eight letters to column 80, the
// last column: a note only. One letter more runs past it: the warning.
struct TabStopRow {
  // The stem of two test names, to which TabStopCases adds "_to_column_80" and "_past_column_80".
  // gtest takes only letters, digits and underscores in such names and refuses a duplicate, so a
  // new row needs a stem of its own. The number in it is the column the tab under test is typed
  // at: 6 plus the letters where no tab comes first, as in tab_from_column_8 with two letters, and
  // otherwise 8 times the tabs, plus 1, plus the letters, as in tab_from_column_15 with 8 + 1 + 6.
  const char* name;
  // Tabs typed ahead of the letters, from 0 to 9. The first takes the cursor from column 6 to 9,
  // only three columns on, and each one after it goes eight further, so n tabs reach column 8n +
  // 1: two reach 17, nine reach 73. The tab under test is not counted here, nor are the tabs that
  // TabStopCases adds behind it to get to column 73.
  int tabs;
  // Letters between those tabs and the tab under test. They have to end short of the next stop, or
  // the tab would be typed beyond the stop the row is about: at most two where no tab comes first,
  // as only columns 6 to 8 lie before column 9, and at most seven after a tab, since the stops are
  // eight columns apart. After a tab, zero letters put the tab under test on a stop itself.
  int letters;
  // The column expected after the tab under test, written out by hand and not worked out from the
  // two counts. In each row it is 8 times one more than the tabs, plus 1: 9 for no tabs, 17 for
  // one, 81 for nine. It lies beyond the tab's own column even where that is a stop, so a tab at
  // 17 goes on to 25 and does not stay. TabStopCases relies on a multiple of 8 plus 1 that is no
  // more than 81.
  int stop;
};

// Three rows for each of the nine stops from 9 to 73: a tab typed two columns before the stop, one
// column before it and on it. For stop 17 these are columns 15 and 16, which both lead to 17, and
// column 17, which leads to 25. A checker that is one column out gives itself away on one of them:
// taking column 16 for 17 would lead to 25. The last row is the odd one, as its tab leads from the
// last stop to column 81, past the edge before a letter is drawn. The 27 rows make 54 cases.
const TabStopRow kTabStopRows[] = {
    {"tab_from_column_7", 0, 1, 9},   {"tab_from_column_8", 0, 2, 9},
    {"tab_from_column_9", 1, 0, 17},  {"tab_from_column_15", 1, 6, 17},
    {"tab_from_column_16", 1, 7, 17}, {"tab_from_column_17", 2, 0, 25},
    {"tab_from_column_23", 2, 6, 25}, {"tab_from_column_24", 2, 7, 25},
    {"tab_from_column_25", 3, 0, 33}, {"tab_from_column_31", 3, 6, 33},
    {"tab_from_column_32", 3, 7, 33}, {"tab_from_column_33", 4, 0, 41},
    {"tab_from_column_39", 4, 6, 41}, {"tab_from_column_40", 4, 7, 41},
    {"tab_from_column_41", 5, 0, 49}, {"tab_from_column_47", 5, 6, 49},
    {"tab_from_column_48", 5, 7, 49}, {"tab_from_column_49", 6, 0, 57},
    {"tab_from_column_55", 6, 6, 57}, {"tab_from_column_56", 6, 7, 57},
    {"tab_from_column_57", 7, 0, 65}, {"tab_from_column_63", 7, 6, 65},
    {"tab_from_column_64", 7, 7, 65}, {"tab_from_column_65", 8, 0, 73},
    {"tab_from_column_71", 8, 6, 73}, {"tab_from_column_72", 8, 7, 73},
    {"tab_from_column_73", 9, 0, 81},
};

// Turns each row into two cases that differ by one letter: the longest text that still fits the
// screen row and the first that does not. For tab_from_column_15 the line is a tab, six letters
// and the tab under test, then seven tabs from column 17 to 73, then 8 letters for the note or 9
// for the warning. Neither report names the column reached, so a wrong stop shows only because one
// of the two cases gets the other's finding. The longest line has 25 characters, too few for a
// finding on length to join in.
std::vector<CheckCase> TabStopCases() {
  // Filled two at a time in the order of the table, the note ahead of the warning, so the cases of
  // one row stand next to each other in the test run. The vector may grow and move its elements
  // meanwhile: what a case is given as its name is a pointer to text held in the deque below, not
  // in the vector.
  std::vector<CheckCase> cases;
  // Only the cases and their names last from one row to the next; the line, the column and the
  // count of letters are made afresh. A row added to the table is picked up here with no other
  // change, provided its numbers agree: a stop that its tabs and letters do not lead to would make
  // the two reports below expect the wrong finding.
  for (const TabStopRow& row : kTabStopRows) {
    // Ends with the tab under test. With no tabs ahead the first string is empty and the line
    // starts with its letters, so tab_from_column_7 gives one letter and a tab, while
    // tab_from_column_16 gives a tab, seven letters and a tab. The text that shows where the last
    // tab led comes later, as tabs are still to be added.
    std::string line = std::string(row.tabs, '\t') + A(row.letters) + "\t";
    // Both reports name the first tab of the line, which need not be the one under test, and name
    // it by its place among the characters, counted from 1, not by its column. A line with tabs
    // ahead starts with one and gives 1; the two rows without give 2 and 3, after one and two
    // letters. The search cannot fail, as the line holds the tab under test by now, and the tabs
    // added below come behind the first and leave the number as it is.
    const std::string at = std::to_string(line.find('\t') + 1);
    // Follows the cursor on from the expected stop. This is what makes a wrong stop show: if the
    // checker took a tab to 25 in place of 17, the seven tabs that follow would bring it to 81 and
    // the 8 letters past the edge, a warning where the note is due. If it stayed one stop short,
    // at 9, the tabs would end at 65 and 9 letters at column 73, a note where the warning is due.
    int column = row.stop;
    // Each tab goes from one stop to the next, eight columns on: eight of them from 9 to 73, one
    // from 65, and none from 73 or 81. The loop lands on 73 only from a multiple of 8 plus 1;
    // another stop in the table would carry it past, and the count of letters below would no
    // longer fit what the tabs do. Bringing the rows to the last stop keeps the text short, at
    // most nine letters, wherever the tab under test stands.
    for (; column < 73; column += 8) line += '\t';
    // Letters that fill the row from the column reached to column 80, both included: 81 - 73 = 8.
    // In the last row the column is 81 and the count 0, so the line ends with its tenth tab and
    // still gets the note alone, as no letter stands past the edge. The subtraction is done in int
    // and then becomes an unsigned size, so a stop above 81 would not give a negative count but a
    // huge one.
    const std::size_t to_80 = 81 - column;
    // The names live as long as the table's rows do.
    static std::deque<std::string> names;
    // The joined string is stored before its pointer is taken, as a pointer into the temporary
    // would be invalid once the statement ends. A deque leaves its elements in place when
    // push_back adds more, so the pointers of earlier cases hold; a vector moves its strings as it
    // grows, which may leave them invalid. A second call of this function would add its names
    // behind the first call's and leave those alone.
    names.push_back(std::string(row.name) + "_to_column_80");
    // The last letter stands at column 80, so nothing wraps and only the layout note is due. One
    // note stands for the whole line, though it holds nine tabs, or ten in the last row, and
    // Summary counts one item, one body line, no warning and one note. The T is needed ahead of
    // the line, as the first line of the news is read as the title, and the columns in the table
    // are reckoned from a body line's start at column 6. With no warning the exit status is 0.
    cases.push_back({.name = names.back().c_str(),
                     .control = Bytes(kSettings),
                     .news = Bytes("T\n" + line + A(to_80) + "\n//\n"),
                     .report = "Vornel.Txt:2: note: tab at character " + at +
                               ": callers' terminals move the text after it on to the next tab "
                               "stop (columns 9, 17, 25, \xE2\x80\xA6), so it lines up "
                               "differently than in an editor (use spaces) [tab-layout]\n" +
                               Summary(1, 1, 0, 1),
                     .exit_status = 0});
    // The second case of the row needs a name of its own, as gtest refuses two alike. From here on
    // the back of the deque is this new name, while the case above keeps its pointer to the one
    // before. Adding the name has to stay ahead of the case below, which would otherwise be given
    // the first name again.
    names.push_back(std::string(row.name) + "_past_column_80");
    // With one letter more the last stands at column 81: it is the ninth from column 73, and in
    // the last row, where the tabs already lead to 81, the only one. The warning takes the place
    // of the note and does not come on top of it, so Summary has one warning and no note, and the
    // exit status becomes 1. The tab is named by the same number as in the note, as the added
    // letter stands behind the tabs.
    cases.push_back(
        {.name = names.back().c_str(),
         .control = Bytes(kSettings),
         .news = Bytes("T\n" + line + A(to_80 + 1) + "\n//\n"),
         .report =
             "Vornel.Txt:2: warning: tab at character " + at +
             ": the line's text goes on past column 80, to the start of the "
             "next row, as callers' terminals move the text after a tab on to "
             "the next tab stop (columns 9, 17, 25, \xE2\x80\xA6, 73) and a "
             "body line starts at column 6 (use spaces, or break the line) [tab-past-edge]\n" +
             Summary(1, 1, 1, 0),
         .exit_status = 1});
  }
  // Handing the vector over leaves the stored names where they are, so the pointers in the cases
  // hold in the result as well, and in copies made of it.
  return cases;
}

INSTANTIATE_TEST_SUITE_P(VornelCheckTabStops, Checks, testing::ValuesIn(TabStopCases()),
                         [](const testing::TestParamInfo<CheckCase>& info) {
                           // Ends the test's name with the case's, as in
                           // tab_from_column_7_to_column_80, where gtest would put the index of
                           // the case by default. A failure then tells the column and the side of
                           // the edge it is about, and a row put into the middle of the table does
                           // not rename the tests after it.
                           return info.param.name;
                         });

}  // namespace
}  // namespace vornel
