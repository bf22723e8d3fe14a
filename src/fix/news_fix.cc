#include "fix/news_fix.h"

#include <cstdio>
#include <optional>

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
#include "fix/settings_fix.h"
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

// The diff of a UTF-16 file: its old lines are the decoded text, not the bytes on disk.
void ExplainUtf16Diff(const char* name, TextEncoding encoding) {
  if (!IsUtf16(encoding)) return;
  std::fprintf(stderr, "%s: ", ProgramName());
  WriteSpelt(stderr, name);
  std::fprintf(stderr,
               " is %s: the diff is against its text decoded to UTF-8, so patch cannot "
               "apply it to the file (run vornel-check --fix instead)\n",
               EncodingName(encoding));
}

// Prints the fix of `text` as a diff and writes nothing.
int ShowFix(const char* name, const char* news, ReadText& text, bool page_chosen,
            const FixScreen& screen, CheckReport& report) {
  CheckReport warnings(stderr, stderr);
  warnings.SetFile(name, news);
  Diff diff(name, warnings);
  const FixResult shown =
      FixNewsText(text.Handle(), diff, CallersCodePage(), page_chosen, FixedText::kNews, screen);
  diff.Finish();
  if (shown.status != FixStatus::kDone) return ReportFailure(shown, report);
  ExplainUtf16Diff(name, shown.encoding);
  if (shown.summary.Changes()) return kDryRunChanges;
  // An empty diff alone would not tell a dry run that found nothing from one that failed.
  std::fprintf(stderr, "%s: --fix would change nothing in ", ProgramName());
  WriteSpelt(stderr, name);
  std::fputs("\n", stderr);
  return kDryRunNothingToChange;
}

bool BackupName(const char* name, char (&backup)[host::kMaxPath]);

// Vornel.Ctl as the fix sees it: opened once, surveyed before anything is written, and
// its new text made and readied beside it when some line of it needs converting. A
// file that is missing, or is no file on disk, is left to the check to tell of.
class SettingsText {
 public:
  SettingsText(const char* control, bool page_chosen)
      : control_(control),
        found_(host::OpenWithoutWaiting(control)),
        text_(found_.handle),
        page_chosen_(page_chosen) {}
  SettingsText(const SettingsText&) = delete;
  SettingsText& operator=(const SettingsText&) = delete;

  const char* Name() const { return found_.name; }
  // Only a file on disk is fixed, and read again by the check after the fix.
  bool OnDisk() const {
    return found_.handle != host::kNoHandle && found_.kind == host::FileKind::kDisk;
  }
  bool Changes() const { return changes_; }

  // Runs the fix once without writing, to learn whether the settings change. False
  // after telling in `report` why they are not fixed: then nothing may be written.
  bool Plan(CheckReport& report) {
    if (!OnDisk()) return true;
    report.SetFile(found_.name, control_);
    if (!host::IdentifyOpen(text_.Handle(), read_)) {
      report.Error(Kind("fix-refused"), Refusal(host::ReplaceProblem::kCannotInspect),
                   host::LastError());
      return false;
    }
    // The notes on lines left come with the pass that writes, or with the diff.
    SettingsSurvey survey;
    const FixResult planned =
        FixNewsText(text_.Handle(), survey, CallersCodePage(), page_chosen_, FixedText::kSettings);
    if (planned.status != FixStatus::kDone) {
      ReportFailure(planned, report);
      return false;
    }
    if (survey.TooLongLine() != 0) {
      report.Finding(Kind("fix-refused"), survey.TooLongLine(),
                     "not fixed: converted, this line would be %lld characters long, and a "
                     "setting holds %lld at most; nothing was written (shorten it)",
                     PrintfCount(survey.TooLongLength()), PrintfCount(kLongestSettingLine));
      return false;
    }
    changes_ = planned.summary.Changes();
    return true;
  }

  // Prints the planned change as a diff after the news text's. kDryRunChanges when
  // there is one, else kDryRunNothingToChange.
  int Show() {
    if (!changes_) return kDryRunNothingToChange;
    CheckReport warnings(stderr, stderr);
    warnings.SetFile(found_.name, control_);
    Diff diff(found_.name, warnings);
    const FixResult shown =
        FixNewsText(text_.Handle(), diff, CallersCodePage(), page_chosen_, FixedText::kSettings);
    diff.Finish();
    if (shown.status != FixStatus::kDone) return ReportFailure(shown, warnings);
    ExplainUtf16Diff(found_.name, shown.encoding);
    return kDryRunChanges;
  }

  // Writes the new settings beside the old ones and looks whether the old ones are
  // still as read. False after telling why not in `report`.
  bool Prepare(CheckReport& report) {
    report.SetFile(found_.name, control_);
    if (!BackupName(found_.name, backup_)) {
      report.Error(Kind("fix-refused"), "not fixed: its name is too long for a backup beside it",
                   0);
      return false;
    }
    file_.emplace(found_.name);
    if (!file_->Status().Ok()) {
      report.Error(Kind("fix-refused"), Refusal(file_->Status().problem), file_->Status().error);
      return false;
    }
    Writing writing(*file_, report);
    const FixResult done =
        FixNewsText(text_.Handle(), writing, CallersCodePage(), page_chosen_, FixedText::kSettings);
    if (done.status != FixStatus::kDone) {
      ReportFailure(done, report);
      return false;
    }
    summary_ = done.summary;
    const bool written = writing.Flush();
    text_.Close();
    const host::ReplaceStatus ready = written ? file_->Ready(read_) : file_->Status();
    if (!ready.Ok()) {
      report.Error(Kind("fix-refused"), Refusal(ready.problem), ready.error);
      return false;
    }
    return true;
  }

  // Puts the readied settings in place of the old ones, which are kept as the backup.
  host::ReplaceStatus Commit() { return file_->Commit(backup_, read_); }

  // Says what the fix changed in the settings.
  void PrintDone() const { PrintChanges(found_.name, backup_, summary_); }

 private:
  const char* control_;
  host::OpenedFile found_;
  ReadText text_;
  bool page_chosen_;
  host::FileIdentity read_;
  bool changes_ = false;
  FixSummary summary_;
  char backup_[host::kMaxPath] = {};
  std::optional<host::FileReplacement> file_;
};

// Fixes the settings when the news text needs no fix, then says so. False after
// telling why they could not be.
bool FixSettingsAlone(SettingsText& settings, const char* name, CheckReport& report) {
  if (!settings.Changes()) return true;
  const bool ready = settings.Prepare(report);
  const host::ReplaceStatus replaced = ready ? settings.Commit() : host::ReplaceStatus{};
  if (ready && !replaced.Ok())
    report.Error(Kind("fix-refused"), Refusal(replaced.problem), replaced.error);
  report.SetFile(name, name);
  if (!ready || !replaced.Ok()) return false;
  settings.PrintDone();
  return true;
}

// Says that the fix changed nothing, then checks the text. The notes on the lines it
// left come first: the caller's pass printed them when `noted`; otherwise a survey
// run here prints them.
int ReportUnchanged(const char* control, const char* name, ReadText& text,
                    const FixSummary& summary, bool noted, const FixScreen& screen,
                    SettingsText& settings, CheckReport& report) {
  if (summary.lines_left == 0) {
    PrintNamed(name);
    std::fputs(" needs no fix\n", stdout);
  } else {
    // What the fix would not touch is still the sysop's to see to: say so, as a fix
    // that changes other lines would.
    FixSummary left = summary;
    if (!noted) {
      Survey notes(&report);
      const FixResult again =
          FixNewsText(text.Handle(), notes, CallersCodePage(), true, FixedText::kNews, screen);
      if (again.status != FixStatus::kDone) return ReportFailure(again, report);
      left = again.summary;
    }
    PrintNamed(name);
    std::fputs(" left as it was: no line of it can be fixed safely", stdout);
    PrintLinesOver(left);
    std::fputs("\n", stdout);
  }
  text.Close();
  if (!FixSettingsAlone(settings, name, report)) return kCheckFailed;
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
                const FixScreen& screen, const char* refusal, int error, SettingsText& settings,
                CheckReport& report) {
  Survey survey;
  const FixResult planned =
      FixNewsText(text.Handle(), survey, CallersCodePage(), page_chosen, FixedText::kNews, screen);
  if (planned.status != FixStatus::kDone) return ReportFailure(planned, report);
  if (planned.summary.Changes()) {
    report.Error(Kind("fix-refused"), refusal, error);
    return kCheckFailed;
  }
  return ReportUnchanged(control, name, text, planned.summary, false, screen, settings, report);
}

// Fixes the text in one pass, written straight to a new file beside it. The new file
// takes the old one's place only when the fix changed something, and only while the
// name still holds the file that `read` identified. Where no new file can be made, a
// pass that writes nothing decides whether that matters. New settings are readied
// beside the old ones before the text is replaced; when they then cannot take their
// place, the old text is put back.
int FixInPlace(const char* control, const char* name, ReadText& text,
               const host::FileIdentity& read, bool page_chosen, const FixScreen& screen,
               SettingsText& settings, CheckReport& report) {
  char backup[host::kMaxPath];
  if (!BackupName(name, backup)) {
    return SurveyFirst(control, name, text, page_chosen, screen,
                       "not fixed: its name is too long for a backup beside it", 0, settings,
                       report);
  }
  host::FileReplacement file(name);
  if (!file.Status().Ok()) {
    return SurveyFirst(control, name, text, page_chosen, screen, Refusal(file.Status().problem),
                       file.Status().error, settings, report);
  }
  Writing writing(file, report);
  const FixResult done =
      FixNewsText(text.Handle(), writing, CallersCodePage(), page_chosen, FixedText::kNews, screen);
  if (done.status != FixStatus::kDone) return ReportFailure(done, report);
  const bool written = writing.Flush();
  // The new file is dropped with `file`: an unchanged text keeps its own bytes.
  if (!done.summary.Changes()) {
    return ReportUnchanged(control, name, text, done.summary, true, screen, settings, report);
  }
  text.Close();
  host::ReplaceStatus replaced = file.Status();
  if (written && settings.Changes()) {
    replaced = file.Ready(read);
    if (replaced.Ok() && !settings.Prepare(report)) return kCheckFailed;
    report.SetFile(name, name);
  }
  if (written && replaced.Ok()) replaced = file.Commit(backup, read);
  if (!replaced.Ok()) {
    report.Error(Kind("fix-refused"), Refusal(replaced.problem), replaced.error);
    return kCheckFailed;
  }
  if (settings.Changes()) {
    const host::ReplaceStatus second = settings.Commit();
    if (!second.Ok()) {
      report.SetFile(settings.Name(), settings.Name());
      report.Error(Kind("fix-refused"), Refusal(second.problem), second.error);
      report.SetFile(name, name);
      const host::ReplaceStatus back = host::PutBack(backup, name);
      if (back.Ok()) {
        report.Error(Kind("fix-refused"),
                     "not fixed after all: the settings could not take their new text, so "
                     "the old text is back in its place",
                     0);
      } else {
        report.Error(Kind("fix-refused"),
                     "fixed, but the settings could not take their new text, and the old "
                     "text could not be put back in its place: it is the backup beside it",
                     back.error);
      }
      return kCheckFailed;
    }
  }
  PrintChanges(name, backup, done.summary);
  if (settings.Changes()) settings.PrintDone();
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
    report.Error(Kind("cannot-open"), "cannot be opened", found.error);
    return kCheckFailed;
  }
  ReadText text(found.handle);
  // A pipe or device would be used up by the first of the fix's reads.
  if (found.kind != host::FileKind::kDisk) {
    report.Error(Kind("fix-refused"), Refusal(host::ReplaceProblem::kNotRegularFile), 0);
    return kCheckFailed;
  }
  // What was opened, to be sure before the replacement that it is what was read.
  host::FileIdentity read;
  if (!host::IdentifyOpen(text.Handle(), read)) {
    report.Error(Kind("fix-refused"), Refusal(host::ReplaceProblem::kCannotInspect),
                 host::LastError());
    return kCheckFailed;
  }
  // The settings are looked at before anything is written: a refusal of either file
  // leaves both as they are.
  SettingsText settings(control, page_chosen);
  const bool planned = settings.Plan(report);
  report.SetFile(name, news);
  if (!planned) return kCheckFailed;
  const FixScreen screen = settings.OnDisk() ? ReadFixScreen(settings.Name()) : FixScreen();
  if (!dry_run) {
    return FixInPlace(control, name, text, read, page_chosen, screen, settings, report);
  }
  const int shown = ShowFix(name, news, text, page_chosen, screen, report);
  if (shown != kDryRunChanges && shown != kDryRunNothingToChange) return shown;
  const int settings_shown = settings.Show();
  if (settings_shown != kDryRunChanges && settings_shown != kDryRunNothingToChange) {
    return settings_shown;
  }
  return shown == kDryRunChanges ? shown : settings_shown;
}

}  // namespace vornel
