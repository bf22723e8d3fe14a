// vornel-check on a text saved as UTF-16 or UTF-32, one error for the file, and on the
// NULs and line feeds that do not make a text UTF-16.
#include <gtest/gtest.h>

#include <string>

#include "app/vornel_check_cases.h"
#include "app/vornel_harness.h"

namespace vornel {
namespace {

using namespace vornel::test_support;  // the harness's files and helpers
using namespace std::string_literals;

// Checks how a settings or news file in a wide encoding is recognised, with and without a
// byte-order mark, and where that recognition stops. Each case passes raw bytes for both files
// through the Checks suite and expects an exact report and exit status. The wide cases expect a
// single error with no line number and no findings about the content, while the cases at the end
// expect ordinary findings line by line. Together they fix the rule from both sides, so loosening
// or tightening the detection should show up in one group or the other.
const std::string kWideNews = Wide("Title\r\nHello\r\n//\r\n");

// Literals with a NUL inside need the s suffix, since a conversion from a plain character pointer
// stops at the first NUL. Without it, "\xFF\xFE\0\0T\0\0\0\n\0\0\0" would shrink from 12 bytes to
// the 2 bytes FF FE, which is the UTF-16 little-endian mark, and the big-endian UTF-32 text would
// become empty. Take care with the escapes when editing too: \x takes in every hex digit that
// follows and \0 up to two more octal digits, so a letter such as "b" straight after \x04 would
// become part of the number.
INSTANTIATE_TEST_SUITE_P(
    VornelCheck, Checks,
    testing::Values(
        // ---- Text saved as UTF-16 or UTF-32: one error for the file ----
        CheckCase{
            .name = "utf16_little_endian_news",
            .control = Bytes(kColours),
            .news = Bytes(kLittleEndianMark + kWideNews),
            .report =
                "Vornel.Txt: error: saved as UTF-16 little-endian (\"Unicode\" in "
                "Windows editors): vornel reads it byte by byte, and the NUL in every "
                "character of plain text ends its line there, so callers see little or "
                "nothing of the news (save it as UTF-8 without a byte-order mark, or "
                "in code page 437, or run vornel-check --fix, which converts it) [utf16-text]\n" +
                Mendable(1, Summary(0, 0, 0, 0, -1, 1)),
            .exit_status = 2},
        CheckCase{
            .name = "utf16_big_endian_news",
            .control = Bytes(kColours),
            .news = Bytes(kBigEndianMark + Wide("Title\r\nHello\r\n//\r\n", true)),
            .report = "Vornel.Txt: error: saved as UTF-16 big-endian (\"Unicode big endian\" in "
                      "Windows editors): vornel reads it byte by byte, and the NUL in every "
                      "character of plain text ends its line there, so callers see little or "
                      "nothing of the news (save it as UTF-8 without a byte-order mark, or in code "
                      "page 437, or run vornel-check --fix, which converts it) [utf16-text]\n" +
                      Mendable(1, Summary(0, 0, 0, 0, -1, 1)),
            .exit_status = 2},
        CheckCase{
            .name = "utf16_news_without_a_mark",
            .control = Bytes(kColours),
            .news = Bytes(kWideNews),
            .report =
                "Vornel.Txt: error: saved as UTF-16 little-endian (\"Unicode\" in "
                "Windows editors): vornel reads it byte by byte, and the NUL in every "
                "character of plain text ends its line there, so callers see little or "
                "nothing of the news (save it as UTF-8 without a byte-order mark, or "
                "in code page 437, or run vornel-check --fix, which converts it) [utf16-text]\n" +
                Mendable(1, Summary(0, 0, 0, 0, -1, 1)),
            .exit_status = 2},
        // NULs only after the ASCII: the letters' units hold no zero byte.
        CheckCase{
            .name = "utf16_cyrillic_news",
            .control = Bytes(kColours),
            .news = Bytes("\x1D\x04\x3E\x04\x32\x04\n\0\x1F\x04\x40\x04 \0!\0\n\0"s),
            .report =
                "Vornel.Txt: error: saved as UTF-16 little-endian (\"Unicode\" in "
                "Windows editors): vornel reads it byte by byte, and the NUL in every "
                "character of plain text ends its line there, so callers see little or "
                "nothing of the news (save it as UTF-8 without a byte-order mark, or "
                "in code page 437, or run vornel-check --fix, which converts it) [utf16-text]\n" +
                Mendable(1, Summary(0, 0, 0, 0, -1, 1)),
            .exit_status = 2},
        CheckCase{
            .name = "utf16_news_of_odd_length_is_still_named",
            .control = Bytes(kColours),
            .news = Bytes(kLittleEndianMark + kWideNews + "/"),
            .report =
                "Vornel.Txt: error: saved as UTF-16 little-endian (\"Unicode\" in "
                "Windows editors): vornel reads it byte by byte, and the NUL in every "
                "character of plain text ends its line there, so callers see little or "
                "nothing of the news (save it as UTF-8 without a byte-order mark, or "
                "in code page 437, or run vornel-check --fix, which converts it) [utf16-text]\n" +
                Mendable(1, Summary(0, 0, 0, 0, -1, 1)),
            .exit_status = 2},
        CheckCase{
            .name = "utf32_news",
            .control = Bytes(kColours),
            .news = Bytes("\xFF\xFE\0\0T\0\0\0\n\0\0\0"s),
            .report =
                "Vornel.Txt: error: saved as UTF-32 little-endian: vornel reads it byte by byte, "
                "and the NUL in every character of plain text ends its line there, so callers see "
                "little or nothing of the news (save it as UTF-8 without a byte-order mark, or in "
                "code page 437; vornel-check --fix does not convert UTF-32) [utf32-text]\n" +
                Summary(0, 0, 0, 0, -1, 1),
            .exit_status = 2},
        CheckCase{
            .name = "utf32_big_endian_news",
            .control = Bytes(kColours),
            .news = Bytes("\0\0\xFE\xFF\0\0\0T\0\0\0\n"s),
            .report =
                "Vornel.Txt: error: saved as UTF-32 big-endian: vornel reads it byte by byte, and "
                "the NUL in every character of plain text ends its line there, so callers see "
                "little or nothing of the news (save it as UTF-8 without a byte-order mark, or in "
                "code page 437; vornel-check --fix does not convert UTF-32) [utf32-text]\n" +
                Summary(0, 0, 0, 0, -1, 1),
            .exit_status = 2},
        CheckCase{
            .name = "utf16_little_endian_settings",
            .control = Bytes(kLittleEndianMark + Wide(kColours)),
            .news = Bytes(kNews),
            .report = "Vornel.Ctl: error: saved as UTF-16 little-endian (\"Unicode\" in Windows "
                      "editors): vornel reads it byte by byte, and the NUL in every character of "
                      "plain text ends its line there, so callers see little or nothing of the "
                      "settings (save it as UTF-8 without a byte-order mark, or in code page 437, "
                      "or run vornel-check --fix, which converts it) [utf16-settings]\n" +
                      Mendable(1, Summary(1, 1, 0, 0, -1, 1)),
            .exit_status = 2},
        CheckCase{
            .name = "utf16_big_endian_settings",
            .control = Bytes(kBigEndianMark + Wide(kColours, true)),
            .news = Bytes(kNews),
            .report =
                "Vornel.Ctl: error: saved as UTF-16 big-endian (\"Unicode big endian\" in "
                "Windows editors): vornel reads it byte by byte, and the NUL in every "
                "character of plain text ends its line there, so callers see little or "
                "nothing of the settings (save it as UTF-8 without a byte-order mark, or in "
                "code page 437, or run vornel-check --fix, which converts it) [utf16-settings]\n" +
                Mendable(1, Summary(1, 1, 0, 0, -1, 1)),
            .exit_status = 2},
        CheckCase{
            .name = "utf16_settings_without_a_mark",
            .control = Bytes(Wide(kColours)),
            .news = Bytes(kNews),
            .report = "Vornel.Ctl: error: saved as UTF-16 little-endian (\"Unicode\" in Windows "
                      "editors): vornel reads it byte by byte, and the NUL in every character of "
                      "plain text ends its line there, so callers see little or nothing of the "
                      "settings (save it as UTF-8 without a byte-order mark, or in code page 437, "
                      "or run vornel-check --fix, which converts it) [utf16-settings]\n" +
                      Mendable(1, Summary(1, 1, 0, 0, -1, 1)),
            .exit_status = 2},
        CheckCase{
            .name = "utf16_cyrillic_settings",
            .control = Bytes("\x1D\x04\x3E\x04\n\0"s + Wide("S2\nS3\nS4\nMore? \nS6\nS7\n")),
            .news = Bytes(kNews),
            .report = "Vornel.Ctl: error: saved as UTF-16 little-endian (\"Unicode\" in Windows "
                      "editors): vornel reads it byte by byte, and the NUL in every character of "
                      "plain text ends its line there, so callers see little or nothing of the "
                      "settings (save it as UTF-8 without a byte-order mark, or in code page 437, "
                      "or run vornel-check --fix, which converts it) [utf16-settings]\n" +
                      Mendable(1, Summary(1, 1, 0, 0, -1, 1)),
            .exit_status = 2},
        CheckCase{
            .name = "utf32_settings",
            .control = Bytes("\xFF\xFE\0\0S\0\0\0\n\0\0\0"s),
            .news = Bytes(kNews),
            .report =
                "Vornel.Ctl: error: saved as UTF-32 little-endian: vornel reads it byte by byte, "
                "and the NUL in every character of plain text ends its line there, so callers see "
                "little or nothing of the settings (save it as UTF-8 without a byte-order mark, or "
                "in code page 437; vornel-check --fix does not convert UTF-32) "
                "[utf32-settings]\n" +
                Summary(1, 1, 0, 0, -1, 1),
            .exit_status = 2},
        // The rule's edges: NULs beside line feeds that do not make it UTF-16 are NULs.
        CheckCase{
            .name = "0a_00_in_a_text_of_odd_length_is_no_utf16",
            .control = Bytes(kColours),
            .news = Bytes(Wide("T\nb\n//\n") + "x"),
            .report = "Vornel.Txt:1: warning: NUL byte at character 2: callers see nothing of the "
                      "line from there on, as vornel writes a line only up to a NUL (remove it) "
                      "[nul-byte]\n"
                      "Vornel.Txt:2: warning: NUL byte at character 1: callers see nothing of the "
                      "line from there on, as vornel writes a line only up to a NUL (remove it) "
                      "[nul-byte]\n"
                      "Vornel.Txt:3: warning: NUL byte at character 1: callers see nothing of the "
                      "line from there on, as vornel writes a line only up to a NUL (remove it) "
                      "[nul-byte]\n"
                      "Vornel.Txt:4: warning: NUL byte at character 1: callers see nothing of the "
                      "line from there on, as vornel writes a line only up to a NUL (remove it) "
                      "[nul-byte]\n"
                      "Vornel.Txt:4: note: no \"//\" after the last item, \"T\": its page ends the "
                      "display without a Y/N prompt [last-item-open]\n" +
                      Summary(1, 3, 4, 1),
            .exit_status = 1},
        CheckCase{
            .name = "one_0a_without_its_00_is_no_utf16",
            .control = Bytes(kColours),
            .news = Bytes(Wide("T\nb\n") + "//\nx"),
            .report = "Vornel.Txt:1: warning: NUL byte at character 2: callers see nothing of the "
                      "line from there on, as vornel writes a line only up to a NUL (remove it) "
                      "[nul-byte]\n"
                      "Vornel.Txt:2: warning: NUL byte at character 1: callers see nothing of the "
                      "line from there on, as vornel writes a line only up to a NUL (remove it) "
                      "[nul-byte]\n"
                      "Vornel.Txt:3: warning: NUL byte at character 1: callers see nothing of the "
                      "line from there on, as vornel writes a line only up to a NUL (remove it) "
                      "[nul-byte]\n"
                      "Vornel.Txt:4: note: no \"//\" after the last item, \"T\": its page ends the "
                      "display without a Y/N prompt [last-item-open]\n" +
                      Summary(1, 3, 3, 1),
            .exit_status = 1},
        CheckCase{
            .name = "0a_00_at_odd_offsets_is_no_utf16",
            .control = Bytes(kColours),
            .news = Bytes("T" + Wide("\nb\n//\n") + "x"),
            .report = "Vornel.Txt:2: warning: NUL byte at character 1: callers see nothing of the "
                      "line from there on, as vornel writes a line only up to a NUL (remove it) "
                      "[nul-byte]\n"
                      "Vornel.Txt:3: warning: NUL byte at character 1: callers see nothing of the "
                      "line from there on, as vornel writes a line only up to a NUL (remove it) "
                      "[nul-byte]\n"
                      "Vornel.Txt:4: warning: NUL byte at character 1: callers see nothing of the "
                      "line from there on, as vornel writes a line only up to a NUL (remove it) "
                      "[nul-byte]\n"
                      "Vornel.Txt:4: note: no \"//\" after the last item, \"T\": its page ends the "
                      "display without a Y/N prompt [last-item-open]\n" +
                      Summary(1, 3, 3, 1),
            .exit_status = 1}),
    [](const testing::TestParamInfo<CheckCase>& info) { return info.param.name; });

}  // namespace
}  // namespace vornel
