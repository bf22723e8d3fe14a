/*
 * Words the advice on which code page to convert a text to, from how many of its letters each page
 * lacks. The page in use wins when it lacks none. Otherwise one pass over the pages lists the
 * complete ones and tracks the best incomplete one, named only when that list stays empty.
 */
#include "check/page_remedy.h"

#include <optional>

#include "check/check_report.h"
#include "codepage/languages.h"

namespace vornel {
namespace {

// "--codepage=866 (Russian)": the first language in the table's order whose letters
// the text's all are; none when they are those of no one language.
void AddPage(const LetterCount& letters, CodePage page, Phrase& text) {
  text.Add("--codepage=%d", CodePageNumber(page));
  if (const std::optional<Language> named = letters.Languages().First()) {
    text.Add(" (%s)", LanguageName(*named));
  }
}

}  // namespace

void AddPageRemedy(const LetterCount& letters, CodePage current, const char* lead, Phrase& text) {
  if (letters.Lacking(current) == 0) {
    text.Add("%s: vornel-check --fix ", lead);
    AddPage(letters, current, text);
    return;
  }
  const char* separator = ": vornel-check --fix ";
  CodePage fewest = kCodePagesByUse[0];
  bool some_has_all = false;
  for (const CodePage page : kCodePagesByUse) {
    // Strictly less, so on a tie the page earlier in the table stays.
    if (letters.Lacking(page) < letters.Lacking(fewest)) fewest = page;
    if (letters.Lacking(page) > 0) continue;
    if (!some_has_all) text.Add("%s", lead);
    some_has_all = true;
    text.Add("%s", separator);
    AddPage(letters, page, text);
    separator = ", or ";
  }
  if (some_has_all) return;
  // Even the best page lacks as many letters as were counted, so no conversion is offered.
  if (letters.Lacking(fewest) == letters.letters) {
    text.Add("no PC code page has its letters");
    return;
  }
  text.Add(
      "no PC code page has all its letters; code page %d lacks fewest, %lld: "
      "vornel-check --fix ",
      CodePageNumber(fewest), PrintfCount(letters.Lacking(fewest)));
  AddPage(letters, fewest, text);
  text.Add(" writes \"?\" for those");
}

}  // namespace vornel
