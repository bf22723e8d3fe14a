// Runs the built vornel-check --fix on a table of news texts and compares its report,
// its exit status and what stands in the directory afterwards: the news text, its
// backup, and nothing else.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/vornel_harness.h"
#include "support/run_program.h"
#include "support/scratch_dir.h"

namespace vornel {
namespace {

using namespace vornel::test_support;  // the harness's files and helpers

// Each table row stages settings and a news text in a fresh directory, runs the program there once
// and holds all that it prints and leaves behind against the row. The constants before the table
// are the parts that rows are built from: texts before and after, report lines and refusals. The
// parameterized test stages, runs and compares in an order that the permission rows depend on.
// Rows that need a full disk or a save in mid-run use a second program, the fault-injecting twin,
// steered through its environment. Separate tests cover UTF-16 against UTF-8, options that clash
// and the number of opens.
const std::string kB10 = "bbbbbbbbbb";
// A text the fix wraps, and what it makes of it.
const std::string kLong = "T\n" + A(60) + " " + kB10 + "\n//\n";
// The long line has 60 + 1 + 10 = 71 characters, one more than the 70 after which a line is cut,
// so it has to be broken. The break falls on the blank and uses it up: the pieces are 60 and 10
// characters long, with no blank left at the end of one or the start of the other.
const std::string kLongFixed = "T\n" + A(60) + "\n" + kB10 + "\n//\n";
// A colour the cut after 70 characters splits, and the line wrapped before it.
const std::string kDave =
    "T\nThe file areas moved to the new disk last weekend, thanks to all of "
    "[yellow]Dave[lightgreen] for the coffee.\n//\n";
// The words before the colour take 67 characters and a blank, so "[yellow]" starts at character 69
// and a cut after 70 would leave "[y" on one row and "ellow]" on the next. Breaking at the blank
// before it moves the whole colour code to the second line.
const std::string kDaveFixed =
    "T\nThe file areas moved to the new disk last weekend, thanks to all of\n"
    "[yellow]Dave[lightgreen] for the coffee.\n//\n";
// A line whose "[" callers saw as text, and the line as the fix ends it: blanks to 69
// characters. Setting 3 sets a colour and draws nothing, so that the blanks move nothing.
const std::string kMoveTo =
    "T\nAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA move to one of (, [, or { on the line below\nnext\n//\n";
// The "[" is character 51 and the words of the first piece end at character 64, so five blanks
// bring the piece to 69. The word "line" would end at 69, one past the 68 characters that a piece
// of words may fill, and therefore starts the next piece.
const std::string kMoveToFixed =
    "T\nAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA move to one of (, [, or { on the     \nline below\n"
    "next\n//\n";
// Rows about a "[" stage this in place of kSettings. It decides the outcome: with a colour as
// setting 3 the fix may end a piece with blanks, while under kSettings the same kLastPiece text is
// left unwrapped, because the extra line end would move the text that setting 3 draws.
const std::string kYellowRows = "S1\nS2\n[yellow]\nS4\nS5\nS6\nS7\n";
// A line whose "[" callers saw as text falls in its last piece, and that piece as the
// fix writes it before a body line.
const std::string kLastPiece =
    "T\nThis is the last line of text and it ends with an open bracket here [ and more words "
    "here\n";
// The words up to "here" take 67 characters and the blank is the 68th, so the "[" is character 69
// of the old line, the number that the notes and warnings give. The piece that starts with it has
// 21 characters, and 48 blanks take it to 69. Before a separator or the end of the text the same
// piece is expected without them.
const std::string kLastPieceFixed =
    "T\nThis is the last line of text and it ends with an open bracket here\n[ and more words "
    "here                                                \n";
// Fits only a text in which one line becomes two pieces, in a file named Vornel.Txt; the row for
// VORNEL.TXT spells out its own line. In a report it comes after what the fix says of single lines
// and before what the check finds in the new text.
const std::string kWrapped =
    "vornel-check: fixed Vornel.Txt: 1 line wrapped into 2; the old text is Vornel.Txt~\n";
// What the check still says of the lines the fix leaves to the sysop.
const std::string kLongSeparator =
    "Vornel.Txt:3: warning: separator line of 77 characters: the next page's title is "
    "\"AAAAAAA\", its text from character 71 on, and the next line goes to that page's body "
    "(shorten it to 68 characters) [long-separator]\n";
const std::string kLoneCr =
    "Vornel.Txt:3: warning: lone CR: the text on both sides of it is read as one line, as "
    "vornel drops every CR (end the line with CR LF or LF) [lone-cr]\n";
// The title is 75 characters long, so 5 are left over after the cut at 70; the quoted part shows
// the last 20 before the cut, a "|" at the cut, and those 5. The fix wraps body lines and leaves a
// title as it is, which is why this warning outlives it.
const std::string kLongTitle =
    "Vornel.Txt:4: warning: title of 75 characters: its text from character 71 on goes to row 3 "
    "and the body moves down a row, as a title is cut after 70 characters, at "
    "\"AAAAAAAAAAAAAAAAAAAA|AAAAA\" (shorten it to 68 characters) [long-title]\n";

// A text the fix changes nothing in but a line it leaves, and what it says of it.
const std::string kLeft = "T\nbox \xE2\x94\x80\xC3\xA9\n//\n";
// In code page 437 the box line becomes the byte C4 and the accented letter 82, and C4 82 is
// itself a valid two-byte UTF-8 sequence. Converted, the line would again be taken for UTF-8, so
// the fix leaves it. The closing totals count the fix's own findings along with the check's: one
// warning from the check and one note from the fix.
const std::string kLeftReport =
    "Vornel.Txt:2: note: left as it was: converted, its bytes would still look like UTF-8 "
    "[not-wrapped]\n"
    "vornel-check: Vornel.Txt left as it was: no line of it can be fixed safely\n"
    "Vornel.Txt:2: warning: UTF-8 text such as \"\xE2\x94\x80\": callers see each of its "
    "bytes as a PC character instead (convert the file: vornel-check --fix --codepage=437 "
    "(French)) [utf8-text]\n" +
    Mendable(1, Summary(1, 1, 1, 1));

// What the sysop saves while the fix runs, and how the fix refuses then.
const std::string kSaved = "S\nsaved\n//\n";
// Differs from kLong in one byte, a "-" where the blank was, so both have the same length. A last
// look that compared only sizes would miss this save and overwrite it.
const std::string kLongSameSize = "T\n" + A(60) + "-" + kB10 + "\n//\n";
// Like the other refusals, this is the whole report: no check of the text and no totals follow it,
// and the status is 2. The text the sysop saved stays under its name, and an older backup keeps
// its content.
const std::string kChanged =
    "Vornel.Txt: error: not fixed: it changed during the fix; nothing was written, and it "
    "stays as it was saved [fix-refused]\n";

// The refusal of a text whose `line` holds U+FFFD.
std::string Refused(int line) {
  return "Vornel.Txt: error: not fixed: line " + std::to_string(line) +
         " holds U+FFFD \"\xEF\xBF\xBD\", put there by an editor for characters it could "
         "not read, usually PC text opened as UTF-8; nothing was written (open the file in the "
         "board's code page, or take the text back from Vornel.Txt~) [fix-refused]\n";
}

// The twin's setting that writes kSaved through `redirection` at the fix's last look.
std::string SaveAtTheCheck(const std::string& redirection) {
  // The value is a shell command. The backslashes are doubled here so that the shell's printf
  // receives "\n" as two characters and writes the line ends itself; its output has to stay equal
  // to kSaved, which the rows expect afterwards. The file names in `redirection` are relative to
  // the directory being fixed. Writing to .saved and moving it puts a new file under the old name,
  // while "> Vornel.Txt" rewrites the same file, and the fix has to notice both.
  return "VORNEL_FAULT_AT_REPLACE_CHECK=printf 'S\\nsaved\\n//\\n' " + redirection;
}

// Text saved as UTF-16, and its fix's line.
const std::string kWideCafe = kLittleEndianMark + Wide("T\r\ncaf\xE9\r\n//\r\n");
// Builds only the start of the line. What else changed comes first, with a comma only if there is
// something: Decoded("big-endian", "1 line wrapped into 2") ends in "1 line wrapped into 2,
// decoded from UTF-16 big-endian". Rows append the count of converted characters, if there is one,
// and then kOldText.
std::string Decoded(const std::string& encoding, const std::string& changes) {
  return "vornel-check: fixed Vornel.Txt: " + changes + (changes.empty() ? "" : ", ") +
         "decoded from UTF-16 " + encoding;
}
// Closes a line begun by Decoded, so it starts with the semicolon and carries the line end;
// anything appended after it would start a new line of the report.
const std::string kOldText = "; the old text is Vornel.Txt~\n";
// "МИР" saved as UTF-16 without a mark: NULs only after the ASCII.
const std::string kWideCyrillic = std::string("\x1C\x04\x18\x04\x20\x04\n\0", 8) + Wide("b\n//\n");
// `why` is the clause between "not fixed" and "nothing was written". It serves UTF-16 that cannot
// be decoded whole, with an odd length or half a surrogate pair. UTF-32 has its own wording in its
// row, because there the advice is to save in another encoding. A dry run refuses with the same
// text, on standard output.
std::string NotDecoded(const std::string& why) {
  return "Vornel.Txt: error: not fixed: " + why +
         "; nothing was written (save it again from the editor) [fix-refused]\n";
}

// One row: what is staged, how the program is run, and what must be there afterwards. Rows name
// the fields they set, and designated initializers must follow the order of declaration, so moving
// a field here breaks rows that set it together with its neighbours. The defaults stand for a
// plain --fix run by the current user that leaves no backup and prints nothing on standard error.
struct FixCase {
  // Becomes the last part of the test's name through the function at the end of the table, so it
  // has to be unique among the rows and made of letters, digits and underscores only, as
  // GoogleTest demands.
  const char* name;
  // Staged under news_name. It can also be a link, a FIFO, a directory or a text with given
  // permission bits, and some hosts cannot stage each of these; the test asks about that before it
  // creates anything.
  FileState news;
  // A row that sets this replaces the whole list, so dry runs repeat "--fix".
  std::vector<std::string> arguments = {"--fix"};
  // All of standard output, compared whole. For a dry run that is the diff alone, and what the fix
  // says of single lines goes to standard error; a refusal is printed here in both modes.
  std::string report;
  // 0 when at most notes are left, 1 when a warning is left or a dry run has something to change,
  // 2 when the fix is refused or the text cannot be read. It has no default worth relying on: a
  // row that leaves it out expects 0.
  int exit_status;
  // A regular file is given by its bytes, anything else by a marker such as "<fifo>" or "<link to
  // news.txt>". A fix that put a regular file in the place of a link would therefore show up here,
  // even if the text were right.
  std::string news_after;  // as Describe gives it
  // Used twice: compared with what stands under the backup's name, and tested against "<absent>"
  // to decide whether that name may appear in the directory at all. A row whose older backup must
  // survive sets it to the old content.
  std::string backup_after = "<absent>";
  // "{dir}" stands for the absolute path of the directory fixed.
  std::string standard_error = "";
  // Staged after the settings and the news text, so an entry named Vornel.Ctl takes the place of
  // kSettings. Each entry has its content before and after the run, as an older Vornel.Txt~ is
  // expected to change when the fix succeeds and to stay when it is refused.
  std::vector<OtherFile> others = {};
  // The backup's name is made from this by adding "~", so VORNEL.TXT is expected to leave
  // VORNEL.TXT~ and no file in the usual spelling.
  const char* news_name = "Vornel.Txt";
  // Root may write whatever the mode bits say, so a text of mode 0644 or a directory of mode 0555
  // stops the fix only under another user. The read-only row, mode 0444, does without this and
  // expects the refusal with no system message on standard error.
  bool unprivileged = false;     // run as a user other than root, so permissions apply
  // Set on the directory once everything is staged in it. 0555 still lets the program list the
  // directory and open the text, but lets it create no new file there and rename none.
  mode_t directory_mode = 0777;  // reachable by the user the run drops to
  // Environment settings of the form NAME=value. Any entry at all switches the run to the twin,
  // and the row is skipped where there is none. The last row gives the command "true", which saves
  // nothing: it shows that the hook by itself does not make the fix refuse.
  std::vector<std::string> injected_faults = {};  // for vornel-check's fault-injecting twin
  bool link_seen = false;  // the program must see that the news text is a link
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FixCase. Without it a failing row would be shown as a dump of the struct's bytes.
void PrintTo(const FixCase& c, std::ostream* os) { *os << c.name; }

// Holds no state: each row makes its own directory inside the test, so rows can run in any order
// or alone.
class Fixes : public testing::TestWithParam<FixCase> {};

// Returns each entry of the directory without its path. The iterator leaves out only "." and "..",
// so hidden files count too, such as a .saved that was never moved. The set makes the result
// independent of the order in which the file system lists the entries.
std::set<std::string> Names(const std::string& directory) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

// Skips what this host cannot stage, stages the row, runs the program once and compares. The
// checks after the run are EXPECTs, so one failing row shows its report, its files and its
// leftover names together.
TEST_P(Fixes, RewriteTheNewsOrSayWhyNot) {
  // A reference is enough, as GoogleTest keeps the parameter alive for the whole test.
  const FixCase& c = GetParam();
  // Only the news text's state is asked about. The settings and the other files are plain bytes in
  // each row, so Absent stands in for the two remaining arguments.
  if (const char* reason = CannotStageRunHere(Absent(), c.news, Absent())) GTEST_SKIP() << reason;
  // Separate from the question above: a host may be able to create a link and still not let the
  // program see that it is one. Only rows that depend on seeing it are skipped; the reason is
  // fetched first and used only together with link_seen.
  if (const char* reason = CannotSeeLinksHere(); reason && c.link_seen) {
    GTEST_SKIP() << reason;
  }
  // As root and with nobody to drop to, the write that the row expects to fail would succeed, so
  // the row would fail without saying anything about the fix.
  if (c.unprivileged && !CanRunUnprivileged()) {
    GTEST_SKIP() << "run as root, with no unprivileged user to drop to";
  }
  // The macro is an empty string where no twin was built. Skipping here keeps the run below from
  // starting a program with an empty name.
  if (!c.injected_faults.empty() && std::string(VORNEL_CHECK_FAULT_TWIN).empty()) {
    GTEST_SKIP() << "Linux only: the fault-injecting twin wraps the C library's calls";
  }
  // Made only after the skips, so a skipped row leaves nothing on disk. It is declared before
  // `files` and is therefore destroyed after it: the directory outlives the object that staged
  // files in it.
  ScratchDir dir;
  StagedFiles files;
  // Comes first so that a row can put its own Vornel.Ctl over it through `others`, as the rows
  // with kYellowRows do.
  files.Stage(dir / "Vornel.Ctl", Bytes(kSettings));
  files.Stage(dir / c.news_name, c.news);
  // Starts with the two files that stand there whatever the fix does. Anything the row does not
  // account for, such as a temporary file, will make this set differ from the directory's.
  std::set<std::string> names_after = {"Vornel.Ctl", c.news_name};
  for (const OtherFile& other : c.others) {
    files.Stage(dir / other.name, other.before);
    // For Vornel.Ctl the name is already in the set, and inserting it again changes nothing, so
    // replaced settings need no special case.
    names_after.insert(other.name);
  }
  const std::string backup = std::string(c.news_name) + "~";
  // A new backup is a file that was not staged, so it has to be allowed by name. Where the row
  // expects none, a backup that turns up fails both this set and the comparison of its content.
  if (c.backup_after != "<absent>") names_after.insert(backup);
  // Has to come after the staging: with mode 0555 a test run by an ordinary user could no longer
  // create the files. chmod sets the bits exactly, without the umask that applies when a directory
  // is created.
  ASSERT_EQ(::chmod(dir.path().c_str(), c.directory_mode), 0);

  RunOptions options = {.environment = c.injected_faults, .unprivileged = c.unprivileged};
  // The twin runs only where a row injects a fault; the other rows test the program as it is built
  // for use. Both are started in the staged directory, which is how they find the files and how
  // the injected commands can use relative names.
  const ProgramResult run =
      RunProgram(c.injected_faults.empty() ? VORNEL_CHECK_BINARY : VORNEL_CHECK_FAULT_TWIN,
                 c.arguments, dir.path(), options);
  // Undone right after the run and before any comparison, so that the directory can be listed and
  // emptied again even when a check below fails. A directory without write permission would keep
  // an ordinary user from removing the files in it.
  ASSERT_EQ(::chmod(dir.path().c_str(), 0700), 0);
  files.RestorePermissions();

  // The texts hold CRs, Ctrl-Z, NULs and bytes of a PC code page. Both sides go through Escaped,
  // so they are compared in the same form and a failure message can be read.
  EXPECT_EQ(Escaped(run.standard_output), Escaped(c.report));
  EXPECT_EQ(run.exit_status, c.exit_status);
  // The row's text goes through InHostTerms before the directory is filled in for "{dir}", so that
  // step never sees the real path and cannot alter it.
  EXPECT_EQ(run.standard_error, WithDirectory(InHostTerms(c.standard_error), dir.path()));
  // Describe is used here and not a plain read, as the entry may be a link, a FIFO or a directory,
  // and what kind of entry it is must be as expected too.
  EXPECT_EQ(Escaped(Describe(dir / c.news_name)), Escaped(c.news_after));
  // Runs for rows without a backup as well, where "<absent>" is the expected answer.
  EXPECT_EQ(Escaped(Describe(dir / backup)), Escaped(c.backup_after));
  for (const OtherFile& other : c.others) {
    EXPECT_EQ(Escaped(Describe(dir / other.name)), Escaped(other.after)) << other.name;
  }
  // Compares the whole directory and not single names, so a leftover is caught whatever name the
  // program chose for it.
  EXPECT_EQ(Names(dir.path()), names_after) << "no temporary file is left behind";
}

// The fix of a text saved as UTF-16 writes what the fix of the same text saved as UTF-8
// writes, with the same options: Cyrillic, a line to wrap, CR LF and a letter 866 lacks.
TEST(Utf16Fix, WritesWhatTheFixOfItsUtf8TwinWrites) {
  // The first line is three Cyrillic capitals, which take two bytes each in UTF-8, and the
  // accented letter. The second has 60 + 1 + 10 + 1 + 4 = 76 characters but 80 bytes, and is
  // wrapped at the blank after character 60. The lambda below knows only the two lead bytes used
  // here, so another letter may need a new branch there.
  const std::string utf8 = "\xD0\x9C\xD0\x98\xD0\xA0 \xC3\xA9\r\n" + A(60) + " " + kB10 +
                           " \xD0\x9A\xD0\x98\xD0\x95\xD0\x92\r\n//\r\n";
  // The same characters as UTF-16 units: every one is below U+0100 or a Cyrillic capital.
  const auto wide = [&](bool big_endian) {
    std::string units;
    // Goes through the UTF-8 bytes one character at a time: a lead byte takes the byte after it
    // through the ++i in its branch, and the loop's own step then moves past that one.
    for (std::size_t i = 0; i < utf8.size(); ++i) {
      auto byte = static_cast<unsigned char>(utf8[i]);
      // Stays zero for ASCII and for the accented letter, which lies below U+0100; only the
      // Cyrillic branch changes it.
      char high = '\0';
      if (byte == 0xD0) {
        high = '\x04';
        // A lead byte D0 stands for U+0400 plus the low six bits of the next byte. D0 9C gives 9C
        // - 80 = 1C, and with 04 as the high byte that is U+041C.
        byte = static_cast<unsigned char>(utf8[++i]) - 0x80;
      } else if (byte == 0xC3) {
        // A lead byte C3 stands for U+00C0 plus the low six bits of the next byte, the same as
        // adding 40 to that byte: C3 A9 gives A9 + 40 = E9, or U+00E9.
        byte = static_cast<unsigned char>(utf8[++i]) + 0x40;
      }
      const char low = static_cast<char>(byte);
      // The braces build a string of exactly two characters, so a zero byte is kept. U+041C is
      // added as 04 1C in big-endian order and as 1C 04 in little-endian order.
      units += big_endian ? std::string{high, low} : std::string{low, high};
    }
    return units;
  };
  const RunOptions options = {.timeout_seconds = 30};
  // Shared by the UTF-8 run and the UTF-16 runs, as the results can only be equal under the same
  // options. Page 866 has the Cyrillic letters but not the accented one, so each run also has a
  // character to replace.
  const std::vector<std::string> arguments = {"--fix", "--codepage=866"};
  ScratchDir twin;
  WriteFile(twin / "Vornel.Ctl", kSettings);
  WriteFile(twin / "Vornel.Txt", utf8);
  // The expected bytes come from this run and are not written out by hand. Status 1 is the warning
  // for the letter that 866 lacks; an ASSERT is used because without this result there is nothing
  // to compare with.
  ASSERT_EQ(RunProgram(VORNEL_CHECK_BINARY, arguments, twin.path(), options).exit_status, 1);
  const std::string expected = ReadFile(twin / "Vornel.Txt");
  // Keeps the test from proving nothing: had the fix left the UTF-8 text as it was, the
  // comparisons below would only show that the UTF-16 text was decoded.
  ASSERT_NE(expected, utf8);
  // Little-endian and big-endian with their marks, then little-endian without one, where the
  // encoding has to be told from the bytes alone.
  for (const std::string& saved :
       {kLittleEndianMark + wide(false), kBigEndianMark + wide(true), wide(false)}) {
    ScratchDir dir;
    WriteFile(dir / "Vornel.Ctl", kSettings);
    WriteFile(dir / "Vornel.Txt", saved);
    const ProgramResult run = RunProgram(VORNEL_CHECK_BINARY, arguments, dir.path(), options);
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_EQ(Escaped(ReadFile(dir / "Vornel.Txt")), Escaped(expected));
    // The backup must hold the file as it was saved, in UTF-16 and with its mark if it had one,
    // and not the decoded text that the fix works on.
    EXPECT_EQ(Escaped(ReadFile(dir / "Vornel.Txt~")), Escaped(saved));
  }
}

INSTANTIATE_TEST_SUITE_P(
    VornelCheckFix, Fixes,
    testing::Values(
        FixCase{.name = "wraps_and_keeps_the_old_text",
                .news = Bytes(kLong),
                .report = kWrapped + Summary(1, 2, 0, 0),
                .exit_status = 0,
                .news_after = kLongFixed,
                .backup_after = kLong},
        FixCase{.name = "then_reports_the_new_text_as_a_check_would",
                .news = Bytes("T\n" + A(60) + " " + kB10 + "\n"),
                .report = kWrapped +
                          "Vornel.Txt:3: note: no \"//\" after the last item, \"T\": its page "
                          "ends the display without a Y/N prompt [last-item-open]\n" +
                          Summary(1, 2, 0, 1),
                .exit_status = 0,
                .news_after = "T\n" + A(60) + "\n" + kB10 + "\n",
                .backup_after = "T\n" + A(60) + " " + kB10 + "\n"},
        FixCase{.name = "a_lossy_fix_is_never_clean",
                .news = Bytes("\xEF\xBB\xBFT\n5\xE2\x82\xAC \xC3\xA9\n//\n"),
                .report = "Vornel.Txt:2: warning: U+20AC is not in code page 437: written as "
                          "\"?\" [not-in-code-page]\n"
                          "vornel-check: fixed Vornel.Txt: 2 UTF-8 characters converted (1 as "
                          "\"?\"), byte-order mark removed; the old text is Vornel.Txt~\n" +
                          Summary(1, 1, 1, 0),
                .exit_status = 1,
                .news_after = "T\n5? \x82\n//\n",
                .backup_after = "\xEF\xBB\xBFT\n5\xE2\x82\xAC \xC3\xA9\n//\n"},
        FixCase{.name = "nothing_to_change_writes_nothing",
                .news = Bytes("T\nb\n//\n"),
                .report = "vornel-check: Vornel.Txt needs no fix\n" + Summary(1, 1, 0, 0),
                .exit_status = 0,
                .news_after = "T\nb\n//\n"},
        FixCase{.name = "a_line_left_as_it_was_is_noted_when_nothing_changes",
                .news = Bytes(kLeft),
                .report = kLeftReport,
                .exit_status = 1,
                .news_after = kLeft},
        // ---- The reader's pieces decide what is a title: check and fix agree ----
        FixCase{.name = "the_line_after_a_long_separator_is_a_body_line",
                .news = Bytes("T\nb\n//" + A(75) + "\n" + A(80) + "\n//\n"),
                .report = kWrapped + kLongSeparator + Summary(2, 3, 1, 0),
                .exit_status = 1,
                .news_after = "T\nb\n//" + A(75) + "\n" + A(68) + "\n" + A(12) + "\n//\n",
                .backup_after = "T\nb\n//" + A(75) + "\n" + A(80) + "\n//\n"},
        FixCase{.name = "a_title_after_15_crs_and_slashes_stays",
                .news = Bytes("T\nb\n" + std::string(15, '\r') + "//\n" + A(75) + "\n" + A(80) +
                              "\n//\n"),
                .report = kWrapped + kLoneCr + kLongTitle + Summary(2, 3, 2, 0, 4),
                .exit_status = 1,
                .news_after = "T\nb\n" + std::string(15, '\r') + "//\n" + A(75) + "\n" + A(68) +
                              "\n" + A(12) + "\n//\n",
                .backup_after = "T\nb\n" + std::string(15, '\r') + "//\n" + A(75) + "\n" + A(80) +
                                "\n//\n"},
        FixCase{.name = "a_wrap_that_makes_two_items_one_is_reported",
                .news = Bytes("T\n" + A(68) + "xy//zz\nNext\nb\n//\n"),
                .report = "Vornel.Txt:2: note: wrapped: the \"//\" that the cut at 70 characters "
                          "made a separator is inside the line, so the item \"T\" and the item "
                          "after it become one [items-joined]\n" +
                          kWrapped + Summary(1, 4, 0, 1),
                .exit_status = 0,
                .news_after = "T\n" + A(68) + "\nxy//zz\nNext\nb\n//\n",
                .backup_after = "T\n" + A(68) + "xy//zz\nNext\nb\n//\n"},
        FixCase{.name = "a_wrap_the_next_line_would_undo_is_not_made",
                .news = Bytes("T\n" + A(68) + "xy//zz\n//\nNext\nb\n"),
                .report =
                    "Vornel.Txt:2: note: not wrapped: the \"//\" that the cut at 70 "
                    "characters makes a separator would be inside the line, and the next "
                    "line, which starts with \"//\", would then close the item instead of "
                    "being the next title (start that \"//\" on a line of its own) [not-wrapped]\n"
                    "vornel-check: Vornel.Txt left as it was: no line of it can be fixed "
                    "safely; 1 body line left longer than a row\n"
                    "Vornel.Txt:2: warning: line of 74 characters: the item ends here, \"zz\" "
                    "is not shown, and the next line starts a new item, as the text from "
                    "character 71 on starts with \"//\" and closes the item (start that \"//\" "
                    "on a line of its own) [item-ends-inside]\n"
                    "Vornel.Txt:5: note: no \"//\" after the last item, \"//\": its page "
                    "ends the display without a Y/N prompt [last-item-open]\n" +
                    Mendable(1, Summary(2, 3, 1, 2)),
                .exit_status = 1,
                .news_after = "T\n" + A(68) + "xy//zz\n//\nNext\nb\n"},
        // The check's warning on a colour the cut splits is gone once the fix keeps it
        // whole.
        FixCase{.name = "known_colour_split_by_the_cut_is_wrapped_whole",
                .news = Bytes(kDave),
                .report = kWrapped + Summary(1, 2, 0, 0),
                .exit_status = 0,
                .news_after = kDaveFixed,
                .backup_after = kDave},
        // A "[" that callers saw as text: its piece ends with blanks to 69 characters,
        // the fix names the line, and the check takes the piece as meant.
        FixCase{
            .name = "a_bracket_callers_saw_as_text_ends_its_piece_with_blanks",
            .news = Bytes(kMoveTo),
            .report = "Vornel.Txt:2: note: wrapped with blanks to 69 characters at the end of a "
                      "piece: the line end vornel writes after them shows the \"[\" at "
                      "character 51, \"[, or { on the\", as text, as callers saw it (keep the "
                      "blanks) [bracket-kept-by-blanks]\n" +
                      kWrapped + Summary(1, 3, 0, 1),
            .exit_status = 0,
            .news_after = kMoveToFixed,
            .backup_after = kMoveTo,
            .others = {{.name = "Vornel.Ctl", .before = Bytes(kYellowRows), .after = kYellowRows}}},
        // In the line's last piece too, when a body line follows; and a second fix
        // leaves the blanks, the check quiet about them.
        FixCase{
            .name = "a_bracket_in_the_last_piece_before_a_body_line_ends_it_with_blanks",
            .news = Bytes(kLastPiece + "next body line\n//\n"),
            .report = "Vornel.Txt:3: note: wrapped with blanks to 69 characters at the end of a "
                      "piece: the line end vornel writes after them shows the \"[\" at "
                      "character 69, \"[ and more words here\", as text, as callers saw it (keep "
                      "the blanks) [bracket-kept-by-blanks]\n" +
                      kWrapped + Summary(1, 3, 0, 1),
            .exit_status = 0,
            .news_after = kLastPieceFixed + "next body line\n//\n",
            .backup_after = kLastPiece + "next body line\n//\n",
            .others = {{.name = "Vornel.Ctl", .before = Bytes(kYellowRows), .after = kYellowRows}}},
        FixCase{
            .name = "a_last_piece_ended_with_blanks_needs_no_second_fix",
            .news = Bytes(kLastPieceFixed + "next body line\n//\n"),
            .report = "vornel-check: Vornel.Txt needs no fix\n" + Summary(1, 3, 0, 0),
            .exit_status = 0,
            .news_after = kLastPieceFixed + "next body line\n//\n",
            .others = {{.name = "Vornel.Ctl", .before = Bytes(kYellowRows), .after = kYellowRows}}},
        // Before the page end, which gives the "[" up, the last piece gets no blanks.
        FixCase{
            .name = "a_bracket_in_the_last_piece_before_the_separator_gets_no_blanks",
            .news = Bytes(kLastPiece + "//\n"),
            .report = kWrapped + Summary(1, 2, 0, 0),
            .exit_status = 0,
            .news_after = "T\nThis is the last line of text and it ends with an open bracket "
                          "here\n[ and more words here\n//\n",
            .backup_after = kLastPiece + "//\n",
            .others = {{.name = "Vornel.Ctl", .before = Bytes(kYellowRows), .after = kYellowRows}}},
        FixCase{
            .name = "a_bracket_in_the_last_piece_at_the_end_of_the_text_gets_no_blanks",
            .news = Bytes(kLastPiece),
            .report = kWrapped +
                      "Vornel.Txt:3: note: no \"//\" after the last item, \"T\": its page "
                      "ends the display without a Y/N prompt [last-item-open]\n" +
                      Summary(1, 2, 0, 1),
            .exit_status = 0,
            .news_after = "T\nThis is the last line of text and it ends with an open bracket "
                          "here\n[ and more words here\n",
            .backup_after = kLastPiece,
            .others = {{.name = "Vornel.Ctl", .before = Bytes(kYellowRows), .after = kYellowRows}}},
        // Setting 3 draws text, which the blanks' line end would move: the line stays.
        FixCase{
            .name = "a_bracket_in_the_last_piece_stays_where_setting_3_draws_text",
            .news = Bytes(kLastPiece + "next body line\n//\n"),
            .report =
                "Vornel.Txt:2: warning: not wrapped: callers see the \"[\" at character 69 as "
                "text, as a line end (the one vornel writes after 70 characters, or the page "
                "end's) comes before a \"]\"; wrapped, the display would read \"[ and more words "
                "here\" on into the next line's mark-up up to its \"]\": callers would lose it, "
                "and setting 3's text or the next line's place with it; a piece ended with "
                "blanks to 69 characters would keep it text, but the line end vornel writes "
                "after them would move setting 3's text to the next row (write the text without "
                "\"[\") [wrap-would-hide]\n"
                "vornel-check: Vornel.Txt left as it was: no line of it can be fixed safely; 1 "
                "body line left longer than a row\n"
                "Vornel.Txt:2: note: line of 89 characters continues on row 4, cut at \"open "
                "bracket here [ |and more words here\" (write the text without \"[\" and break "
                "it into lines of at most 68 characters) [long-line]\n" +
                Mendable(1, Summary(1, 2, 1, 1, 3)),
            .exit_status = 1,
            .news_after = kLastPiece + "next body line\n//\n"},
        FixCase{.name = "an_older_backup_is_replaced",
                .news = Bytes(kLong),
                .report = kWrapped + Summary(1, 2, 0, 0),
                .exit_status = 0,
                .news_after = kLongFixed,
                .backup_after = kLong,
                .others = {{.name = "Vornel.Txt~", .before = Bytes("older"), .after = kLong}}},
        FixCase{.name = "a_case_variant_keeps_its_name",
                .news = Bytes(kLong),
                .report = "vornel-check: fixed VORNEL.TXT: 1 line wrapped into 2; the old text "
                          "is VORNEL.TXT~\n" +
                          Summary(1, 2, 0, 0),
                .exit_status = 0,
                .news_after = kLongFixed,
                .backup_after = kLong,
                .news_name = "VORNEL.TXT"},
        FixCase{.name = "dry_run_prints_a_diff_and_writes_nothing",
                .news = Bytes("T\r\n" + A(60) + " " + kB10 + "\r\nb\r\n\xC3\xA9\xE2\x82\xAC"),
                .arguments = {"--fix", "--dry-run"},
                .report = "--- Vornel.Txt\n+++ Vornel.Txt\n@@ -2 +2,2 @@\n-" + A(60) + " " + kB10 +
                          "\r\n+" + A(60) + "\r\n+" + kB10 +
                          "\r\n@@ -4 +5 @@\n-\xC3\xA9\xE2\x82\xAC\n\\ No newline at end of "
                          "file\n+\x82?\n\\ No newline at end of file\n",
                .exit_status = 1,
                .news_after = "T\r\n" + A(60) + " " + kB10 + "\r\nb\r\n\xC3\xA9\xE2\x82\xAC",
                // Named by its line in the file as it is, which the dry run leaves.
                .standard_error = "Vornel.Txt:4: warning: U+20AC is not in code page 437: "
                                  "written as \"?\" [not-in-code-page]\n"},
        // The wrapped line before it does not move the lines the findings name.
        FixCase{
            .name = "dry_run_names_the_lines_on_disk_and_the_real_reasons",
            .news = Bytes("T\n" + A(60) + " " + kB10 + "\n" + std::string(74, ' ') +
                          "x\nUse one of (, [, or { on the line below " + A(40) + "\n"),
            .arguments = {"--fix", "--dry-run"},
            .report = "--- Vornel.Txt\n+++ Vornel.Txt\n@@ -2 +2,2 @@\n-" + A(60) + " " + kB10 +
                      "\n+" + A(60) + "\n+" + kB10 + "\n",
            .exit_status = 1,
            .news_after = "T\n" + A(60) + " " + kB10 + "\n" + std::string(74, ' ') +
                          "x\nUse one of (, [, or { on the line below " + A(40) + "\n",
            .standard_error =
                "Vornel.Txt:3: note: not wrapped: its leading blanks fill a row on callers' "
                "screens, and they stay on the line's first piece (indent it less) [not-wrapped]\n"
                "Vornel.Txt:4: warning: not wrapped: callers see the \"[\" at character 15 "
                "as text, as a line end (the one vornel writes after 70 characters, or the "
                "page end's) comes before a \"]\"; wrapped, the display would read \"[, or "
                "{ on the line below\" on into the next line's mark-up up to its \"]\": "
                "callers would lose it, and setting 3's text or the next line's place with "
                "it; a piece ended with blanks to 69 characters would keep it text, but the "
                "line end vornel writes after them would move setting 3's text to the next "
                "row (write the text without \"[\") [wrap-would-hide]\n"},
        FixCase{.name = "dry_run_keeps_the_final_ctrl_z_on_a_last_line_without_an_end",
                .news = Bytes("T\n" + A(60) + " " + kB10 + "\x1A"),
                .arguments = {"--fix", "--dry-run"},
                .report = "--- Vornel.Txt\n+++ Vornel.Txt\n@@ -2 +2,2 @@\n-" + A(60) + " " + kB10 +
                          "\x1A\n\\ No newline at end of file\n+" + A(60) + "\n+" + kB10 +
                          "\x1A\n\\ No newline at end of file\n",
                .exit_status = 1,
                .news_after = "T\n" + A(60) + " " + kB10 + "\x1A"},
        FixCase{.name = "dry_run_of_a_text_that_is_only_a_byte_order_mark",
                .news = Bytes("\xEF\xBB\xBF"),
                .arguments = {"--fix", "--dry-run"},
                .report = "--- Vornel.Txt\n+++ Vornel.Txt\n@@ -1 +0,0 @@\n-\xEF\xBB\xBF\n\\ No "
                          "newline at end of file\n",
                .exit_status = 1,
                .news_after = "\xEF\xBB\xBF"},
        FixCase{.name = "dry_run_with_nothing_to_change",
                .news = Bytes("T\nb\n"),
                .arguments = {"--fix", "--dry-run"},
                .report = "",
                .exit_status = 0,
                .news_after = "T\nb\n",
                .standard_error = "vornel-check: --fix would change nothing in Vornel.Txt\n"},
        FixCase{.name = "only_lone_carriage_returns",
                .news = Bytes("T\rb" + A(80) + "\r"),
                .report = "Vornel.Txt: error: not fixed: only lone CRs end its lines, and vornel "
                          "takes no lone CR for a line end [fix-refused]\n",
                .exit_status = 2,
                .news_after = "T\rb" + A(80) + "\r"},

        // ---- UTF-16, decoded and converted as UTF-8 is; UTF-32 only named ----
        FixCase{.name = "utf16_little_endian_with_its_mark",
                .news = Bytes(kWideCafe),
                .report = Decoded("little-endian", "") + ", 1 non-ASCII character converted" +
                          kOldText + Summary(1, 1, 0, 0),
                .exit_status = 0,
                .news_after = "T\r\ncaf\x82\r\n//\r\n",
                .backup_after = kWideCafe},
        FixCase{.name = "utf16_big_endian_with_its_mark_wrapped",
                .news = Bytes(kBigEndianMark + Wide(kLong, true)),
                .report = Decoded("big-endian", "1 line wrapped into 2") + kOldText +
                          Summary(1, 2, 0, 0),
                .exit_status = 0,
                .news_after = kLongFixed,
                .backup_after = kBigEndianMark + Wide(kLong, true)},
        FixCase{.name = "utf16_without_a_mark_changes_though_all_ascii",
                .news = Bytes(Wide("T\nb\n//\n")),
                .report = Decoded("little-endian", "") + kOldText + Summary(1, 1, 0, 0),
                .exit_status = 0,
                .news_after = "T\nb\n//\n",
                .backup_after = Wide("T\nb\n//\n")},
        FixCase{.name = "utf16_cyrillic_on_page_866",
                .news = Bytes(kWideCyrillic),
                .arguments = {"--fix", "--codepage=866"},
                .report = Decoded("little-endian", "") + ", 3 non-ASCII characters converted" +
                          kOldText + Summary(1, 1, 0, 0),
                .exit_status = 0,
                .news_after = "\x8C\x88\x90\nb\n//\n",
                .backup_after = kWideCyrillic},
        FixCase{.name = "utf16_dry_run_diffs_the_decoded_text",
                .news = Bytes(kWideCafe),
                .arguments = {"--fix", "--dry-run"},
                .report = "--- Vornel.Txt\n+++ Vornel.Txt\n@@ -1 +1 @@\n-\xEF\xBB\xBFT\r\n+T\r\n"
                          "@@ -2 +2 @@\n-caf\xC3\xA9\r\n+caf\x82\r\n",
                .exit_status = 1,
                .news_after = kWideCafe,
                .standard_error = "vornel-check: Vornel.Txt is UTF-16 little-endian: the diff is "
                                  "against its text decoded to UTF-8, so patch cannot apply it "
                                  "to the file (run vornel-check --fix instead)\n"},
        FixCase{.name = "utf16_of_odd_length_is_refused_and_the_backup_kept",
                .news = Bytes(kWideCafe + "/"),
                .report = NotDecoded("it is saved as UTF-16 little-endian but its length is "
                                     "odd, so its last character is cut"),
                .exit_status = 2,
                .news_after = kWideCafe + "/",
                .backup_after = "older",
                .others = {{.name = "Vornel.Txt~", .before = Bytes("older"), .after = "older"}}},
        FixCase{.name = "utf16_with_an_unpaired_surrogate_is_refused",
                .news = Bytes(kWideCafe + "\x3D\xD8" + Wide("x\n")),
                .arguments = {"--fix", "--dry-run"},
                .report = NotDecoded("line 4 of this UTF-16 little-endian text holds half of a "
                                     "surrogate pair, which is no character"),
                .exit_status = 2,
                .news_after = kWideCafe + "\x3D\xD8" + Wide("x\n")},
        FixCase{.name = "utf32_is_refused",
                .news = Bytes(std::string("\xFF\xFE\0\0T\0\0\0\n\0\0\0", 12)),
                .report = "Vornel.Txt: error: not fixed: it is saved as UTF-32 little-endian, "
                          "which the fix does not convert; nothing was written (save it as "
                          "UTF-8 or in code page 437, then run the fix again) [fix-refused]\n",
                .exit_status = 2,
                .news_after = std::string("\xFF\xFE\0\0T\0\0\0\n\0\0\0", 12)},

        // ---- Refusals: nothing written, the reason said ----
        // U+FFFD: what it stood for is only in the backup, which must stay, even where
        // other lines would change; also as the text's first bytes, where a byte-order
        // mark could start.
        FixCase{.name = "a_replacement_character_is_refused_and_the_backup_kept",
                .news = Bytes(kLong + "Jos\xEF\xBF\xBD\n"),
                .report = Refused(4),
                .exit_status = 2,
                .news_after = kLong + "Jos\xEF\xBF\xBD\n",
                .backup_after = "T\nJos\x82\n",
                .others = {{.name = "Vornel.Txt~",
                            .before = Bytes("T\nJos\x82\n"),
                            .after = "T\nJos\x82\n"}}},
        FixCase{.name = "a_replacement_character_is_refused_by_the_dry_run",
                .news = Bytes("\xEF\xBF\xBD T\n" + A(60) + " " + kB10 + "\n"),
                .arguments = {"--fix", "--dry-run"},
                .report = Refused(1),
                .exit_status = 2,
                .news_after = "\xEF\xBF\xBD T\n" + A(60) + " " + kB10 + "\n"},
        FixCase{.name = "a_replacement_character_after_a_byte_order_mark",
                .news = Bytes("\xEF\xBB\xBFT\r\n\xC3\xA9\r\n\xEF\xBF\xBD"),
                .report = Refused(3),
                .exit_status = 2,
                .news_after = "\xEF\xBB\xBFT\r\n\xC3\xA9\r\n\xEF\xBF\xBD"},
        FixCase{.name = "read_only",
                .news = WithMode(Bytes(kLong), 0444),
                .report = "Vornel.Txt: error: not fixed: it is read-only [fix-refused]\n",
                .exit_status = 2,
                .news_after = kLong},
        FixCase{.name = "a_symbolic_link",
                .news = LinkTo("news.txt"),
                .report = "Vornel.Txt: error: not fixed: it is a symbolic link; fix the file it "
                          "points to [fix-refused]\n",
                .exit_status = 2,
                .news_after = "<link to news.txt>",
                .others = {{.name = "news.txt", .before = Bytes(kLong), .after = kLong}},
                .link_seen = true},
        FixCase{.name = "a_directory",
                .news = Directory(),
                .report = "Vornel.Txt: error: cannot be opened [cannot-open]\n",
                .exit_status = 2,
                .news_after = "<directory>",
                .standard_error = "vornel-check: {dir}/Vornel.Txt: Is a directory\n"},
        FixCase{.name = "a_fifo",
                .news = Fifo(kLong),
                .report = "Vornel.Txt: error: not fixed: it is not a regular file [fix-refused]\n",
                .exit_status = 2,
                .news_after = "<fifo>"},
        FixCase{.name = "cannot_be_read",
                .news = kUnreadable,
                .report = "Vornel.Txt: error: cannot be read [cannot-read]\n",
                .exit_status = 2,
                .news_after = Describe(kUnreadable),
                .standard_error = "vornel-check: {dir}/Vornel.Txt: Input/output error\n"},
        FixCase{.name = "a_directory_that_cannot_be_written",
                .news = WithMode(Bytes(kLong), 0666),
                .report =
                    "Vornel.Txt: error: not fixed: its directory cannot be written [fix-refused]\n",
                .exit_status = 2,
                .news_after = kLong,
                .standard_error = "vornel-check: {dir}/Vornel.Txt: Permission denied\n",
                .unprivileged = true,
                .directory_mode = 0555},
        FixCase{.name = "a_file_the_user_may_not_write",
                .news = WithMode(Bytes(kLong), 0644),
                .report = "Vornel.Txt: error: not fixed: it is read-only [fix-refused]\n",
                .exit_status = 2,
                .news_after = kLong,
                .standard_error = "vornel-check: {dir}/Vornel.Txt: Permission denied\n",
                .unprivileged = true},
        FixCase{.name = "a_full_disk_leaves_the_old_text_and_no_temporary_file",
                .news = Bytes(kLong),
                .report = "Vornel.Txt: error: not fixed: the new text could not be written; the "
                          "old one is unchanged [fix-refused]\n",
                .exit_status = 2,
                .news_after = kLong,
                .standard_error = "vornel-check: {dir}/Vornel.Txt: No space left on device\n",
                .injected_faults = {"VORNEL_FAULT_DISK_FULL=1"}},

        // ---- A text that needs no fix is not refused for a new file that could not
        // be made or written: the fix writes it straight to one only where it can ----
        FixCase{.name = "read_only_and_nothing_to_change",
                .news = WithMode(Bytes("T\nb\n//\n"), 0444),
                .report = "vornel-check: Vornel.Txt needs no fix\n" + Summary(1, 1, 0, 0),
                .exit_status = 0,
                .news_after = "T\nb\n//\n"},
        FixCase{.name = "a_directory_that_cannot_be_written_and_a_line_left",
                .news = WithMode(Bytes(kLeft), 0666),
                .report = kLeftReport,
                .exit_status = 1,
                .news_after = kLeft,
                .unprivileged = true,
                .directory_mode = 0555},
        FixCase{.name = "a_full_disk_and_nothing_to_change",
                .news = Bytes("T\nb\n//\n"),
                .report = "vornel-check: Vornel.Txt needs no fix\n" + Summary(1, 1, 0, 0),
                .exit_status = 0,
                .news_after = "T\nb\n//\n",
                .injected_faults = {"VORNEL_FAULT_DISK_FULL=1"}},

        // ---- A save made while the fix runs, at the moment it looks at the text
        // again before replacing it: the save stays, nothing else is written ----
        FixCase{.name = "a_save_by_rename_during_the_fix_stays",
                .news = Bytes(kLong),
                .report = kChanged,
                .exit_status = 2,
                .news_after = kSaved,
                .backup_after = "older",
                .others = {{.name = "Vornel.Txt~", .before = Bytes("older"), .after = "older"}},
                .injected_faults = {SaveAtTheCheck("> .saved && mv .saved Vornel.Txt")}},
        FixCase{.name = "a_save_in_place_during_the_fix_stays",
                .news = Bytes(kLong),
                .report = kChanged,
                .exit_status = 2,
                .news_after = kSaved,
                .injected_faults = {SaveAtTheCheck("> Vornel.Txt")}},
        FixCase{.name = "a_save_in_place_of_the_same_size_stays",
                .news = Bytes(kLong),
                .report = kChanged,
                .exit_status = 2,
                .news_after = kLongSameSize,
                .injected_faults = {"VORNEL_FAULT_AT_REPLACE_CHECK=printf '" + kLongSameSize +
                                    "' > Vornel.Txt && touch -m -d @1000000000 Vornel.Txt"}},
        FixCase{.name = "a_fix_with_no_save_meanwhile_replaces_the_text",
                .news = Bytes(kLong),
                .report = kWrapped + Summary(1, 2, 0, 0),
                .exit_status = 0,
                .news_after = kLongFixed,
                .backup_after = kLong,
                .injected_faults = {"VORNEL_FAULT_AT_REPLACE_CHECK=true"}}),
    [](const testing::TestParamInfo<FixCase>& info) { return info.param.name; });

// Each bad combination must end with status 2 and its message on standard error, before the text
// is touched. The news text is kLong, which a fix would change, so a run that went ahead in spite
// of the message would show in the file or in a backup.
TEST(VornelCheckFix, OptionsThatDoNotGoTogetherAreRefusedBeforeAnythingIsWritten) {
  // --preview is tried after --fix without a value and before it with one, so the refusal may
  // depend neither on the order of the options nor on the form of --preview.
  const struct {
    std::vector<std::string> arguments;
    const char* message;
  } kCases[] = {
      {{"--dry-run"}, "--dry-run goes with --fix"},
      {{"--fix", "--preview"}, "--preview does not go with --fix"},
      {{"--preview=html", "--fix"}, "--preview does not go with --fix"},
  };
  for (const auto& c : kCases) {
    ScratchDir dir;
    StagedFiles files;
    files.StageRun(dir.path(), Bytes(kSettings), Bytes(kLong), Absent());
    const ProgramResult run = RunProgram(VORNEL_CHECK_BINARY, c.arguments, dir.path());
    EXPECT_EQ(run.exit_status, 2) << c.message;
    // Looks for the message anywhere in the output, so the program may print a prefix or a usage
    // text around it.
    EXPECT_NE(run.standard_error.find(c.message), std::string::npos) << run.standard_error;
    // Neither a report nor a preview may have been started by the time the options are refused.
    EXPECT_EQ(run.standard_output, "") << c.message;
    EXPECT_EQ(ReadFile(dir / "Vornel.Txt"), kLong) << c.message;
    // The unchanged text alone would not show a backup written too early, so its absence is
    // checked as well.
    EXPECT_FALSE(std::filesystem::exists(dir / "Vornel.Txt~")) << c.message;
  }
}

// Every pass of a fix reads the one handle it opened, whatever the text's size: a
// save made meanwhile cannot reach one pass and not another. Only the closing check
// opens the new text again.
TEST(VornelCheckFix, OpensTheNewsTextOnceForAllItsPasses) {
  // The number of opens is printed by the twin, so the test cannot run without it.
  if (std::string(VORNEL_CHECK_FAULT_TWIN).empty()) {
    GTEST_SKIP() << "Linux only: the fault-injecting twin counts the C library's opens";
  }
  // Items enough that each pass reads many blocks, its reads taking turns.
  constexpr int kItems = 2000;
  // An item is 2 + 72 + 3 = 77 bytes, so 2000 of them make 154,000 bytes. The old text, the new
  // text and the diff grow in the same loop, which keeps them in step.
  std::string news;
  std::string fixed;
  std::string diff = "--- Vornel.Txt\n+++ Vornel.Txt\n";
  for (int i = 0; i < kItems; ++i) {
    news += "T\n" + A(60) + " " + kB10 + "\n//\n";
    fixed += "T\n" + A(60) + "\n" + kB10 + "\n//\n";
    // An item has three lines before the fix and four after it, and its long line is the second.
    // Item 0 gives "@@ -2 +2,2 @@" and item 1 gives "@@ -5 +6,2 @@": the new numbers run ahead by
    // one for each line wrapped before.
    diff += "@@ -" + std::to_string(2 + 3 * i) + " +" + std::to_string(2 + 4 * i) + ",2 @@\n-" +
            A(60) + " " + kB10 + "\n+" + A(60) + "\n+" + kB10 + "\n";
  }
  // The cases end in different ways: text replaced, nothing to change, a line left alone, and a
  // dry run. Each could come to open the file once more without the others showing it.
  const struct {
    const char* name;
    std::string news;
    std::vector<std::string> arguments;
    std::string report;  // its start
    std::string news_after;
    // One open is the fix's own and serves all its passes; the other two belong to the check that
    // closes a real fix. A dry run prints its diff and makes no such check, so only the first is
    // left. A pass that opened the text for itself would raise the number.
    int opens;
  } kCases[] = {
      {"a fix", news, {"--fix"}, "vornel-check: fixed Vornel.Txt:", fixed, 3},
      {"a fix with nothing to change",
       fixed,
       {"--fix"},
       "vornel-check: Vornel.Txt needs no fix",
       fixed,
       3},
      {"a fix that leaves a line",
       kLeft,
       {"--fix"},
       "Vornel.Txt:2: note: left as it was",
       kLeft,
       3},
      {"a dry run", news, {"--fix", "--dry-run"}, diff, news, 1},
  };
  for (const auto& c : kCases) {
    ScratchDir dir;
    WriteFile(dir / "Vornel.Ctl", kSettings);
    WriteFile(dir / "Vornel.Txt", c.news);
    // Names the file whose opens are counted; opens of the settings do not enter the number.
    const RunOptions options = {.environment = {"VORNEL_FAULT_COUNT_OPENS=Vornel.Txt"}};
    const ProgramResult run = RunProgram(VORNEL_CHECK_FAULT_TWIN, c.arguments, dir.path(), options);
    // Only the start is compared, so the cases need not spell out the rest of the report. For the
    // dry run the expected start is the full diff of all 2000 items. Should the output be shorter,
    // substr returns what there is and the comparison fails in the usual way.
    EXPECT_EQ(run.standard_output.substr(0, c.report.size()), c.report) << c.name;
    // Compared whole, so apart from the twin's count nothing may appear on standard error: no
    // system message and no finding of the dry run.
    EXPECT_EQ(run.standard_error,
              "fault injection: Vornel.Txt opened " + std::to_string(c.opens) + " times\n")
        << c.name;
    // Compared with == inside EXPECT_TRUE, so that a failure prints only the case's name and not
    // two texts of over 150,000 bytes. For the dry run the expected text is the one it started
    // with.
    EXPECT_TRUE(ReadFile(dir / "Vornel.Txt") == c.news_after) << c.name;
  }
}

}  // namespace
}  // namespace vornel
