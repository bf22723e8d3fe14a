/*
 * Puts into words why a fix wrote no new text. ReportFailure takes the result of a fix, adds one
 * finding to the report for a status other than kDone, and returns the exit status; the longer
 * messages are built by the two helpers above it. Refusal stands apart: it only maps a problem in
 * replacing the file to a fixed message, and leaves the reporting to its caller.
 */
#include "fix/fix_failures.h"

#include <cstdio>

#include "check/check_status.h"
#include "check/page_remedy.h"
#include "check/phrase.h"
#include "codepage/code_page.h"
#include "codepage/terminal_text.h"
#include "codepage/text_encoding.h"
#include "news/file_names.h"

namespace vornel {
namespace {

// Says which pages would write the text's letters, when the default one lacks some.
void ReportLettersLacking(const LetterCount& letters, CheckReport& report) {
  // The same page number goes into both halves of the message, and the same page is used for the
  // count and the remedy, so the sentence speaks of one page throughout.
  const int page = CodePageNumber(CallersCodePage());
  Phrase text;
  text.Add(
      "not fixed: no code page was named, and code page %d lacks %lld of the letters of "
      "its UTF-8 lines (",
      page, PrintfCount(letters.Lacking(CallersCodePage())));
  // The remedy lands inside the parenthesis that the text before it opens and the text after it
  // closes, so the three additions must keep this order.
  AddPageRemedy(letters, CallersCodePage(), "name the page your callers' terminals show", text);
  text.Add("); --codepage=%d writes \"?\" for each letter it lacks; nothing was written", page);
  report.Error(Kind("fix-refused"), text.Text(), 0);
}

// Reports wide text the fix cannot decode.
void ReportUndecodable(const FixResult& result, CheckReport& report) {
  // snprintf gets the buffer's size, so a message too long for it is cut short rather than written
  // past the end.
  char text[384];
  // ReportFailure sends three statuses here, and the last branch takes whatever is neither kUtf32
  // nor kOddLength. A further status sent here would be reported as half a surrogate pair unless
  // it gets its own branch. Only that last branch reads `result.line`; the other two speak of the
  // whole file.
  if (result.status == FixStatus::kUtf32) {
    std::snprintf(text, sizeof text,
                  "not fixed: it is saved as %s, which the fix does not convert; nothing was "
                  "written (save it as UTF-8 or in code page %d, then run the fix again)",
                  EncodingName(result.encoding), CodePageNumber(CallersCodePage()));
  } else if (result.status == FixStatus::kOddLength) {
    std::snprintf(text, sizeof text,
                  "not fixed: it is saved as %s but its length is odd, so its last character "
                  "is cut; nothing was written (save it again from the editor)",
                  EncodingName(result.encoding));
  } else {
    std::snprintf(text, sizeof text,
                  "not fixed: line %lld of this %s text holds half of a surrogate pair, which "
                  "is no character; nothing was written (save it again from the editor)",
                  PrintfCount(result.line), EncodingName(result.encoding));
  }
  report.Error(Kind("fix-refused"), text, 0);
}

}  // namespace

// Each return is a string literal, so the pointer stays valid for the whole run and the caller
// frees nothing.
const char* Refusal(host::ReplaceProblem problem) {
  switch (problem) {
    case host::ReplaceProblem::kNone:
      // kNone has no message of its own: it leaves the switch and gets the bare "not fixed" at the
      // end, as would a value outside the enumeration. The result is therefore never null.
      break;
    case host::ReplaceProblem::kCannotInspect:
      return "not fixed: it cannot be looked at";
    case host::ReplaceProblem::kSymbolicLink:
      return "not fixed: it is a symbolic link; fix the file it points to";
    case host::ReplaceProblem::kNotRegularFile:
      return "not fixed: it is not a regular file";
    case host::ReplaceProblem::kReadOnly:
      return "not fixed: it is read-only";
    case host::ReplaceProblem::kDirectoryNotWritable:
      return "not fixed: its directory cannot be written";
    case host::ReplaceProblem::kCannotCreateTemporary:
      return "not fixed: no new file can be made beside it";
    case host::ReplaceProblem::kCannotKeepOwner:
      return "not fixed: a new file cannot keep its owner, group and mode";
    case host::ReplaceProblem::kCannotWrite:
      return "not fixed: the new text could not be written; the old one is unchanged";
    case host::ReplaceProblem::kCannotKeepBackup:
      return "not fixed: the old text cannot be kept beside it";
    case host::ReplaceProblem::kCannotReplace:
      return "not fixed: the new text could not take its place";
    case host::ReplaceProblem::kChangedMeanwhile:
      return "not fixed: it changed during the fix; nothing was written, and it stays as it "
             "was saved";
  }
  return "not fixed";
}

// Reports a fix that did not get to the end; returns its exit status.
int ReportFailure(const FixResult& result, CheckReport& report) {
  // There is no default: a status without a case would return kCheckFailed with nothing in the
  // report to explain it, so a new status needs a case here.
  switch (result.status) {
    case FixStatus::kDone:
      return kCheckClean;
    case FixStatus::kCannotOpen:
      // Failures to open or read pass on the error number kept in the result; the refusals below
      // pass 0 in its place.
      report.Error(Kind("cannot-open"), "cannot be opened", result.error);
      break;
    case FixStatus::kCannotRead:
      report.Error(Kind("cannot-read"), "cannot be read", result.error);
      break;
    case FixStatus::kOnlyLoneCarriageReturns:
      report.Error(Kind("fix-refused"),
                   "not fixed: only lone CRs end its lines, and vornel takes no lone CR for a "
                   "line end",
                   0);
      break;
    case FixStatus::kReplacementCharacter: {
      char text[384];
      // The three escapes are the UTF-8 bytes of U+FFFD, so the message shows the character
      // itself. A hex escape runs on over any hex digits after it; the quote that follows ends
      // this one.
      std::snprintf(text, sizeof text,
                    "not fixed: line %lld holds U+FFFD \"\xEF\xBF\xBD\", put there by an editor "
                    "for characters it could not read, usually PC text opened as UTF-8; nothing "
                    "was written (open the file in the board's code page, or take the text back "
                    "from %s)",
                    PrintfCount(result.line), kNewsBackupName);
      report.Error(Kind("fix-refused"), text, 0);
      break;
    }
    case FixStatus::kLettersLacking:
      ReportLettersLacking(result.letters, report);
      break;
    case FixStatus::kOddLength:
    case FixStatus::kUnpairedSurrogate:
    case FixStatus::kUtf32:
      ReportUndecodable(result, report);
      break;
  }
  return kCheckFailed;
}

}  // namespace vornel
