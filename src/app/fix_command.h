// vornel-check --fix: rewrites the news text so that it shows as meant, keeps the old
// one beside it, and reports what is left as a plain check would.
#ifndef VORNEL_APP_FIX_COMMAND_H_
#define VORNEL_APP_FIX_COMMAND_H_

namespace vornel {

// Fixes the news text at `news` (or a case variant of it) and then checks `control`
// and the new text; with `dry_run`, prints the change as a unified diff and writes
// nothing. Unless `page_chosen` (by option or environment), refuses a text with letters
// the default page lacks. Returns the exit status.
int RunFix(const char* control, const char* news, bool dry_run, bool page_chosen);

}  // namespace vornel

#endif  // VORNEL_APP_FIX_COMMAND_H_
