// vornel-check on items and their screens: titles, items too long for the screen, a text
// that leaves its last item open or holds none, and the worked examples.
#include <gtest/gtest.h>

#include <string>

#include "support/run_program.h"

#include "app/vornel_check_cases.h"
#include "app/vornel_harness.h"

namespace vornel {
namespace {

using namespace vornel::test_support;  // the harness's files and helpers

INSTANTIATE_TEST_SUITE_P(
    VornelCheck, Checks,
    testing::Values(
        CheckCase{.name = "clean",
                  .control = Bytes(kSettings),
                  .news = Bytes(kNews),
                  .report = Summary(1, 1, 0, 0),
                  .exit_status = 0},

        // ---- Items and screens ----
        CheckCase{
            .name = "empty_title",
            .control = Bytes(kSettings),
            .news = Bytes("T\n//\n\nb\n//\n"),
            .report =
                "Vornel.Txt:3: warning: empty line read as a title: the page shows no "
                "title over the bar (remove the line, or write the title on it) [empty-title]\n" +
                Summary(2, 1, 1, 0),
            .exit_status = 1},
        CheckCase{
            .name = "item_past_row_24",
            .control = Bytes(kSettings),
            .news = Bytes([] {
              std::string news = "Long\n";
              for (int i = 0; i < 23; ++i) news += "x\n";
              return news + "//\n";
            }()),
            .report =
                "Vornel.Txt:24: warning: item \"Long\" runs past row 24 of a 25-line screen: "
                "this line goes to row 25 (split the item with a \"//\" line) [past-screen]\n" +
                Summary(1, 23, 1, 0),
            .exit_status = 1},
        CheckCase{.name = "last_item_open",
                  .control = Bytes(kSettings),
                  .news = Bytes("T\nb\n//\nU\nc\n"),
                  .report = "Vornel.Txt:5: note: no \"//\" after the last item, \"U\": its page "
                            "ends the display without a Y/N prompt [last-item-open]\n" +
                            Summary(2, 2, 0, 1),
                  .exit_status = 0},
        CheckCase{.name = "empty_news",
                  .control = Bytes(kSettings),
                  .news = Bytes(""),
                  .report = "Vornel.Txt:1: warning: no news items: the display will hold only the "
                            "closing label [no-items]\n" +
                            Summary(0, 0, 1, 0),
                  .exit_status = 1},
        CheckCase{.name = "nothing_before_a_ctrl_z",
                  .control = Bytes(kSettings),
                  .news = Bytes("\x1A"),
                  .report = "Vornel.Txt:1: warning: no news items: the display will hold only the "
                            "closing label [no-items]\n" +
                            Summary(0, 0, 1, 0),
                  .exit_status = 1}),
    [](const testing::TestParamInfo<CheckCase>& info) { return info.param.name; });

TEST(VornelCheck, FindsNothingToWarnAboutInTheExamples) {
  // Running from the root directory means the texts can be found through the path argument alone.
  const ProgramResult run = RunProgram(VORNEL_CHECK_BINARY, {EXAMPLES_DIR}, "/");
  EXPECT_EQ(run.exit_status, 0) << run.standard_output;
  EXPECT_EQ(run.standard_output.find("warning:"), std::string::npos) << run.standard_output;
  // The count proves that the examples were really read, as a run over no items would also lack
  // this text. It has to change when an example item is added or removed.
  EXPECT_NE(run.standard_output.find("vornel-check: 3 items"), std::string::npos);
}

}  // namespace
}  // namespace vornel
