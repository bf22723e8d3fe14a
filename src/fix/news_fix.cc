#include "fix/news_fix.h"

#include <cstdio>

#include "check/check_report.h"
#include "check/check_status.h"
#include "check/news_check.h"
#include "check/phrase.h"
#include "codepage/code_page.h"
#include "codepage/terminal_text.h"
#include "codepage/text_encoding.h"
#include "fix/fix_failures.h"
#include "fix/fix_outputs.h"
#include "fix/fix_screen.h"
#include "fix/fix_text.h"
#include "news/file_names.h"
#include "textio/file_error.h"
#include "textio/host_file.h"
#include "textio/host_replace.h"

namespace vornel {
namespace {

constexpr char kBackupSuffix[] = "~";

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
            const FixScreen& screen, CheckReport& report) {
  CheckReport warnings(stderr, stderr);
  warnings.SetFile(name, news);
  Diff diff(name, warnings);
  const FixResult shown = FixNewsText(text.Handle(), diff, CallersCodePage(), page_chosen, screen);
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
  if (shown.summary.Changes()) return kDryRunChanges;
  // An empty diff alone would not tell a dry run that found nothing from one that failed.
  std::fprintf(stderr, "%s: --fix would change nothing in ", ProgramName());
  WriteSpelt(stderr, name);
  std::fputs("\n", stderr);
  return kDryRunNothingToChange;
}

// Says that the fix changed nothing, then checks the text. The notes on the lines it
// left come first: the caller's pass printed them when `noted`; otherwise a survey
// run here prints them.
int ReportUnchanged(const char* control, const char* name, ReadText& text,
                    const FixSummary& summary, bool noted, const FixScreen& screen,
                    CheckReport& report) {
  if (summary.lines_left == 0) {
    PrintNamed(name);
    std::fputs(" needs no fix\n", stdout);
  } else {
    // What the fix would not touch is still the sysop's to see to: say so, as a fix
    // that changes other lines would.
    FixSummary left = summary;
    if (!noted) {
      Survey notes(&report);
      const FixResult again = FixNewsText(text.Handle(), notes, CallersCodePage(), true, screen);
      if (again.status != FixStatus::kDone) return ReportFailure(again, report);
      left = again.summary;
    }
    PrintNamed(name);
    std::fputs(" left as it was: no line of it can be fixed safely", stdout);
    PrintLinesOver(left);
    std::fputs("\n", stdout);
  }
  text.Close();
  return CheckFiles(control, name, report);
}

// The name of the backup beside `name`; false when it is too long for one.
bool BackupName(const char* name, char (&backup)[host::kMaxPath]) {
  return std::snprintf(backup, sizeof backup, "%s%s", name, kBackupSuffix) <
         static_cast<int>(sizeof backup);
}

// Where no new file can be made (for `refusal`), runs the fix once without writing: a
// text that needs no fix is told so and gets no backup; one that needs a fix is
// refused.
int SurveyFirst(const char* control, const char* name, ReadText& text, bool page_chosen,
                const FixScreen& screen, const char* refusal, int error, CheckReport& report) {
  Survey survey;
  const FixResult planned =
      FixNewsText(text.Handle(), survey, CallersCodePage(), page_chosen, screen);
  if (planned.status != FixStatus::kDone) return ReportFailure(planned, report);
  if (planned.summary.Changes()) {
    report.Error(refusal, error);
    return kCheckFailed;
  }
  return ReportUnchanged(control, name, text, planned.summary, false, screen, report);
}

// Fixes the text in one pass, written straight to a new file beside it. The new file
// takes the old one's place only when the fix changed something, and only while the
// name still holds the file that `read` identified. Where no new file can be made, a
// pass that writes nothing decides whether that matters.
int FixInPlace(const char* control, const char* name, ReadText& text,
               const host::FileIdentity& read, bool page_chosen, const FixScreen& screen,
               CheckReport& report) {
  char backup[host::kMaxPath];
  if (!BackupName(name, backup)) {
    return SurveyFirst(control, name, text, page_chosen, screen,
                       "not fixed: its name is too long for a backup beside it", 0, report);
  }
  host::FileReplacement file(name);
  if (!file.Status().Ok()) {
    return SurveyFirst(control, name, text, page_chosen, screen, Refusal(file.Status().problem),
                       file.Status().error, report);
  }
  Writing writing(file, report);
  const FixResult done =
      FixNewsText(text.Handle(), writing, CallersCodePage(), page_chosen, screen);
  if (done.status != FixStatus::kDone) return ReportFailure(done, report);
  const bool written = writing.Flush();
  // The new file is dropped with `file`: an unchanged text keeps its own bytes.
  if (!done.summary.Changes()) {
    return ReportUnchanged(control, name, text, done.summary, true, screen, report);
  }
  text.Close();
  const host::ReplaceStatus replaced = written ? file.Commit(backup, read) : file.Status();
  if (!replaced.Ok()) {
    report.Error(Refusal(replaced.problem), replaced.error);
    return kCheckFailed;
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
    return kCheckFailed;
  }
  ReadText text(found.handle);
  // A pipe or device would be used up by the first of the fix's reads.
  if (found.kind != host::FileKind::kDisk) {
    report.Error(Refusal(host::ReplaceProblem::kNotRegularFile), 0);
    return kCheckFailed;
  }
  // What was opened, to be sure before the replacement that it is what was read.
  host::FileIdentity read;
  if (!host::IdentifyOpen(text.Handle(), read)) {
    report.Error(Refusal(host::ReplaceProblem::kCannotInspect), host::LastError());
    return kCheckFailed;
  }
  const FixScreen screen = ReadFixScreen(control);
  if (dry_run) return ShowFix(name, news, text, page_chosen, screen, report);
  return FixInPlace(control, name, text, read, page_chosen, screen, report);
}

}  // namespace vornel
