// The code page callers' terminals show, named by --codepage or VORNEL_CODEPAGE: what
// the fix writes, what the preview draws and what the findings quote, on the built
// vornel-check. Expected PC bytes come from the generated tables, never typed.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/vornel_harness.h"
#include "codepage/code_page.h"
#include "codepage/utf8_rule.h"
#include "support/run_program.h"
#include "support/scratch_dir.h"

namespace vornel {
namespace {

using namespace vornel::test_support;  // the harness's files and helpers

constexpr int kTimeLimit = 20;
const std::string kAcceptedPages =
    "(one of 437, 737, 850, 852, 855, 857, 860, 861, 862, 863, 865, 866, 869)";

// `utf8` as `page` writes it, each character found among the page's bytes by the
// table; a character the page lacks fails the test.
std::string OnPage(CodePage page, std::string_view utf8) {
  std::string bytes;
  while (!utf8.empty()) {
    const Utf8Character character = Utf8CharacterAt(utf8);
    const std::size_t length = character.length > 0 ? character.length : 1;
    const char32_t code_point =
        character.length > 0 ? character.code_point : static_cast<unsigned char>(utf8[0]);
    utf8.remove_prefix(length);
    int found = -1;
    for (int byte = 0x20; byte <= 0xFF && found < 0; ++byte) {
      if (CharacterOf(page, static_cast<unsigned char>(byte)) == code_point) found = byte;
    }
    EXPECT_GE(found, 0) << CodePageNumber(page) << " lacks U+" << std::hex
                        << static_cast<unsigned>(code_point);
    bytes += static_cast<char>(found);
  }
  return bytes;
}

struct Sample {
  CodePage page;
  std::string utf8;
};

// Short texts in the languages each page serves.
const Sample kSamples[] = {
    {CodePage::k866, "Мир и труд. СРОЧНО: НОВЫЕ ПРАВИЛА"},
    {CodePage::k737, "ΝΕΑ ΤΗΣ ΕΒΔΟΜΑΔΑΣ: ΚΑΛΗ ΑΡΧΗ"},
    {CodePage::k852, "Příliš žluťoučký kůň úpěl staré ódy"},
    {CodePage::k857, "Günaydın İstanbul, çok güzel bir şehir"},
};

std::string Number(CodePage page) { return std::to_string(CodePageNumber(page)); }

struct Fixed {
  ProgramResult run;
  std::string news_after;
};

Fixed Fix(const std::string& news, const std::vector<std::string>& arguments,
          const std::vector<std::string>& environment) {
  ScratchDir dir;
  WriteFile(dir / "Vornel.Ctl", kSettings);
  WriteFile(dir / "Vornel.Txt", news);
  RunOptions options;
  options.environment = environment;
  options.timeout_seconds = kTimeLimit;
  Fixed fixed{RunProgram(VORNEL_CHECK_BINARY, arguments, dir.path(), options), ""};
  fixed.news_after = ReadFile(dir / "Vornel.Txt");
  return fixed;
}

TEST(CodePageFix, ConvertsEachLanguageToThePageTheOptionOrTheVariableNames) {
  for (const Sample& sample : kSamples) {
    const std::string news = "T\n" + sample.utf8 + "\n//\n";
    const std::string expected = "T\n" + OnPage(sample.page, sample.utf8) + "\n//\n";
    const std::string number = Number(sample.page);
    const struct {
      std::vector<std::string> arguments;
      std::vector<std::string> environment;
    } kWays[] = {
        {{"--fix", "--codepage=" + number}, {}},
        {{"--fix"}, {"VORNEL_CODEPAGE=" + number}},
        // The option wins; the variable is not even read then.
        {{"--fix", "--codepage=" + number}, {"VORNEL_CODEPAGE=437"}},
        {{"--fix", "--codepage=" + number}, {"VORNEL_CODEPAGE=bad"}},
    };
    for (const auto& way : kWays) {
      const std::string shown = number + " " + testing::PrintToString(way.environment);
      const Fixed fixed = Fix(news, way.arguments, way.environment);
      EXPECT_EQ(fixed.run.exit_status, 0) << shown << fixed.run.standard_output;
      EXPECT_EQ(Escaped(fixed.news_after), Escaped(expected)) << shown;
    }
  }
}

// Without a page, the text is converted to 437 as before: Cyrillic letters are lost.
TEST(CodePageFix, WithoutAPageThe437FixStands) {
  const Fixed fixed = Fix("T\nМир\n//\n", {"--fix"}, {});
  EXPECT_EQ(Escaped(fixed.news_after), Escaped("T\n???\n//\n"));
}

// ---- Values refused ----

TEST(CodePageErrors, AnUnknownPageIsAUsageErrorAndNothingIsWritten) {
  const struct {
    std::vector<std::string> arguments;
    std::vector<std::string> environment;
    std::string named;  // as the error line quotes it
  } kCases[] = {
      {{"--fix", "--codepage=0"}, {}, "'--codepage=0'"},
      {{"--fix", "--codepage=438"}, {}, "'--codepage=438'"},
      {{"--fix", "--codepage=866x"}, {}, "'--codepage=866x'"},
      {{"--fix", "--codepage="}, {}, "'--codepage='"},
      {{"--fix", "--codepage"}, {}, "'--codepage'"},
      {{"--preview", "--codepage=0437"}, {}, "'--codepage=0437'"},
      {{"--codepage=-866"}, {}, "'--codepage=-866'"},
      {{"--fix"}, {"VORNEL_CODEPAGE=0"}, "'0' in VORNEL_CODEPAGE"},
      {{"--fix"}, {"VORNEL_CODEPAGE=438"}, "'438' in VORNEL_CODEPAGE"},
      {{"--fix", "--dry-run"}, {"VORNEL_CODEPAGE=866x"}, "'866x' in VORNEL_CODEPAGE"},
      {{"--fix"}, {"VORNEL_CODEPAGE="}, "'' in VORNEL_CODEPAGE"},
      {{}, {"VORNEL_CODEPAGE= 866"}, "' 866' in VORNEL_CODEPAGE"},
  };
  const std::string news = "T\nМир\n//\n";
  for (const auto& c : kCases) {
    const Fixed fixed = Fix(news, c.arguments, c.environment);
    EXPECT_EQ(fixed.run.exit_status, 2) << c.named;
    EXPECT_EQ(fixed.run.standard_output, "") << c.named;
    EXPECT_EQ(fixed.run.standard_error, "vornel-check: unknown code page " + c.named + " " +
                                            kAcceptedPages + "\nTry 'vornel-check --help'.\n");
    EXPECT_EQ(fixed.news_after, news) << c.named;
  }
}

// ---- The preview and the findings ----

ProgramResult Check(const std::string& news, const std::vector<std::string>& arguments) {
  ScratchDir dir;
  WriteFile(dir / "Vornel.Ctl", kSettings);
  WriteFile(dir / "Vornel.Txt", news);
  RunOptions options;
  options.timeout_seconds = kTimeLimit;
  return RunProgram(VORNEL_CHECK_BINARY, arguments, dir.path(), options);
}

bool Holds(const ProgramResult& run, const std::string& text) {
  return run.standard_output.find(text) != std::string::npos;
}

TEST(CodePagePreview, DrawsTheUpperHalfAsThePageDoes) {
  const std::string words = "Мир и труд, НОВОСТИ";
  const std::string news = "T\n" + OnPage(CodePage::k866, words) + "\n//\n";
  for (const char* form : {"--preview", "--preview=html"}) {
    EXPECT_TRUE(Holds(Check(news, {form, "--codepage=866"}), words)) << form;
    EXPECT_FALSE(Holds(Check(news, {form}), words)) << form;
  }
}

// 857 leaves D5 undefined: the check names it, the preview draws U+FFFD for it; on
// 437 it is a line-drawing character and nothing is said.
TEST(CodePagePreview, AnUndefinedByteIsNamedAndDrawnAsTheReplacementCharacter) {
  const std::string news =
      "T\nab\xD5"
      "cd\n//\n";
  const std::string named =
      "Vornel.Txt:2: warning: byte D5, which code page 857 leaves undefined: callers' "
      "terminals show nothing meaningful for it";
  const ProgramResult checked = Check(news, {"--codepage=857"});
  EXPECT_EQ(checked.exit_status, 1);
  EXPECT_TRUE(Holds(checked, named)) << checked.standard_output;
  const ProgramResult on_437 = Check(news, {});
  EXPECT_EQ(on_437.exit_status, 0) << on_437.standard_output;
  EXPECT_FALSE(Holds(on_437, "leaves undefined"));
  EXPECT_TRUE(Holds(Check(news, {"--preview", "--codepage=857"}),
                    "ab\xEF\xBF\xBD"
                    "cd"));
  EXPECT_TRUE(Holds(Check(news, {"--preview"}),
                    "ab\xE2\x95\x92"
                    "cd"));  // ╒
}

TEST(CodePageFindings, QuoteTextAsThePageShowsIt) {
  // A title past 70 characters: the finding quotes it around the cut.
  std::string title;
  for (int i = 0; i < 10; ++i) title += "НОВОСТИ ";
  const std::string news = OnPage(CodePage::k866, title) + "\nb\n//\n";
  const ProgramResult shown = Check(news, {"--codepage=866"});
  EXPECT_EQ(shown.exit_status, 1);
  EXPECT_TRUE(Holds(shown, "title of 80 characters")) << shown.standard_output;
  EXPECT_TRUE(Holds(shown, "ОСТИ НОВ")) << shown.standard_output;
  EXPECT_FALSE(Holds(Check(news, {}), "ОСТИ НОВ"));
}

}  // namespace
}  // namespace vornel
