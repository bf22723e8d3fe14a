/*
 * Builds a table of program runs as plain data; nothing here starts a program or touches a file.
 * Each row pairs the starting states of the control, news and pages files with the outcome
 * expected of the run. Every row expects kSucceeded and exit status 0, so what a row really tests
 * is the pages text. That text is joined from Head, Body, kPageEnd and literal pieces with kTail
 * last, then passed through OnDisk, unless kTailOnly or ExamplePages() gives it whole. The two
 * helpers on top make the input and the matching output of one long item, and work as a pair only
 * when given the same count.
 */
#include "app/run_cases.h"

namespace vornel::test_support {
namespace {

// The text ends without a separator line, so the item is closed by the end of the news alone. A
// count of zero or less leaves just the title line.
std::string ManyBodyLines(int count) {
  std::string news = "Long item\n";
  for (int i = 0; i < count; ++i) news += "line\n";
  return news;
}
// Spells out the pages expected for ManyBodyLines with the same count. The title and the body word
// are written again here by hand, so a change to one helper needs the same change in the other.
std::string ManyBodyPages(int count) {
  // The column is 40 less half the title's length, rounded down: "Long item" has 9 characters, so
  // 40 - 4 = 36. The table's other columns follow the same rule, such as 38 for "Next" and 39 for
  // "Ti". A newline kept in a title counts too.
  std::string pages = Head(36, "Long item");
  // Body rows start at 3 and have no upper limit: a count of 30 gives rows 3 to 32.
  for (int i = 0; i < count; ++i) pages += Body(3 + i, "line");
  // No kPageEnd comes before kTail, because the news has no closing separator. A row whose news
  // ends in one, such as two_separators_in_a_row, expects both.
  return OnDisk(pages + kTail);
}

}  // namespace

// The first line of the news, and the first after a separator, is a title whatever it holds, even
// //. Elsewhere a line starting with // ends the item and its other text is dropped, while "/",
// "/x" and " x//" stay body lines. One piece of a line holds at most 70 characters: A(68) is
// expected bare, A(69) with a newline added, A(70) with a newline and then an empty line, and
// A(75) as A(70) and A(5) on two rows. What overflows a separator becomes the next title, as
// "Next" does.
std::vector<RunCase> EndToEndRuns() {
  // Designated initializers must keep RunCase's member order, so arguments goes between pages and
  // expected; without it the list is empty. The NUL row passes the length 13, since a bare literal
  // would stop at its first NUL. Carriage returns vanish even inside a line, so "b\rc" gives "bc",
  // and the final \x1A adds no text. In the last row the long first setting takes up two places,
  // so L2 lands after [white], where the three-setting row has its third, and L5 to L7 are not in
  // the expected text.
  return {
      // ---- Driver: transcripts and arguments ----
      RunCase{.name = "worked_example",
              .control = Bytes(kExampleControl),
              .news = Bytes(kExampleNews),
              .pages = Absent(),
              .expected = {.standard_output = kSucceeded,
                           .exit_status = 0,
                           .pages_after = ExamplePages()}},
      RunCase{.name = "arguments_are_ignored",
              .control = Bytes(kExampleControl),
              .news = Bytes(kExampleNews),
              .pages = Absent(),
              .arguments = {"--he", "-x", "Other.Txt"},
              .expected = {.standard_output = kSucceeded,
                           .exit_status = 0,
                           .pages_after = ExamplePages()}},
      RunCase{.name = "old_pages_replaced_not_appended",
              .control = Bytes(kSettings),
              .news = Bytes("T\n"),
              .pages = Bytes(kOldPages + kOldPages),
              .expected = {.standard_output = kSucceeded,
                           .exit_status = 0,
                           .pages_after = OnDisk(Head(40, "T") + kTail)}},

      // ---- Items, titles and separators ----
      RunCase{
          .name = "empty_news",
          .control = Bytes(kSettings),
          .news = Bytes(""),
          .pages = Absent(),
          .expected = {.standard_output = kSucceeded, .exit_status = 0, .pages_after = kTailOnly}},
      RunCase{.name = "separator_as_first_title",
              .control = Bytes(kSettings),
              .news = Bytes("//\nbody\n"),
              .pages = Absent(),
              .expected = {.standard_output = kSucceeded,
                           .exit_status = 0,
                           .pages_after = OnDisk(Head(39, "//") + Body(3, "body") + kTail)}},
      RunCase{.name = "two_separators_in_a_row",
              .control = Bytes(kSettings),
              .news = Bytes("T\n//\n//\nb\n//\n"),
              .pages = Absent(),
              .expected = {.standard_output = kSucceeded,
                           .exit_status = 0,
                           .pages_after = OnDisk(Head(40, "T") + kPageEnd + Head(39, "//") +
                                                 Body(3, "b") + kPageEnd + kTail)}},
      RunCase{.name = "separator_text_and_slash_lines",
              .control = Bytes(kSettings),
              .news = Bytes("T\n/\n/x\n x//\n//rest is ignored\n"),
              .pages = Absent(),
              .expected = {.standard_output = kSucceeded,
                           .exit_status = 0,
                           .pages_after = OnDisk(Head(40, "T") + Body(3, "/") + Body(4, "/x") +
                                                 Body(5, " x//") + kPageEnd + kTail)}},
      RunCase{.name = "empty_title_and_empty_body_line",
              .control = Bytes(kSettings),
              .news = Bytes("\nx\n\ny\n"),
              .pages = Absent(),
              .expected = {.standard_output = kSucceeded,
                           .exit_status = 0,
                           .pages_after = OnDisk(Head(40, "") + Body(3, "x") + Body(4, "") +
                                                 Body(5, "y") + kTail)}},
      RunCase{.name = "rows_keep_counting_past_the_screen",
              .control = Bytes(kSettings),
              .news = Bytes(ManyBodyLines(30)),
              .pages = Absent(),
              .expected = {.standard_output = kSucceeded,
                           .exit_status = 0,
                           .pages_after = ManyBodyPages(30)}},

      // ---- The line-length rule: no character is lost ----
      RunCase{.name = "body_lines_68_69_70",
              .control = Bytes(kSettings),
              .news = Bytes("T\n" + A(68) + "\n" + A(69) + "\n" + A(70) + "\nz\n"),
              .pages = Absent(),
              .expected = {.standard_output = kSucceeded,
                           .exit_status = 0,
                           .pages_after =
                               OnDisk(Head(40, "T") + Body(3, A(68)) + Body(4, A(69) + "\n") +
                                      Body(5, A(70) + "\n") + Body(6, "") + Body(7, "z") + kTail)}},
      RunCase{.name = "body_line_longer_than_70",
              .control = Bytes(kSettings),
              .news = Bytes("T\n" + A(75) + "\n"),
              .pages = Absent(),
              .expected = {.standard_output = kSucceeded,
                           .exit_status = 0,
                           .pages_after = OnDisk(Head(40, "T") + Body(3, A(70) + "\n") +
                                                 Body(4, A(5)) + kTail)}},
      RunCase{.name = "titles_68_69_70_and_longer",
              .control = Bytes(kSettings),
              .news = Bytes(A(68) + "\n//\n" + A(69) + "\n//\n" + A(70) + "\n//\n" + A(72) + "\n"),
              .pages = Absent(),
              .expected = {.standard_output = kSucceeded,
                           .exit_status = 0,
                           .pages_after =
                               OnDisk(Head(6, A(68)) + kPageEnd + Head(5, A(69) + "\n") + kPageEnd +
                                      Head(5, A(70) + "\n") + Body(3, "") + kPageEnd +
                                      Head(5, A(70) + "\n") + Body(3, "AA") + kTail)}},
      RunCase{.name = "long_separator_starts_next_title",
              .control = Bytes(kSettings),
              .news = Bytes("T\n//" + A(68) + "Next\nb\n"),
              .pages = Absent(),
              .expected = {.standard_output = kSucceeded,
                           .exit_status = 0,
                           .pages_after = OnDisk(Head(40, "T") + kPageEnd + Head(38, "Next") +
                                                 Body(3, "b") + kTail)}},

      // ---- Bytes of the news text ----
      RunCase{.name = "nul_ends_a_lines_text",
              .control = Bytes(kSettings),
              .news = Bytes(std::string("Ti\0tle\nbo\0dy\n", 13)),
              .pages = Absent(),
              .expected = {.standard_output = kSucceeded,
                           .exit_status = 0,
                           .pages_after = OnDisk(Head(39, "Ti") + Body(3, "bo") + kTail)}},
      RunCase{.name = "carriage_returns_and_final_ctrl_z",
              .control = Bytes(kSettings),
              .news = Bytes("T\r\nb\rc\r\n\xB0[red]\r\n\x1A"),
              .pages = Absent(),
              .expected = {.standard_output = kSucceeded,
                           .exit_status = 0,
                           .pages_after = OnDisk(Head(40, "T") + Body(3, "bc") +
                                                 Body(4, "\xB0[red]") + kTail)}},

      // ---- Settings ----
      RunCase{.name = "empty_control_file",
              .control = Bytes(""),
              .news = Bytes("T\nb\n//\n"),
              .pages = Absent(),
              .expected = {.standard_output = kSucceeded,
                           .exit_status = 0,
                           .pages_after =
                               OnDisk("[cls][repeatseq 1 left 255][right]{bar}[locate 1 40]T[white]"
                                      "[locate 3 6]b\n\n[menu]YN|\n[choice]N [goto end]\n" +
                                      kTail)}},
      RunCase{.name = "three_settings_without_line_end",
              .control = Bytes("S1\nS2\n [S3] "),
              .news = Bytes("T\nb\n//\n"),
              .pages = Absent(),
              .expected = {.standard_output = kSucceeded,
                           .exit_status = 0,
                           .pages_after =
                               OnDisk(Head(40, "T") +
                                      " [S3] [locate 3 6]b\n\n[menu]YN|\n[choice]N [goto end]\n" +
                                      kTail)}},
      RunCase{.name = "setting_of_78_shifts_the_rest",
              .control = Bytes(A(78) + "\nL2\nL3\nL4\nL5\nL6\nL7\n"),
              .news = Bytes("T\nb\n//\n"),
              .pages = Absent(),
              .expected = {.standard_output = kSucceeded,
                           .exit_status = 0,
                           .pages_after =
                               OnDisk("[cls][repeatseq 1 left 255][right]" + A(78) +
                                      "{bar}[locate 1 40]T[white]L2[locate 3 6]b\n\nL3L4[menu]YN|\n"
                                      "[choice]N [goto end]\n" +
                                      kTail)}}};
}

}  // namespace vornel::test_support
