// The names that end each finding: --ignore leaves the findings of those kinds out
// wherever findings are printed, and the summary counts the findings that --fix mends,
// which are gone after it.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/vornel_harness.h"
#include "check/finding_kinds.h"
#include "support/run_program.h"
#include "support/scratch_dir.h"

namespace vornel {
namespace {

using namespace vornel::test_support;  // the harness's files and helpers

// A warning that --fix mends, the line of exactly 70 characters, and a note it leaves.
const std::string kTwoFindings = "T\n" + A(70) + "\na\tb\n//\n";
// The title is on row 1 and the first body line on row 3, so the 70-character line fills row 3,
// row 4 stays empty and the tab line lands on row 5. That is why two body lines take three rows in
// kCounts.
const std::string kEmptyRow =
    "Vornel.Txt:2: warning: line of 70 characters: row 4 stays empty and the lines below it "
    "move down a row, as the line end after character 70 is read as a line of its own "
    "(shorten it to 68 characters) [empty-row]\n";
// The three escaped bytes are the UTF-8 form of an ellipsis. In "a\tb" the tab is the second
// character, hence "character 2", and the stops listed lie eight columns apart.
const std::string kTab =
    "Vornel.Txt:3: note: tab at character 2: callers' terminals move the text after it on to "
    "the next tab stop (columns 9, 17, 25, \xE2\x80\xA6), so it lines up differently than in an "
    "editor (use spaces) [tab-layout]\n";
// This opening of the summary is the same in every expected report, because ignoring a finding
// changes the tallies after it but not the items, lines or rows counted.
const std::string kCounts = "vornel-check: 1 item, 2 body lines on 3 rows, ";
const std::string kTryHelp = "Try 'vornel-check --help'.\n";

// One run of the program over kTwoFindings: the report is compared whole, while error_start is
// matched as a prefix. An empty error_start, the default, demands that standard error stays empty.
struct IgnoreCase {
  const char* name;
  std::vector<std::string> arguments;
  std::string report;
  int exit_status;
  std::string error_start = "";
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of IgnoreCase. Without it, a failing case would be shown as raw bytes instead of its name.
void PrintTo(const IgnoreCase& c, std::ostream* os) { *os << c.name; }

class Ignores : public testing::TestWithParam<IgnoreCase> {};

TEST_P(Ignores, LeaveOutTheFindingsNamedAndCountThem) {
  const IgnoreCase& c = GetParam();
  ScratchDir dir;
  WriteFile(dir / "Vornel.Ctl", kSettings);
  WriteFile(dir / "Vornel.Txt", kTwoFindings);

  // No path is passed, so the program works on the two files just written to the directory given
  // as the last argument.
  const ProgramResult run = RunProgram(VORNEL_CHECK_BINARY, c.arguments, dir.path());

  EXPECT_EQ(run.standard_output, c.report);
  EXPECT_EQ(run.exit_status, c.exit_status);
  if (c.error_start.empty()) {
    EXPECT_EQ(run.standard_error, "");
  } else {
    // Searching backwards from position 0 can match there and nowhere else, which makes this a
    // starts-with test.
    EXPECT_EQ(run.standard_error.rfind(c.error_start, 0), 0u) << run.standard_error;
    // The closing parenthesis ends the list of names. What lies between the two ends is left to
    // ListsTheNamesThatCanBeIgnored, so a new kind doesn't disturb these cases unless it changes
    // the first few names.
    EXPECT_TRUE(run.standard_error.ends_with(")\n" + kTryHelp)) << run.standard_error;
  }
}

// A warning that is left gives status 1, notes alone give 0, and a refused name gives 2 with no
// report at all. The "--fix can mend" part counts what is left after ignoring, so it goes when
// empty-row is ignored. "N ignored" counts findings and not names: "slip,long-title" matches
// nothing in the text and adds no such part. The case names become test names, so they must be
// unique and hold just letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    VornelCheck, Ignores,
    testing::Values(
        IgnoreCase{
            .name = "nothing_ignored",
            .arguments = {},
            .report = kEmptyRow + kTab + kCounts + "1 warning, 1 note; 1 of them --fix can mend\n",
            .exit_status = 1},
        IgnoreCase{.name = "the_warning_ignored_leaves_status_0",
                   .arguments = {"--ignore=empty-row"},
                   .report = kTab + kCounts + "0 warnings, 1 note; 1 ignored\n",
                   .exit_status = 0},
        IgnoreCase{.name = "the_note_ignored_leaves_the_warning",
                   .arguments = {"--ignore=tab-layout"},
                   .report = kEmptyRow + kCounts +
                             "1 warning, 0 notes; 1 of them --fix can mend; 1 ignored\n",
                   .exit_status = 1},
        IgnoreCase{.name = "both_in_one_list",
                   .arguments = {"--ignore=tab-layout,empty-row"},
                   .report = kCounts + "0 warnings, 0 notes; 2 ignored\n",
                   .exit_status = 0},
        IgnoreCase{.name = "both_in_two_options_that_add_up",
                   .arguments = {"--ignore=tab-layout", "--ignore=empty-row"},
                   .report = kCounts + "0 warnings, 0 notes; 2 ignored\n",
                   .exit_status = 0},
        IgnoreCase{
            .name = "a_kind_the_text_has_none_of",
            .arguments = {"--ignore=slip,long-title"},
            .report = kEmptyRow + kTab + kCounts + "1 warning, 1 note; 1 of them --fix can mend\n",
            .exit_status = 1},
        IgnoreCase{.name = "abbreviated",
                   .arguments = {"--ig=empty-row"},
                   .report = kTab + kCounts + "0 warnings, 1 note; 1 ignored\n",
                   .exit_status = 0},
        // ---- Names that cannot be ignored ----
        IgnoreCase{.name = "an_unknown_name",
                   .arguments = {"--ignore=empty-rows"},
                   .report = "",
                   .exit_status = 2,
                   .error_start = "vornel-check: --ignore: unknown finding name 'empty-rows' (the "
                                  "names that can be: long-line, line-end, empty-row, "},
        IgnoreCase{.name = "an_unknown_name_after_a_known_one",
                   .arguments = {"--ignore=empty-row,Tab-Layout"},
                   .report = "",
                   .exit_status = 2,
                   .error_start = "vornel-check: --ignore: unknown finding name 'Tab-Layout' ("},
        IgnoreCase{.name = "an_errors_name",
                   .arguments = {"--ignore=setting-swallows"},
                   .report = "",
                   .exit_status = 2,
                   .error_start = "vornel-check: --ignore: errors cannot be ignored: "
                                  "'setting-swallows' (the names that can be: long-line, "},
        IgnoreCase{.name = "an_empty_name_after_a_comma",
                   .arguments = {"--ignore=empty-row,"},
                   .report = "",
                   .exit_status = 2,
                   .error_start = "vornel-check: --ignore: unknown finding name '' ("}),
    [](const testing::TestParamInfo<IgnoreCase>& info) { return info.param.name; });

// The usage error lists every kind that can be ignored, and no error's.
TEST(VornelCheckIgnore, ListsTheNamesThatCanBeIgnored) {
  // The directory stays empty: both usage errors have to come out without any text to check.
  ScratchDir dir;
  const ProgramResult run = RunProgram(VORNEL_CHECK_BINARY, {"--ignore=x"}, dir.path());
  EXPECT_EQ(run.exit_status, 2);
  for (const FindingKindRow& row : kFindingKinds) {
    // The space before and the comma or parenthesis after make this a match of the whole name.
    // Without the space, "byte-order-mark" would also be found inside "settings-byte-order-mark".
    // The parenthesis serves the last name in the list.
    const bool listed =
        run.standard_error.find(std::string(" ") + row.name + ",") != std::string::npos ||
        run.standard_error.find(std::string(" ") + row.name + ")") != std::string::npos;
    // The comparison works both ways: an error's name that is listed fails, and so does a
    // warning's or note's name that is left out.
    EXPECT_EQ(listed, row.severity != Severity::kError) << row.name;
  }
  // With no value at all the message is a different one, without the list, so it can be compared
  // whole.
  const ProgramResult bare = RunProgram(VORNEL_CHECK_BINARY, {"--ignore"}, dir.path());
  EXPECT_EQ(bare.exit_status, 2);
  EXPECT_EQ(
      bare.standard_error,
      "vornel-check: '--ignore' wants the names of findings: --ignore=NAME[,NAME...]\n" + kTryHelp);
}

// The preview, the fix's closing check and the pictures leave out the same findings.
TEST(VornelCheckIgnore, HoldsWhereverFindingsArePrinted) {
  ScratchDir dir;
  WriteFile(dir / "Vornel.Ctl", kSettings);
  WriteFile(dir / "Vornel.Txt", kTwoFindings);
  for (const char* form : {"--preview", "--preview=html"}) {
    // This first run shows that the form does print the warning; otherwise its absence from the
    // second run would prove nothing.
    const ProgramResult shown = RunProgram(VORNEL_CHECK_BINARY, {form}, dir.path());
    EXPECT_EQ(shown.exit_status, 1) << form;
    EXPECT_NE(shown.standard_output.find("[empty-row]"), std::string::npos) << form;
    const ProgramResult left =
        RunProgram(VORNEL_CHECK_BINARY, {form, "--ignore=empty-row"}, dir.path());
    EXPECT_EQ(left.exit_status, 0) << form;
    EXPECT_EQ(left.standard_output.find("[empty-row]"), std::string::npos) << form;
    EXPECT_NE(left.standard_output.find("[tab-layout]"), std::string::npos) << form;
    // A preview prints more than the report, so the summary is searched for instead of comparing
    // the whole output.
    EXPECT_NE(left.standard_output.find("0 warnings, 1 note; 1 ignored"), std::string::npos)
        << form;
  }

  // Here the note is the one ignored, so the warning stays and the status is 1. The relative
  // "pics" ends up under the scratch directory, and standard output holds the report and nothing
  // about the pictures.
  const ProgramResult pictured =
      RunProgram(VORNEL_CHECK_BINARY, {"--pictures=pics", "--ignore=tab-layout"}, dir.path());
  EXPECT_EQ(pictured.exit_status, 1);
  EXPECT_EQ(pictured.standard_output,
            kEmptyRow + kCounts + "1 warning, 0 notes; 1 of them --fix can mend; 1 ignored\n");
  EXPECT_TRUE(std::filesystem::exists(dir / "pics/page-01.ans"));
}

// --ignore changes what the fix reports, never what it writes.
TEST(VornelCheckIgnore, NeverChangesWhatTheFixWrites) {
  // A long body line the fix wraps, and a long title it leaves.
  const std::string news = A(72) + "\n" + A(60) + " " + A(10) + "\n//\n";
  // Index 0 holds the run without --ignore and index 1 the run with it.
  std::string written[2];
  std::string reports[2];
  int statuses[2] = {};
  for (int ignoring = 0; ignoring < 2; ++ignoring) {
    // Each run needs its own directory, since --fix rewrites Vornel.Txt and a second run would
    // otherwise start from the mended text.
    ScratchDir dir;
    WriteFile(dir / "Vornel.Ctl", kSettings);
    WriteFile(dir / "Vornel.Txt", news);
    std::vector<std::string> arguments = {"--fix"};
    if (ignoring == 1) arguments.push_back("--ignore=long-title,long-line");
    const ProgramResult run = RunProgram(VORNEL_CHECK_BINARY, arguments, dir.path());
    written[ignoring] = ReadFile(dir / "Vornel.Txt");
    reports[ignoring] = run.standard_output;
    statuses[ignoring] = run.exit_status;
  }
  EXPECT_EQ(written[1], written[0]);
  // Equal files alone could both be untouched. This pins the wrap: the 71-character line breaks at
  // its space into 60 and 10 characters, and the title keeps its 72.
  EXPECT_EQ(written[0], A(72) + "\n" + A(60) + "\n" + A(10) + "\n//\n");
  EXPECT_NE(reports[0].find("[long-title]"), std::string::npos) << reports[0];
  EXPECT_EQ(statuses[0], 1);
  EXPECT_EQ(reports[1].find("[long-title]"), std::string::npos) << reports[1];
  // Two names were given but one finding is counted: the long line is already wrapped when the
  // closing check runs, so the title is the one left to ignore.
  EXPECT_NE(reports[1].find(", 0 warnings, 0 notes; 1 ignored\n"), std::string::npos) << reports[1];
  EXPECT_EQ(statuses[1], 0);
}

// The names of the findings in `report`, one for each finding.
std::multiset<std::string> NamesIn(const std::string& report) {
  // A multiset keeps repeats, so two findings of one kind count twice and the caller can notice
  // the second.
  std::multiset<std::string> names;
  std::istringstream lines(report);
  for (std::string line; std::getline(lines, line);) {
    // " [name]" ends the line: lower-case letters, digits and hyphens.
    const std::size_t open = line.rfind(" [");
    // The first test also protects the second: an empty line has no " [" and is skipped before
    // back() is called on it.
    if (open == std::string::npos || line.back() != ']') continue;
    // The 3 takes off " [" and "]". For "x [slip]" the size is 8 and open is 1, so 4 characters
    // are taken from position 3: "slip".
    const std::string name = line.substr(open + 2, line.size() - open - 3);
    if (!name.empty() &&
        name.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789-") == std::string::npos) {
      names.insert(name);
    }
  }
  return names;
}

// An unknown name is recorded as a failure and then treated as not mended, so the test goes on to
// its other findings.
bool FixMends(const std::string& name) {
  for (const FindingKindRow& row : kFindingKinds) {
    if (name == row.name) return row.mends == Mends::kYes;
  }
  ADD_FAILURE() << "no such kind: " << name;
  return false;
}

// Check, fix, check again: each finding of a kind marked as mended by --fix is gone,
// and between them the texts hold one of every such kind.
TEST(VornelCheckMends, EveryKindMarkedMendedIsGoneAfterTheFix) {
  struct Text {
    const char* name;
    std::string news;
    int mendable;  // what the summary says before the fix
    std::string settings = kSettings;
  };
  // Builds little-endian UTF-16 with its byte order mark by putting a zero byte after every
  // character: "T" becomes 54 00. This is right for ASCII text alone.
  const auto wide = [](const std::string& text) {
    std::string utf16 = "\xFF\xFE";
    for (const char letter : text) {
      utf16 += letter;
      utf16 += '\0';
    }
    return utf16;
  };
  // The counts add up to 12 kinds: 7, 1, 1, 2 and 1. A new kind marked as mended needs a text here
  // that sets it off once, and that text's count raised. In the colour case, 68 letters put
  // "[yellow]" at characters 69 to 76, so the cut falls inside the tag.
  const Text texts[] = {
      {"one_of_each_in_code_page_bytes",
       "\xEF\xBB\xBFTitle\n"    // byte-order-mark
       "caf\xC3\xA9 au lait\n"  // utf8-text
       "word word word word word word word word word word word word word word wordy\n"  // long-line
           + A(69) + "\n"                                                               // line-end
           + A(70) + "\n"                                                               // empty-row
           + "w w w w w w w w w w w w w w w w w w w w w w w w w w w w w w w w w w w //" + A(68) +
           "Next title\n"  // item-ends-inside, title-inside
           "more\n//\n",
       7},
      {"utf16", wide("T\nbody\n//\n"), 1},                                         // utf16-text
      {"colour_split_by_the_cut", "T\n" + A(68) + "[yellow]Dave ok\nb\n//\n", 1},  // split-markup
      {"settings_in_utf8_with_a_mark", "T\nbody\n//\n", 2,
       "\xEF\xBB\xBF"                                     // settings-byte-order-mark
       "[white]\n[yellow]\n[cyan]\nMore caf\xC3\xA9? \n"  // utf8-settings
       "[green]\n[red]\n[cls]\n"},
      {"utf16_settings", "T\nbody\n//\n", 1, wide(kSettings)},  // utf16-settings
  };
  // Shared by all the texts, so a kind that turns up again in a later text fails as well.
  std::set<std::string> seen;
  for (const Text& text : texts) {
    ScratchDir dir;
    WriteFile(dir / "Vornel.Ctl", text.settings);
    WriteFile(dir / "Vornel.Txt", text.news);

    const ProgramResult before = RunProgram(VORNEL_CHECK_BINARY, {}, dir.path());
    int mendable = 0;
    for (const std::string& name : NamesIn(before.standard_output)) {
      if (!FixMends(name)) continue;
      ++mendable;
      EXPECT_TRUE(seen.insert(name).second) << text.name << ": a second " << name;
    }
    EXPECT_EQ(mendable, text.mendable) << text.name << ":\n" << before.standard_output;
    // The leading "; " keeps a count of 1 from matching the end of 11.
    EXPECT_NE(before.standard_output.find("; " + std::to_string(text.mendable) +
                                          " of them --fix can mend\n"),
              std::string::npos)
        << before.standard_output;

    const ProgramResult fixed = RunProgram(VORNEL_CHECK_BINARY, {"--fix"}, dir.path());
    EXPECT_EQ(fixed.standard_output.find("error:"), std::string::npos) << fixed.standard_output;
    const ProgramResult after = RunProgram(VORNEL_CHECK_BINARY, {}, dir.path());
    // Any mendable kind fails here, including one that was absent before and that the fix itself
    // brought in.
    for (const std::string& name : NamesIn(after.standard_output)) {
      EXPECT_FALSE(FixMends(name)) << text.name << ": " << name << " after the fix:\n"
                                   << after.standard_output;
    }
    EXPECT_EQ(after.standard_output.find("--fix can mend"), std::string::npos)
        << after.standard_output;
    // Status 0 asks for more than the loop above: no warning of any kind may be left, though notes
    // may.
    EXPECT_EQ(after.exit_status, 0) << after.standard_output;
  }
  // The check in the other direction: a kind marked as mended that none of the texts set off fails
  // here.
  for (const FindingKindRow& row : kFindingKinds) {
    if (row.mends == Mends::kYes) {
      EXPECT_TRUE(seen.contains(row.name)) << row.name;
    }
  }
}

}  // namespace
}  // namespace vornel
