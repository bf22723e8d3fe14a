// vornel-check on Vornel.Ctl: setting lines too long or too few, empty settings, the Y/N
// prompt's question, and mark-up that reads on into what the display writes after it.
#include <gtest/gtest.h>

#include <string>

#include "app/vornel_check_cases.h"
#include "app/vornel_harness.h"

namespace vornel {
namespace {

using namespace vornel::test_support;  // the harness's files and helpers

// Feeds the parameterized Checks suite one case after another, each pairing the bytes of a
// settings file and a news file with the complete report and exit status expected for them. The
// cases share no state, so each can be read, moved or run alone. The seven settings are tied to
// places on the page: setting 1 to the top, 2 to the title, 3 to each body line, 4 and 5 to the
// Y/N prompt. A finding therefore depends on which setting a line ends up filling, not just on its
// text. The lambda at the end turns each case's name into the test's name.
INSTANTIATE_TEST_SUITE_P(
    VornelCheck, Checks,
    testing::Values(
        // ---- Vornel.Ctl ----
        CheckCase{
            .name = "setting_of_78",
            .control = Bytes(A(78) + "\n" + kSettings),
            .news = Bytes(kNews),
            .report =
                "Vornel.Ctl:1: warning: setting line of 78 characters: the text before each title, "
                "the text in front of each body line and the Y/N prompt come from the wrong lines; "
                "its line end is read as setting 2, which is empty, and settings 3 to 7 come from "
                "the lines after it, 1 line late (shorten it to 77 characters) "
                "[long-setting-line]\n" +
                Summary(1, 1, 1, 0),
            .exit_status = 1},
        CheckCase{
            .name = "setting_of_170",
            .control = Bytes("S1\n" + A(170) + "\n" + kSettings),
            .news = Bytes(kNews),
            .report =
                "Vornel.Ctl:2: warning: setting line of 170 characters: its text from "
                "character 79 on shows in front of each body line and in the Y/N prompt, and "
                "the Y/N prompt comes from the wrong lines; a setting holds 78 characters at "
                "most, so the line fills settings 2 to 4, and settings 5 to 7 come from the "
                "lines after it, 2 lines late (shorten it to 77 characters) [long-setting-line]\n" +
                Summary(1, 1, 1, 0),
            .exit_status = 1},
        CheckCase{.name = "long_setting_5_cuts_the_prompt",
                  .control = Bytes("S1\nS2\nS3\nS4\nMore news? " + std::string(67, '.') +
                                   ": [yellow]\nS6\n"),
                  .news = Bytes(kNews),
                  .report = "Vornel.Ctl:5: warning: setting line of 88 characters: it cuts the Y/N "
                            "prompt, and \": [yellow]\" is lost; a setting holds 78 characters at "
                            "most, so the line fills settings 5 and 6, and setting 7 comes from "
                            "the line after it, 1 line late (shorten it to 77 characters) "
                            "[long-setting-line]\n" +
                            Summary(1, 1, 1, 0),
                  .exit_status = 1},
        CheckCase{.name = "long_settings_never_written",
                  .control = Bytes("S1\nS2\nS3\nS4\n" + A(78) + "\n" + A(200) + "\n"),
                  .news = Bytes(kNews),
                  .report = Summary(1, 1, 0, 0),
                  .exit_status = 0},
        CheckCase{.name = "three_setting_lines",
                  .control = Bytes("S1\nS2\nS3\n"),
                  .news = Bytes(kNews),
                  .report = "Vornel.Ctl:3: warning: the Y/N prompt shows no question: the file has "
                            "3 lines, which fill settings 1 to 3, so settings 4 to 7 are empty "
                            "(add the missing lines) [short-settings]\n" +
                            Summary(1, 1, 1, 0),
                  .exit_status = 1},
        CheckCase{.name = "one_long_setting_line",
                  .control = Bytes(A(200) + "\n"),
                  .news = Bytes(kNews),
                  .report = "Vornel.Ctl:1: warning: setting line of 200 characters: its text from "
                            "character 79 on shows before each title and in front of each body "
                            "line; a setting holds 78 characters at most, so the line fills "
                            "settings 1 to 3 (shorten it to 77 characters) [long-setting-line]\n"
                            "Vornel.Ctl:1: warning: the Y/N prompt shows no question: the file has "
                            "1 line, which fills settings 1 to 3, so settings 4 to 7 are empty "
                            "(add the missing lines) [short-settings]\n" +
                            Summary(1, 1, 2, 0),
                  .exit_status = 1},
        CheckCase{
            .name = "four_setting_lines_with_a_question",
            .control = Bytes("S1\nS2\nS3\nMore news? \n"),
            .news = Bytes(kNews),
            .report = "Vornel.Ctl:4: note: the file has 4 lines, which fill settings 1 to 4, "
                      "so settings 5 to 7 are empty (add the missing lines) [short-settings]\n" +
                      Summary(1, 1, 0, 1),
            .exit_status = 0},
        CheckCase{.name = "empty_control_file",
                  .control = Bytes(""),
                  .news = Bytes(kNews),
                  .report = "Vornel.Ctl:1: warning: the Y/N prompt shows no question: the file is "
                            "empty, so all seven settings are empty (add the missing lines) "
                            "[short-settings]\n" +
                            Summary(1, 1, 1, 0),
                  .exit_status = 1},
        CheckCase{.name = "empty_setting",
                  .control = Bytes("S1\n\nS3\n\nS5\n"),
                  .news = Bytes(kNews),
                  .report = "Vornel.Ctl:2: note: setting 2 is empty [empty-setting]\n"
                            "Vornel.Ctl:4: note: setting 4 is empty [empty-setting]\n" +
                            Summary(1, 1, 0, 2),
                  .exit_status = 0},
        CheckCase{
            .name = "prompt_without_a_question",
            .control = Bytes("[lightblue]\n[yellow]\n[lightgreen]\n[lightcyan]\n\n"),
            .news = Bytes(kNews),
            .report =
                "Vornel.Ctl:5: warning: the Y/N prompt shows no question, as settings 4 and 5 draw "
                "no text (write the question, such as \"More news? \", in setting 5) "
                "[no-question]\n" +
                Summary(1, 1, 1, 0),
            .exit_status = 1},

        // A "[" a setting leaves open reads on into what the display writes after it:
        // setting 5 and the prompt's "[menu]" after setting 4, the bar after setting 1.
        CheckCase{
            .name = "prompt_question_inside_an_open_bracket",
            .control = Bytes("S1\nS2\nS3\n[x \nMore news? \n"),
            .news = Bytes(kNews),
            .report =
                "Vornel.Ctl:4: error: setting 4 leaves \"[x \" open: on every page callers lose "
                "the Y/N prompt, no page asking for Y or N, as the display reads on to the \"]\" "
                "of the mark-up written after the setting (close it with \"]\", or remove the "
                "\"[\") [setting-swallows]\n"
                "Vornel.Ctl:5: warning: the Y/N prompt shows no question, as settings 4 and 5 draw "
                "no text (write the question, such as \"More news? \", in setting 5) "
                "[no-question]\n" +
                Summary(1, 1, 1, 0, -1, 1),
            .exit_status = 2},
        CheckCase{
            .name = "byte_order_mark_before_an_open_bracket",
            .control = Bytes("\xEF\xBB\xBF[\nS2\nS3\nS4\nS5\n"),
            .news = Bytes(kNews),
            .report =
                "Vornel.Ctl:1: warning: byte-order mark at the start of the file: callers see "
                "\"\xE2\x88\xA9\xE2\x95\x97\xE2\x94\x90\" after \"[right]\" at the top of every "
                "page, and the bar's last 3 characters wrap onto row 2 (save the file without a "
                "BOM) [settings-byte-order-mark]\n"
                "Vornel.Ctl:1: warning: setting 1 leaves \"[\" open: callers see it drawn as text "
                "at the top of each page, as the display draws a \"[\" as text when a line end "
                "comes before its \"]\" (close it with \"]\", or remove the \"[\") "
                "[setting-bracket-shown]\n" +
                Mendable(1, Summary(1, 1, 2, 0)),
            .exit_status = 1},

        // ---- Mark-up in Vornel.Ctl: read on with what the display writes after it ----
        CheckCase{
            .name = "setting_3_open_takes_in_each_body_line_place",
            .control = Bytes("S1\nS2\n[lightgreen\nS4\nS5\n"),
            .news = Bytes(kNews),
            .report = "Vornel.Ctl:3: error: setting 3 leaves \"[lightgreen\" open: on every page "
                      "callers lose each body line's place, the body running on after the title, "
                      "as the display reads on to the \"]\" of the mark-up written after the "
                      "setting (close it with \"]\", or remove the \"[\") [setting-swallows]\n" +
                      Summary(1, 1, 0, 0, -1, 1),
            .exit_status = 2},
        CheckCase{
            .name = "setting_2_open_takes_in_the_title_place",
            .control = Bytes("S1\n[yellow\nS3\nS4\nS5\n"),
            .news = Bytes(kNews),
            .report = "Vornel.Ctl:2: error: setting 2 leaves \"[yellow\" open: on every page "
                      "callers lose each title's place on row 1, the title drawn where the bar "
                      "left the cursor, as the display reads on to the \"]\" of the mark-up "
                      "written after the setting (close it with \"]\", or remove the \"[\") "
                      "[setting-swallows]\n" +
                      Summary(1, 1, 0, 0, -1, 1),
            .exit_status = 2},
        CheckCase{
            .name = "setting_5_open_takes_in_the_prompt",
            .control = Bytes("S1\nS2\nS3\nS4\nMore news? [yellow\n"),
            .news = Bytes(kNews),
            .report = "Vornel.Ctl:5: error: setting 5 leaves \"[yellow\" open: on every page "
                      "callers lose the Y/N prompt, no page asking for Y or N, as the "
                      "display reads on to the \"]\" of the mark-up written after the "
                      "setting (close it with \"]\", or remove the \"[\") [setting-swallows]\n" +
                      Summary(1, 1, 0, 0, -1, 1),
            .exit_status = 2},
        CheckCase{
            .name = "setting_1_open_drawn_as_text",
            .control = Bytes("[lightblue\nS2\nS3\nS4\nS5\n"),
            .news = Bytes(kNews),
            .report =
                "Vornel.Ctl:1: warning: setting 1 leaves \"[lightblue\" open: callers see it drawn "
                "as text at the top of each page, as the display draws a \"[\" as text when a line "
                "end comes before its \"]\" (close it with \"]\", or remove the \"[\") "
                "[setting-bracket-shown]\n" +
                Summary(1, 1, 1, 0),
            .exit_status = 1},
        CheckCase{
            .name = "setting_4_open_closed_by_setting_5",
            .control = Bytes("S1\nS2\nS3\n[yellow \nMore]news? \n"),
            .news = Bytes(kNews),
            .report = "Vornel.Ctl:5: note: \"[yellow More]\" is mark-up to the display: callers "
                      "see nothing of it, as everything from \"[\" to the next \"]\" is read as a "
                      "command; noted once for the file (leave the brackets out of text) "
                      "[unknown-token]\n" +
                      Summary(1, 1, 0, 1),
            .exit_status = 0},
        // Text a setting draws in the colour of its background, and the bar after it, on
        // the first page or from the second on; dark gray on black shows.
        CheckCase{
            .name = "setting_text_drawn_unseen",
            .control = Bytes("[black on black]Hi\n[darkgray on black]\n[lightgreen]\n"
                             "More news? [yellow]\n[white]\n"),
            .news = Bytes(kNews),
            .report = "Vornel.Ctl:1: warning: callers do not see \"Hi\" at the top of each page: "
                      "setting 1 draws it black on black, as text in the colour of its own "
                      "background does not show (give it another colour, or another background) "
                      "[unseen-text]\n"
                      "Vornel.Ctl:1: warning: callers do not see the bar at the top of each page: "
                      "setting 1 leaves it drawn black on black, as text in the colour of its own "
                      "background does not show (give it another colour, or another background) "
                      "[unseen-text]\n" +
                      Summary(1, 1, 2, 0),
            .exit_status = 1},
        CheckCase{
            .name = "setting_text_drawn_unseen_on_later_pages",
            .control = Bytes("S1\n[yellow]\n[lightgreen]\nMore news? \n[blue on blue]\n"),
            .news = Bytes("T\nb\n//\nU\nb\n//\n"),
            .report =
                "Vornel.Ctl:1: warning: callers do not see \"S1\" at the top of each page from "
                "page 2 on: setting 1 draws it blue on blue, as text in the colour of its own "
                "background does not show (give it another colour, or another background) "
                "[unseen-text]\n"
                "Vornel.Ctl:5: warning: callers do not see the bar at the top of each page from "
                "page 2 on: setting 5 leaves it drawn blue on blue, as text in the colour of its "
                "own "
                "background does not show (give it another colour, or another background) "
                "[unseen-text]\n" +
                Summary(2, 2, 2, 0),
            .exit_status = 1},
        CheckCase{
            .name = "setting_slips_and_unknown_tokens",
            .control = Bytes("S1\n[yelow]\n[Y/N]\n[Y/N]\nMore news? [yellow]\n"),
            .news = Bytes(kNews),
            .report = "Vornel.Ctl:2: warning: \"[yelow]\" means nothing to the display: callers "
                      "see nothing of it, and it does nothing (did you mean \"[yellow]\"?) [slip]\n"
                      "Vornel.Ctl:3: note: \"[Y/N]\" is mark-up to the display: callers see "
                      "nothing of it, as everything from \"[\" to the next \"]\" is read as a "
                      "command; noted once for the file (leave the brackets out of text) "
                      "[unknown-token]\n" +
                      Summary(1, 1, 1, 1),
            .exit_status = 1}),
    [](const testing::TestParamInfo<CheckCase>& info) { return info.param.name; });

}  // namespace
}  // namespace vornel
