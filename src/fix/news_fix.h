// vornel-check --fix: turns a news text written in a modern editor into one that shows
// as meant. Body lines too long for a row are wrapped, UTF-8 is converted to a PC
// code page, a byte-order mark is dropped; nothing else changes. The settings are
// converted too, never wrapped. The old text is kept beside the new one, and what is
// left is reported as a plain check would report it.
#ifndef VORNEL_FIX_NEWS_FIX_H_
#define VORNEL_FIX_NEWS_FIX_H_

namespace vornel {

// Fixes the news text at `news` (or a case variant of it) and the settings at
// `control`, then checks both; with `dry_run`, prints the changes as unified diffs and
// writes nothing. A refusal of either file leaves both as they were. Unless `page_chosen` (by
// option or environment), refuses a text with letters the default page lacks. Returns
// vornel-check's exit status.
int RunFix(const char* control, const char* news, bool dry_run, bool page_chosen);

}  // namespace vornel

#endif  // VORNEL_FIX_NEWS_FIX_H_
