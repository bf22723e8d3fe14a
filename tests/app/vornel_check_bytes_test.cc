// vornel-check on the bytes of a text: NULs, CRs and Ctrl-Zs the reader drops, ends or
// joins on, UTF-8, U+FFFD, the PC's own characters and byte-order marks.
#include <gtest/gtest.h>

#include <string>

#include "app/vornel_check_cases.h"
#include "app/vornel_harness.h"

namespace vornel {
namespace {

using namespace vornel::test_support;  // the harness's files and helpers

// Repeats a whole byte string, which std::string(count, char) can't do for a UTF-8 letter of two
// bytes or more. The count is of copies, not of bytes, and the reports count bytes:
// Repeated("\xC3\xA9", 34) gives 34 letters but 68 characters of line. Rows here use it both to
// build the news text and to build the quotes expected from it, so a changed count in the one has
// to be worked through to the cut, the quote and the line length in the other.
std::string Repeated(const std::string& text, int count) {
  // Starts empty, so a count of zero or less skips the loop and gives an empty string.
  std::string repeated;
  // Each pass adds a full copy, so a letter is never split here; where a report shows half a
  // letter, the cut at 70 made it. In utf8_quoted_in_whole_characters, "x" and 34 two-byte letters
  // fill 69 bytes, so byte 70 is the \xD0 of the next letter and its \xB2 starts the following
  // row. The two copies of the 12-byte Cyrillic run bring the line to 1 + 68 + 24 = 93, the length
  // the report names.
  for (int i = 0; i < count; ++i) repeated += text;
  return repeated;
}

// Rows are data only; the one TEST_P of Checks runs each in its own directory and compares the
// whole report, so wording and order of findings count. The name ends the test's name, so gtest
// needs it unique here and made of letters, digits and underscores. Rows with a warning expect
// exit status 1, those without 0. Text with a NUL needs a length, as in
// std::string("T\nb\0c\n//\n", 9), or it would end at "b". "\x1A" stands in a literal apart from
// "c", which would otherwise be read as another hex digit.
INSTANTIATE_TEST_SUITE_P(
    VornelCheck, Checks,
    testing::Values(
        // ---- NUL bytes: lengths in bytes read, effects from the text before the NUL ----
        CheckCase{
            .name = "nul_byte",
            .control = Bytes(kSettings),
            .news = Bytes(std::string("T\nb\0c\n//\n", 9)),
            .report = "Vornel.Txt:2: warning: NUL byte at character 2: callers see nothing of the "
                      "line from there on, as vornel writes a line only up to a NUL (remove it) "
                      "[nul-byte]\n" +
                      Summary(1, 1, 1, 0),
            .exit_status = 1},
        CheckCase{
            .name = "nul_before_69_characters",
            .control = Bytes(kSettings),
            .news = Bytes("Title\n" + std::string(1, '\0') + std::string(69, 'B') + "\n"),
            .report = "Vornel.Txt:2: warning: NUL byte at character 1: callers see nothing of the "
                      "line from there on, as vornel writes a line only up to a NUL (remove it) "
                      "[nul-byte]\n"
                      "Vornel.Txt:2: warning: line of 70 characters: row 4 stays empty and setting "
                      "3's text shows on row 3, as the line end after character 70 is read as a "
                      "line of its own (shorten it to 68 characters) [empty-row]\n"
                      "Vornel.Txt:2: note: no \"//\" after the last item, \"Title\": its page ends "
                      "the display without a Y/N prompt [last-item-open]\n" +
                      Mendable(1, Summary(1, 1, 2, 1, 2)),
            .exit_status = 1},
        CheckCase{
            .name = "nul_in_a_line_that_is_cut",
            .control = Bytes(kSettings),
            .news = Bytes("Title\nab" + std::string(1, '\0') + std::string(80, 'C') + "\n"),
            .report = "Vornel.Txt:2: warning: NUL byte at character 3: callers see nothing from "
                      "there to character 70, where the line is cut, as vornel writes each piece "
                      "of 70 characters only up to a NUL (remove it) [nul-byte]\n"
                      "Vornel.Txt:2: note: line of 83 characters continues on row 4, cut at \"" +
                      std::string(20, 'C') + "|" + std::string(13, 'C') +
                      "\" (break it into lines of at most 68 characters) [long-line]\n"
                      "Vornel.Txt:2: note: no \"//\" after the last item, \"Title\": its page ends "
                      "the display without a Y/N prompt [last-item-open]\n" +
                      Mendable(1, Summary(1, 1, 1, 2, 2)),
            .exit_status = 1},
        CheckCase{
            .name = "nul_keeps_a_title_of_70_from_its_line_end",
            .control = Bytes(kSettings),
            .news = Bytes("T" + std::string(1, '\0') + A(68) + "\nb\n//\n"),
            .report = "Vornel.Txt:1: warning: NUL byte at character 2: callers see nothing of the "
                      "line from there on, as vornel writes a line only up to a NUL (remove it) "
                      "[nul-byte]\n"
                      "Vornel.Txt:1: warning: title of 70 characters: row 3 stays empty and the "
                      "lines below it move down a row, as the line end after character 70 is read "
                      "as a line of its own (shorten it to 68 characters) [title-empty-row]\n" +
                      Summary(1, 1, 2, 0, 2),
            .exit_status = 1},
        CheckCase{
            .name = "nul_in_a_setting",
            .control = Bytes("S1\nS2" + std::string(1, '\0') + "hidden\nS3\nS4\nS5\n"),
            .news = Bytes(kNews),
            .report = "Vornel.Ctl:2: warning: NUL byte at character 3: setting 2 ends there on "
                      "every page, and the 6 characters after it are never written (remove it) "
                      "[nul-byte]\n" +
                      Summary(1, 1, 1, 0),
            .exit_status = 1},
        CheckCase{
            .name = "nul_in_a_long_setting_line",
            .control = Bytes("S1\nS2\nS3\nS4\nab" + std::string(1, '\0') + A(80) + "\n"),
            .news = Bytes(kNews),
            .report = "Vornel.Ctl:5: warning: NUL byte at character 3: setting 5 ends there on "
                      "every page, and the 75 characters after it are never written (remove it) "
                      "[nul-byte]\n"
                      "Vornel.Ctl:5: warning: setting line of 83 characters: it cuts the Y/N "
                      "prompt, and \"AAAAA\" is lost; a setting holds 78 characters at most, so "
                      "the line fills settings 5 and 6 (shorten it to 77 characters) "
                      "[long-setting-line]\n" +
                      Summary(1, 1, 2, 0),
            .exit_status = 1},

        // ---- Bytes the line reader drops or joins, and encodings ----
        CheckCase{
            .name = "lone_cr",
            .control = Bytes(kSettings),
            .news = Bytes("T\r\nb\rc\r\n//\r\n"),
            .report = "Vornel.Txt:2: warning: lone CR: the text on both sides of it is read as one "
                      "line, as vornel drops every CR (end the line with CR LF or LF) [lone-cr]\n" +
                      Summary(1, 1, 1, 0),
            .exit_status = 1},
        CheckCase{
            .name = "ctrl_z_inside",
            .control = Bytes(kSettings),
            .news = Bytes("T\nb\x1A"
                          "c\n//\n\x1A"),
            .report = "Vornel.Txt:2: warning: Ctrl-Z that is not the file's last byte: callers see "
                      "it as a character, \"\xE2\x86\x92\" on a PC screen (remove it) [ctrl-z]\n" +
                      Summary(1, 1, 1, 0),
            .exit_status = 1},
        CheckCase{
            .name = "utf8_bytes",
            .control = Bytes(kSettings),
            .news = Bytes("T\nCaf\xC3\xA9 \xE2\x82\xAC\n//\n"),
            .report = "Vornel.Txt:2: warning: UTF-8 text such as \"\xC3\xA9\": callers see each of "
                      "its bytes as a PC character instead (convert the file: vornel-check --fix "
                      "--codepage=437 (French)) [utf8-text]\n" +
                      Mendable(1, Summary(1, 1, 1, 0)),
            .exit_status = 1},
        // U+FFFD is named for what it is, not as UTF-8 to convert, even beside other UTF-8.
        CheckCase{
            .name = "replacement_character",
            .control = Bytes(kSettings),
            .news = Bytes("T\nCaf\xC3\xA9 Jos\xEF\xBF\xBD\n//\n"),
            .report = "Vornel.Txt:2: warning: U+FFFD \"\xEF\xBF\xBD\", which callers see as "
                      "\"\xE2\x88\xA9\xE2\x94\x90\xE2\x95\x9C\": an editor replaced characters it "
                      "could not read, usually by opening PC text as UTF-8 (open the file in the "
                      "board's code page, or take the text back from Vornel.Txt~) "
                      "[replacement-character]\n" +
                      Summary(1, 1, 1, 0),
            .exit_status = 1},
        CheckCase{.name = "replacement_character_in_a_setting",
                  .control = Bytes("S1\nS2\nS3\nS4\nJos\xEF\xBF\xBD?\n"),
                  .news = Bytes(kNews),
                  .report = "Vornel.Ctl:5: warning: U+FFFD \"\xEF\xBF\xBD\", which callers see as "
                            "\"\xE2\x88\xA9\xE2\x94\x90\xE2\x95\x9C\": an editor replaced "
                            "characters it could not read, usually by opening PC text as UTF-8 "
                            "(open the file in the board's code page) [replacement-character]\n" +
                            Summary(1, 1, 1, 0),
                  .exit_status = 1},
        CheckCase{
            .name = "utf8_in_a_setting",
            .control = Bytes("S1\nS2\nS3\nS4\nEncore\xC2\xA0? \n\xC3\xA9t\xC3\xA9\n"),
            .news = Bytes(kNews),
            .report =
                "Vornel.Ctl:5: warning: UTF-8 text such as \"\xC2\xA0\", as in every line of the "
                "file that has bytes 80 to FF (2 lines from here on): callers see each of their "
                "bytes as a PC character instead (convert the file: vornel-check --fix "
                "--codepage=437 (French)) [utf8-settings]\n" +
                Mendable(1, Summary(1, 1, 1, 0)),
            .exit_status = 1},
        // Quotes end between characters; a cut inside a letter shows its halves as the
        // PC characters of their bytes, "\xD0" and "\xB2" of "\xD0\xB2".
        CheckCase{
            .name = "utf8_quoted_in_whole_characters",
            .control = Bytes(kSettings),
            .news = Bytes("T\nx" + Repeated("\xC3\xA9", 34) +
                          Repeated("\xD0\xB2\xD0\xB5\xD0\xBA\xD1\x82\xD0\xBE\xD1\x80", 2) +
                          "\n//\n"),
            // Latin and Cyrillic letters: no page holds both.
            .report = "Vornel.Txt:2: warning: UTF-8 text such as \"\xC3\xA9\": callers see each of "
                      "its bytes as a PC character instead (no PC code page has all its letters; "
                      "code page 437 lacks fewest, 12: vornel-check --fix --codepage=437 writes "
                      "\"?\" for those) [utf8-text]\n"
                      "Vornel.Txt:2: note: line of 93 characters continues on row 4, cut at \"" +
                      Repeated("\xC3\xA9", 9) +
                      "\xE2\x95\xA8|"
                      "\xE2\x96\x93\xD0\xB5\xD0\xBA\xD1\x82\xD0\xBE\xD1\x80\xD0\xB2\xD0\xB5\xD0\xBA"
                      "\xD1\x82\" (break it into lines of at most 68 characters) [long-line]\n" +
                      Mendable(2, Summary(1, 1, 1, 1, 2)),
            .exit_status = 1},
        // The quote before a cut starts after a letter that straddles its first byte.
        CheckCase{
            .name = "utf8_letter_straddling_the_start_of_a_cut_quote",
            .control = Bytes(kSettings),
            .news = Bytes("T\n" + A(49) + "\xC3\xA9" + A(19) + "ZZZ\n//\n"),
            .report = "Vornel.Txt:2: warning: UTF-8 text such as \"\xC3\xA9\": callers see each of "
                      "its bytes as a PC character instead (convert the file: vornel-check --fix "
                      "--codepage=437 (French)) [utf8-text]\n"
                      "Vornel.Txt:2: note: line of 73 characters continues on row 4, cut at \"" +
                      A(19) +
                      "|ZZZ\" (break it into lines of at most 68 characters) [long-line]\n" +
                      Mendable(2, Summary(1, 1, 1, 1, 2)),
            .exit_status = 1},
        CheckCase{
            .name = "utf8_lost_text_quoted_in_whole_characters",
            .control = Bytes(kSettings),
            .news = Bytes("T\n" + std::string(70, '0') + "//x" + Repeated("\xC3\xA9", 15) +
                          "\nNext\n"),
            .report = "Vornel.Txt:2: warning: UTF-8 text such as \"\xC3\xA9\": callers see each of "
                      "its bytes as a PC character instead (convert the file: vornel-check --fix "
                      "--codepage=437 (French)) [utf8-text]\n"
                      "Vornel.Txt:2: warning: line of 103 characters: the item ends here, \"x" +
                      Repeated("\xC3\xA9", 9) +
                      "\xE2\x80\xA6\" is not shown, and the next line starts a new item, as the "
                      "text from character 71 on starts with \"//\" and closes the item (break it "
                      "into lines of at most 68 characters) [item-ends-inside]\n"
                      "Vornel.Txt:3: note: no \"//\" after the last item, \"Next\": its page ends "
                      "the display without a Y/N prompt [last-item-open]\n" +
                      Mendable(2, Summary(2, 1, 2, 1)),
            .exit_status = 1},
        CheckCase{.name = "pc_code_page_bytes",
                  .control = Bytes(kSettings),
                  .news = Bytes("T\n\xB0\xDB \x82t\xE9\n//\n"),
                  .report = Summary(1, 1, 0, 0),
                  .exit_status = 0},
        CheckCase{
            .name = "pc_blocks_and_line_drawing",
            .control = Bytes(kSettings),
            // The bar's own bytes, a block beside a shade, boxes with and without lines.
            .news = Bytes("T\n\xB0\xB1\xB2\xDB\xDB\xB2\xB1\xB0\n\xDB\xB1\n\xC9\xCD\xCD\xBB\n"
                          "\xC8\xCD\xCD\xBC\n\xDA\xBF \xC9\xBB \xC8\xBC\n\xDA\xC4\xC4\xBF\n//\n"),
            .report = Summary(1, 6, 0, 0),
            .exit_status = 0},
        CheckCase{
            .name = "byte_order_mark_in_the_news",
            .control = Bytes(kSettings),
            .news = Bytes("\xEF\xBB\xBFWelcome\nb\n//\n"),
            .report = "Vornel.Txt:1: warning: byte-order mark at the start of the file: callers "
                      "see \"\xE2\x88\xA9\xE2\x95\x97\xE2\x94\x90\" in front of the first title, "
                      "which starts at column 38 instead of 37 (save the file without a BOM) "
                      "[byte-order-mark]\n" +
                      Mendable(1, Summary(1, 1, 1, 0)),
            .exit_status = 1},
        CheckCase{
            .name = "byte_order_mark_in_the_settings",
            .control = Bytes("\xEF\xBB\xBF" + kColours),
            .news = Bytes(kNews),
            .report = "Vornel.Ctl:1: warning: byte-order mark at the start of the file: "
                      "callers see \"\xE2\x88\xA9\xE2\x95\x97\xE2\x94\x90\" after "
                      "\"[right]\" at the top of every page, and the bar's last 2 characters "
                      "wrap onto row 2 (save the file without a BOM) [settings-byte-order-mark]\n" +
                      Mendable(1, Summary(1, 1, 1, 0)),
            .exit_status = 1},
        CheckCase{
            .name = "findings_in_line_order",
            .control = Bytes("S1\n\nS3\nS4\nS5\n"),
            .news = Bytes(std::string("T\nb\0c\n", 6) + A(70) + "\nx\ry\nCaf\xC3\xA9\n//\n"),
            .report = "Vornel.Ctl:2: note: setting 2 is empty [empty-setting]\n"
                      "Vornel.Txt:2: warning: NUL byte at character 2: callers see nothing of the "
                      "line from there on, as vornel writes a line only up to a NUL (remove it) "
                      "[nul-byte]\n"
                      "Vornel.Txt:3: warning: line of 70 characters: row 5 stays empty and the "
                      "lines below it move down a row, as the line end after character 70 is read "
                      "as a line of its own (shorten it to 68 characters) [empty-row]\n"
                      "Vornel.Txt:4: warning: lone CR: the text on both sides of it is read as one "
                      "line, as vornel drops every CR (end the line with CR LF or LF) [lone-cr]\n"
                      "Vornel.Txt:5: warning: UTF-8 text such as \"\xC3\xA9\": callers see each of "
                      "its bytes as a PC character instead (convert the file: vornel-check --fix "
                      "--codepage=437 (French)) [utf8-text]\n" +
                      Mendable(2, Summary(1, 4, 4, 1, 5)),
            .exit_status = 1}),
    [](const testing::TestParamInfo<CheckCase>& info) { return info.param.name; });

}  // namespace
}  // namespace vornel
