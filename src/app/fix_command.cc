#include "app/fix_command.h"

#include <cstdio>

#include "app/fix_listeners.h"
#include "check/check_report.h"
#include "check/news_check.h"
#include "check/phrase.h"
#include "codepage/code_page.h"
#include "codepage/terminal_text.h"
#include "codepage/text_encoding.h"
#include "fix/news_fix.h"
#include "news/file_names.h"
#include "textio/file_error.h"
#include "textio/host_file.h"
#include "textio/host_replace.h"

namespace vornel {
namespace {

constexpr int kStatusRefused = 2;
constexpr int kStatusChanges = 1;
constexpr int kStatusNoChanges = 0;
constexpr char kBackupSuffix[] = "~";

const char* Refusal(host::ReplaceProblem problem) {
  switch (problem) {
    case host::ReplaceProblem::kNone:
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

// Says which pages would write the text's letters, when the default one lacks some.
void ReportLettersLacking(const LetterCount& letters, CheckReport& report) {
  const int page = CodePageNumber(CallersCodePage());
  Phrase text;
  text.Add(
      "not fixed: no code page was named, and code page %d lacks %lld of the letters of "
      "its UTF-8 lines",
      page, PrintfCount(letters.Lacking(CallersCodePage())));
  CodePage fewest = CallersCodePage();
  const char* separator = " (use ";
  for (const CodePage other : kCodePages) {
    if (letters.Lacking(other) < letters.Lacking(fewest)) fewest = other;
    if (letters.Lacking(other) > 0) continue;
    text.Add("%s--codepage=%d if your callers' terminals show code page %d", separator,
             CodePageNumber(other), CodePageNumber(other));
    separator = ", or use ";
  }
  if (letters.Lacking(fewest) == 0) {
    text.Add(")");
  } else if (letters.Lacking(fewest) < letters.letters) {
    text.Add(
        "; no PC code page has them all: code page %d lacks fewest, %lld (use "
        "--codepage=%d if your callers' terminals show code page %d)",
        CodePageNumber(fewest), PrintfCount(letters.Lacking(fewest)), CodePageNumber(fewest),
        CodePageNumber(fewest));
  } else {
    text.Add("; no PC code page has them");
  }
  text.Add("; --codepage=%d writes \"?\" for each letter it lacks; nothing was written", page);
  report.Error(text.Text(), 0);
}

// Reports wide text the fix cannot decode.
void ReportUndecodable(const FixResult& result, CheckReport& report) {
  char text[384];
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
  report.Error(text, 0);
}

// Reports a fix that did not get to the end; returns its exit status.
int ReportFailure(const FixResult& result, CheckReport& report) {
  switch (result.status) {
    case FixStatus::kDone:
      return kStatusNoChanges;
    case FixStatus::kCannotOpen:
      report.Error("cannot be opened", result.error);
      break;
    case FixStatus::kCannotRead:
      report.Error("cannot be read", result.error);
      break;
    case FixStatus::kOnlyLoneCarriageReturns:
      report.Error(
          "not fixed: only lone CRs end its lines, and vornel takes no lone CR for a "
          "line end",
          0);
      break;
    case FixStatus::kReplacementCharacter: {
      char text[384];
      std::snprintf(text, sizeof text,
                    "not fixed: line %lld holds U+FFFD \"\xEF\xBF\xBD\", put there by an editor "
                    "for characters it could not read, usually PC text opened as UTF-8; nothing "
                    "was written (open the file in the board's code page, or take the text back "
                    "from %s)",
                    PrintfCount(result.line), kNewsBackupName);
      report.Error(text, 0);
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
  return kStatusRefused;
}

// Starts a line of the fix's own report: "vornel-check: NAME", the name spelt for the
// terminal.
void PrintNamed(const char* name) {
  std::printf("%s: ", ProgramName());
  WriteSpelt(stdout, name);
}

// The body lines the fix left longer than a row, which the notes name.
void PrintLinesOver(const FixSummary& summary) {
  if (summary.body_lines_over == 0) return;
  std::printf("; %lld body line%s left longer than a row", PrintfCount(summary.body_lines_over),
              summary.body_lines_over == 1 ? "" : "s");
}

// Says what the fix changed, in one line.
void PrintChanges(const char* name, const char* backup, const FixSummary& summary) {
  std::printf("%s: fixed ", ProgramName());
  WriteSpelt(stdout, name);
  std::fputs(":", stdout);
  const char* separator = " ";
  if (summary.lines_wrapped > 0) {
    std::printf("%s%lld line%s wrapped into %lld", separator, PrintfCount(summary.lines_wrapped),
                summary.lines_wrapped == 1 ? "" : "s",
                PrintfCount(summary.lines_wrapped + summary.pieces_added));
    separator = ", ";
  }
  if (IsUtf16(summary.encoding)) {
    std::printf("%sdecoded from %s", separator, EncodingName(summary.encoding));
    separator = ", ";
  }
  if (summary.converted > 0) {
    std::printf("%s%lld %s character%s converted", separator, PrintfCount(summary.converted),
                IsUtf16(summary.encoding) ? "non-ASCII" : "UTF-8",
                summary.converted == 1 ? "" : "s");
    if (summary.lost > 0) std::printf(" (%lld as \"?\")", PrintfCount(summary.lost));
    separator = ", ";
  }
  if (summary.byte_order_mark && !IsUtf16(summary.encoding)) {
    std::printf("%sbyte-order mark removed", separator);
  }
  PrintLinesOver(summary);
  std::fputs("; the old text is ", stdout);
  WriteSpelt(stdout, backup);
  std::fputs("\n", stdout);
}

// The news text the fix reads: one handle for every pass, closed before the new text
// takes its place.
class ReadText {
 public:
  explicit ReadText(host::Handle handle) : handle_(handle) {}
  ~ReadText() { Close(); }
  ReadText(const ReadText&) = delete;
  ReadText& operator=(const ReadText&) = delete;

  host::Handle Handle() const { return handle_; }
  void Close() {
    if (handle_ != host::kNoHandle) host::Close(handle_);
    handle_ = host::kNoHandle;
  }

 private:
  host::Handle handle_;
};

// Prints the fix of `text` as a diff and writes nothing.
int ShowFix(const char* name, const char* news, ReadText& text, bool page_chosen,
            CheckReport& report) {
  CheckReport warnings(stderr, stderr);
  warnings.SetFile(name, news);
  Diff diff(name, warnings);
  const FixResult shown = FixNewsText(text.Handle(), diff, CallersCodePage(), page_chosen);
  diff.Finish();
  if (shown.status != FixStatus::kDone) return ReportFailure(shown, report);
  if (IsUtf16(shown.encoding)) {
    // The diff's old lines are the decoded text, not the bytes on disk.
    std::fprintf(stderr, "%s: ", ProgramName());
    WriteSpelt(stderr, name);
    std::fprintf(stderr,
                 " is %s: the diff is against its text decoded to UTF-8, so patch cannot "
                 "apply it to the file (run vornel-check --fix instead)\n",
                 EncodingName(shown.encoding));
  }
  if (shown.summary.Changes()) return kStatusChanges;
  // An empty diff alone would not tell a dry run that found nothing from one that failed.
  std::fprintf(stderr, "%s: --fix would change nothing in ", ProgramName());
  WriteSpelt(stderr, name);
  std::fputs("\n", stderr);
  return kStatusNoChanges;
}

// Writes the fix of `text` beside it and puts it in the text's place, as long as the
// name still holds the file as `read` found it.
int Replace(const char* control, const char* name, ReadText& text, const host::FileIdentity& read,
            CheckReport& report) {
  char backup[host::kMaxPath];
  if (std::snprintf(backup, sizeof backup, "%s%s", name, kBackupSuffix) >=
      static_cast<int>(sizeof backup)) {
    report.Error("not fixed: its name is too long for a backup beside it", 0);
    return kStatusRefused;
  }
  host::FileReplacement file(name);
  if (!file.Status().Ok()) {
    report.Error(Refusal(file.Status().problem), file.Status().error);
    return kStatusRefused;
  }
  Writing writing(file, report);
  const FixResult done = FixNewsText(text.Handle(), writing, CallersCodePage());
  if (done.status != FixStatus::kDone) return ReportFailure(done, report);
  const bool written = writing.Flush();
  text.Close();
  const host::ReplaceStatus replaced = written ? file.Commit(backup, read) : file.Status();
  if (!replaced.Ok()) {
    report.Error(Refusal(replaced.problem), replaced.error);
    return kStatusRefused;
  }
  PrintChanges(name, backup, done.summary);
  return CheckFiles(control, name, report);
}

}  // namespace

int RunFix(const char* control, const char* news, bool dry_run, bool page_chosen) {
  CheckReport report(stdout, stderr);
  // The fix works on the name found, in its letter case, as the display does. Opened
  // without waiting: a FIFO would hold the fix until some writer came.
  const host::OpenedFile found = host::OpenWithoutWaiting(news);
  const char* const name = found.name;
  report.SetFile(name, news);
  if (found.handle == host::kNoHandle) {
    report.Error("cannot be opened", found.error);
    return kStatusRefused;
  }
  ReadText text(found.handle);
  // A pipe or device would be used up by the first of the fix's reads.
  if (found.kind != host::FileKind::kDisk) {
    report.Error(Refusal(host::ReplaceProblem::kNotRegularFile), 0);
    return kStatusRefused;
  }
  // What was opened, to be sure before the replacement that it is what was read.
  host::FileIdentity read;
  if (!host::IdentifyOpen(text.Handle(), read)) {
    report.Error(Refusal(host::ReplaceProblem::kCannotInspect), host::LastError());
    return kStatusRefused;
  }
  if (dry_run) return ShowFix(name, news, text, page_chosen, report);
  // A first pass that writes nothing: when nothing would change, no backup is made.
  Survey survey;
  const FixResult planned = FixNewsText(text.Handle(), survey, CallersCodePage(), page_chosen);
  if (planned.status != FixStatus::kDone) return ReportFailure(planned, report);
  if (planned.summary.Changes()) return Replace(control, name, text, read, report);
  if (planned.summary.lines_left == 0) {
    PrintNamed(name);
    std::fputs(" needs no fix\n", stdout);
  } else {
    // What the fix would not touch is still the sysop's to see to: say so, as a fix
    // that changes other lines would.
    Survey notes(&report);
    const FixResult noted = FixNewsText(text.Handle(), notes, CallersCodePage());
    if (noted.status != FixStatus::kDone) return ReportFailure(noted, report);
    PrintNamed(name);
    std::fputs(" left as it was: no line of it can be fixed safely", stdout);
    PrintLinesOver(noted.summary);
    std::fputs("\n", stdout);
  }
  text.Close();
  return CheckFiles(control, name, report);
}

}  // namespace vornel
