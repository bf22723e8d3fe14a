// vornel-check --fix on Vornel.Ctl: its UTF-8 and UTF-16 lines converted to the page and
// never wrapped, a setting that would pass 77 characters refused with nothing written,
// the diff of both files, and the news text put back when the settings cannot follow.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/vornel_harness.h"
#include "support/run_program.h"
#include "support/scratch_dir.h"

namespace vornel {
namespace {

using namespace vornel::test_support;  // the harness's files and helpers

// "Ещё новости? " in UTF-8, and in code page 866.
const std::string kQuestionUtf8 =
    "\xD0\x95\xD1\x89\xD1\x91 \xD0\xBD\xD0\xBE\xD0\xB2\xD0\xBE\xD1\x81\xD1\x82\xD0\xB8? ";
// 10 letters, two spaces and a question mark: 13 bytes here against 23 in UTF-8, where each letter
// takes two. Those 10 letters are the count in the expected "10 UTF-8 characters converted", so a
// change to the question must change both spellings and the reports.
const std::string kQuestion866 = "\x85\xE9\xF1 \xAD\xAE\xA2\xAE\xE1\xE2\xA8? ";
// "я" in both.
const std::string kYaUtf8 = "\xD1\x8F";
// One byte in the page against two in UTF-8, so a line's length in characters and its length in
// bytes differ until it is converted.
const std::string kYa866 = "\xEF";

// Settings whose setting 4 is `setting4`.
std::string Settings(const std::string& setting4, const std::string& end = "\n") {
  return "S1" + end + "S2" + end + "S3" + end + "[lightred]" + setting4 + end + "S5" + end + "S6" +
         end + "S7" + end;
}

// A setting 4 of `letters` Cyrillic letters after "[lightred]", 10 characters.
std::string Letters(int letters, const std::string& letter) {
  // Gives the letters alone; Settings puts the tag before them. `letter` is a string because one
  // letter may be two bytes: 67 of kYaUtf8 make 134 bytes, 67 of kYa866 make 67.
  std::string text;
  for (int i = 0; i < letters; ++i) text += letter;
  return text;
}

// Turns UTF-8 into little-endian UTF-16 behind its byte-order mark. It knows only ASCII and
// two-byte sequences, so `utf8` must hold no character above U+07FF and must not end in the middle
// of one. Carriage returns and line feeds become two-byte units like any other character.
std::string ToUtf16(const std::string& utf8) {
  std::string wide = kLittleEndianMark;
  for (std::size_t i = 0; i < utf8.size();) {
    // Where plain char is signed, 0xD0 would be negative and the test for a lead byte below would
    // miss it.
    const auto byte = static_cast<unsigned char>(utf8[i]);
    char32_t code = byte;
    std::size_t length = 1;
    // A lead byte gives its low five bits and the next byte its low six. For the first letter of
    // kQuestionUtf8, D0 95, that is 0x10 << 6 = 0x400, with 0x15 added: U+0415.
    if (byte >= 0xC0) {
      code = ((byte & 0x1F) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3F);
      length = 2;
    }
    // Low byte first: U+0415 goes out as 15 04. The code is at most 0x7FF, so its high part fits
    // in one byte and no surrogate pair is ever needed.
    wide += static_cast<char>(code & 0xFF);
    wide += static_cast<char>(code >> 8);
    // The only place where the loop moves on: one byte for ASCII, two for a converted pair.
    i += length;
  }
  return wide;
}

// ASCII and short, so --fix has nothing to change in it. Cases that are about the settings alone
// use it and expect kNeedsNoFix.
const std::string kNews = "T\nb\n//\n";
const std::string kNewsUtf8 = "T\n" + kYaUtf8 + "\n//\n";
const std::string kNews866 = "T\n" + kYa866 + "\n//\n";
// Goes to standard output in a real fix. A dry run with an unchanged news text has other words for
// it, and on standard error.
const std::string kNeedsNoFix = "vornel-check: Vornel.Txt needs no fix\n";
const std::string kNewsFixed =
    "vornel-check: fixed Vornel.Txt: 1 UTF-8 character converted; the old text is Vornel.Txt~\n";
// `changes` is the list of changes word for word, with its plural and commas, as in "byte-order
// mark removed"; nothing is added to it but the frame.
std::string SettingsFixed(const std::string& changes) {
  return "vornel-check: fixed Vornel.Ctl: " + changes + "; the old text is Vornel.Ctl~\n";
}
std::string TooLong(long long length) {
  return "Vornel.Ctl:4: error: not fixed: converted, this line would be " + std::to_string(length) +
         " characters long, and a setting holds 77 at most; nothing was written (shorten it) "
         "[fix-refused]\n";
}

// One run of the program: both files before it, its arguments, and all that it must print and
// leave behind. The defaults describe a news text that needs no fix and a run that makes no
// backup, so a case names only what differs. Designated initialisers must keep the order of the
// fields, so a new field belongs where the cases can name it in turn.
struct SettingsCase {
  const char* name;
  std::string control;
  std::string news = kNews;
  std::vector<std::string> arguments = {"--fix", "--codepage=866"};
  // The whole of standard output, not a part of it: an extra or missing line fails the case.
  std::string report;
  int exit_status;
  std::string control_after;
  // What Describe gives for a file that does not exist. A case that leaves this out therefore
  // demands that no backup was made.
  std::string control_backup = "<absent>";
  std::string news_after = kNews;
  std::string news_backup = "<absent>";
  // A case that leaves this out demands an empty standard error.
  std::string standard_error = "";
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SettingsCase. Without it a failure would show the parameter as raw bytes.
void PrintTo(const SettingsCase& c, std::ostream* os) { *os << c.name; }

// Holds no state: the test body makes its own directory, so no case depends on the files of
// another.
class SettingsFixes : public testing::TestWithParam<SettingsCase> {};

// The checks are EXPECT, not ASSERT, so a wrong report still shows what became of the files. Texts
// are compared through Escaped on both sides, because they hold code page bytes and line ends that
// are hard to read raw in a failure message.
TEST_P(SettingsFixes, ConvertTheSettingsOrWriteNothing) {
  const SettingsCase& c = GetParam();
  ScratchDir dir;
  WriteFile(dir / "Vornel.Ctl", c.control);
  WriteFile(dir / "Vornel.Txt", c.news);
  const ProgramResult run = RunProgram(VORNEL_CHECK_BINARY, c.arguments, dir.path());
  EXPECT_EQ(Escaped(run.standard_output), Escaped(c.report));
  EXPECT_EQ(Escaped(run.standard_error), Escaped(c.standard_error));
  EXPECT_EQ(run.exit_status, c.exit_status);
  // Describe rather than ReadFile, since a backup may rightly be absent. All four names are
  // checked in every case, so a refusal or a dry run that touched either file would show.
  EXPECT_EQ(Escaped(Describe(dir / "Vornel.Ctl")), Escaped(c.control_after));
  EXPECT_EQ(Escaped(Describe(dir / "Vornel.Ctl~")), Escaped(c.control_backup));
  EXPECT_EQ(Escaped(Describe(dir / "Vornel.Txt")), Escaped(c.news_after));
  EXPECT_EQ(Escaped(Describe(dir / "Vornel.Txt~")), Escaped(c.news_backup));
}

// Setting 4 holds "[lightred]" and then letters: 66, 67 and 68 of them make 76, 77 and
// 78 characters in the page, twice as many bytes in UTF-8.
INSTANTIATE_TEST_SUITE_P(
    VornelCheckFix, SettingsFixes,
    testing::Values(
        SettingsCase{.name = "utf8_settings_are_converted_and_kept_as_the_backup",
                     .control = Settings(kQuestionUtf8),
                     .report = kNeedsNoFix + SettingsFixed("10 UTF-8 characters converted") +
                               Summary(1, 1, 0, 0),
                     .exit_status = 0,
                     .control_after = Settings(kQuestion866),
                     .control_backup = Settings(kQuestionUtf8)},
        SettingsCase{.name = "utf16_settings_are_decoded_and_converted",
                     .control = ToUtf16(Settings(kQuestionUtf8, "\r\n")),
                     .report = kNeedsNoFix +
                               SettingsFixed("decoded from UTF-16 little-endian, 10 non-ASCII "
                                             "characters converted") +
                               Summary(1, 1, 0, 0),
                     .exit_status = 0,
                     .control_after = Settings(kQuestion866, "\r\n"),
                     .control_backup = ToUtf16(Settings(kQuestionUtf8, "\r\n"))},
        SettingsCase{.name = "both_files_are_fixed_in_one_run",
                     .control = Settings(kQuestionUtf8),
                     .news = kNewsUtf8,
                     .report = kNewsFixed + SettingsFixed("10 UTF-8 characters converted") +
                               Summary(1, 1, 0, 0),
                     .exit_status = 0,
                     .control_after = Settings(kQuestion866),
                     .control_backup = Settings(kQuestionUtf8),
                     .news_after = kNews866,
                     .news_backup = kNewsUtf8},
        SettingsCase{.name = "a_letter_the_page_lacks_is_written_as_a_question_mark",
                     .control = Settings("caf\xC3\xA9 " + kYaUtf8),
                     .report = kNeedsNoFix +
                               "Vornel.Ctl:4: warning: U+00E9 is not in code page 866: written "
                               "as \"?\" [not-in-code-page]\n" +
                               SettingsFixed("2 UTF-8 characters converted (1 as \"?\")") +
                               Summary(1, 1, 1, 0),
                     .exit_status = 1,
                     .control_after = Settings("caf? " + kYa866),
                     .control_backup = Settings("caf\xC3\xA9 " + kYaUtf8)},
        SettingsCase{
            .name = "a_byte_order_mark_is_removed",
            .control = "\xEF\xBB\xBF" + Settings("More news? "),
            .arguments = {"--fix"},
            .report = kNeedsNoFix + SettingsFixed("byte-order mark removed") + Summary(1, 1, 0, 0),
            .exit_status = 0,
            .control_after = Settings("More news? "),
            .control_backup = "\xEF\xBB\xBF" + Settings("More news? ")},
        SettingsCase{.name = "settings_in_the_page_are_left_alone",
                     .control = Settings(kQuestion866),
                     .news = kNewsUtf8,
                     .report = kNewsFixed + Summary(1, 1, 0, 0),
                     .exit_status = 0,
                     .control_after = Settings(kQuestion866),
                     .news_after = kNews866,
                     .news_backup = kNewsUtf8},
        SettingsCase{.name = "a_long_line_the_fix_leaves_is_not_its_to_refuse",
                     .control = "S1\nS2\nS3\n[lightred]" + kQuestionUtf8 + "\nS5\nS6\n" +
                                std::string(80, 'A') + "\n",
                     .report = kNeedsNoFix + SettingsFixed("10 UTF-8 characters converted") +
                               Summary(1, 1, 0, 0),
                     .exit_status = 0,
                     .control_after = "S1\nS2\nS3\n[lightred]" + kQuestion866 + "\nS5\nS6\n" +
                                      std::string(80, 'A') + "\n",
                     .control_backup = "S1\nS2\nS3\n[lightred]" + kQuestionUtf8 + "\nS5\nS6\n" +
                                       std::string(80, 'A') + "\n"},
        SettingsCase{.name = "a_long_setting_is_never_wrapped",
                     .control = Settings(Letters(66, kYaUtf8)),
                     .report = kNeedsNoFix + SettingsFixed("66 UTF-8 characters converted") +
                               Summary(1, 1, 0, 0),
                     .exit_status = 0,
                     .control_after = Settings(Letters(66, kYa866)),
                     .control_backup = Settings(Letters(66, kYaUtf8))},
        SettingsCase{.name = "a_setting_of_77_characters_converted_is_written",
                     .control = Settings(Letters(67, kYaUtf8)),
                     .report = kNeedsNoFix + SettingsFixed("67 UTF-8 characters converted") +
                               Summary(1, 1, 0, 0),
                     .exit_status = 0,
                     .control_after = Settings(Letters(67, kYa866)),
                     .control_backup = Settings(Letters(67, kYaUtf8))},
        SettingsCase{.name = "a_setting_of_78_characters_converted_is_refused",
                     .control = Settings(Letters(68, kYaUtf8)),
                     .news = kNewsUtf8,
                     .report = TooLong(78),
                     .exit_status = 2,
                     .control_after = Settings(Letters(68, kYaUtf8)),
                     .news_after = kNewsUtf8},
        SettingsCase{.name = "a_dry_run_shows_both_diffs_and_writes_nothing",
                     .control = Settings(kQuestionUtf8),
                     .news = kNewsUtf8,
                     .arguments = {"--fix", "--dry-run", "--codepage=866"},
                     .report = "--- Vornel.Txt\n+++ Vornel.Txt\n@@ -2 +2 @@\n-" + kYaUtf8 + "\n+" +
                               kYa866 +
                               "\n--- Vornel.Ctl\n+++ Vornel.Ctl\n@@ -4 +4 @@\n-[lightred]" +
                               kQuestionUtf8 + "\n+[lightred]" + kQuestion866 + "\n",
                     .exit_status = 1,
                     .control_after = Settings(kQuestionUtf8),
                     .news_after = kNewsUtf8},
        SettingsCase{.name = "a_dry_run_of_the_settings_alone",
                     .control = Settings(kQuestionUtf8),
                     .arguments = {"--fix", "--dry-run", "--codepage=866"},
                     .report = "--- Vornel.Ctl\n+++ Vornel.Ctl\n@@ -4 +4 @@\n-[lightred]" +
                               kQuestionUtf8 + "\n+[lightred]" + kQuestion866 + "\n",
                     .exit_status = 1,
                     .control_after = Settings(kQuestionUtf8),
                     .standard_error = "vornel-check: --fix would change nothing in Vornel.Txt\n"},
        SettingsCase{
            .name = "settings_with_letters_of_no_page_named_are_refused_as_the_news_is",
            .control = Settings(kQuestionUtf8),
            .news = kNewsUtf8,
            .arguments = {"--fix"},
            .report = "Vornel.Ctl: error: not fixed: no code page was named, and code page 437 "
                      "lacks 10 of the letters of its UTF-8 lines (name the page your callers' "
                      "terminals show: vornel-check --fix --codepage=866 (Russian), or "
                      "--codepage=855 (Russian)); --codepage=437 writes \"?\" for each letter it "
                      "lacks; nothing was written [fix-refused]\n",
            .exit_status = 2,
            .control_after = Settings(kQuestionUtf8),
            .news_after = kNewsUtf8}),
    [](const testing::TestParamInfo<SettingsCase>& info) { return info.param.name; });

// The news text is replaced first; when the settings then cannot take their place (an
// old backup of theirs that is a directory), the news text is put back as it was.
TEST(VornelCheckFix, TheNewsTextIsPutBackWhenTheSettingsCannotBeReplaced) {
  ScratchDir dir;
  WriteFile(dir / "Vornel.Ctl", Settings(kQuestionUtf8));
  WriteFile(dir / "Vornel.Txt", kNewsUtf8);
  // A directory in the place of the backup: the old settings cannot be renamed over it.
  std::filesystem::create_directory(dir / "Vornel.Ctl~");
  // With a file inside, the directory cannot be cleared away by a plain remove either, and the
  // file shows afterwards that its contents were left alone.
  WriteFile(dir / "Vornel.Ctl~/kept", "x");
  const ProgramResult run =
      RunProgram(VORNEL_CHECK_BINARY, {"--fix", "--codepage=866"}, dir.path());
  EXPECT_EQ(run.exit_status, 2);
  // The hosts word the failure differently, but the state checked below is the same for both.
  const std::string refused = HOST_IS_WINDOWS
                                  ? "Vornel.Ctl: error: not fixed: the new text could not take "
                                    "its place [fix-refused]\n"
                                  : "Vornel.Ctl: error: not fixed: the old text cannot be kept "
                                    "beside it [fix-refused]\n";
  // The output must be these two lines and nothing more, the settings' refusal first. A "fixed
  // Vornel.Txt" line would fail here, so success may not be reported for the news text before the
  // settings have taken their place.
  EXPECT_EQ(run.standard_output,
            refused +
                "Vornel.Txt: error: not fixed after all: the settings could not take their new "
                "text, so the old text is back in its place [fix-refused]\n");
  EXPECT_EQ(Escaped(ReadFile(dir / "Vornel.Txt")), Escaped(kNewsUtf8));
  EXPECT_EQ(Escaped(ReadFile(dir / "Vornel.Ctl")), Escaped(Settings(kQuestionUtf8)));
  EXPECT_EQ(ReadFile(dir / "Vornel.Ctl~/kept"), "x");
  // The iterator does not go into subdirectories, so "kept" is not listed, and it promises no
  // order, so the names are sorted before they are compared.
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Vornel.Ctl", "Vornel.Ctl~", "Vornel.Txt"}))
      << "no temporary file is left behind, and the news text's backup went back";
}

// Settings saved while the fix runs, at the moment it looks at the files again before
// replacing either: the save stays, and neither file is replaced.
TEST(VornelCheckFix, SettingsSavedDuringTheFixStayAndNothingIsReplaced) {
  // The twin's path is an empty string where there is none to run; the test is then skipped rather
  // than failed.
  if (std::string(VORNEL_CHECK_FAULT_TWIN).empty()) {
    GTEST_SKIP() << "Linux only: the fault-injecting twin wraps the C library's calls";
  }
  ScratchDir dir;
  WriteFile(dir / "Vornel.Ctl", Settings(kQuestionUtf8));
  WriteFile(dir / "Vornel.Txt", kNewsUtf8);
  // The value is a shell command that overwrites the settings. The doubled backslash leaves the \n
  // for printf to turn into a line feed, and the relative name means the file in the run's own
  // directory.
  const RunOptions options = {
      .environment = {"VORNEL_FAULT_AT_REPLACE_CHECK=printf 'saved\\n' > Vornel.Ctl"}};
  const ProgramResult run =
      RunProgram(VORNEL_CHECK_FAULT_TWIN, {"--fix", "--codepage=866"}, dir.path(), options);
  EXPECT_EQ(run.exit_status, 2);
  // Nothing is reported as fixed, not even the news text, which could have been converted by
  // itself.
  EXPECT_EQ(run.standard_output,
            "Vornel.Ctl: error: not fixed: it changed during the fix; nothing was written, and "
            "it stays as it was saved [fix-refused]\n");
  // The saved text, neither the settings written above nor their converted form: the fix may not
  // overwrite what came in meanwhile.
  EXPECT_EQ(ReadFile(dir / "Vornel.Ctl"), "saved\n");
  EXPECT_EQ(Escaped(ReadFile(dir / "Vornel.Txt")), Escaped(kNewsUtf8));
  // No backup of either file. Unlike the test before, where the news text is replaced and then put
  // back, the fix must stop here before it moves anything.
  EXPECT_EQ(Describe(dir / "Vornel.Txt~"), "<absent>");
  EXPECT_EQ(Describe(dir / "Vornel.Ctl~"), "<absent>");
}

}  // namespace
}  // namespace vornel
