#include "app/run_cases.h"

namespace vornel::test_support {
namespace {

std::string ManyBodyLines(int count) {
  std::string news = "Long item\n";
  for (int i = 0; i < count; ++i) news += "line\n";
  return news;
}
std::string ManyBodyPages(int count) {
  std::string pages = Head(36, "Long item");
  for (int i = 0; i < count; ++i) pages += Body(3 + i, "line");
  return OnDisk(pages + kTail);
}

}  // namespace

std::vector<RunCase> EndToEndRuns() {
  return {
      // ---- Driver: transcripts and arguments ----
      RunCase{"worked_example",
              Bytes(kExampleControl),
              Bytes(kExampleNews),
              Absent(),
              {},
              {kSucceeded, 0, ExamplePages()}},
      RunCase{"arguments_are_ignored",
              Bytes(kExampleControl),
              Bytes(kExampleNews),
              Absent(),
              {"--help", "-x", "Other.Txt"},
              {kSucceeded, 0, ExamplePages()}},
      RunCase{"old_pages_replaced_not_appended",
              Bytes(kSettings),
              Bytes("T\n"),
              Bytes(kOldPages + kOldPages),
              {},
              {kSucceeded, 0, OnDisk(Head(40, "T") + kTail)}},

      // ---- Items, titles and separators ----
      RunCase{"empty_news", Bytes(kSettings), Bytes(""), Absent(), {}, {kSucceeded, 0, kTailOnly}},
      RunCase{"separator_as_first_title",
              Bytes(kSettings),
              Bytes("//\nbody\n"),
              Absent(),
              {},
              {kSucceeded, 0, OnDisk(Head(39, "//") + Body(3, "body") + kTail)}},
      RunCase{
          "two_separators_in_a_row",
          Bytes(kSettings),
          Bytes("T\n//\n//\nb\n//\n"),
          Absent(),
          {},
          {kSucceeded, 0,
           OnDisk(Head(40, "T") + kPageEnd + Head(39, "//") + Body(3, "b") + kPageEnd + kTail)}},
      RunCase{"separator_text_and_slash_lines",
              Bytes(kSettings),
              Bytes("T\n/\n/x\n x//\n//rest is ignored\n"),
              Absent(),
              {},
              {kSucceeded, 0,
               OnDisk(Head(40, "T") + Body(3, "/") + Body(4, "/x") + Body(5, " x//") + kPageEnd +
                      kTail)}},
      RunCase{"empty_title_and_empty_body_line",
              Bytes(kSettings),
              Bytes("\nx\n\ny\n"),
              Absent(),
              {},
              {kSucceeded, 0,
               OnDisk(Head(40, "") + Body(3, "x") + Body(4, "") + Body(5, "y") + kTail)}},
      RunCase{"rows_keep_counting_past_the_screen",
              Bytes(kSettings),
              Bytes(ManyBodyLines(30)),
              Absent(),
              {},
              {kSucceeded, 0, ManyBodyPages(30)}},

      // ---- The line-length rule: no character is lost ----
      RunCase{"body_lines_68_69_70",
              Bytes(kSettings),
              Bytes("T\n" + A(68) + "\n" + A(69) + "\n" + A(70) + "\nz\n"),
              Absent(),
              {},
              {kSucceeded, 0,
               OnDisk(Head(40, "T") + Body(3, A(68)) + Body(4, A(69) + "\n") +
                      Body(5, A(70) + "\n") + Body(6, "") + Body(7, "z") + kTail)}},
      RunCase{
          "body_line_longer_than_70",
          Bytes(kSettings),
          Bytes("T\n" + A(75) + "\n"),
          Absent(),
          {},
          {kSucceeded, 0, OnDisk(Head(40, "T") + Body(3, A(70) + "\n") + Body(4, A(5)) + kTail)}},
      RunCase{"titles_68_69_70_and_longer",
              Bytes(kSettings),
              Bytes(A(68) + "\n//\n" + A(69) + "\n//\n" + A(70) + "\n//\n" + A(72) + "\n"),
              Absent(),
              {},
              {kSucceeded, 0,
               OnDisk(Head(6, A(68)) + kPageEnd + Head(5, A(69) + "\n") + kPageEnd +
                      Head(5, A(70) + "\n") + Body(3, "") + kPageEnd + Head(5, A(70) + "\n") +
                      Body(3, "AA") + kTail)}},
      RunCase{"long_separator_starts_next_title",
              Bytes(kSettings),
              Bytes("T\n//" + A(68) + "Next\nb\n"),
              Absent(),
              {},
              {kSucceeded, 0,
               OnDisk(Head(40, "T") + kPageEnd + Head(38, "Next") + Body(3, "b") + kTail)}},

      // ---- Bytes of the news text ----
      RunCase{"nul_ends_a_lines_text",
              Bytes(kSettings),
              Bytes(std::string("Ti\0tle\nbo\0dy\n", 13)),
              Absent(),
              {},
              {kSucceeded, 0, OnDisk(Head(39, "Ti") + Body(3, "bo") + kTail)}},
      RunCase{
          "carriage_returns_and_final_ctrl_z",
          Bytes(kSettings),
          Bytes("T\r\nb\rc\r\n\xB0[red]\r\n\x1A"),
          Absent(),
          {},
          {kSucceeded, 0, OnDisk(Head(40, "T") + Body(3, "bc") + Body(4, "\xB0[red]") + kTail)}},

      // ---- Settings ----
      RunCase{"empty_control_file",
              Bytes(""),
              Bytes("T\nb\n//\n"),
              Absent(),
              {},
              {kSucceeded, 0,
               OnDisk("[cls][repeatseq 1 left 255][right]{bar}[locate 1 40]T[white]"
                      "[locate 3 6]b\n\n[menu]YN|\n[choice]N [goto end]\n" +
                      kTail)}},
      RunCase{"three_settings_without_line_end",
              Bytes("S1\nS2\n [S3] "),
              Bytes("T\nb\n//\n"),
              Absent(),
              {},
              {kSucceeded, 0,
               OnDisk(Head(40, "T") + " [S3] [locate 3 6]b\n\n[menu]YN|\n[choice]N [goto end]\n" +
                      kTail)}},
      RunCase{"setting_of_78_shifts_the_rest",
              Bytes(A(78) + "\nL2\nL3\nL4\nL5\nL6\nL7\n"),
              Bytes("T\nb\n//\n"),
              Absent(),
              {},
              {kSucceeded, 0,
               OnDisk("[cls][repeatseq 1 left 255][right]" + A(78) +
                      "{bar}[locate 1 40]T[white]L2[locate 3 6]b\n\nL3L4[menu]YN|\n"
                      "[choice]N [goto end]\n" +
                      kTail)}}};
}

}  // namespace vornel::test_support
