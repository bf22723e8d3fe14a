// The code page callers' terminals show, named by --codepage or VORNEL_CODEPAGE: what
// the fix writes, what the preview draws and what the findings quote, on the built
// vornel-check. Expected PC bytes come from the generated tables, never typed.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/vornel_harness.h"
#include "codepage/code_page.h"
#include "codepage/languages.h"
#include "codepage/utf8_rule.h"
#include "support/run_program.h"
#include "support/scratch_dir.h"

namespace vornel {
namespace {

using namespace vornel::test_support;  // the harness's files and helpers

// Seconds, handed to the program runner as the timeout by both Fix and Check.
constexpr int kTimeLimit = 20;
// The usage error is compared as a whole string in the CodePageErrors test, so the order of the
// pages and the punctuation here must match the program's message exactly.
const std::string kAcceptedPages =
    "(one of 437, 737, 850, 852, 855, 857, 860, 861, 862, 863, 865, 866, 869)";

// `utf8` as `page` writes it, each character found among the page's bytes by the
// table; a character the page lacks fails the test.
std::string OnPage(CodePage page, std::string_view utf8) {
  std::string bytes;
  while (!utf8.empty()) {
    const Utf8Character character = Utf8CharacterAt(utf8);
    // A length of zero still consumes one byte, which then stands for itself as the code point, so
    // the loop ends on any input.
    const std::size_t length = character.length > 0 ? character.length : 1;
    const char32_t code_point =
        character.length > 0 ? character.code_point : static_cast<unsigned char>(utf8[0]);
    utf8.remove_prefix(length);
    int found = -1;
    // The lowest matching byte wins. Bytes below 0x20 are not tried, so a line feed would not be
    // found: callers join the line ends to the result instead of passing them in.
    for (int byte = 0x20; byte <= 0xFF && found < 0; ++byte) {
      if (CharacterOf(page, static_cast<unsigned char>(byte)) == code_point) found = byte;
    }
    // A failed expectation does not leave the function: the loop goes on and appends the byte FF
    // for the missing character. The page number is streamed before std::hex, so it prints in
    // decimal and only the code point in hex.
    EXPECT_GE(found, 0) << CodePageNumber(page) << " lacks U+" << std::hex
                        << static_cast<unsigned>(code_point);
    bytes += static_cast<char>(found);
  }
  return bytes;
}

// Each text must lie wholly on its page, since OnPage fails the test for a character the page
// lacks and the fix is expected to exit with 0.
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

// What one run leaves behind: the program's result and the news file as it stands afterwards, read
// back whatever the exit status, so that a refusal can be checked for leaving the file alone.
struct Fixed {
  ProgramResult run;
  std::string news_after;
};

// Writes the settings and the news afresh and runs the built program in that directory, so no run
// starts from news that an earlier one has converted. The arguments go in as given: a caller that
// wants a fix must pass --fix itself.
Fixed Fix(const std::string& news, const std::vector<std::string>& arguments,
          const std::vector<std::string>& environment) {
  ScratchDir dir;
  WriteFile(dir / "Vornel.Ctl", kSettings);
  WriteFile(dir / "Vornel.Txt", news);
  RunOptions options;
  options.environment = environment;
  options.timeout_seconds = kTimeLimit;
  Fixed fixed{RunProgram(VORNEL_CHECK_BINARY, arguments, dir.path(), options), ""};
  // Has to follow the run, as it reads the same file that the program may have rewritten.
  fixed.news_after = ReadFile(dir / "Vornel.Txt");
  return fixed;
}

TEST(CodePageFix, ConvertsEachLanguageToThePageTheOptionOrTheVariableNames) {
  for (const Sample& sample : kSamples) {
    const std::string news = "T\n" + sample.utf8 + "\n//\n";
    // Only the sample goes through OnPage. The frame around it is ASCII with line feeds, which
    // OnPage would not find.
    const std::string expected = "T\n" + OnPage(sample.page, sample.utf8) + "\n//\n";
    const std::string number = Number(sample.page);
    // Built inside the loop because each way spells out the current page's number.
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

// Quotes and the Greek question mark the page lacks take their plain forms; where the
// page has them, they stay. Expected bytes come from the page tables, the plain forms
// are written out.
TEST(CodePageFix, PunctuationThePageLacksTakesItsPlainForm) {
  const struct {
    CodePage page;
    std::string utf8;
    std::string plain;  // the text with the page's plain forms, still in UTF-8
  } kRows[] = {
      {CodePage::k866, "«Новое»", "\"Новое\""},  // 866 lacks « »
      {CodePage::k855, "«Новое»", "«Новое»"},    // 855 has them
      {CodePage::k737, "«Νέα» τώρα;", "\"Νέα\" τώρα;"},
      {CodePage::k737, "Τι νέα\u037E", "Τι νέα;"},  // U+037E is canonically ";"
      {CodePage::k869, "Τι νέα\u037E", "Τι νέα;"},
      {CodePage::k437, "«Tout» \u2039ça\u203A", "«Tout» 'ça'"},
      {CodePage::k852, "\u201ENowe\u201D\u2009\u2014 \u2026", "\"Nowe\" - ..."},
  };
  for (const auto& row : kRows) {
    const std::string number = Number(row.page);
    const Fixed fixed = Fix("T\n" + row.utf8 + "\n//\n", {"--fix", "--codepage=" + number}, {});
    EXPECT_EQ(fixed.run.exit_status, 0) << number << " " << row.utf8 << fixed.run.standard_output;
    EXPECT_EQ(Escaped(fixed.news_after), Escaped("T\n" + OnPage(row.page, row.plain) + "\n//\n"))
        << number << " " << row.utf8;
  }
}

// ---- Real-language samples on every page ----

// `utf8` as `page` writes it, a "?" for each character the page lacks.
std::string OnPageOrLost(CodePage page, std::string_view utf8, int& lost) {
  std::string bytes;
  // The step uses the length that the body has just set, so the character is still at the front of
  // the text while the body looks at it.
  for (std::size_t length; !utf8.empty(); utf8.remove_prefix(length)) {
    const Utf8Character character = Utf8CharacterAt(utf8);
    length = character.length > 0 ? character.length : 1;
    const char32_t code_point =
        character.length > 0 ? character.code_point : static_cast<unsigned char>(utf8[0]);
    // ASCII stands for itself without a look at the table, so line feeds pass through here, unlike
    // in OnPage. Only the upper half is searched for the rest.
    int found = code_point < 0x80 ? static_cast<int>(code_point) : -1;
    for (int byte = 0x80; byte <= 0xFF && found < 0; ++byte) {
      if (CharacterOf(page, static_cast<unsigned char>(byte)) == code_point) found = byte;
    }
    lost += found < 0 ? 1 : 0;
    bytes += found < 0 ? '?' : static_cast<char>(found);
  }
  return bytes;
}

struct Language {
  const char* file;  // in tests/app/languages
  // The same text composed, for a sample written decomposed; empty for the others.
  std::string composed = "";
};

// The last entry alone has a composed form: its file is what the program is given, while the
// expected bytes are worked out from the composed text, which holds each accented letter as one
// character.
const Language kLanguages[] = {
    {"german.txt"},   {"spanish.txt"},
    {"french.txt"},   {"portuguese.txt"},
    {"czech.txt"},    {"polish.txt"},
    {"turkish.txt"},  {"russian.txt"},
    {"greek.txt"},    {"hebrew.txt"},
    {"japanese.txt"}, {"german_decomposed.txt", "J\u00F6rg hat die T\u00FCr ge\u00F6ffnet.\n"},
};

// From here on the plain name Sample means this function, which hides the struct of the same name;
// the struct would have to be written as "struct Sample".
std::string Sample(const Language& language) {
  return ReadFile((std::filesystem::path(LANGUAGES_DIR) / language.file).string());
}

std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t count = 0;
  // Moves on by one character after a match, so overlapping matches count too: "aa" is found twice
  // in "aaa", at 0 and at 1.
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
    ++count;
  }
  return count;
}

// Every sample on every page: the letters the page holds as its bytes, the others as
// "?", with one warning for each line that lost some.
TEST(LanguageSamples, EachPageWritesWhatItHoldsAndOneWarningPerLineForTheRest) {
  for (const Language& language : kLanguages) {
    const std::string utf8 = Sample(language);
    const std::string& source = language.composed.empty() ? utf8 : language.composed;
    for (const CodePage page : kCodePages) {
      const std::string shown = std::string(language.file) + " " + Number(page);
      int lost = 0;
      std::size_t lines_with_loss = 0;
      std::string expected = "T\n";
      for (std::size_t from = 0, end; (end = source.find('\n', from)) != std::string::npos;
           from = end + 1) {
        const int before = lost;
        expected += OnPageOrLost(page, source.substr(from, end - from + 1), lost);
        lines_with_loss += lost > before ? 1 : 0;
      }
      const Fixed fixed = Fix("T\n" + utf8, {"--fix", "--codepage=" + Number(page)}, {});
      EXPECT_NE(fixed.run.exit_status, 2) << shown << fixed.run.standard_error;
      EXPECT_EQ(Escaped(fixed.news_after), Escaped(expected)) << shown;
      EXPECT_EQ(Count(fixed.run.standard_output, "written as \"?\""), lines_with_loss) << shown;
      if (lost > 0) {
        // Appended: GCC 12 takes a literal added before a temporary for an overlapping copy.
        const std::string as_question_marks =
            std::string("(").append(std::to_string(lost)).append(" as \"?\")");
        EXPECT_NE(fixed.run.standard_output.find(as_question_marks), std::string::npos)
            << shown << fixed.run.standard_output;
      }
    }
  }
}

// Without a page named, a text whose letters 437 holds is fixed; any other is refused,
// by the fix and its dry run alike, naming the pages that hold all its letters (from
// the tables), or saying that none holds any.
TEST(LanguageSamples, WithoutAPageLettersThe437PageLacksAreRefused) {
  for (const Language& language : kLanguages) {
    const std::string utf8 = Sample(language);
    const std::string& source = language.composed.empty() ? utf8 : language.composed;
    std::vector<std::string> holding;
    bool some_page_holds_some = false;
    CodePage fewest = CodePage::k437;
    int fewest_lost = -1;
    int lost_on_437 = 0;
    const std::string on_437 = OnPageOrLost(CodePage::k437, source, lost_on_437);
    for (const CodePage page : kCodePagesByUse) {
      int lost = 0;
      OnPageOrLost(page, source, lost);
      if (lost == 0) holding.push_back(Number(page));
      if (fewest_lost < 0 || lost < fewest_lost) {
        fewest = page;
        fewest_lost = lost;
      }
      int non_ascii = 0;
      for (const char byte : source) non_ascii += (byte & 0xC0) == 0xC0 ? 1 : 0;
      some_page_holds_some = some_page_holds_some || lost < non_ascii;
    }
    for (const bool dry_run : {false, true}) {
      std::vector<std::string> arguments = {"--fix"};
      if (dry_run) arguments.push_back("--dry-run");
      const std::string shown = std::string(language.file) + (dry_run ? " dry run" : "");
      const Fixed fixed = Fix("T\n" + utf8, arguments, {});
      if (lost_on_437 == 0) {
        EXPECT_NE(fixed.run.exit_status, 2) << shown;
        if (!dry_run) {
          EXPECT_EQ(Escaped(fixed.news_after), Escaped("T\n" + on_437)) << shown;
        }
        continue;
      }
      EXPECT_EQ(fixed.run.exit_status, 2) << shown;
      // The refusal is the report's error line, and no diff.
      const std::string& error = fixed.run.standard_output;
      EXPECT_EQ(error.find("\n"), error.size() - 1) << shown << error;
      EXPECT_EQ(error.find("Vornel.Txt: error: not fixed: no code page was named"), 0) << error;
      EXPECT_EQ(fixed.news_after, "T\n" + utf8) << shown;
      EXPECT_NE(error.find("--codepage=437 writes \"?\""), std::string::npos) << shown << error;
      // The pages that hold them all, most used first.
      std::size_t after = 0;
      for (const std::string& number : holding) {
        const std::string named =
            (after == 0 ? "(name the page your callers' terminals show: vornel-check --fix "
                        : ", or ") +
            std::string("--codepage=") + number;
        const std::size_t at = error.find(named, after);
        EXPECT_NE(at, std::string::npos) << shown << " " << number << error;
        if (at != std::string::npos) after = at + named.size();
      }
      EXPECT_EQ(error.find("(no PC code page has its letters)") == std::string::npos,
                some_page_holds_some)
          << shown << error;
      if (holding.empty() && some_page_holds_some) {
        EXPECT_NE(error.find("(no PC code page has all its letters; code page " + Number(fewest) +
                             " lacks fewest, " + std::to_string(fewest_lost) +
                             ": vornel-check --fix --codepage=" + Number(fewest)),
                  std::string::npos)
            << shown << error;
      } else if (holding.empty()) {
        EXPECT_EQ(error.find("--fix --codepage="), std::string::npos) << error;
      }
    }
  }
}

// The check's UTF-8 finding and the fix's refusal name the same pages for a text:
// those that hold its letters, most used first, each with the language of the letters;
// a Ukrainian text goes to 855, as 866 lacks і; Japanese to none.
TEST(LanguageSamples, RemediesNameThePagesMostUsedFirstWithTheLanguage) {
  const struct {
    std::string utf8;
    const char* pages;  // what follows "vornel-check --fix " or the whole remedy
  } kRows[] = {
      {Sample({"russian.txt"}), "--codepage=866 (Russian), or --codepage=855 (Russian)"},
      {Sample({"czech.txt"}), "--codepage=852 (Czech)"},
      {Sample({"polish.txt"}), "--codepage=852 (Polish)"},
      {Sample({"greek.txt"}), "--codepage=737 (Greek), or --codepage=869 (Greek)"},
      {Sample({"turkish.txt"}), "--codepage=857 (Turkish)"},
      {Sample({"hebrew.txt"}), "--codepage=862 (Hebrew)"},
      {"Привіт усім.\nЇжаки вже сплять.\n", "--codepage=855 (Ukrainian)"},
      {"Прывітанне ўсім.\nІ зноў навіны.\n", "--codepage=855 (Belarusian)"},
      {Sample({"japanese.txt"}), nullptr},
  };
  for (const auto& row : kRows) {
    // Appended: GCC 12 takes a literal added before a temporary for an overlapping copy.
    std::string remedy = row.pages != nullptr ? ": vornel-check --fix " : "";
    remedy.append(row.pages != nullptr ? row.pages : "no PC code page has its letters").append(")");
    const Fixed checked = Fix("T\n" + row.utf8, {}, {});
    EXPECT_EQ(checked.run.exit_status, 1) << row.utf8;
    const std::string finding = std::string("instead (")
                                    .append(row.pages != nullptr ? "convert the file" : "")
                                    .append(remedy)
                                    .append(" [utf8-text]\n");
    EXPECT_NE(checked.run.standard_output.find(finding), std::string::npos)
        << row.utf8 << checked.run.standard_output;
    const Fixed refused = Fix("T\n" + row.utf8, {"--fix"}, {});
    EXPECT_EQ(refused.run.exit_status, 2) << row.utf8;
    const std::string refusal =
        std::string("(")
            .append(row.pages != nullptr ? "name the page your callers' terminals show" : "")
            .append(remedy)
            .append("; --codepage=437");
    EXPECT_NE(refused.run.standard_output.find(refusal), std::string::npos)
        << row.utf8 << refused.run.standard_output;
  }
}

// A page named either way lifts the refusal; the option wins over the variable.
TEST(LanguageSamples, APageNamedByOptionOrVariableLiftsTheRefusal) {
  const std::string russian = Sample({"russian.txt"});
  // The third way names 437, which has no Cyrillic: naming it is enough to lift the refusal, and
  // the letters are then written as "?".
  const struct {
    std::vector<std::string> arguments;
    std::vector<std::string> environment;
    CodePage page;
  } kWays[] = {
      {{"--fix", "--codepage=866"}, {}, CodePage::k866},
      {{"--fix"}, {"VORNEL_CODEPAGE=866"}, CodePage::k866},
      {{"--fix"}, {"VORNEL_CODEPAGE=437"}, CodePage::k437},
      {{"--fix", "--codepage=855"}, {"VORNEL_CODEPAGE=437"}, CodePage::k855},
  };
  for (const auto& way : kWays) {
    // Needed only as the argument that OnPageOrLost counts into; its value is not checked.
    int lost = 0;
    const Fixed fixed = Fix("T\n" + russian, way.arguments, way.environment);
    EXPECT_NE(fixed.run.exit_status, 2) << Number(way.page) << fixed.run.standard_error;
    EXPECT_EQ(Escaped(fixed.news_after), Escaped("T\n" + OnPageOrLost(way.page, russian, lost)))
        << Number(way.page);
  }
}

// ---- Values refused ----

TEST(CodePageErrors, AnUnknownPageIsAUsageErrorAndNothingIsWritten) {
  // An option is quoted as the whole argument, a variable by its value and name. The values cover
  // numbers that are no accepted page, stray characters before or after a number, a leading zero,
  // and an empty or absent value. The last case has no arguments, so the variable is checked even
  // when nothing is to be fixed.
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
    // A usage error goes to standard error and leaves standard output empty, whereas the refusal
    // of a text without a page is a line on standard output. Both exit with 2.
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
  // The news is already in the page's bytes, so the preview has to turn them back into the UTF-8
  // words. Without the option the same bytes are drawn as 437, which has no Cyrillic, and the
  // words do not appear.
  const std::string news = "T\n" + OnPage(CodePage::k866, words) + "\n//\n";
  for (const char* form : {"--preview", "--preview=html"}) {
    EXPECT_TRUE(Holds(Check(news, {form, "--codepage=866"}), words)) << form;
    EXPECT_FALSE(Holds(Check(news, {form}), words)) << form;
  }
}

// 857 leaves D5 undefined: the check names it, the preview draws U+FFFD for it; on
// 437 it is a line-drawing character and nothing is said.
TEST(CodePagePreview, AnUndefinedByteIsNamedAndDrawnAsTheReplacementCharacter) {
  // The literal is split after D5 because c and d are hex digits too, and a hex escape takes in
  // every one that follows. The expected texts below are split for the same reason.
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
  // The bytes E2 95 92 are U+2552 in UTF-8, the character 437 has at D5.
  EXPECT_TRUE(Holds(Check(news, {"--preview"}),
                    "ab\xE2\x95\x92"
                    "cd"));  // ╒
}

TEST(CodePageFindings, QuoteTextAsThePageShowsIt) {
  // A title past 70 characters: the finding quotes it around the cut.
  std::string title;
  // Eight characters, the space included, ten times over: the 80 that the finding reports. In
  // UTF-8 the title takes 150 bytes, on page 866 only 80.
  for (int i = 0; i < 10; ++i) title += "НОВОСТИ ";
  const std::string news = OnPage(CodePage::k866, title) + "\nb\n//\n";
  const ProgramResult shown = Check(news, {"--codepage=866"});
  EXPECT_EQ(shown.exit_status, 1);
  EXPECT_TRUE(Holds(shown, "title of 80 characters")) << shown.standard_output;
  // The end of one word, the space and the start of the next, as the 68th to 75th characters read,
  // which lie across the 70th.
  EXPECT_TRUE(Holds(shown, "ОСТИ НОВ")) << shown.standard_output;
  EXPECT_FALSE(Holds(Check(news, {}), "ОСТИ НОВ"));
}

// ---- PC text read on its page ----

// Words whose PC bytes on their page are well-formed UTF-8 of other characters
// (Braille, CJK, a combining mark alone): as PC text checked and fixed with the page,
// nothing is said and nothing changes; as UTF-8, the fix writes exactly the page's
// bytes, and the check and the fix after it have nothing more to do.
TEST(PcTextOnItsPage, ShortWordsAreReadAsTheirPageWritesThem) {
  const struct Sample kWords[] = {
      {CodePage::k866, "так."},
      {CodePage::k866, "уже сон"},
      {CodePage::k866, "так.\nуже сон\nяма"},
      {CodePage::k737, "ά έ ή ί ό ύ ώ"},
      {CodePage::k737, "άλλα έχει ήταν ίδιο όλα ύλη ώρα"},
      {CodePage::k737, "όλα"},
      {CodePage::k737, "ώρα"},
  };
  for (const struct Sample& words : kWords) {
    const std::string number = Number(words.page);
    int lost = 0;
    const std::string pc_text = "T\n" + OnPageOrLost(words.page, words.utf8, lost) + "\n//\n";
    ASSERT_EQ(lost, 0) << words.utf8;
    const ProgramResult checked = Check(pc_text, {"--codepage=" + number});
    EXPECT_EQ(checked.exit_status, 0) << words.utf8 << checked.standard_output;
    EXPECT_FALSE(Holds(checked, "UTF-8")) << words.utf8 << checked.standard_output;
    const Fixed kept = Fix(pc_text, {"--fix", "--codepage=" + number}, {});
    EXPECT_EQ(kept.run.exit_status, 0) << words.utf8 << kept.run.standard_output;
    EXPECT_TRUE(Holds(kept.run, "needs no fix")) << words.utf8 << kept.run.standard_output;
    EXPECT_EQ(Escaped(kept.news_after), Escaped(pc_text)) << words.utf8;

    const Fixed converted =
        Fix("T\n" + words.utf8 + "\n//\n", {"--fix", "--codepage=" + number}, {});
    EXPECT_EQ(converted.run.exit_status, 0) << words.utf8 << converted.run.standard_output;
    EXPECT_EQ(Escaped(converted.news_after), Escaped(pc_text)) << words.utf8;
    const Fixed again = Fix(converted.news_after, {"--fix", "--codepage=" + number}, {});
    EXPECT_TRUE(Holds(again.run, "needs no fix")) << words.utf8 << again.run.standard_output;
    // On 437 the same bytes are Greek and Latin letters in mixed case, or box drawing.
    if (words.utf8 == "так.") {
      EXPECT_TRUE(Holds(Check(pc_text, {}), "UTF-8 text such as")) << words.utf8;
    }
  }
}

// Every sample on every page that holds all its letters, stored as PC text on that
// page: the check finds no UTF-8 in it, and the fix changes no byte.
TEST(PcTextOnItsPage, EverySampleOnEveryPageThatHoldsItStaysAsItIs) {
  int pairs = 0;
  for (const Language& language : kLanguages) {
    const std::string utf8 = Sample(language);
    const std::string& source = language.composed.empty() ? utf8 : language.composed;
    for (const CodePage page : kCodePages) {
      int lost = 0;
      const std::string bytes = OnPageOrLost(page, source, lost);
      if (lost > 0 || bytes == source) continue;  // the page lacks some, or it is ASCII
      ++pairs;
      const std::string shown = std::string(language.file) + " " + Number(page);
      const std::string news = "T\n" + bytes + "//\n";
      const ProgramResult checked = Check(news, {"--codepage=" + Number(page)});
      EXPECT_FALSE(Holds(checked, "UTF-8")) << shown << checked.standard_output;
      const Fixed fixed = Fix(news, {"--fix", "--codepage=" + Number(page)}, {});
      EXPECT_EQ(fixed.run.exit_status, 0) << shown << fixed.run.standard_output;
      EXPECT_EQ(Escaped(fixed.news_after), Escaped(news)) << shown;
    }
  }
  EXPECT_GT(pairs, 20);
}

// A sample stored in one page and checked on another: named where the page it is
// checked on makes no words of it and its own page does; nothing said where both make
// words of it.
TEST(PcTextOnItsPage, ATextInTheWrongPageIsToldTheOneItReadsAs) {
  const struct {
    const char* file;
    CodePage stored, checked;
    std::string named;  // empty for nothing said
  } cases[] = {
      {"russian.txt", CodePage::k866, CodePage::k437,
       "warning: the text reads as Russian in code page 866: give --codepage=866"},
      {"russian.txt", CodePage::k866, CodePage::k855,
       "warning: the text reads as Russian in code page 866: give --codepage=866"},
      {"russian.txt", CodePage::k866, CodePage::k866, ""},
      {"greek.txt", CodePage::k737, CodePage::k437,
       "warning: the text reads as Greek in code page 737: give --codepage=737"},
      {"czech.txt", CodePage::k852, CodePage::k850,
       "warning: the text reads as Czech in code page 852: give --codepage=852"},
      {"german.txt", CodePage::k437, CodePage::k437, ""},
      {"german.txt", CodePage::k437, CodePage::k850, ""},
      {"german.txt", CodePage::k437, CodePage::k865, ""},
  };
  for (const auto& c : cases) {
    int lost = 0;
    const std::string news =
        "T\n" + OnPageOrLost(c.stored, Sample(Language{c.file}), lost) + "//\n";
    ASSERT_EQ(lost, 0) << c.file;
    const std::string shown =
        std::string(c.file) + " " + Number(c.stored) + " on " + Number(c.checked);
    const ProgramResult checked = Check(news, {"--codepage=" + Number(c.checked)});
    if (c.named.empty()) {
      EXPECT_EQ(checked.exit_status, 0) << shown << checked.standard_output;
      EXPECT_FALSE(Holds(checked, "reads as")) << shown << checked.standard_output;
    } else {
      EXPECT_EQ(checked.exit_status, 1) << shown;
      EXPECT_TRUE(Holds(checked, "Vornel.Txt:2: " + c.named)) << shown << checked.standard_output;
      EXPECT_EQ(Count(checked.standard_output, "reads as"), 1U) << shown;
    }
  }
}

}  // namespace
}  // namespace vornel
