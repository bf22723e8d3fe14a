// Runs the built vornel-check on a table of inputs and compares its whole report and
// exit status.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "app/vornel_harness.h"
#include "support/run_program.h"
#include "support/scratch_dir.h"

namespace vornel {
namespace {

using namespace vornel::test_support;  // the harness's files and helpers

// One item titled "T" with the single body line "b", closed by its "//". It brings no finding of
// its own, so the cases on Vornel.Ctl use it as their news. Where the checker reads it, the
// summary counts one item and one body line, hence the Summary(1, 1, ...) in those cases, and a
// finding in the report comes from the settings.
const std::string kNews = "T\nb\n//\n";
// Settings as a sysop writes them: colours only, but for the question of the Y/N prompt.
const std::string kColours =
    "[lightblue]\n[yellow]\n[lightgreen]\n[lightcyan]\nMore news? [yellow]\n[white]\n[white]\n";

// One finding's line of the report.
std::string Finding(const std::string& file, int line, const std::string& severity,
                    const std::string& text) {
  // Ends the line itself, so that findings can be joined with + in the order in which the report
  // prints them. Finding("VORNEL.CTL", 2, "note", "setting 2 is empty") gives "VORNEL.CTL:2: note:
  // setting 2 is empty" and a line feed. The whole output is compared, so a space changed here
  // changes what the cases built on it expect.
  return file + ":" + std::to_string(line) + ": " + severity + ": " + text + "\n";
}
// The news' name is fixed in its usual letter case. A case that stages the file under another
// spelling calls Finding itself, as names_in_their_letter_case does with "vornel.txt", because the
// report prints the name as found on disk. A warning written with this helper must also be counted
// in the third argument of the case's Summary, and it takes the exit status from 0 to 1 unless an
// error takes it to 2.
std::string TxtWarning(int line, const std::string& text) {
  return Finding("Vornel.Txt", line, "warning", text);
}
// A note leaves the exit status at 0: last_item_open expects one note and status 0. Notes are
// counted in Summary's fourth argument, apart from the warnings. Turning a note into a warning in
// a case therefore means changing the helper, both counts and, if it was the first warning, the
// exit status.
std::string TxtNote(int line, const std::string& text) {
  return Finding("Vornel.Txt", line, "note", text);
}
std::string CtlWarning(int line, const std::string& text) {
  return Finding("Vornel.Ctl", line, "warning", text);
}
// Used where the Y/N prompt still shows its question. Four lines with the question on the fourth
// give this note about the settings left empty, while three lines, which leave the prompt without
// a question, give a CtlWarning. Unknown mark-up in a setting is a note as well.
std::string CtlNote(int line, const std::string& text) {
  return Finding("Vornel.Ctl", line, "note", text);
}
// Used for a setting from 2 to 5 left open, where the display loses a place on the screen or the
// prompt. An error takes the exit status to 2 even beside warnings. It is counted in Summary's
// sixth argument, and the fifth, the row count, has to be given as -1 to reach it.
std::string CtlError(int line, const std::string& text) {
  return Finding("Vornel.Ctl", line, "error", text);
}

// The findings on mark-up: a slip of a token the display knows, a token that means
// nothing to it, a "[" a setting leaves open, colours the news text leaves on.
std::string Slip(const std::string& token, const std::string& meant) {
  // Both arguments carry their brackets and are quoted as they stand. The second is the whole
  // corrected token, so a slip inside a longer one repeats the rest: "[yelow on blue]" goes with
  // "[yellow on blue]". It goes with a warning, and slips_on_every_line_and_in_a_title expects one
  // on each of three lines, whereas the tokens that go through Unknown are noted once for the
  // file.
  return "\"" + token +
         "\" means nothing to the display: callers see nothing of it, and it does nothing "
         "(did you mean \"" +
         meant + "\"?)";
}
std::string Unknown(const std::string& token) {
  return "\"" + token +
         "\" is mark-up to the display: callers see nothing of it, as everything from \"[\" "
         "to the next \"]\" is read as a command; noted once for the file (leave the "
         "brackets out of text)";
}
// An open "[" in setting 1 is drawn and so hides nothing, which makes it a warning with exit
// status 1, where settings 2 to 5 get an error through OpenSetting. The argument is the setting's
// text from the "[" on. A byte-order mark in front of it is left out: the settings that start with
// a mark and "[" expect DrawnAsText("[") beside the mark's own warning.
std::string DrawnAsText(const std::string& open) {
  return "setting 1 leaves \"" + open +
         "\" open: callers see it drawn as text at the top of each page, as the display draws "
         "a \"[\" as text when a line end comes before its \"]\"" +
         " (close it with \"]\", or remove the \"[\")";
}
// The remedy at the end of OpenSetting. DrawnAsText ends in the same words written out, so a
// change to this wording has to be made in both places.
const std::string kCloseIt = " (close it with \"]\", or remove the \"[\")";
// The second argument is the setting's text from its unclosed "[" to its end, trailing space
// included, as in "[x "; of "More news? [yellow" it is just "[yellow". The third is a phrase that
// must fit after "callers lose" and depends on the setting: 2 loses the title's place, 3 each body
// line's place, 4 and 5 the Y/N prompt. A "[" in setting 4 that setting 5 closes is no such error,
// as setting_4_open_closed_by_setting_5 shows.
std::string OpenSetting(int setting, const std::string& open, const std::string& lost) {
  return "setting " + std::to_string(setting) + " leaves \"" + open +
         "\" open: on every page callers lose " + lost +
         ", as the display reads on to the \"]\" of the mark-up written after the setting" +
         kCloseIt;
}
std::string LeftOn(const std::string& reach, const std::string& back) {
  // What is left on decides the colours to go back to. A foreground alone asks for "white", as in
  // foreground_left_on, and a background for a pair such as "white on black" or "lightgray on
  // black". Colours that are set back before the page ends, or set again by a prompt with mark-up
  // of its own, bring no finding.
  return "the colours this line sets stay on into later pages: " + reach +
         ", as the colours in effect carry over from page to page, and each page's \"[cls]\" "
         "clears the screen in them before any setting runs (set them back with \"[" +
         back + "]\" before the page ends)";
}

// A line cut at a 70-character piece, quoted as the report quotes it.
std::string Cut(const std::string& before, const std::string& after) {
  // The report quotes up to 20 characters on each side of the "|". For 75 characters of "A" these
  // are the last 20 of the first 70 and the 5 left over, so the case writes Cut(A(20), A(5)). For
  // 50 "A" and "restored from the tape backup", 79 characters, the cut falls after 20 characters
  // of the sentence, which gives "restored from the ta|pe backup".
  return "\"" + before + "|" + after + "\"";
}
// The quote for a line of "A" that has at least 20 characters behind the cut, whatever its length:
// those of 140, 141 and 150 characters share it. With fewer behind the cut a case has to build its
// own, as the length 71 does with Cut(A(20), "A").
const std::string kCutA = Cut(A(20), A(20));

// A std::string made from a count and a char repeats a single byte, so two-byte UTF-8 letters need
// this. The cases count its result in bytes. In utf8_quoted_in_whole_characters "x" and 34
// two-byte letters make 69 bytes, so byte 70 is the first half of the next letter and the cut
// falls inside it. The last 20 bytes before the cut start at byte 51, in the middle of a letter,
// which is dropped, so 9 whole letters and the half are quoted.
std::string Repeated(const std::string& text, int count) {
  std::string repeated;
  for (int i = 0; i < count; ++i) repeated += text;
  return repeated;
}

// The endings the findings share: how a line end comes about, and the fixes.
std::string LineEndReadAsLine(int after) {
  // The argument is where a full piece ends, 70 or 140. A read takes at most 70 characters, so a
  // line of exactly that length fills it, and its line end is left for the next read, where it
  // comes out as an empty line. After 69 or 71 characters the line end still fits in the same read
  // as the text before it, so those lengths do not get this ending.
  return ", as the line end after character " + std::to_string(after) +
         " is read as a line of its own";
}
// The remedy for titles, for separator lines and for body lines of 69 or 70 characters. The limit
// is 68 because vornel puts a line end behind the text from 69 on, which the test with both
// programs checks at 68, 69 and 70. A title can only be shortened, not broken, since the line
// after it is read as body.
const std::string kShorten = " (shorten it to 68 characters)";
// Goes with notes, where a line end follows the text but nothing visible moves. The settings have
// a say in this, not the length alone: a body line of 69 characters with another line below it is
// a note under kColours, which draws no text there, and a warning ending in kShorten under
// kSettings, whose setting 3 does.
const std::string kToBeSafe = " (shorten it to 68 characters to be safe)";
// The remedy for body lines longer than 70 characters, whose text may as well go on over several
// lines of the file. It asks for 68 and not 70, since lines of 69 or 70 characters would bring the
// extra line end back.
const std::string kBreak = " (break it into lines of at most 68 characters)";
// A clause for findings on titles, whose text is followed by "[white]" mark-up in the display.
// With a line end behind the title that mark-up starts on the next row. The quotes are part of the
// report's wording. Findings on body lines have no such clause.
const std::string kWhiteOnNewLine = "\"[white]\" starts a new line";
// The finding for U+FFFD up to its remedy's end, which only the news text's adds to.
const std::string kReplacement =
    "U+FFFD \"\xEF\xBF\xBD\", which callers see as \"\xE2\x88\xA9\xE2\x94\x90\xE2\x95\x9C\": "
    "an editor replaced characters it could not read, usually by opening PC text as UTF-8 "
    "(open the file in the board's code page";

// The note on the last item of a text that does not close it.
std::string OpenAt(int line, const std::string& title) {
  // The title is the one the page shows, not the line in the file. A title of 71 to 141 characters
  // is quoted as its first 70, hence OpenAt(1, A(70)), and the text behind an over-long separator
  // counts as a title, "AA" in long_separator. An empty string picks the first wording, as after a
  // separator of 70 characters. The line is the last one of the news, so this note comes after the
  // other findings on them.
  return TxtNote(line, title.empty() ? "no \"//\" after the last item, which has no title: its "
                                       "page ends the display without a Y/N prompt"
                                     : "no \"//\" after the last item, \"" + title +
                                           "\": its page ends the display without a Y/N prompt");
}

// The one error for a file saved as UTF-16 or UTF-32: `encoding` as named, with what
// Windows editors call it, and the news' or the settings' remedy.
std::string WideText(const std::string& file, const std::string& encoding, bool news,
                     int page = 437) {
  // Just the two UTF-16 encodings have a second name; both UTF-32 ones fall through to the empty
  // string. The encoding is compared as a whole here and also printed in the error, so a case must
  // spell it exactly, as in "UTF-16 little-endian".
  const std::string called =
      encoding == "UTF-16 little-endian" ? " (\"Unicode\" in Windows editors)"
      : encoding == "UTF-16 big-endian"  ? " (\"Unicode big endian\" in Windows editors)"
                                         : "";
  // The settings are dealt with first, so they get the same remedy for UTF-16 and UTF-32: --fix
  // leaves them alone. For the news --fix converts UTF-16 but not UTF-32. Each remedy brings its
  // own comma or semicolon, as it is put straight behind the code page's number.
  const std::string remedy = !news ? "; vornel-check --fix does not touch the settings"
                             : encoding.starts_with("UTF-16")
                                 ? ", or run vornel-check --fix, which converts it"
                                 : "; vornel-check --fix does not convert UTF-32";
  // The error is about the file as a whole and has no line number, so Finding cannot build it. No
  // findings by line are expected for the same file beside it. Wide news leave nothing to count,
  // Summary(0, 0, 0, 0, -1, 1), while with wide settings the news are still read and counted,
  // Summary(1, 1, 0, 0, -1, 1).
  return file + ": error: saved as " + encoding + called +
         ": vornel reads it byte by byte, and the NUL in every character of plain text ends "
         "its line there, so callers see little or nothing of " +
         (news ? "the news" : "the settings") +
         " (save it as UTF-8 without a byte-order mark, or in code page " + std::to_string(page) +
         remedy + ")\n";
}
// The whole report on UTF-16 little-endian news: nothing counted but one error. Four cases share
// it, because the outcome must be the same with a byte-order mark, without one, with Cyrillic
// letters, and with a mark and an odd byte at the end.
const std::string kUtf16News =
    WideText("Vornel.Txt", "UTF-16 little-endian", true) + Summary(0, 0, 0, 0, -1, 1);
// Holds no byte-order mark, so a case can put kLittleEndianMark in front or leave it out. Behind a
// mark, one more byte that makes the length odd still leaves the news UTF-16. Without a mark an
// odd length rules it out, as 0a_00_in_a_text_of_odd_length_is_no_utf16 shows.
const std::string kWideNews = Wide("Title\r\nHello\r\n//\r\n");
using namespace std::string_literals;
// A NUL's finding, as the edges of the UTF-16 rule leave them line by line.
std::string Nul(int line, int at) {
  return TxtWarning(line, "NUL byte at character " + std::to_string(at) +
                              ": callers see nothing of the line from there on, as vornel "
                              "writes a line only up to a NUL (remove it)");
}
// The "[" findings and the tab note, in parts.
const std::string kOpenOne =
    "\"[\" with no \"]\" after it on this line: callers do not see \"[open one\"";
// The end of the warning on a "[" that takes in text up to a later "]". This string and kOpenOne
// must both stay above kOpenOneMovesTheNextLine, which is joined from them, as strings at
// namespace scope are built in their order of definition within a file. Cases with mark-up in
// setting 3 put a clause of their own between the two.
const std::string kReadsOn =
    ", as the display reads on to the next \"]\", in the mark-up after the line (write the "
    "text without \"[\", or end the mark-up with \"]\")";
// What an open "[" on line 2 does when a body line follows it and setting 3 is plain.
const std::string kOpenOneMovesTheNextLine =
    kOpenOne + ", and the next line is drawn right after it instead of on its own row" + kReadsOn;
// With its 31 "A" in front this makes 75 characters. The "[" is character 51 and no "]" comes
// after it, so the cut at 70 falls while the "[" is still open, and the line end there makes the
// display draw it as text. Another count of "A" would move the "[" within the quote and change the
// length named in kMoveToCut.
const std::string kMoveTo = A(31) + " move to one of (, [, or { on the line below";
// The 20 characters before the cut are 51 to 70, so the quote starts right at the "[", and the 5
// left over are "below". It is a note, since callers see the whole text, split over rows 3 and 4.
// The remedy joins the advice on the "[" with that of kBreak, so it is written out here.
const std::string kMoveToCut =
    "line of 75 characters continues on row 4, cut at \"[, or { on the line |below\" (write "
    "the text without \"[\" and break it into lines of at most 68 characters)";
// The position counts characters from 1: "Name:" takes 5, so the tab behind it is TabNote(6). The
// line's first tab is named, even with eight in a row, in one note for the line. This holds while
// the text stays within column 80; tabs_past_column_80, with one more character than the case
// before it, expects a warning in other words.
std::string TabNote(int at) {
  return "tab at character " + std::to_string(at) +
         ": callers' terminals move the text after it on to the next tab stop (columns 9, 17, "
         "25, \xE2\x80\xA6), so it lines up differently than in an editor (use spaces)";
}

// One row of the table: two files to stage and what a run on them must print and return. The rows
// use designated initializers, which C++ wants in the order of declaration, so moving a member
// means reordering the rows that name it. The last three members have defaults, so a row that
// leaves out the expected standard error demands that nothing is written there.
struct CheckCase {
  // Becomes the last part of the test's name through the lambda at the end of the table.
  // googletest accepts letters, digits and underscores there and wants each name just once in the
  // table.
  const char* name;
  // Absent() stands for a file that is not there. The report then says that Vornel.Ctl cannot be
  // opened, and the news are still checked and counted, as control_missing and
  // summary_counts_errors expect. Bytes("") is another matter: the file is there, and the finding
  // is a warning about the prompt.
  FileState control;
  // A file that is not there, a directory and an unreadable file are three different errors, "not
  // there", "cannot be opened" and "cannot be read", each with exit status 2 and nothing counted.
  // An empty file, or one that starts with Ctrl-Z, is read and gives a warning that there are no
  // news items.
  FileState news;
  // The whole of standard output, so the order counts: findings on Vornel.Ctl, then those on
  // Vornel.Txt by line, then the Summary. Summary takes items, body lines, warnings and notes,
  // then the rows where they differ from the body lines, then errors. In
  // body_line_of_70_leaves_a_row_empty the two body lines take 3 rows, hence Summary(1, 2, 1, 0,
  // 3).
  std::string report;
  // 0 with no findings or with notes alone, 1 with a warning, 2 with an error. The gravest finding
  // decides: prompt_question_inside_an_open_bracket has a warning beside its error and expects 2.
  int exit_status;
  // "{dir}" stands for the absolute path of the directory checked.
  std::string standard_error = "";
  // The name under which the settings are staged. The checker finds "VORNEL.CTL" as well and
  // prints the name as it is on disk, so a row that sets this has to build its findings with
  // Finding and not with CtlNote or its neighbours, which have the usual name written in.
  const char* control_name = "Vornel.Ctl";
  // "vornel.txt" is found and printed in that spelling. "Vornel.Txt.bak" puts the news where the
  // checker does not look, so the case gets the error for absent news, and both the report and
  // standard error name "Vornel.Txt", the name that was looked for.
  const char* news_name = "Vornel.Txt";
};

// googletest calls this when it prints a parameter, and would otherwise fall back to dumping the
// struct's bytes. It is found through the type of its argument, so it has to stay in the same
// namespace as CheckCase.
void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

// Carries the parameter and no state. The staged files belong to the test body, so each case works
// in a directory of its own and none sees what another left behind.
class Checks : public testing::TestWithParam<CheckCase> {};

// Joins each entry's name with what Describe returns for its path, so two listings differ when an
// entry is added, removed or described differently. The set puts them in order, which the
// comparison needs, as directory_iterator promises none. Names are unique within a directory, so
// no two entries fall together.
std::set<std::string> Listing(const std::string& directory) {
  std::set<std::string> names;
  // Goes through the directory's own entries and not into subdirectories, so the directory that
  // news_a_directory stages shows as one entry. This form of directory_iterator throws if the
  // directory cannot be opened, which fails the test rather than giving an empty listing.
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    names.insert(entry.path().filename().string() + ":" + Describe(entry.path().string()));
  }
  return names;
}

// Stages the two files, lists the directory, runs the checker, and compares output, exit status,
// standard error and a second listing. The comparisons are EXPECTs, so a failing case shows all
// its differences at once: a changed wording shows in the report alone, a changed severity usually
// in the report and the status.
TEST_P(Checks, ReportEachFindingOnItsLine) {
  const CheckCase& c = GetParam();
  // Some file states cannot be set up on some hosts; the harness then returns the reason, and null
  // means that the case can run. It is asked before anything is staged. GTEST_SKIP returns from
  // the test, so the case is listed as skipped and not as failed. The third state is Absent()
  // because these cases stage just two files.
  if (const char* reason = CannotStageRunHere(c.control, c.news, Absent())) GTEST_SKIP() << reason;
  ScratchDir dir;
  // Declared after dir and so destroyed before it: whatever this object still holds or undoes at
  // the end, it does while the scratch directory is there. Swapping the two lines would turn that
  // order round.
  StagedFiles files;
  // The file's name comes from the case, which lets the same test body cover other letter cases
  // and news under a name the checker does not look for.
  files.Stage(dir / c.control_name, c.control);
  files.Stage(dir / c.news_name, c.news);
  // Taken after staging, so that the staged files are part of it, and before the run, so that a
  // file the run creates or removes shows against the second listing.
  const std::set<std::string> before = Listing(dir.path());

  // The argument list is empty and so holds no --fix. That is why even the cases on UTF-16 news,
  // which --fix would convert, can demand that the directory stays as it was.
  const ProgramResult run = RunProgram(VORNEL_CHECK_BINARY, {}, dir.path());

  // Compared as one string, so an extra finding, an absent one or two in the wrong order fail the
  // case just as a wrong word does.
  EXPECT_EQ(run.standard_output, c.report);
  EXPECT_EQ(run.exit_status, c.exit_status);
  // InHostTerms works on the expected text while it still holds "{dir}", and WithDirectory puts
  // the real path in afterwards. In the other order the scratch directory's path would go through
  // the host's wording as well.
  EXPECT_EQ(run.standard_error, WithDirectory(InHostTerms(c.standard_error), dir.path()));
  EXPECT_EQ(Listing(dir.path()), before) << "nothing is created or changed";
}

// The rows named in the expected texts follow from the page's layout. The title is on row 1, the
// first body line on row 3, and the Y/N prompt two rows below the last row in use: row 5 for an
// item of one body line, row 3 for a title alone. In body_line_of_70_before_the_prompt the line
// end takes row 4 as well, so the prompt goes from row 5 to row 6. In long_titles the title of 70
// characters leaves row 3 empty, and its prompt goes from 3 to 5.
INSTANTIATE_TEST_SUITE_P(
    VornelCheck, Checks,
    testing::Values(
        CheckCase{.name = "clean",
                  .control = Bytes(kSettings),
                  .news = Bytes(kNews),
                  .report = Summary(1, 1, 0, 0),
                  .exit_status = 0},

        // ---- A line end after 69 or 70 characters: what the display draws next moves ----
        CheckCase{.name = "body_line_of_69_moves_setting_3",
                  .control = Bytes(kSettings),
                  .news = Bytes("T\n" + A(69) + "\nb\n//\n"),
                  .report = TxtWarning(2,
                                       "line of 69 characters: setting 3's text moves from row "
                                       "3 to the start of row 4, as a line end follows the "
                                       "line" +
                                           kShorten) +
                            Summary(1, 2, 1, 0),
                  .exit_status = 1},
        CheckCase{.name = "body_line_of_69_moves_the_prompt",
                  .control = Bytes(kSettings),
                  .news = Bytes("T\n" + A(69) + "\n//\n"),
                  .report = TxtWarning(2,
                                       "line of 69 characters: the Y/N prompt moves down from "
                                       "row 5 to row 6, as a line end follows the line" +
                                           kShorten) +
                            Summary(1, 1, 1, 0),
                  .exit_status = 1},
        CheckCase{.name = "body_line_of_69_moves_only_colours",
                  .control = Bytes(kColours),
                  .news = Bytes("T\n" + A(69) + "\nb\n//\n"),
                  .report = TxtNote(2,
                                    "line of 69 characters: a line end follows the line; "
                                    "nothing visible moves" +
                                        kToBeSafe) +
                            Summary(1, 2, 0, 1),
                  .exit_status = 0},
        CheckCase{
            .name = "title_of_69_moves_only_colours",
            .control = Bytes(kColours),
            .news = Bytes(A(69) + "\nb\n//\n"),
            .report = TxtNote(1, "title of 69 characters: a line end follows the title, so " +
                                     kWhiteOnNewLine + "; nothing visible moves" + kToBeSafe) +
                      Summary(1, 1, 0, 1),
            .exit_status = 0},
        CheckCase{.name = "body_line_of_70_leaves_a_row_empty",
                  .control = Bytes(kSettings),
                  .news = Bytes("T\n" + A(70) + "\nb\n//\n"),
                  .report = TxtWarning(2,
                                       "line of 70 characters: row 4 stays empty and the lines "
                                       "below it move down a row" +
                                           LineEndReadAsLine(70) + kShorten) +
                            Summary(1, 2, 1, 0, 3),
                  .exit_status = 1},
        CheckCase{.name = "body_line_of_70_before_the_prompt",
                  .control = Bytes(kSettings),
                  .news = Bytes("T\n" + A(70) + "\n//\n"),
                  .report = TxtWarning(2,
                                       "line of 70 characters: row 4 stays empty, setting 3's "
                                       "text shows on row 4 and the Y/N prompt moves down "
                                       "from row 5 to row 6" +
                                           LineEndReadAsLine(70) + kShorten) +
                            Summary(1, 1, 1, 0, 2),
                  .exit_status = 1},
        CheckCase{.name = "body_line_of_70_at_the_end_moves_nothing_visible",
                  .control = Bytes(kColours),
                  .news = Bytes("T\n" + A(70) + "\n"),
                  .report = TxtNote(2,
                                    "line of 70 characters: row 4 stays empty, but nothing "
                                    "visible moves: the line end after character 70 is read "
                                    "as a line of its own" +
                                        kToBeSafe) +
                            OpenAt(2, "T") + Summary(1, 1, 0, 2, 2),
                  .exit_status = 0},
        CheckCase{.name = "long_titles",
                  .control = Bytes(kSettings),
                  .news = Bytes(A(69) + "\n//\n" + A(70) + "\n//\n" + A(75) + "\n//\n"),
                  .report = TxtWarning(1,
                                       "title of 69 characters: the Y/N prompt moves down from "
                                       "row 3 to row 4, as a line end follows the title and " +
                                           kWhiteOnNewLine + kShorten) +
                            TxtWarning(3,
                                       "title of 70 characters: row 3 stays empty, setting 3's "
                                       "text shows on row 2 and the Y/N prompt moves down "
                                       "from row 3 to row 5" +
                                           LineEndReadAsLine(70) + kShorten) +
                            TxtWarning(5,
                                       "title of 75 characters: its text from character 71 on "
                                       "goes to row 3, as a title is cut after 70 characters, "
                                       "at " +
                                           Cut(A(20), A(5)) + kShorten) +
                            Summary(3, 0, 3, 0, 2),
                  .exit_status = 1},
        CheckCase{.name = "long_title_moves_the_body",
                  .control = Bytes(kSettings),
                  .news = Bytes(A(150) + "\nb\n//\n"),
                  .report = TxtWarning(1,
                                       "title of 150 characters: its text from character 71 on "
                                       "goes to rows 3 to 4 and the body moves down 2 rows, as "
                                       "a title is cut after 70 characters, at " +
                                           kCutA + kShorten) +
                            Summary(1, 1, 1, 0, 3),
                  .exit_status = 1},

        // ---- Lines cut at 70 characters ----
        CheckCase{.name = "body_line_split",
                  .control = Bytes(kSettings),
                  .news = Bytes("T\nb\n" + A(75) + "\n//\n"),
                  .report = TxtNote(3, "line of 75 characters continues on row 5, cut at " +
                                           Cut(A(20), A(5)) + kBreak) +
                            Summary(1, 2, 0, 1, 3),
                  .exit_status = 0},
        CheckCase{.name = "split_mid_word_quoted",
                  .control = Bytes(kSettings),
                  .news = Bytes("T\n" + A(50) + "restored from the tape backup\n//\n"),
                  .report = TxtNote(2,
                                    "line of 79 characters continues on row 4, cut at "
                                    "\"restored from the ta|pe backup\"" +
                                        kBreak) +
                            Summary(1, 1, 0, 1, 2),
                  .exit_status = 0},
        CheckCase{.name = "long_separator",
                  .control = Bytes(kSettings),
                  .news = Bytes("T\n//" + A(70) + "\nb\n"),
                  .report = TxtWarning(2,
                                       "separator line of 72 characters: the next page's title "
                                       "is \"AA\", its text from character 71 on, and the next "
                                       "line goes to that page's body" +
                                           kShorten) +
                            OpenAt(3, "AA") + Summary(2, 1, 1, 1),
                  .exit_status = 1},
        CheckCase{.name = "separator_after_the_cut",
                  .control = Bytes(kSettings),
                  .news = Bytes("T\n" + std::string(70, '0') + "//x\nNext\n"),
                  .report = TxtWarning(2,
                                       "line of 73 characters: the item ends here, \"x\" is not "
                                       "shown, and the next line starts a new item, as the "
                                       "text from character 71 on starts with \"//\" and "
                                       "closes the item" +
                                           kBreak) +
                            OpenAt(3, "Next") + Summary(2, 1, 1, 1),
                  .exit_status = 1},
        CheckCase{.name = "title_cut_by_a_separator",
                  .control = Bytes(kSettings),
                  .news = Bytes(std::string(70, 'a') + "//rest\nNext\nb\n//\n"),
                  .report = TxtWarning(1,
                                       "title of 76 characters: the page ends after its title, "
                                       "\"rest\" is not shown, and the next line starts a new "
                                       "item, as the text from character 71 on starts with "
                                       "\"//\" and closes the item; a line end follows the "
                                       "title, so " +
                                           kWhiteOnNewLine + kShorten) +
                            Summary(2, 1, 1, 0),
                  .exit_status = 1},
        CheckCase{.name = "separator_of_70_leaves_an_empty_title",
                  .control = Bytes(kSettings),
                  .news = Bytes("T\nb\n//" + std::string(68, '0') + "\nSecond\n"),
                  .report = TxtWarning(3,
                                       "separator line of 70 characters: the next page has no "
                                       "title, and the next line goes to its body, as the "
                                       "separator's line end is read as that page's title" +
                                           kShorten) +
                            OpenAt(4, "") + Summary(2, 2, 1, 1),
                  .exit_status = 1},
        CheckCase{.name = "line_of_70_at_the_end_without_line_end",
                  .control = Bytes(kSettings),
                  .news = Bytes("T\n" + std::string(70, '0')),
                  .report = TxtNote(2,
                                    "line of 70 characters: a line end follows the line; "
                                    "nothing visible moves" +
                                        kToBeSafe) +
                            OpenAt(2, "T") + Summary(1, 1, 0, 2),
                  .exit_status = 0},

        // ---- Items and screens ----
        CheckCase{.name = "empty_title",
                  .control = Bytes(kSettings),
                  .news = Bytes("T\n//\n\nb\n//\n"),
                  .report = TxtWarning(3,
                                       "empty line read as a title: the page shows no title "
                                       "over the bar (remove the line, or write the title on "
                                       "it)") +
                            Summary(2, 1, 1, 0),
                  .exit_status = 1},
        CheckCase{.name = "item_past_row_24",
                  .control = Bytes(kSettings),
                  .news = Bytes([] {
                    std::string news = "Long\n";
                    for (int i = 0; i < 23; ++i) news += "x\n";
                    // Closing the item keeps the note on an open last item out of the report,
                    // which leaves the warning on its own.
                    return news + "//\n";
                  }()),
                  .report = TxtWarning(24,
                                       "item \"Long\" runs past row 24 of a 25-line screen: "
                                       "this line goes to row 25 (split the item with a "
                                       "\"//\" line)") +
                            Summary(1, 23, 1, 0),
                  .exit_status = 1},
        CheckCase{.name = "last_item_open",
                  .control = Bytes(kSettings),
                  .news = Bytes("T\nb\n//\nU\nc\n"),
                  .report = OpenAt(5, "U") + Summary(2, 2, 0, 1),
                  .exit_status = 0},
        CheckCase{.name = "empty_news",
                  .control = Bytes(kSettings),
                  .news = Bytes(""),
                  .report = TxtWarning(1,
                                       "no news items: the display will hold only the closing "
                                       "label") +
                            Summary(0, 0, 1, 0),
                  .exit_status = 1},
        CheckCase{.name = "nothing_before_a_ctrl_z",
                  .control = Bytes(kSettings),
                  .news = Bytes("\x1A"),
                  .report = TxtWarning(1,
                                       "no news items: the display will hold only the closing "
                                       "label") +
                            Summary(0, 0, 1, 0),
                  .exit_status = 1},

        // ---- NUL bytes: lengths in bytes read, effects from the text before the NUL ----
        CheckCase{.name = "nul_byte",
                  .control = Bytes(kSettings),
                  .news = Bytes(std::string("T\nb\0c\n//\n", 9)),
                  .report = TxtWarning(2,
                                       "NUL byte at character 2: callers see nothing of the "
                                       "line from there on, as vornel writes a line only up "
                                       "to a NUL (remove it)") +
                            Summary(1, 1, 1, 0),
                  .exit_status = 1},
        CheckCase{.name = "nul_before_69_characters",
                  .control = Bytes(kSettings),
                  .news = Bytes("Title\n" + std::string(1, '\0') + std::string(69, 'B') + "\n"),
                  .report = TxtWarning(2,
                                       "NUL byte at character 1: callers see nothing of the "
                                       "line from there on, as vornel writes a line only up "
                                       "to a NUL (remove it)") +
                            TxtWarning(2,
                                       "line of 70 characters: row 4 stays empty and setting "
                                       "3's text shows on row 3" +
                                           LineEndReadAsLine(70) + kShorten) +
                            OpenAt(2, "Title") + Summary(1, 1, 2, 1, 2),
                  .exit_status = 1},
        CheckCase{
            .name = "nul_in_a_line_that_is_cut",
            .control = Bytes(kSettings),
            .news = Bytes("Title\nab" + std::string(1, '\0') + std::string(80, 'C') + "\n"),
            .report = TxtWarning(2,
                                 "NUL byte at character 3: callers see nothing from there "
                                 "to character 70, where the line is cut, as vornel "
                                 "writes each piece of 70 characters only up to a NUL "
                                 "(remove it)") +
                      TxtNote(2, "line of 83 characters continues on row 4, cut at " +
                                     Cut(std::string(20, 'C'), std::string(13, 'C')) + kBreak) +
                      OpenAt(2, "Title") + Summary(1, 1, 1, 2, 2),
            .exit_status = 1},
        CheckCase{.name = "nul_keeps_a_title_of_70_from_its_line_end",
                  .control = Bytes(kSettings),
                  .news = Bytes("T" + std::string(1, '\0') + A(68) + "\nb\n//\n"),
                  .report = TxtWarning(1,
                                       "NUL byte at character 2: callers see nothing of the "
                                       "line from there on, as vornel writes a line only up "
                                       "to a NUL (remove it)") +
                            TxtWarning(1,
                                       "title of 70 characters: row 3 stays empty and the lines "
                                       "below it move down a row" +
                                           LineEndReadAsLine(70) + kShorten) +
                            Summary(1, 1, 2, 0, 2),
                  .exit_status = 1},
        CheckCase{.name = "nul_in_a_setting",
                  .control = Bytes("S1\nS2" + std::string(1, '\0') + "hidden\nS3\nS4\nS5\n"),
                  .news = Bytes(kNews),
                  .report = CtlWarning(2,
                                       "NUL byte at character 3: setting 2 ends there on every "
                                       "page, and the 6 characters after it are never written "
                                       "(remove it)") +
                            Summary(1, 1, 1, 0),
                  .exit_status = 1},
        CheckCase{.name = "nul_in_a_long_setting_line",
                  .control = Bytes("S1\nS2\nS3\nS4\nab" + std::string(1, '\0') + A(80) + "\n"),
                  .news = Bytes(kNews),
                  .report = CtlWarning(5,
                                       "NUL byte at character 3: setting 5 ends there on every "
                                       "page, and the 75 characters after it are never "
                                       "written (remove it)") +
                            CtlWarning(5,
                                       "setting line of 83 characters: it cuts the Y/N prompt, "
                                       "and \"AAAAA\" is lost; a setting holds 78 characters "
                                       "at most, so the line fills settings 5 and 6 (shorten "
                                       "it to 77 characters)") +
                            Summary(1, 1, 2, 0),
                  .exit_status = 1},

        // ---- Bytes the line reader drops or joins, and encodings ----
        CheckCase{.name = "lone_cr",
                  .control = Bytes(kSettings),
                  .news = Bytes("T\r\nb\rc\r\n//\r\n"),
                  .report = TxtWarning(2,
                                       "lone CR: the text on both sides of it is read as one "
                                       "line, as vornel drops every CR (end the line with CR "
                                       "LF or LF)") +
                            Summary(1, 1, 1, 0),
                  .exit_status = 1},
        CheckCase{.name = "ctrl_z_inside",
                  .control = Bytes(kSettings),
                  .news = Bytes("T\nb\x1A"
                                "c\n//\n\x1A"),
                  .report = TxtWarning(2,
                                       "Ctrl-Z that is not the file's last byte: callers see it "
                                       "as a character, \"\xE2\x86\x92\" on a PC screen "
                                       "(remove it)") +
                            Summary(1, 1, 1, 0),
                  .exit_status = 1},
        CheckCase{.name = "utf8_bytes",
                  .control = Bytes(kSettings),
                  .news = Bytes("T\nCaf\xC3\xA9 \xE2\x82\xAC\n//\n"),
                  .report = TxtWarning(2,
                                       "UTF-8 text such as \"\xC3\xA9\": callers see each of its "
                                       "bytes as a PC character instead (convert the file to "
                                       "code page 437)") +
                            Summary(1, 1, 1, 0),
                  .exit_status = 1},
        // U+FFFD is named for what it is, not as UTF-8 to convert, even beside other UTF-8.
        CheckCase{.name = "replacement_character",
                  .control = Bytes(kSettings),
                  .news = Bytes("T\nCaf\xC3\xA9 Jos\xEF\xBF\xBD\n//\n"),
                  .report = TxtWarning(2, kReplacement + ", or take the text back from "
                                                         "Vornel.Txt~)") +
                            Summary(1, 1, 1, 0),
                  .exit_status = 1},
        CheckCase{.name = "replacement_character_in_a_setting",
                  .control = Bytes("S1\nS2\nS3\nS4\nJos\xEF\xBF\xBD?\n"),
                  .news = Bytes(kNews),
                  .report = CtlWarning(5, kReplacement + ")") + Summary(1, 1, 1, 0),
                  .exit_status = 1},
        CheckCase{.name = "utf8_in_a_setting",
                  .control = Bytes("S1\nS2\nS3\nS4\nEncore\xC2\xA0? \n\xC3\xA9t\xC3\xA9\n"),
                  .news = Bytes(kNews),
                  .report = CtlWarning(5,
                                       "UTF-8 text such as \"\xC2\xA0\", as in every line of "
                                       "the file that has bytes 80 to FF (2 lines from here "
                                       "on): callers see each of their bytes as a PC character "
                                       "instead (convert the file to code page 437)") +
                            Summary(1, 1, 1, 0),
                  .exit_status = 1},
        // Quotes end between characters; a cut inside a letter shows its halves as the
        // PC characters of their bytes, "\xD0" and "\xB2" of "\xD0\xB2".
        CheckCase{.name = "utf8_quoted_in_whole_characters",
                  .control = Bytes(kSettings),
                  .news = Bytes("T\nx" + Repeated("\xC3\xA9", 34) +
                                Repeated("\xD0\xB2\xD0\xB5\xD0\xBA\xD1\x82\xD0\xBE\xD1\x80", 2) +
                                "\n//\n"),
                  .report = TxtWarning(2,
                                       "UTF-8 text such as \"\xC3\xA9\": callers see each of its "
                                       "bytes as a PC character instead (convert the file to "
                                       "code page 437)") +
                            TxtNote(2, "line of 93 characters continues on row 4, cut at " +
                                           Cut(Repeated("\xC3\xA9", 9) + "\xE2\x95\xA8",
                                               "\xE2\x96\x93\xD0\xB5\xD0\xBA\xD1\x82\xD0\xBE"
                                               "\xD1\x80\xD0\xB2\xD0\xB5\xD0\xBA\xD1\x82") +
                                           kBreak) +
                            Summary(1, 1, 1, 1, 2),
                  .exit_status = 1},
        // The quote before a cut starts after a letter that straddles its first byte.
        CheckCase{.name = "utf8_letter_straddling_the_start_of_a_cut_quote",
                  .control = Bytes(kSettings),
                  .news = Bytes("T\n" + A(49) + "\xC3\xA9" + A(19) + "ZZZ\n//\n"),
                  .report = TxtWarning(2,
                                       "UTF-8 text such as \"\xC3\xA9\": callers see each of its "
                                       "bytes as a PC character instead (convert the file to "
                                       "code page 437)") +
                            TxtNote(2, "line of 73 characters continues on row 4, cut at " +
                                           Cut(A(19), "ZZZ") + kBreak) +
                            Summary(1, 1, 1, 1, 2),
                  .exit_status = 1},
        CheckCase{.name = "utf8_lost_text_quoted_in_whole_characters",
                  .control = Bytes(kSettings),
                  .news = Bytes("T\n" + std::string(70, '0') + "//x" + Repeated("\xC3\xA9", 15) +
                                "\nNext\n"),
                  .report = TxtWarning(2,
                                       "UTF-8 text such as \"\xC3\xA9\": callers see each of its "
                                       "bytes as a PC character instead (convert the file to "
                                       "code page 437)") +
                            TxtWarning(2, "line of 103 characters: the item ends here, \"x" +
                                              Repeated("\xC3\xA9", 9) +
                                              "\xE2\x80\xA6\" is not shown, and the next line "
                                              "starts a new item, as the text from character 71 "
                                              "on starts with \"//\" and closes the item" +
                                              kBreak) +
                            OpenAt(3, "Next") + Summary(2, 1, 2, 1),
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
        CheckCase{.name = "byte_order_mark_in_the_news",
                  .control = Bytes(kSettings),
                  .news = Bytes("\xEF\xBB\xBFWelcome\nb\n//\n"),
                  .report = TxtWarning(1,
                                       "byte-order mark at the start of the file: callers see "
                                       "\"\xE2\x88\xA9\xE2\x95\x97\xE2\x94\x90\" in front of the "
                                       "first title, which starts at column 38 instead of 37 "
                                       "(save the file without a BOM)") +
                            Summary(1, 1, 1, 0),
                  .exit_status = 1},
        CheckCase{.name = "byte_order_mark_in_the_settings",
                  .control = Bytes("\xEF\xBB\xBF" + kColours),
                  .news = Bytes(kNews),
                  .report = CtlWarning(1,
                                       "byte-order mark at the start of the file: callers see "
                                       "\"\xE2\x88\xA9\xE2\x95\x97\xE2\x94\x90\" after "
                                       "\"[right]\" at the top of every page, and the bar's "
                                       "last 2 characters wrap onto row 2 (save the file "
                                       "without a BOM)") +
                            Summary(1, 1, 1, 0),
                  .exit_status = 1},
        CheckCase{.name = "findings_in_line_order",
                  .control = Bytes("S1\n\nS3\nS4\nS5\n"),
                  .news = Bytes(std::string("T\nb\0c\n", 6) + A(70) + "\nx\ry\nCaf\xC3\xA9\n//\n"),
                  .report = CtlNote(2, "setting 2 is empty") +
                            TxtWarning(2,
                                       "NUL byte at character 2: callers see nothing of the "
                                       "line from there on, as vornel writes a line only up "
                                       "to a NUL (remove it)") +
                            TxtWarning(3,
                                       "line of 70 characters: row 5 stays empty and the lines "
                                       "below it move down a row" +
                                           LineEndReadAsLine(70) + kShorten) +
                            TxtWarning(4,
                                       "lone CR: the text on both sides of it is read as one "
                                       "line, as vornel drops every CR (end the line with CR "
                                       "LF or LF)") +
                            TxtWarning(5,
                                       "UTF-8 text such as \"\xC3\xA9\": callers see each of its "
                                       "bytes as a PC character instead (convert the file to "
                                       "code page 437)") +
                            Summary(1, 4, 4, 1, 5),
                  .exit_status = 1},

        // ---- Mark-up and tabs in the news: notes ----
        CheckCase{.name = "mark_up_in_a_line",
                  .control = Bytes(kSettings),
                  // Each token that means nothing once for the file, whatever its line.
                  .news = Bytes("T\nAnswer [Y/N] now\nAgain [Y/N], [Foo] and [cls]\n//\n"),
                  .report = TxtNote(2, Unknown("[Y/N]")) + TxtNote(3, Unknown("[Foo]")) +
                            Summary(1, 2, 0, 2),
                  .exit_status = 0},
        CheckCase{
            .name = "slip_beside_mark_up",
            .control = Bytes(kColours),
            .news = Bytes("T\n[yellow]Hello [lightgren]world [Yellow On Blue]!\n//\n"),
            .report = TxtWarning(2, Slip("[lightgren]", "[lightgreen]")) + Summary(1, 1, 1, 0),
            .exit_status = 1},
        CheckCase{.name = "slips_on_every_line_and_in_a_title",
                  .control = Bytes(kColours),
                  .news = Bytes("[Yelow]T\n[yelow on blue]a\n[yelow]b\n//\n"),
                  .report = TxtWarning(1, Slip("[Yelow]", "[yellow]")) +
                            TxtWarning(2, Slip("[yelow on blue]", "[yellow on blue]")) +
                            TxtWarning(3, Slip("[yelow]", "[yellow]")) + Summary(1, 2, 3, 0),
                  .exit_status = 1},

        // ---- Colours the news text leaves on into later pages ----
        CheckCase{.name = "background_left_on",
                  .control = Bytes(kSettings),
                  .news = Bytes("P1\nb\n//\nP2\n[yellow on blue]DO NOT[lightgreen]\n//\nP3\n"
                                "b\n//\nP4\n//\n"),
                  // The next title's "[white]" sets the foreground back; nothing the
                  // background.
                  .report = TxtWarning(5, LeftOn("pages 3 to 4 are cleared in blue, and page 3 "
                                                 "starts drawing in lightgreen",
                                                 "white on black")) +
                            Summary(4, 3, 1, 0),
                  .exit_status = 1},
        CheckCase{.name = "background_left_on_past_settings_on_black",
                  .control = Bytes("[white on black]S1\nS2\nS3\nS4\nS5\n"),
                  .news = Bytes("P1\n//\nP2\n[yellow on blue]DO NOT\n//\nP3\n//\nP4\n//\n"),
                  .report = TxtWarning(4, LeftOn("page 3 is cleared in blue", "white on black")) +
                            Summary(4, 1, 1, 0),
                  .exit_status = 1},
        CheckCase{
            .name = "background_left_on_by_a_title",
            .control = Bytes(kSettings),
            .news = Bytes("[red on green]P1\n//\nP2\n//\n"),
            .report = TxtWarning(1, LeftOn("page 2 is cleared in green", "lightgray on black")) +
                      Summary(2, 0, 1, 0),
            .exit_status = 1},
        CheckCase{.name = "foreground_left_on",
                  .control = Bytes(kSettings),
                  .news = Bytes("P1\n[lightgreen]green\n//\nP2\n//\nP3\n"),
                  .report = TxtWarning(2, LeftOn("page 2 starts drawing in lightgreen", "white")) +
                            OpenAt(6, "P3") + Summary(3, 1, 1, 1),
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
        CheckCase{.name = "open_bracket_before_a_body_line",
                  .control = Bytes(kSettings),
                  .news = Bytes("T\nan [open one\nb\n//\n"),
                  .report = TxtWarning(2, kOpenOneMovesTheNextLine) + Summary(1, 2, 1, 0),
                  .exit_status = 1},
        // Behind a closed token, a "[" left open swallows as well.
        CheckCase{.name = "open_bracket_after_a_closed_token",
                  .control = Bytes(kSettings),
                  .news = Bytes("T\n[yellow]an [open one\nb\n//\n"),
                  .report = TxtWarning(2, kOpenOneMovesTheNextLine) + Summary(1, 2, 1, 0),
                  .exit_status = 1},
        CheckCase{.name = "open_bracket_before_setting_3_mark_up",
                  .control = Bytes("S1\nS2\n[yellow]\nS4\nS5\nS6\nS7\n"),
                  .news = Bytes("T\nan [open one\nb\n//\n"),
                  .report = TxtWarning(2, kOpenOne +
                                              ", nor the mark-up of setting 3 ahead of the next "
                                              "line" +
                                              kReadsOn) +
                            Summary(1, 2, 1, 0),
                  .exit_status = 1},
        // The token a "[" leaves open takes in the mark-up ahead of the next line, its
        // row's place or setting 3's colour, and ends there: the colour the next line
        // sets is its own, and setting 3's is never set.
        CheckCase{.name = "open_bracket_ended_by_the_next_rows_place",
                  .control = Bytes(kSettings),
                  .news = Bytes("P1\nan [open one\n[lightgreen]green\n//\nP2\n//\nP3\n"),
                  .report = TxtWarning(2, kOpenOneMovesTheNextLine) +
                            TxtWarning(3, LeftOn("page 2 starts drawing in lightgreen", "white")) +
                            OpenAt(7, "P3") + Summary(3, 2, 2, 1),
                  .exit_status = 1},
        CheckCase{.name = "open_bracket_takes_in_setting_3s_colour",
                  .control = Bytes("S1\nS2\n[white]\nS4\nS5\nS6\nS7\n"),
                  .news = Bytes("P1\n[lightgreen]x [open one\ny\n//\nP2\n//\nP3\n"),
                  .report = TxtWarning(2, kOpenOne +
                                              ", nor the mark-up of setting 3 ahead of the next "
                                              "line" +
                                              kReadsOn) +
                            TxtWarning(2, LeftOn("page 2 starts drawing in lightgreen", "white")) +
                            OpenAt(7, "P3") + Summary(3, 2, 2, 1),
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
                  .report = TxtNote(2, kMoveToCut) + Summary(1, 2, 0, 1, 3),
                  .exit_status = 0},
        CheckCase{.name = "open_bracket_cut_at_70_is_drawn_after_setting_3_mark_up",
                  .control = Bytes("S1\nS2\n[yellow]\nS4\nS5\nS6\nS7\n"),
                  .news = Bytes("T\n" + kMoveTo + "\nb\n//\n"),
                  .report = TxtNote(2, kMoveToCut) + Summary(1, 2, 0, 1, 3),
                  .exit_status = 0},
        CheckCase{.name = "token_split_at_70_is_drawn",
                  .control = Bytes(kSettings),
                  .news = Bytes("T\n" + A(44) + " [bug introduced in gzip-1.6]\nb\n//\n"),
                  .report = TxtNote(2,
                                    "line of 73 characters continues on row 4, cut at "
                                    "\"introduced in gzip-1|.6]\" (write the text without \"[\" "
                                    "and break it into lines of at most 68 characters)") +
                            Summary(1, 2, 0, 1, 3),
                  .exit_status = 0},
        CheckCase{.name = "tab",
                  .control = Bytes(kSettings),
                  .news = Bytes("T\nName:\tSysop\n//\n"),
                  .report = TxtNote(2, TabNote(6)) + Summary(1, 1, 0, 1),
                  .exit_status = 0},
        // From column 6, eight tabs reach column 65: 16 characters end at column 80.
        CheckCase{.name = "tabs_to_column_80",
                  .control = Bytes(kSettings),
                  .news = Bytes("T\n" + std::string(8, '\t') + A(16) + "\n//\n"),
                  .report = TxtNote(2, TabNote(1)) + Summary(1, 1, 0, 1),
                  .exit_status = 0},
        CheckCase{.name = "tabs_past_column_80",
                  .control = Bytes(kSettings),
                  .news = Bytes("T\n" + std::string(8, '\t') + A(17) + "\n//\n"),
                  .report = TxtWarning(2,
                                       "tab at character 1: the line's text goes on past column "
                                       "80, to the start of the next row, as callers' terminals "
                                       "move the text after a tab on to the next tab stop "
                                       "(columns 9, 17, 25, \xE2\x80\xA6, 73) and a body line "
                                       "starts at column 6 (use spaces, or break the line)") +
                            Summary(1, 1, 1, 0),
                  .exit_status = 1},

        // ---- Vornel.Ctl ----
        CheckCase{.name = "setting_of_78",
                  .control = Bytes(A(78) + "\n" + kSettings),
                  .news = Bytes(kNews),
                  .report = CtlWarning(1,
                                       "setting line of 78 characters: the text before each "
                                       "title, the text in front of each body line and the Y/N "
                                       "prompt come from the wrong lines; its line end is read "
                                       "as setting 2, which is empty, and settings 3 to 7 come "
                                       "from the lines after it, 1 line late (shorten it to 77 "
                                       "characters)") +
                            Summary(1, 1, 1, 0),
                  .exit_status = 1},
        CheckCase{.name = "setting_of_170",
                  .control = Bytes("S1\n" + A(170) + "\n" + kSettings),
                  .news = Bytes(kNews),
                  .report = CtlWarning(2,
                                       "setting line of 170 characters: its text from character "
                                       "79 on shows in front of each body line and in the Y/N "
                                       "prompt, and the Y/N prompt comes from the wrong lines; "
                                       "a setting holds 78 characters at most, so the line "
                                       "fills settings 2 to 4, and settings 5 to 7 come from "
                                       "the lines after it, 2 lines late (shorten it to 77 "
                                       "characters)") +
                            Summary(1, 1, 1, 0),
                  .exit_status = 1},
        CheckCase{.name = "long_setting_5_cuts_the_prompt",
                  .control = Bytes("S1\nS2\nS3\nS4\nMore news? " + std::string(67, '.') +
                                   ": [yellow]\nS6\n"),
                  .news = Bytes(kNews),
                  .report = CtlWarning(5,
                                       "setting line of 88 characters: it cuts the Y/N prompt, "
                                       "and \": [yellow]\" is lost; a setting holds 78 "
                                       "characters at most, so the line fills settings 5 and "
                                       "6, and setting 7 comes from the line after it, 1 line "
                                       "late (shorten it to 77 characters)") +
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
                  .report = CtlWarning(3,
                                       "the Y/N prompt shows no question: the file has 3 lines, "
                                       "which fill settings 1 to 3, so settings 4 to 7 are "
                                       "empty (add the missing lines)") +
                            Summary(1, 1, 1, 0),
                  .exit_status = 1},
        CheckCase{.name = "one_long_setting_line",
                  .control = Bytes(A(200) + "\n"),
                  .news = Bytes(kNews),
                  .report = CtlWarning(1,
                                       "setting line of 200 characters: its text from character "
                                       "79 on shows before each title and in front of each "
                                       "body line; a setting holds 78 characters at most, so "
                                       "the line fills settings 1 to 3 (shorten it to 77 "
                                       "characters)") +
                            CtlWarning(1,
                                       "the Y/N prompt shows no question: the file has 1 line, "
                                       "which fills settings 1 to 3, so settings 4 to 7 are "
                                       "empty (add the missing lines)") +
                            Summary(1, 1, 2, 0),
                  .exit_status = 1},
        CheckCase{.name = "four_setting_lines_with_a_question",
                  .control = Bytes("S1\nS2\nS3\nMore news? \n"),
                  .news = Bytes(kNews),
                  .report = CtlNote(4,
                                    "the file has 4 lines, which fill settings 1 to 4, so "
                                    "settings 5 to 7 are empty (add the missing lines)") +
                            Summary(1, 1, 0, 1),
                  .exit_status = 0},
        CheckCase{.name = "empty_control_file",
                  .control = Bytes(""),
                  .news = Bytes(kNews),
                  .report = CtlWarning(1,
                                       "the Y/N prompt shows no question: the file is empty, so "
                                       "all seven settings are empty (add the missing lines)") +
                            Summary(1, 1, 1, 0),
                  .exit_status = 1},
        CheckCase{.name = "empty_setting",
                  .control = Bytes("S1\n\nS3\n\nS5\n"),
                  .news = Bytes(kNews),
                  .report = CtlNote(2, "setting 2 is empty") + CtlNote(4, "setting 4 is empty") +
                            Summary(1, 1, 0, 2),
                  .exit_status = 0},
        CheckCase{.name = "prompt_without_a_question",
                  .control = Bytes("[lightblue]\n[yellow]\n[lightgreen]\n[lightcyan]\n\n"),
                  .news = Bytes(kNews),
                  .report = CtlWarning(5,
                                       "the Y/N prompt shows no question, as settings 4 and 5 "
                                       "draw no text (write the question, such as \"More news? "
                                       "\", in setting 5)") +
                            Summary(1, 1, 1, 0),
                  .exit_status = 1},

        // A "[" a setting leaves open reads on into what the display writes after it:
        // setting 5 and the prompt's "[menu]" after setting 4, the bar after setting 1.
        CheckCase{.name = "prompt_question_inside_an_open_bracket",
                  .control = Bytes("S1\nS2\nS3\n[x \nMore news? \n"),
                  .news = Bytes(kNews),
                  .report = CtlError(4, OpenSetting(4, "[x ",
                                                    "the Y/N prompt, no page asking for Y or N")) +
                            CtlWarning(5,
                                       "the Y/N prompt shows no question, as settings 4 and 5 "
                                       "draw no text (write the question, such as \"More news? "
                                       "\", in setting 5)") +
                            Summary(1, 1, 1, 0, -1, 1),
                  .exit_status = 2},
        CheckCase{.name = "byte_order_mark_before_an_open_bracket",
                  .control = Bytes("\xEF\xBB\xBF[\nS2\nS3\nS4\nS5\n"),
                  .news = Bytes(kNews),
                  .report = CtlWarning(1,
                                       "byte-order mark at the start of the file: callers see "
                                       "\"\xE2\x88\xA9\xE2\x95\x97\xE2\x94\x90\" after "
                                       "\"[right]\" at the top of every page, and the bar's "
                                       "last 3 characters wrap onto row 2 (save the file "
                                       "without a BOM)") +
                            CtlWarning(1, DrawnAsText("[")) + Summary(1, 1, 2, 0),
                  .exit_status = 1},

        // ---- Mark-up in Vornel.Ctl: read on with what the display writes after it ----
        CheckCase{.name = "setting_3_open_takes_in_each_body_line_place",
                  .control = Bytes("S1\nS2\n[lightgreen\nS4\nS5\n"),
                  .news = Bytes(kNews),
                  .report = CtlError(3, OpenSetting(3, "[lightgreen",
                                                    "each body line's place, the body running "
                                                    "on after the title")) +
                            Summary(1, 1, 0, 0, -1, 1),
                  .exit_status = 2},
        CheckCase{.name = "setting_2_open_takes_in_the_title_place",
                  .control = Bytes("S1\n[yellow\nS3\nS4\nS5\n"),
                  .news = Bytes(kNews),
                  .report = CtlError(2, OpenSetting(2, "[yellow",
                                                    "each title's place on row 1, the title "
                                                    "drawn where the bar left the cursor")) +
                            Summary(1, 1, 0, 0, -1, 1),
                  .exit_status = 2},
        CheckCase{.name = "setting_5_open_takes_in_the_prompt",
                  .control = Bytes("S1\nS2\nS3\nS4\nMore news? [yellow\n"),
                  .news = Bytes(kNews),
                  .report = CtlError(5, OpenSetting(5, "[yellow",
                                                    "the Y/N prompt, no page asking for Y or N")) +
                            Summary(1, 1, 0, 0, -1, 1),
                  .exit_status = 2},
        CheckCase{.name = "setting_1_open_drawn_as_text",
                  .control = Bytes("[lightblue\nS2\nS3\nS4\nS5\n"),
                  .news = Bytes(kNews),
                  .report = CtlWarning(1, DrawnAsText("[lightblue")) + Summary(1, 1, 1, 0),
                  .exit_status = 1},
        CheckCase{.name = "setting_4_open_closed_by_setting_5",
                  .control = Bytes("S1\nS2\nS3\n[yellow \nMore]news? \n"),
                  .news = Bytes(kNews),
                  .report = CtlNote(5, Unknown("[yellow More]")) + Summary(1, 1, 0, 1),
                  .exit_status = 0},
        CheckCase{.name = "setting_slips_and_unknown_tokens",
                  .control = Bytes("S1\n[yelow]\n[Y/N]\n[Y/N]\nMore news? [yellow]\n"),
                  .news = Bytes(kNews),
                  .report = CtlWarning(2, Slip("[yelow]", "[yellow]")) +
                            CtlNote(3, Unknown("[Y/N]")) + Summary(1, 1, 1, 1),
                  .exit_status = 1},

        // ---- Text saved as UTF-16 or UTF-32: one error for the file ----
        CheckCase{.name = "utf16_little_endian_news",
                  .control = Bytes(kColours),
                  .news = Bytes(kLittleEndianMark + kWideNews),
                  .report = kUtf16News,
                  .exit_status = 2},
        CheckCase{.name = "utf16_big_endian_news",
                  .control = Bytes(kColours),
                  .news = Bytes(kBigEndianMark + Wide("Title\r\nHello\r\n//\r\n", true)),
                  .report = WideText("Vornel.Txt", "UTF-16 big-endian", true) +
                            Summary(0, 0, 0, 0, -1, 1),
                  .exit_status = 2},
        CheckCase{.name = "utf16_news_without_a_mark",
                  .control = Bytes(kColours),
                  .news = Bytes(kWideNews),
                  .report = kUtf16News,
                  .exit_status = 2},
        // NULs only after the ASCII: the letters' units hold no zero byte.
        CheckCase{.name = "utf16_cyrillic_news",
                  .control = Bytes(kColours),
                  .news = Bytes("\x1D\x04\x3E\x04\x32\x04\n\0\x1F\x04\x40\x04 \0!\0\n\0"s),
                  .report = kUtf16News,
                  .exit_status = 2},
        CheckCase{.name = "utf16_news_of_odd_length_is_still_named",
                  .control = Bytes(kColours),
                  .news = Bytes(kLittleEndianMark + kWideNews + "/"),
                  .report = kUtf16News,
                  .exit_status = 2},
        CheckCase{.name = "utf32_news",
                  .control = Bytes(kColours),
                  .news = Bytes("\xFF\xFE\0\0T\0\0\0\n\0\0\0"s),
                  .report = WideText("Vornel.Txt", "UTF-32 little-endian", true) +
                            Summary(0, 0, 0, 0, -1, 1),
                  .exit_status = 2},
        CheckCase{.name = "utf32_big_endian_news",
                  .control = Bytes(kColours),
                  .news = Bytes("\0\0\xFE\xFF\0\0\0T\0\0\0\n"s),
                  .report = WideText("Vornel.Txt", "UTF-32 big-endian", true) +
                            Summary(0, 0, 0, 0, -1, 1),
                  .exit_status = 2},
        CheckCase{.name = "utf16_little_endian_settings",
                  .control = Bytes(kLittleEndianMark + Wide(kColours)),
                  .news = Bytes(kNews),
                  .report = WideText("Vornel.Ctl", "UTF-16 little-endian", false) +
                            Summary(1, 1, 0, 0, -1, 1),
                  .exit_status = 2},
        CheckCase{.name = "utf16_big_endian_settings",
                  .control = Bytes(kBigEndianMark + Wide(kColours, true)),
                  .news = Bytes(kNews),
                  .report = WideText("Vornel.Ctl", "UTF-16 big-endian", false) +
                            Summary(1, 1, 0, 0, -1, 1),
                  .exit_status = 2},
        CheckCase{.name = "utf16_settings_without_a_mark",
                  .control = Bytes(Wide(kColours)),
                  .news = Bytes(kNews),
                  .report = WideText("Vornel.Ctl", "UTF-16 little-endian", false) +
                            Summary(1, 1, 0, 0, -1, 1),
                  .exit_status = 2},
        CheckCase{.name = "utf16_cyrillic_settings",
                  .control = Bytes("\x1D\x04\x3E\x04\n\0"s + Wide("S2\nS3\nS4\nMore? \nS6\nS7\n")),
                  .news = Bytes(kNews),
                  .report = WideText("Vornel.Ctl", "UTF-16 little-endian", false) +
                            Summary(1, 1, 0, 0, -1, 1),
                  .exit_status = 2},
        CheckCase{.name = "utf32_settings",
                  .control = Bytes("\xFF\xFE\0\0S\0\0\0\n\0\0\0"s),
                  .news = Bytes(kNews),
                  .report = WideText("Vornel.Ctl", "UTF-32 little-endian", false) +
                            Summary(1, 1, 0, 0, -1, 1),
                  .exit_status = 2},
        // The rule's edges: NULs beside line feeds that do not make it UTF-16 are NULs.
        CheckCase{.name = "0a_00_in_a_text_of_odd_length_is_no_utf16",
                  .control = Bytes(kColours),
                  .news = Bytes(Wide("T\nb\n//\n") + "x"),
                  .report = Nul(1, 2) + Nul(2, 1) + Nul(3, 1) + Nul(4, 1) + OpenAt(4, "T") +
                            Summary(1, 3, 4, 1),
                  .exit_status = 1},
        CheckCase{
            .name = "one_0a_without_its_00_is_no_utf16",
            .control = Bytes(kColours),
            .news = Bytes(Wide("T\nb\n") + "//\nx"),
            .report = Nul(1, 2) + Nul(2, 1) + Nul(3, 1) + OpenAt(4, "T") + Summary(1, 3, 3, 1),
            .exit_status = 1},
        CheckCase{
            .name = "0a_00_at_odd_offsets_is_no_utf16",
            .control = Bytes(kColours),
            .news = Bytes("T" + Wide("\nb\n//\n") + "x"),
            .report = Nul(2, 1) + Nul(3, 1) + Nul(4, 1) + OpenAt(4, "T") + Summary(1, 3, 3, 1),
            .exit_status = 1},

        // ---- Files that cannot be read ----
        CheckCase{.name = "control_missing",
                  .control = Absent(),
                  .news = Bytes(kNews),
                  .report = "Vornel.Ctl: error: cannot be opened\n" + Summary(1, 1, 0, 0, -1, 1),
                  .exit_status = 2,
                  .standard_error = "vornel-check: {dir}/Vornel.Ctl: No such file or directory\n"},
        // An error among warnings: counted, and the status is the error's.
        CheckCase{.name = "summary_counts_errors",
                  .control = Absent(),
                  .news = Bytes("T\nb\rc\r\n//\n"),
                  .report = "Vornel.Ctl: error: cannot be opened\n" +
                            TxtWarning(2,
                                       "lone CR: the text on both sides of it is read as one "
                                       "line, as vornel drops every CR (end the line with CR "
                                       "LF or LF)") +
                            Summary(1, 1, 1, 0, -1, 1),
                  .exit_status = 2,
                  .standard_error = "vornel-check: {dir}/Vornel.Ctl: No such file or directory\n"},
        CheckCase{.name = "news_missing",
                  .control = Bytes(kSettings),
                  .news = Absent(),
                  .report = "Vornel.Txt: error: not there: vornel would write a display with no "
                            "pages\n" +
                            Summary(0, 0, 0, 0, -1, 1),
                  .exit_status = 2,
                  .standard_error = "vornel-check: {dir}/Vornel.Txt: No such file or directory\n"},
        CheckCase{.name = "news_a_directory",
                  .control = Bytes(kSettings),
                  .news = Directory(),
                  .report = "Vornel.Txt: error: cannot be opened\n" + Summary(0, 0, 0, 0, -1, 1),
                  .exit_status = 2,
                  .standard_error = "vornel-check: {dir}/Vornel.Txt: Is a directory\n"},
        CheckCase{.name = "news_unreadable",
                  .control = Bytes(kSettings),
                  .news = kUnreadable,
                  .report = "Vornel.Txt: error: cannot be read\n" + Summary(0, 0, 0, 0, -1, 1),
                  .exit_status = 2,
                  .standard_error = "vornel-check: {dir}/Vornel.Txt: Input/output error\n"},

        // ---- The names of the files found ----
        CheckCase{.name = "names_in_their_letter_case",
                  .control = Bytes("S1\n\nS3\nS4\nS5\n"),
                  .news = Bytes("T\n" + A(70) + "\nb\n//\n"),
                  .report = Finding("VORNEL.CTL", 2, "note", "setting 2 is empty") +
                            Finding("vornel.txt", 2, "warning",
                                    "line of 70 characters: row 4 stays empty and the lines below "
                                    "it move down a row" +
                                        LineEndReadAsLine(70) + kShorten) +
                            Summary(1, 2, 1, 1, 3),
                  .exit_status = 1,
                  .control_name = "VORNEL.CTL",
                  .news_name = "vornel.txt"},
        CheckCase{.name = "missing_news_named_as_asked",
                  .control = Bytes(kSettings),
                  .news = Bytes(kNews),
                  .report = "Vornel.Txt: error: not there: vornel would write a display with no "
                            "pages\n" +
                            Summary(0, 0, 0, 0, -1, 1),
                  .exit_status = 2,
                  .standard_error = "vornel-check: {dir}/Vornel.Txt: No such file or directory\n",
                  .news_name = "Vornel.Txt.bak"}),
    [](const testing::TestParamInfo<CheckCase>& info) { return info.param.name; });

// Each role a piece can start with, at the lengths around the cuts, with and without
// a line end at the end of the file. Settings 3 to 5 draw text.
enum class Start { kTitle, kBodyLine, kSeparator };

// One line of a given role and length as the last line of the news, and what the checker must make
// of it. The findings are written without the Summary, which the test builds from the five
// numbers, so a finding added to a case also needs its count raised.
struct BoundaryCase {
  // Also settles which line of the news the text is on: 1 for a title, 2 for a body line, 3 for a
  // separator line. TitleRest, Continues and NextTitle have these numbers written in.
  Start start;
  // The length of the line without its line end. For a separator line the "//" is included: at 71
  // there are 69 letters, of which 68 share the first piece with the "//" and one is left over as
  // the next page's title.
  std::size_t length;
  // Changes the outcome at 70 and 140 characters, where the text fills its last piece and the line
  // end becomes a piece of its own. At 69, 71 and 141 the cases with and without it expect the
  // same findings and counts.
  bool line_end;
  // The report up to the Summary. It is empty for a separator line of 69 characters, and for one
  // of 70 without a line end, as the "//" then closes the item and nothing is left over to open
  // another.
  std::string findings;
  // Becomes 2 when a separator line leaves something behind its first 70 characters: its line end
  // at 70, text from 71 on. That remainder is read as the title of a new item.
  int items;
  // Counts lines of the file that are read as body, not pieces or rows. A body line of 141
  // characters is 1 here and 3 in rows, and the rest of a long title adds to the rows but leaves
  // this at 0.
  int body_lines;
  // The rows the body takes on the screen, empty ones included. A body line of 140 characters with
  // a line end takes 3: two pieces of 70 and the line end. A title of the same length takes 2, as
  // its first piece is on the title's row.
  int rows;
  // Any number above 0 also makes the test expect exit status 1.
  int warnings;
  // Has no effect on the exit status. It is at least 1 for a title or a body line, as the news
  // then end without a "//" and the open last item is noted.
  int notes;
};

// These cases have no names, so googletest numbers them, and this text tells a failing one apart.
// "0/70/EOF" is a title of 70 characters without a line end. The first number is the role's place
// in Start, cast because a scoped enum has no output operator of its own.
void PrintTo(const BoundaryCase& c, std::ostream* os) {
  *os << static_cast<int>(c.start) << "/" << c.length << (c.line_end ? "/LF" : "/EOF");
}

// Separate from Checks because a fixture of this kind carries one type of parameter.
class PieceBoundaries : public testing::TestWithParam<BoundaryCase> {};

// Builds the news from role, length and line end, runs the checker under fixed settings, and
// compares the output with the findings and a Summary made from the counts. The helpers below the
// test write the findings, with the line number of each role built in.
TEST_P(PieceBoundaries, ReportWhatEachPieceBecomes) {
  const BoundaryCase& c = GetParam();
  const std::string end = c.line_end ? "\n" : "";
  // Each role needs the lines that put the text in its place: none before a title, "T" before a
  // body line, a title and a body line before a separator line. The 2 taken off is for the "//",
  // so that the length stays that of the whole line. It is unsigned, so a separator case needs a
  // length of at least 2.
  const std::string news = c.start == Start::kTitle      ? A(c.length) + end
                           : c.start == Start::kBodyLine ? "T\n" + A(c.length) + end
                                                         : "T\nb\n//" + A(c.length - 2) + end;
  ScratchDir dir;
  // Settings 3 to 5 of these draw text, so a row that shifts is often something callers can see.
  // Under settings that draw colours alone some of the same lines would be notes, as
  // body_line_of_70_at_the_end_moves_nothing_visible shows.
  WriteFile(dir / "Vornel.Ctl", kSettings);
  WriteFile(dir / "Vornel.Txt", news);

  const ProgramResult run = RunProgram(VORNEL_CHECK_BINARY, {}, dir.path());

  // The row count is handed over when it differs from the number of body lines; otherwise it is
  // -1, as in the table above. A body line of 70 characters with a line end passes 2, for 1 body
  // line on 2 rows, and the same line without one passes -1.
  EXPECT_EQ(run.standard_output, c.findings + Summary(c.items, c.body_lines, c.warnings, c.notes,
                                                      c.rows == c.body_lines ? -1 : c.rows));
  // Both files are there and hold plain text, so no case expects an error and 2 does not come up:
  // a warning gives 1, and notes alone or nothing give 0.
  EXPECT_EQ(run.exit_status, c.warnings > 0 ? 1 : 0);
}

// Starts behind the number, so a case puts "title of 69 " or "title of 70 " in front. At 70
// characters it holds without a line end; with one, the line end takes a row and the case expects
// a warning instead. It has to stay below kWhiteOnNewLine and kToBeSafe, which it is joined from
// when the program starts.
const std::string kTitleLineEndNote = "characters: a line end follows the title, so " +
                                      kWhiteOnNewLine + "; nothing visible moves" + kToBeSafe;
// The counterpart for a body line at the end of the news. Nothing visible moves even though
// setting 3 draws text, because no further body line comes after it and an open last item has no
// Y/N prompt. With a "//" behind it, the same line of 69 characters moves the prompt and is a
// warning.
const std::string kLineEndNote =
    "characters: a line end follows the line; nothing visible moves" + kToBeSafe;
// The rows are those of the rest, not of the title itself. Up to 140 characters leave at most 70,
// which fit on "row 3"; 141 leave 71, hence "rows 3 to 4". The quote is passed in ready-made from
// Cut. This is a warning, as part of the title lands in the body, whereas a body line cut in the
// same way is a note through Continues.
std::string TitleRest(int length, const std::string& cut, const std::string& rows) {
  return TxtWarning(1, "title of " + std::to_string(length) +
                           " characters: its text from character 71 on goes to " + rows +
                           ", as a title is cut after 70 characters, at " + cut + kShorten);
}
// The second argument also carries the words that lead to the quote, as they change with the
// number of cuts: "row 4, cut at " for one, "rows 4 to 5, cut first at " for more. The first 70
// characters stay on row 3, so 71 characters reach row 4 and 141 reach row 5. The line is 2, as
// "T" is above it.
std::string Continues(int length, const std::string& rows) {
  return TxtNote(2,
                 "line of " + std::to_string(length) + " characters continues on " + rows + kBreak);
}
// The row left empty at the end of the text: setting 3 draws its text on a row.
std::string EmptyAtEnd(int line, const std::string& subject, int empty, int setting_3_row) {
  // With position 0 rfind can match at the start alone, so the test further down asks whether the
  // subject begins with "line of". A plain search would also find those words in "separator line
  // of 140 characters" and pick kBreak, which is for body lines. The 140 is written in, so the
  // helper fits lines that fill exactly two pieces. For the title these are row 1 and row 3, and
  // the line end then takes row 4.
  return TxtWarning(line, subject + ": row " + std::to_string(empty) +
                              " stays empty and setting 3's text shows on row " +
                              std::to_string(setting_3_row) + LineEndReadAsLine(140) +
                              (subject.rfind("line of", 0) == 0 ? kBreak : kShorten));
}
// The title is the text from character 71 on, itself cut after 70: "A" at 71 characters, 70
// letters at 140, and still 70 at 141, where the last letter goes to the new page's body and adds
// a row. Nothing is said of a line after it, as the separator is the last one here; long_separator
// has one and its text goes on with a clause about it.
std::string NextTitle(int length, const std::string& title) {
  return TxtWarning(3, "separator line of " + std::to_string(length) +
                           " characters: the next page's title is \"" + title +
                           "\", its text from character 71 on" + kShorten);
}

// Thirty cases: three roles, five lengths, each with and without a line end. 69 is the last length
// whose line end fits in the same read, 70 fills one piece, 71 spills a single character into a
// second, 140 fills two and 141 spills into a third. A change to the piece length in the programs
// would mean new lengths, counts and rows throughout.
INSTANTIATE_TEST_SUITE_P(
    VornelCheck, PieceBoundaries,
    testing::Values(
        // ---- a title ----
        BoundaryCase{.start = Start::kTitle,
                     .length = 69,
                     .line_end = true,
                     .findings = TxtNote(1, "title of 69 " + kTitleLineEndNote) + OpenAt(1, A(69)),
                     .items = 1,
                     .body_lines = 0,
                     .rows = 0,
                     .warnings = 0,
                     .notes = 2},
        BoundaryCase{.start = Start::kTitle,
                     .length = 69,
                     .line_end = false,
                     .findings = TxtNote(1, "title of 69 " + kTitleLineEndNote) + OpenAt(1, A(69)),
                     .items = 1,
                     .body_lines = 0,
                     .rows = 0,
                     .warnings = 0,
                     .notes = 2},
        BoundaryCase{.start = Start::kTitle,
                     .length = 70,
                     .line_end = true,
                     .findings = TxtWarning(1,
                                            "title of 70 characters: row 3 stays empty and "
                                            "setting 3's text shows on row 2" +
                                                LineEndReadAsLine(70) + kShorten) +
                                 OpenAt(1, A(70)),
                     .items = 1,
                     .body_lines = 0,
                     .rows = 1,
                     .warnings = 1,
                     .notes = 1},
        BoundaryCase{.start = Start::kTitle,
                     .length = 70,
                     .line_end = false,
                     .findings = TxtNote(1, "title of 70 " + kTitleLineEndNote) + OpenAt(1, A(70)),
                     .items = 1,
                     .body_lines = 0,
                     .rows = 0,
                     .warnings = 0,
                     .notes = 2},
        BoundaryCase{.start = Start::kTitle,
                     .length = 71,
                     .line_end = true,
                     .findings = TitleRest(71, Cut(A(20), "A"), "row 3") + OpenAt(1, A(70)),
                     .items = 1,
                     .body_lines = 0,
                     .rows = 1,
                     .warnings = 1,
                     .notes = 1},
        BoundaryCase{.start = Start::kTitle,
                     .length = 71,
                     .line_end = false,
                     .findings = TitleRest(71, Cut(A(20), "A"), "row 3") + OpenAt(1, A(70)),
                     .items = 1,
                     .body_lines = 0,
                     .rows = 1,
                     .warnings = 1,
                     .notes = 1},
        BoundaryCase{.start = Start::kTitle,
                     .length = 140,
                     .line_end = true,
                     .findings = TitleRest(140, kCutA, "row 3") +
                                 EmptyAtEnd(1, "title of 140 characters", 4, 4) + OpenAt(1, A(70)),
                     .items = 1,
                     .body_lines = 0,
                     .rows = 2,
                     .warnings = 2,
                     .notes = 1},
        BoundaryCase{.start = Start::kTitle,
                     .length = 140,
                     .line_end = false,
                     .findings = TitleRest(140, kCutA, "row 3") + OpenAt(1, A(70)),
                     .items = 1,
                     .body_lines = 0,
                     .rows = 1,
                     .warnings = 1,
                     .notes = 1},
        BoundaryCase{.start = Start::kTitle,
                     .length = 141,
                     .line_end = true,
                     .findings = TitleRest(141, kCutA, "rows 3 to 4") + OpenAt(1, A(70)),
                     .items = 1,
                     .body_lines = 0,
                     .rows = 2,
                     .warnings = 1,
                     .notes = 1},
        BoundaryCase{.start = Start::kTitle,
                     .length = 141,
                     .line_end = false,
                     .findings = TitleRest(141, kCutA, "rows 3 to 4") + OpenAt(1, A(70)),
                     .items = 1,
                     .body_lines = 0,
                     .rows = 2,
                     .warnings = 1,
                     .notes = 1},

        // ---- a body line ----
        BoundaryCase{.start = Start::kBodyLine,
                     .length = 69,
                     .line_end = true,
                     .findings = TxtNote(2, "line of 69 " + kLineEndNote) + OpenAt(2, "T"),
                     .items = 1,
                     .body_lines = 1,
                     .rows = 1,
                     .warnings = 0,
                     .notes = 2},
        BoundaryCase{.start = Start::kBodyLine,
                     .length = 69,
                     .line_end = false,
                     .findings = TxtNote(2, "line of 69 " + kLineEndNote) + OpenAt(2, "T"),
                     .items = 1,
                     .body_lines = 1,
                     .rows = 1,
                     .warnings = 0,
                     .notes = 2},
        BoundaryCase{.start = Start::kBodyLine,
                     .length = 70,
                     .line_end = true,
                     .findings = TxtWarning(2,
                                            "line of 70 characters: row 4 stays empty and "
                                            "setting 3's text shows on row 4" +
                                                LineEndReadAsLine(70) + kShorten) +
                                 OpenAt(2, "T"),
                     .items = 1,
                     .body_lines = 1,
                     .rows = 2,
                     .warnings = 1,
                     .notes = 1},
        BoundaryCase{.start = Start::kBodyLine,
                     .length = 70,
                     .line_end = false,
                     .findings = TxtNote(2, "line of 70 " + kLineEndNote) + OpenAt(2, "T"),
                     .items = 1,
                     .body_lines = 1,
                     .rows = 1,
                     .warnings = 0,
                     .notes = 2},
        BoundaryCase{.start = Start::kBodyLine,
                     .length = 71,
                     .line_end = true,
                     .findings = Continues(71, "row 4, cut at " + Cut(A(20), "A")) + OpenAt(2, "T"),
                     .items = 1,
                     .body_lines = 1,
                     .rows = 2,
                     .warnings = 0,
                     .notes = 2},
        BoundaryCase{.start = Start::kBodyLine,
                     .length = 71,
                     .line_end = false,
                     .findings = Continues(71, "row 4, cut at " + Cut(A(20), "A")) + OpenAt(2, "T"),
                     .items = 1,
                     .body_lines = 1,
                     .rows = 2,
                     .warnings = 0,
                     .notes = 2},
        BoundaryCase{.start = Start::kBodyLine,
                     .length = 140,
                     .line_end = true,
                     .findings = Continues(140, "row 4, cut at " + kCutA) +
                                 EmptyAtEnd(2, "line of 140 characters", 5, 5) + OpenAt(2, "T"),
                     .items = 1,
                     .body_lines = 1,
                     .rows = 3,
                     .warnings = 1,
                     .notes = 2},
        BoundaryCase{.start = Start::kBodyLine,
                     .length = 140,
                     .line_end = false,
                     .findings = Continues(140, "row 4, cut at " + kCutA) + OpenAt(2, "T"),
                     .items = 1,
                     .body_lines = 1,
                     .rows = 2,
                     .warnings = 0,
                     .notes = 2},
        BoundaryCase{
            .start = Start::kBodyLine,
            .length = 141,
            .line_end = true,
            .findings = Continues(141, "rows 4 to 5, cut first at " + kCutA) + OpenAt(2, "T"),
            .items = 1,
            .body_lines = 1,
            .rows = 3,
            .warnings = 0,
            .notes = 2},
        BoundaryCase{
            .start = Start::kBodyLine,
            .length = 141,
            .line_end = false,
            .findings = Continues(141, "rows 4 to 5, cut first at " + kCutA) + OpenAt(2, "T"),
            .items = 1,
            .body_lines = 1,
            .rows = 3,
            .warnings = 0,
            .notes = 2},

        // ---- a separator line ----
        BoundaryCase{.start = Start::kSeparator,
                     .length = 69,
                     .line_end = true,
                     .findings = "",
                     .items = 1,
                     .body_lines = 1,
                     .rows = 1,
                     .warnings = 0,
                     .notes = 0},
        BoundaryCase{.start = Start::kSeparator,
                     .length = 69,
                     .line_end = false,
                     .findings = "",
                     .items = 1,
                     .body_lines = 1,
                     .rows = 1,
                     .warnings = 0,
                     .notes = 0},
        BoundaryCase{.start = Start::kSeparator,
                     .length = 70,
                     .line_end = true,
                     .findings = TxtWarning(3,
                                            "separator line of 70 characters: the next page has "
                                            "no title, as the separator's line end is read as "
                                            "that page's title" +
                                                kShorten) +
                                 OpenAt(3, ""),
                     .items = 2,
                     .body_lines = 1,
                     .rows = 1,
                     .warnings = 1,
                     .notes = 1},
        BoundaryCase{.start = Start::kSeparator,
                     .length = 70,
                     .line_end = false,
                     .findings = "",
                     .items = 1,
                     .body_lines = 1,
                     .rows = 1,
                     .warnings = 0,
                     .notes = 0},
        BoundaryCase{.start = Start::kSeparator,
                     .length = 71,
                     .line_end = true,
                     .findings = NextTitle(71, "A") + OpenAt(3, "A"),
                     .items = 2,
                     .body_lines = 1,
                     .rows = 1,
                     .warnings = 1,
                     .notes = 1},
        BoundaryCase{.start = Start::kSeparator,
                     .length = 71,
                     .line_end = false,
                     .findings = NextTitle(71, "A") + OpenAt(3, "A"),
                     .items = 2,
                     .body_lines = 1,
                     .rows = 1,
                     .warnings = 1,
                     .notes = 1},
        BoundaryCase{.start = Start::kSeparator,
                     .length = 140,
                     .line_end = true,
                     .findings = NextTitle(140, A(70)) +
                                 EmptyAtEnd(3, "separator line of 140 characters", 3, 2) +
                                 OpenAt(3, A(70)),
                     .items = 2,
                     .body_lines = 1,
                     .rows = 2,
                     .warnings = 2,
                     .notes = 1},
        BoundaryCase{.start = Start::kSeparator,
                     .length = 140,
                     .line_end = false,
                     .findings = NextTitle(140, A(70)) + OpenAt(3, A(70)),
                     .items = 2,
                     .body_lines = 1,
                     .rows = 1,
                     .warnings = 1,
                     .notes = 1},
        BoundaryCase{.start = Start::kSeparator,
                     .length = 141,
                     .line_end = true,
                     .findings = NextTitle(141, A(70)) + OpenAt(3, A(70)),
                     .items = 2,
                     .body_lines = 1,
                     .rows = 2,
                     .warnings = 1,
                     .notes = 1},
        BoundaryCase{.start = Start::kSeparator,
                     .length = 141,
                     .line_end = false,
                     .findings = NextTitle(141, A(70)) + OpenAt(3, A(70)),
                     .items = 2,
                     .body_lines = 1,
                     .rows = 2,
                     .warnings = 1,
                     .notes = 1}));

// The checker must predict the line end that vornel puts behind a long title or body
// line from the very rule vornel applies: the two programs run on the same board.
TEST(VornelCheck, PredictsTheLineEndVornelAddsToALongLine) {
  // The lengths on both sides of the limit: 68 must get no added line end, 69 and 70 must.
  for (const std::size_t length : {68u, 69u, 70u}) {
    // The same text is tried as a title and as a body line, since the checker words its findings
    // on the two differently and each has to agree with what vornel writes.
    for (const bool title : {true, false}) {
      const std::string text(length, 'x');
      const std::string line_number = title ? "1" : "2";
      // Made anew in each round, so the display read further down can only be the one that this
      // round's run wrote.
      ScratchDir dir;
      WriteFile(dir / "Vornel.Ctl", kSettings);
      WriteFile(dir / "Vornel.Txt", (title ? "" : "T\n") + text + "\nb\n//\n");
      // An ASSERT, because without a successful run there is no display to compare with. It leaves
      // the whole test, so the lengths and roles still to come are not tried either.
      ASSERT_EQ(RunProgram(VORNEL_BINARY, {}, dir.path()).exit_status, 0);
      // Runs in the same directory, on the files vornel was just run on. The exit status is left
      // out of the comparison, as it depends on whether the finding is a note or a warning and not
      // on whether a line end was foreseen.
      const ProgramResult check = RunProgram(VORNEL_CHECK_BINARY, {}, dir.path());
      const std::string shown = std::to_string(length) + (title ? " title" : " body line");

      // Looks for a CR LF directly behind the text, which is how the added line end shows in the
      // display. At 68 characters the text must be followed by something else, so the search has
      // to come up empty.
      const bool built = ReadFile(dir / "Vornel.Mec").find(text + "\r\n") != std::string::npos;
      const std::string finding = "Vornel.Txt:" + line_number + ": ";
      // Finds the first finding on the text's line, and the prediction is read from that one
      // alone.
      const std::size_t at = check.standard_output.find(finding);
      // Cut off at the finding's line feed, so that words from a finding on another line cannot
      // pass for a prediction. With no finding the string is empty, both searches in it fail, and
      // that counts as no line end foreseen, which is right for 68 characters.
      const std::string said =
          at == std::string::npos
              ? ""
              : check.standard_output.substr(at, check.standard_output.find('\n', at) - at);
      // 70 characters fill a read: its line end is then a piece of its own, an empty row.
      const bool predicted = said.find("line end") != std::string::npos ||
                             said.find("stays empty") != std::string::npos;
      // Compares the two programs with each other and not with a fixed answer, so it fails when
      // one of them changes its rule and the other does not. The checker's output goes into the
      // message, as the finding's wording shows which side moved.
      EXPECT_EQ(predicted, built) << shown << "\n" << check.standard_output;
      // Fixes the limit itself. Without this line the two programs could agree that no length gets
      // a line end, and the test would still pass.
      EXPECT_EQ(built, length >= 69) << shown;
    }
  }
}

// Works on the example files as they are instead of staging its own, so it can fail through a
// change to the examples as well as through a new warning in the checker.
TEST(VornelCheck, FindsNothingToWarnAboutInTheExamples) {
  // Here the directory is named in the arguments, where the tests above pass none, so this also
  // covers the checker being told where to look.
  const ProgramResult run = RunProgram(VORNEL_CHECK_BINARY, {EXAMPLES_DIR}, "/");
  // Status 0 leaves room for notes but for neither warnings nor errors. The report is added to the
  // message, as the status alone does not say which finding raised it.
  EXPECT_EQ(run.exit_status, 0) << run.standard_output;
  // The colon ties the search to the severity in a finding, as in ": warning: ", so a plural such
  // as "warnings" elsewhere in the output would not match.
  EXPECT_EQ(run.standard_output.find("warning:"), std::string::npos) << run.standard_output;
  // Shows that the examples were really read, as a run that found no items could have nothing to
  // warn about either. The count is that of the items in the examples, so adding or removing one
  // there means changing the number here.
  EXPECT_NE(run.standard_output.find("vornel-check: 3 items"), std::string::npos);
}

}  // namespace
}  // namespace vornel
