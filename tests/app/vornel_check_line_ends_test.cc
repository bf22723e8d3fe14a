// vornel-check on a line end after 69 or 70 characters, and where a longer title or line
// is cut: what the display draws next moves, and what the check says of it.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "support/run_program.h"
#include "support/scratch_dir.h"

#include "app/vornel_check_cases.h"
#include "app/vornel_harness.h"

namespace vornel {
namespace {

using namespace vornel::test_support;  // the harness's files and helpers

// The title stands on row 2 and the first body line on row 3, which gives the row numbers below:
// in body_line_split the 75-character line is the second of the body, so it starts on row 4 and
// its last 5 characters go to row 5. Summary takes the counts of items, body lines, warnings and
// notes, then of body rows where these differ from the lines. Mendable goes round it where a body
// line is too long, not for a long title or separator. A case with a warning expects exit status
// 1, one with notes alone 0.
INSTANTIATE_TEST_SUITE_P(
    VornelCheck, Checks,
    testing::Values(
        // ---- A line end after 69 or 70 characters: what the display draws next moves ----
        CheckCase{.name = "body_line_of_69_moves_setting_3",
                  .control = Bytes(kSettings),
                  .news = Bytes("T\n" + A(69) + "\nb\n//\n"),
                  .report = "Vornel.Txt:2: warning: line of 69 characters: setting 3's text moves "
                            "from row 3 to the start of row 4, as a line end follows the line "
                            "(shorten it to 68 characters) [line-end]\n" +
                            Mendable(1, Summary(1, 2, 1, 0)),
                  .exit_status = 1},
        CheckCase{
            .name = "body_line_of_69_moves_the_prompt",
            .control = Bytes(kSettings),
            .news = Bytes("T\n" + A(69) + "\n//\n"),
            .report =
                "Vornel.Txt:2: warning: line of 69 characters: the Y/N prompt moves down from row "
                "5 to row 6, as a line end follows the line (shorten it to 68 characters) "
                "[line-end]\n" +
                Mendable(1, Summary(1, 1, 1, 0)),
            .exit_status = 1},
        CheckCase{
            .name = "body_line_of_69_moves_only_colours",
            .control = Bytes(kColours),
            .news = Bytes("T\n" + A(69) + "\nb\n//\n"),
            .report =
                "Vornel.Txt:2: note: line of 69 characters: a line end follows the line; "
                "nothing visible moves (shorten it to 68 characters to be safe) [line-end]\n" +
                Mendable(1, Summary(1, 2, 0, 1)),
            .exit_status = 0},
        CheckCase{.name = "title_of_69_moves_only_colours",
                  .control = Bytes(kColours),
                  .news = Bytes(A(69) + "\nb\n//\n"),
                  .report = "Vornel.Txt:1: note: title of 69 characters: a line end follows the "
                            "title, so \"[white]\" starts a new line; nothing visible moves "
                            "(shorten it to 68 characters to be safe) [title-line-end]\n" +
                            Summary(1, 1, 0, 1),
                  .exit_status = 0},
        CheckCase{
            .name = "body_line_of_70_leaves_a_row_empty",
            .control = Bytes(kSettings),
            .news = Bytes("T\n" + A(70) + "\nb\n//\n"),
            .report =
                "Vornel.Txt:2: warning: line of 70 characters: row 4 stays empty and "
                "the lines below it move down a row, as the line end after character "
                "70 is read as a line of its own (shorten it to 68 characters) [empty-row]\n" +
                Mendable(1, Summary(1, 2, 1, 0, 3)),
            .exit_status = 1},
        CheckCase{
            .name = "body_line_of_70_before_the_prompt",
            .control = Bytes(kSettings),
            .news = Bytes("T\n" + A(70) + "\n//\n"),
            .report =
                "Vornel.Txt:2: warning: line of 70 characters: row 4 stays empty, setting 3's text "
                "shows on row 4 and the Y/N prompt moves down from row 5 to row 6, as the line end "
                "after character 70 is read as a line of its own (shorten it to 68 characters) "
                "[empty-row]\n" +
                Mendable(1, Summary(1, 1, 1, 0, 2)),
            .exit_status = 1},
        CheckCase{.name = "body_line_of_70_at_the_end_moves_nothing_visible",
                  .control = Bytes(kColours),
                  .news = Bytes("T\n" + A(70) + "\n"),
                  .report = "Vornel.Txt:2: note: line of 70 characters: row 4 stays empty, but "
                            "nothing visible moves: the line end after character 70 is read as a "
                            "line of its own (shorten it to 68 characters to be safe) [empty-row]\n"
                            "Vornel.Txt:2: note: no \"//\" after the last item, \"T\": its page "
                            "ends the display without a Y/N prompt [last-item-open]\n" +
                            Mendable(1, Summary(1, 1, 0, 2, 2)),
                  .exit_status = 0},
        CheckCase{
            .name = "long_titles",
            .control = Bytes(kSettings),
            .news = Bytes(A(69) + "\n//\n" + A(70) + "\n//\n" + A(75) + "\n//\n"),
            .report = "Vornel.Txt:1: warning: title of 69 characters: the Y/N prompt moves down "
                      "from row 3 to row 4, as a line end follows the title and \"[white]\" starts "
                      "a new line (shorten it to 68 characters) [title-line-end]\n"
                      "Vornel.Txt:3: warning: title of 70 characters: row 3 stays empty, setting "
                      "3's text shows on row 2 and the Y/N prompt moves down from row 3 to row 5, "
                      "as the line end after character 70 is read as a line of its own (shorten it "
                      "to 68 characters) [title-empty-row]\n"
                      "Vornel.Txt:5: warning: title of 75 characters: its text from character 71 "
                      "on goes to row 3, as a title is cut after 70 characters, at \"" +
                      A(20) + "|" + A(5) + "\" (shorten it to 68 characters) [long-title]\n" +
                      Summary(3, 0, 3, 0, 2),
            .exit_status = 1},
        CheckCase{.name = "long_title_moves_the_body",
                  .control = Bytes(kSettings),
                  .news = Bytes(A(150) + "\nb\n//\n"),
                  .report = "Vornel.Txt:1: warning: title of 150 characters: its text from "
                            "character 71 on goes to rows 3 to 4 and the body moves down 2 rows, "
                            "as a title is cut after 70 characters, at \"" +
                            A(20) + "|" + A(20) +
                            "\" (shorten it to 68 characters) [long-title]\n" +
                            Summary(1, 1, 1, 0, 3),
                  .exit_status = 1},

        // ---- Lines cut at 70 characters ----
        CheckCase{
            .name = "body_line_split",
            .control = Bytes(kSettings),
            .news = Bytes("T\nb\n" + A(75) + "\n//\n"),
            .report = "Vornel.Txt:3: note: line of 75 characters continues on row 5, cut at \"" +
                      A(20) + "|" + A(5) +
                      "\" (break it into lines of at most 68 characters) [long-line]\n" +
                      Mendable(1, Summary(1, 2, 0, 1, 3)),
            .exit_status = 0},
        CheckCase{
            .name = "split_mid_word_quoted",
            .control = Bytes(kSettings),
            .news = Bytes("T\n" + A(50) + "restored from the tape backup\n//\n"),
            .report =
                "Vornel.Txt:2: note: line of 79 characters continues on row 4, cut at \"restored "
                "from the ta|pe backup\" (break it into lines of at most 68 characters) "
                "[long-line]\n" +
                Mendable(1, Summary(1, 1, 0, 1, 2)),
            .exit_status = 0},
        CheckCase{
            .name = "long_separator",
            .control = Bytes(kSettings),
            .news = Bytes("T\n//" + A(70) + "\nb\n"),
            .report =
                "Vornel.Txt:2: warning: separator line of 72 characters: the next "
                "page's title is \"AA\", its text from character 71 on, and the next "
                "line goes to that page's body (shorten it to 68 characters) [long-separator]\n"
                "Vornel.Txt:3: note: no \"//\" after the last item, \"AA\": its page "
                "ends the display without a Y/N prompt [last-item-open]\n" +
                Summary(2, 1, 1, 1),
            .exit_status = 1},
        CheckCase{.name = "separator_after_the_cut",
                  .control = Bytes(kSettings),
                  .news = Bytes("T\n" + std::string(70, '0') + "//x\nNext\n"),
                  .report = "Vornel.Txt:2: warning: line of 73 characters: the item ends here, "
                            "\"x\" is not shown, and the next line starts a new item, as the text "
                            "from character 71 on starts with \"//\" and closes the item (break it "
                            "into lines of at most 68 characters) [item-ends-inside]\n"
                            "Vornel.Txt:3: note: no \"//\" after the last item, \"Next\": its page "
                            "ends the display without a Y/N prompt [last-item-open]\n" +
                            Mendable(1, Summary(2, 1, 1, 1)),
                  .exit_status = 1},
        CheckCase{
            .name = "title_cut_by_a_separator",
            .control = Bytes(kSettings),
            .news = Bytes(std::string(70, 'a') + "//rest\nNext\nb\n//\n"),
            .report =
                "Vornel.Txt:1: warning: title of 76 characters: the page ends after its title, "
                "\"rest\" is not shown, and the next line starts a new item, as the text from "
                "character 71 on starts with \"//\" and closes the item; a line end follows the "
                "title, so \"[white]\" starts a new line (shorten it to 68 characters) "
                "[title-ends-page]\n" +
                Summary(2, 1, 1, 0),
            .exit_status = 1},
        CheckCase{
            .name = "separator_of_70_leaves_an_empty_title",
            .control = Bytes(kSettings),
            .news = Bytes("T\nb\n//" + std::string(68, '0') + "\nSecond\n"),
            .report = "Vornel.Txt:3: warning: separator line of 70 characters: the next page "
                      "has no title, and the next line goes to its body, as the separator's "
                      "line end is read as that page's title (shorten it to 68 characters) "
                      "[long-separator]\n"
                      "Vornel.Txt:4: note: no \"//\" after the last item, which has no "
                      "title: its page ends the display without a Y/N prompt [last-item-open]\n" +
                      Summary(2, 2, 1, 1),
            .exit_status = 1},
        CheckCase{
            .name = "line_of_70_at_the_end_without_line_end",
            .control = Bytes(kSettings),
            .news = Bytes("T\n" + std::string(70, '0')),
            .report =
                "Vornel.Txt:2: note: line of 70 characters: a line end follows the "
                "line; nothing visible moves (shorten it to 68 characters to be safe) [line-end]\n"
                "Vornel.Txt:2: note: no \"//\" after the last item, \"T\": its page "
                "ends the display without a Y/N prompt [last-item-open]\n" +
                Mendable(1, Summary(1, 1, 0, 2)),
            .exit_status = 0}),
    [](const testing::TestParamInfo<CheckCase>& info) { return info.param.name; });

// The checker must predict the line end that vornel puts behind a long title or body
// line from the very rule vornel applies: the two programs run on the same board.
TEST(VornelCheck, PredictsTheLineEndVornelAddsToALongLine) {
  // Three lengths around the edge of the rule: 68 is the longest without a line end behind it, 69
  // the first with one, and 70 fills a piece, so that its line end is read as the next. With a
  // title and a body run for each that makes six passes.
  for (const std::size_t length : {68u, 69u, 70u}) {
    // A title and a body line are tried apart, as the checker has findings of its own for each:
    // for 69 characters, [title-line-end] and [line-end]. The rule could be right for one and
    // wrong for the other.
    for (const bool title : {true, false}) {
      // The run of x is exactly as long as the pass asks, and no other line of the news holds an
      // x, so a search for it with a line end added can match only at the end of this line.
      const std::string text(length, 'x');
      // The title is the first line of the news, while a body line needs a title ahead of it and
      // so comes second. The number later picks out the findings on the line under test.
      const std::string line_number = title ? "1" : "2";
      // Made anew in each pass, so that the Vornel.Mec read below is the one this pass built. A
      // longer run left from another pass would match too: 69 x and a line end contain 68 x and a
      // line end.
      ScratchDir dir;
      // Both programs get the same settings, as the effect of a line end depends on setting 3:
      // with these its text moves, while nothing visible does where it only sets a colour.
      WriteFile(dir / "Vornel.Ctl", kSettings);
      // For 69 the body run gives "T", 69 x, "b" and "//", and the title run the same without "T".
      // The closing "//" keeps out the [last-item-open] note.
      WriteFile(dir / "Vornel.Txt", (title ? "" : "T\n") + text + "\nb\n//\n");
      // vornel has to run first and succeed, as the prediction is held against the board it
      // builds, and a board from a failed run would say nothing about the rule. ASSERT ends the
      // whole test here, so the lengths still to come are not tried.
      ASSERT_EQ(RunProgram(VORNEL_BINARY, {}, dir.path()).exit_status, 0);
      // The exit status is left unchecked on purpose of the comparison: a line end that moves what
      // callers see is a warning and makes it 1, which is the right answer for 69 and 70
      // characters and no failure of the test.
      const ProgramResult check = RunProgram(VORNEL_CHECK_BINARY, {}, dir.path());
      // Names the pass in a failure message, such as "69 title" or "70 body line", as the six
      // passes share the same two EXPECT lines.
      const std::string shown = std::to_string(length) + (title ? " title" : " body line");

      // True if the board has the text with a carriage return and line feed straight after it. For
      // 68 characters something else follows the last x, and the search fails.
      const bool built = ReadFile(dir / "Vornel.Mec").find(text + "\r\n") != std::string::npos;
      const std::string finding = "Vornel.Txt:" + line_number + ": ";
      // Takes the first finding on that line. Having none is the expected answer for 68 characters
      // and gives npos.
      const std::size_t at = check.standard_output.find(finding);
      // Cuts out that one finding, up to its newline, so that words from findings on other lines
      // or from the summary cannot count as a prediction. With no finding the text is empty,
      // neither phrase below is found in it, and the prediction comes out false.
      const std::string said =
          at == std::string::npos
              ? ""
              : check.standard_output.substr(at, check.standard_output.find('\n', at) - at);
      // 70 characters fill a read: its line end is then a piece of its own, an empty row.
      const bool predicted = said.find("line end") != std::string::npos ||
                             said.find("stays empty") != std::string::npos;
      // Asks only that the two agree: both false for 68, both true for 69 and 70. The message
      // carries the checker's whole output, as the finding may be there in other words than the
      // two phrases looked for.
      EXPECT_EQ(predicted, built) << shown << "\n" << check.standard_output;
      // Holds the board itself to the limit of 69. Without this the test would also pass if vornel
      // stopped adding the line end and the checker stopped predicting it. A new limit means new
      // lengths in the loop above, so that they still lie on both sides of it.
      EXPECT_EQ(built, length >= 69) << shown;
    }
  }
}

}  // namespace
}  // namespace vornel
