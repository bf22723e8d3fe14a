// The code pages a text's letters ask for, named as the command that converts the text
// to each, with the language of the letters it holds.
#ifndef VORNEL_CHECK_PAGE_REMEDY_H_
#define VORNEL_CHECK_PAGE_REMEDY_H_

#include "check/phrase.h"
#include "codepage/code_page.h"
#include "codepage/letter_census.h"

namespace vornel {

// Appends where the UTF-8 text whose letters are `letters` can go. When `current`, the
// page in use, has them all, it alone: "LEAD: vornel-check --fix --codepage=866
// (Russian)". Otherwise every page that has them all, most used first: "LEAD:
// vornel-check --fix --codepage=866 (Russian), or --codepage=855 (Russian)"; when none
// has them all, the page that lacks fewest and how many; when none has any, that.
void AddPageRemedy(const LetterCount& letters, CodePage current, const char* lead, Phrase& text);

}  // namespace vornel

#endif  // VORNEL_CHECK_PAGE_REMEDY_H_
