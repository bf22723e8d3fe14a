// Control bytes in a title, a body line, a setting and the directory's name, in every
// mode of both programs: what reaches the terminal is well-formed UTF-8 with no control
// byte but the line feed, and names the text as the report spells it. The diff of a dry
// run is the exception that must stay raw, so that patch can apply it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/vornel_harness.h"
#include "support/run_program.h"
#include "support/scratch_dir.h"
#include "support/terminal_safe.h"

namespace vornel {
namespace {

using namespace vornel::test_support;  // the harness's files and helpers

// Clears the screen, retitles the window, a tab and a C1 control in UTF-8 ("NEL").
const std::string kControls = "\x1B[2J\x1B]0;x\x07\t\xC2\x85";
const std::string kControlsSpelt = "^[[2J^[]0;x^G^I<U+0085>";
// Windows keeps no control byte in a file's name.
const std::string kNameControls = HOST_IS_WINDOWS ? "" : kControls;
const std::string kNameControlsSpelt = HOST_IS_WINDOWS ? "" : kControlsSpelt;
const std::string kDirectory = "d" + kNameControls;
const std::string kDirectorySpelt = "d" + kNameControlsSpelt;

// Setting 5's line runs on into setting 6, which holds the controls.
const std::string kControl = "S1\nS2\nS3\nS4\nNext? " + A(72) + "\x1B]0;x\x07\x1B[2J\t\xC2\x85\n";
// A title with the controls and a bidirectional override, and a body line that the
// display cuts between them, inside a "[" it gives up, so the fix leaves it; the item
// is left open.
const std::string kNews = "T" + kControls + "\xE2\x80\xAE\n" + A(40) + " " + std::string(10, 'B') +
                          "\x1B[2J" + std::string(15, 'C') +
                          " \x1B]0;x\x07\tz\xC2\x85 tail words\n";

// The findings that quote the files, as every mode of vornel-check reports them.
const std::vector<std::string> kQuoted = {
    "{dir}/Vornel.Ctl:5: warning: setting line of 91 characters: it cuts the Y/N prompt, and "
    "\"^[]0;x^G^[[2J^I<U+0085>\" is lost",
    "{dir}/Vornel.Txt:1: warning: UTF-8 text such as \"<U+202E>\"",
    "{dir}/Vornel.Txt:2: note: line of 92 characters continues on row 4, cut at "
    "\"B^[[2JCCCCCCCCCCCCCCC| ^[]0;x^G^Iz<U+0085> tail wor\"",
    "{dir}/Vornel.Txt:2: note: no \"//\" after the last item, \"T^[[2J^[]0;x^G^I<U+0085><U+202E>\"",
};

enum class Program { kVornel, kVornelCheck };

struct HostileRun {
  const char* name;
  Program program;
  // "{dir}" stands for the directory with the controls in its name, which the run
  // starts in.
  std::vector<std::string> arguments;
  bool control = true;  // Vornel.Ctl is there
  bool news = true;     // Vornel.Txt is there
  int exit_status;
  // What must stand in standard output and in standard error, "{dir}" spelt.
  std::vector<std::string> output = {};
  std::vector<std::string> errors = {};
  // Standard output is a diff, and holds the files' own bytes.
  bool diff = false;
  // Standard output is an HTML page.
  bool html = false;
};

void PrintTo(const HostileRun& c, std::ostream* os) { *os << c.name; }

// `text` as an HTML page spells it.
std::string Html(const std::string& text) {
  std::string escaped;
  for (const char byte : text) {
    escaped += byte == '<'   ? "&lt;"
               : byte == '>' ? "&gt;"
               : byte == '"' ? "&quot;"
                             : std::string(1, byte);
  }
  return escaped;
}

std::string Replaced(std::string text, const std::string& marker, const std::string& by) {
  for (std::size_t at = text.find(marker); at != std::string::npos;
       at = text.find(marker, at + by.size())) {
    text.replace(at, marker.size(), by);
  }
  return text;
}

class HostileText : public testing::TestWithParam<HostileRun> {};

TEST_P(HostileText, ReachesTheTerminalSpelt) {
  const HostileRun& c = GetParam();
  ScratchDir scratch;
  // Absolute and without links, as the programs name it in both of their streams.
  const std::string parent = std::filesystem::canonical(scratch.path()).string();
  const std::string directory = parent + PathSeparatorHere() + kDirectory;
  ASSERT_TRUE(std::filesystem::create_directory(directory));
  if (c.control) WriteFile(directory + "/Vornel.Ctl", kControl);
  if (c.news) WriteFile(directory + "/Vornel.Txt", kNews);
  std::vector<std::string> arguments;
  for (const std::string& argument : c.arguments) {
    const std::string in_host_terms =
        Replaced(argument, "{dir}/", "{dir}" + std::string(PathSeparatorHere()));
    arguments.push_back(Replaced(in_host_terms, "{dir}", directory));
  }

  const bool vornel = c.program == Program::kVornel;
  const ProgramResult run =
      RunProgram(vornel ? VORNEL_BINARY : VORNEL_CHECK_BINARY, arguments, directory);

  EXPECT_EQ(run.exit_status, c.exit_status);
  // vornel ends its console lines with CR LF, as it always has: a line end of its own.
  const std::string errors =
      vornel ? Replaced(run.standard_error, "\r\n", "\n") : run.standard_error;
  EXPECT_EQ(FirstUnsafeByte(errors), std::string::npos) << Escaped(run.standard_error);
  if (vornel) {
    // Its console holds only its own words.
    EXPECT_EQ(run.standard_output, c.control ? kSucceeded : kControlMissing);
  } else if (c.diff) {
    // The diff holds the bytes themselves, for patch.
    EXPECT_NE(run.standard_output.find("+T\x1B[2J\x1B]0;x\x07"), std::string::npos)
        << Escaped(run.standard_output);
  } else {
    EXPECT_EQ(FirstUnsafeByte(run.standard_output), std::string::npos)
        << Escaped(run.standard_output);
  }
  const std::string spelt = parent + PathSeparatorHere() + kDirectorySpelt;
  const auto expect_in = [&spelt](const std::string& stream, const std::vector<std::string>& texts,
                                  bool html) {
    for (const std::string& text : texts) {
      std::string expected = Replaced(InHostTerms(text), "{dir}", spelt);
      if (html) expected = Html(expected);
      EXPECT_NE(stream.find(expected), std::string::npos) << Escaped(expected) << "\nnot in\n"
                                                          << Escaped(stream);
    }
  };
  expect_in(run.standard_output, c.output, c.html);
  expect_in(errors, c.errors, false);
}

const std::string kFixed =
    "vornel-check: fixed {dir}/Vornel.Txt: 2 UTF-8 characters converted (2 as \"?\"); 1 body line "
    "left longer than a row; the old text is {dir}/Vornel.Txt~\n";
const std::string kNotInCodePage =
    "{dir}/Vornel.Txt:1: warning: 2 characters are not in code page 437: written as \"?\" "
    "(U+0085, U+202E) [not-in-code-page]\n";

INSTANTIATE_TEST_SUITE_P(
    BothPrograms, HostileText,
    testing::Values(
        // ---- vornel names paths only in its file error lines ----
        HostileRun{
            .name = "vornel", .program = Program::kVornel, .arguments = {}, .exit_status = 0},
        HostileRun{.name = "vornel_without_settings",
                   .program = Program::kVornel,
                   .arguments = {},
                   .control = false,
                   .exit_status = 1,
                   .errors = {"vornel: {dir}/Vornel.Ctl: No such file or directory\n"}},
        // ---- vornel-check in every mode ----
        HostileRun{.name = "check",
                   .program = Program::kVornelCheck,
                   .arguments = {"{dir}"},
                   .exit_status = 1,
                   .output = kQuoted},
        HostileRun{.name = "preview",
                   .program = Program::kVornelCheck,
                   .arguments = {"--preview", "{dir}"},
                   .exit_status = 1,
                   .output = kQuoted},
        HostileRun{.name = "preview_html",
                   .program = Program::kVornelCheck,
                   .arguments = {"--preview=html", "{dir}"},
                   .exit_status = 1,
                   .output = kQuoted,
                   .html = true},
        HostileRun{.name = "fix",
                   .program = Program::kVornelCheck,
                   .arguments = {"--fix", "{dir}"},
                   .exit_status = 1,
                   // The closing check: the line as it was, NEL and the override written as "?".
                   .output = {kQuoted[0], kFixed,
                              "{dir}/Vornel.Txt:2: warning: not wrapped: callers see the \"[\" at "
                              "character 53 as text",
                              "would read \"[2JCCCCCCCCCCCCCCC\" on into the next line's mark-up",
                              "{dir}/Vornel.Txt:2: note: no \"//\" after the last item, "
                              "\"T^[[2J^[]0;x^G^I??\""}},
        HostileRun{.name = "dry_run",
                   .program = Program::kVornelCheck,
                   .arguments = {"--fix", "--dry-run", "{dir}"},
                   .exit_status = 1,
                   .errors = {kNotInCodePage},
                   .diff = true},
        // ---- The errors that name a path or an argument ----
        HostileRun{.name = "news_text_missing",
                   .program = Program::kVornelCheck,
                   .arguments = {"{dir}"},
                   .news = false,
                   .exit_status = 2,
                   .output = {"{dir}/Vornel.Txt: error: not there"}},
        HostileRun{.name = "fix_without_news_text",
                   .program = Program::kVornelCheck,
                   .arguments = {"--fix", "{dir}"},
                   .news = false,
                   .exit_status = 2,
                   .output = {"{dir}/Vornel.Txt: error: cannot be opened [cannot-open]\n"},
                   .errors = {"vornel-check: {dir}/Vornel.Txt: No such file or directory\n"}},
        HostileRun{.name = "no_such_directory",
                   .program = Program::kVornelCheck,
                   .arguments = {"{dir}/x" + kNameControls},
                   .exit_status = 2,
                   .output = {"{dir}/x" + kNameControlsSpelt +
                              ": error: no such directory [no-directory]\n"},
                   .errors = {"vornel-check: {dir}/x" + kNameControlsSpelt +
                              ": No such file or directory\n"}},
        HostileRun{
            .name = "two_directories",
            .program = Program::kVornelCheck,
            .arguments = {"a", "b" + kControls},
            .exit_status = 2,
            .errors = {"vornel-check: more than one directory given: 'b" + kControlsSpelt + "'\n"}},
        HostileRun{.name = "unknown_option",
                   .program = Program::kVornelCheck,
                   .arguments = {"--x" + kControls},
                   .exit_status = 2,
                   .errors = {"vornel-check: unknown option '--x" + kControlsSpelt + "'\n"}}),
    [](const testing::TestParamInfo<HostileRun>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vornel
