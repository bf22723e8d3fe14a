// vornel-check on files that are missing, are directories or cannot be read, and on the
// names it finds them under.
#include <gtest/gtest.h>

#include <string>

#include "app/vornel_check_cases.h"
#include "app/vornel_harness.h"

namespace vornel {
namespace {

using namespace vornel::test_support;  // the harness's files and helpers

// Each row puts a control file and a news text into the states it names and gives the whole
// report, the exit status and the system's message expected on standard error. A control file that
// cannot be opened does not end the check: the news text is still read, so its item and body line
// are counted and its lone CR is still reported, while a news text that cannot be read leaves
// those counts at 0. An error outranks warnings and makes the status 2. Findings use a file's name
// as it stands in the directory, and the usual spelling when no file matches, as with
// "Vornel.Txt.bak".
INSTANTIATE_TEST_SUITE_P(
    VornelCheck, Checks,
    testing::Values(
        // ---- Files that cannot be read ----
        CheckCase{.name = "control_missing",
                  .control = Absent(),
                  .news = Bytes(kNews),
                  .report = "Vornel.Ctl: error: cannot be opened [cannot-open]\n" +
                            Summary(1, 1, 0, 0, -1, 1),
                  .exit_status = 2,
                  .standard_error = "vornel-check: {dir}/Vornel.Ctl: No such file or directory\n"},
        // An error among warnings: counted, and the status is the error's.
        CheckCase{
            .name = "summary_counts_errors",
            .control = Absent(),
            .news = Bytes("T\nb\rc\r\n//\n"),
            .report = "Vornel.Ctl: error: cannot be opened [cannot-open]\n"
                      "Vornel.Txt:2: warning: lone CR: the text on both sides of it is read as one "
                      "line, as vornel drops every CR (end the line with CR LF or LF) [lone-cr]\n" +
                      Summary(1, 1, 1, 0, -1, 1),
            .exit_status = 2,
            .standard_error = "vornel-check: {dir}/Vornel.Ctl: No such file or directory\n"},
        CheckCase{.name = "news_missing",
                  .control = Bytes(kSettings),
                  .news = Absent(),
                  .report = "Vornel.Txt: error: not there: vornel would write a display with no "
                            "pages [no-news-text]\n" +
                            Summary(0, 0, 0, 0, -1, 1),
                  .exit_status = 2,
                  .standard_error = "vornel-check: {dir}/Vornel.Txt: No such file or directory\n"},
        CheckCase{.name = "news_a_directory",
                  .control = Bytes(kSettings),
                  .news = Directory(),
                  .report = "Vornel.Txt: error: cannot be opened [cannot-open]\n" +
                            Summary(0, 0, 0, 0, -1, 1),
                  .exit_status = 2,
                  .standard_error = "vornel-check: {dir}/Vornel.Txt: Is a directory\n"},
        CheckCase{.name = "news_unreadable",
                  .control = Bytes(kSettings),
                  .news = kUnreadable,
                  .report = "Vornel.Txt: error: cannot be read [cannot-read]\n" +
                            Summary(0, 0, 0, 0, -1, 1),
                  .exit_status = 2,
                  .standard_error = "vornel-check: {dir}/Vornel.Txt: Input/output error\n"},

        // ---- The names of the files found ----
        CheckCase{
            .name = "names_in_their_letter_case",
            .control = Bytes("S1\n\nS3\nS4\nS5\n"),
            .news = Bytes("T\n" + A(70) + "\nb\n//\n"),
            .report =
                "VORNEL.CTL:2: note: setting 2 is empty [empty-setting]\n"
                "vornel.txt:2: warning: line of 70 characters: row 4 stays empty and "
                "the lines below it move down a row, as the line end after character "
                "70 is read as a line of its own (shorten it to 68 characters) [empty-row]\n" +
                Mendable(1, Summary(1, 2, 1, 1, 3)),
            .exit_status = 1,
            .control_name = "VORNEL.CTL",
            .news_name = "vornel.txt"},
        CheckCase{.name = "missing_news_named_as_asked",
                  .control = Bytes(kSettings),
                  .news = Bytes(kNews),
                  .report = "Vornel.Txt: error: not there: vornel would write a display with no "
                            "pages [no-news-text]\n" +
                            Summary(0, 0, 0, 0, -1, 1),
                  .exit_status = 2,
                  .standard_error = "vornel-check: {dir}/Vornel.Txt: No such file or directory\n",
                  .news_name = "Vornel.Txt.bak"}),
    [](const testing::TestParamInfo<CheckCase>& info) { return info.param.name; });

}  // namespace
}  // namespace vornel
