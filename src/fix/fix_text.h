// The fix of a news text: its first pass decides what to refuse, the second fixes it
// line by line. Writes nothing itself: the listener gets the new text.
#ifndef VORNEL_FIX_FIX_TEXT_H_
#define VORNEL_FIX_FIX_TEXT_H_

#include "codepage/code_page.h"
#include "fix/fix_listener.h"
#include "fix/fix_result.h"
#include "fix/fix_screen.h"
#include "textio/host_file.h"

namespace vornel {

// What the fix is given: the news, whose body lines are wrapped, or the settings,
// whose lines are converted and never wrapped.
enum class FixedText { kNews, kSettings };

// Reads the news text from the open `file`, from its start, and hands the fixed text
// to `listener`, its UTF-8 (or UTF-16) converted to `page`. Every pass reads that one
// handle, seeking where it needs to, so a fix run more than once on it sees one file
// throughout. Writes nothing itself. Unless `page_chosen`, refuses before the listener
// hears anything when `page` lacks a letter of the text. The settings are fixed as
// `kind` says. `screen` says what the settings allow of the blanks that keep a "["
// shown as text.
FixResult FixNewsText(host::Handle file, FixListener& listener, CodePage page = kDefaultCodePage,
                      bool page_chosen = true, FixedText kind = FixedText::kNews,
                      const FixScreen& screen = FixScreen());

// The same for the news text at `path` (that exact name), opened once for the fix.
FixResult FixNewsText(const char* path, FixListener& listener, CodePage page = kDefaultCodePage,
                      bool page_chosen = true, const FixScreen& screen = FixScreen());

}  // namespace vornel

#endif  // VORNEL_FIX_FIX_TEXT_H_
