#include "app/fix_command.h"

#include <cstdio>
#include <cstring>
#include <string_view>

#include "check/check_report.h"
#include "check/news_check.h"
#include "codepage/terminal_text.h"
#include "fix/news_fix.h"
#include "textio/file_error.h"
#include "textio/host_file.h"
#include "textio/host_replace.h"

namespace vornel {
namespace {

constexpr int kStatusRefused = 2;
constexpr int kStatusChanges = 1;
constexpr int kStatusNoChanges = 0;
constexpr char kBackupSuffix[] = "~";
constexpr std::size_t kWriteBufferSize = std::size_t{16} * 1024;

// Reports a character written as "?" and a line left as it was, as findings.
void ReportLost(CheckReport& report, std::int64_t line, char32_t code_point) {
  report.Finding(Severity::kWarning, line, "U+%04lX is not in the PC code page: written as \"?\"",
                 static_cast<unsigned long>(code_point));
}

void ReportLeft(CheckReport& report, std::int64_t line, LeftReason reason) {
  switch (reason) {
    case LeftReason::kStillUtf8:
      report.Finding(Severity::kNote, line,
                     "left as it was: converted, its bytes would still look like UTF-8");
      break;
    case LeftReason::kPiecesLookUtf8:
      report.Finding(Severity::kNote, line, "not wrapped: a piece of it would look like UTF-8");
      break;
    case LeftReason::kNoCut:
      report.Finding(Severity::kNote, line,
                     "not wrapped: every cut would split mark-up or start a line with \"//\"");
      break;
    case LeftReason::kSeparatorFollows:
      report.Finding(Severity::kNote, line,
                     "not wrapped: the \"//\" that the cut at 70 characters makes a separator "
                     "would be inside the line, and the next line, which starts with \"//\", "
                     "would then close the item instead of being the next title");
      break;
  }
}

// Reports a wrapped line that makes items one again.
void ReportJoined(CheckReport& report, std::int64_t line, std::string_view title,
                  std::int64_t items_after) {
  constexpr const char* kWhat =
      "wrapped: the \"//\" that the cut at 70 characters made a separator is inside the line";
  if (items_after == 0) {
    report.Finding(Severity::kNote, line,
                   "%s, so the item \"%.*s\" goes on to the end of the text without a Y/N "
                   "prompt",
                   kWhat, PrintfPrecision(title.size()), title.data());
  } else if (items_after == 1) {
    report.Finding(Severity::kNote, line,
                   "%s, so the item \"%.*s\" and the item after it become one", kWhat,
                   PrintfPrecision(title.size()), title.data());
  } else {
    report.Finding(Severity::kNote, line,
                   "%s, so the item \"%.*s\" and the %lld items after it become one", kWhat,
                   PrintfPrecision(title.size()), title.data(), PrintfCount(items_after));
  }
}

// Writes nothing: tells whether the fix would change anything and, given a report,
// says which lines it would leave as they are.
class Survey final : public FixListener {
 public:
  explicit Survey(CheckReport* report = nullptr) : report_(report) {}
  Survey(const Survey&) = delete;
  Survey& operator=(const Survey&) = delete;

  void Line(const LineChange&) override {}
  void NewBytes(std::string_view) override {}
  void Lost(std::int64_t, char32_t) override {}
  void Left(std::int64_t line, LeftReason reason) override {
    if (report_ != nullptr) ReportLeft(*report_, line, reason);
  }

 private:
  CheckReport* report_;
};

// Writes the fixed text to the replacement and reports what it could not fix.
class Writing final : public FixListener {
 public:
  Writing(host::FileReplacement& file, CheckReport& report) : file_(file), report_(report) {}
  Writing(const Writing&) = delete;
  Writing& operator=(const Writing&) = delete;

  void Line(const LineChange&) override {}
  void NewBytes(std::string_view bytes) override {
    if (bytes.size() > sizeof buffer_ - count_) Flush();
    if (bytes.size() > sizeof buffer_) {
      file_.Write(bytes.data(), bytes.size());
      return;
    }
    bytes.copy(buffer_ + count_, bytes.size());
    count_ += bytes.size();
  }
  void Lost(std::int64_t line, char32_t code_point) override {
    ReportLost(report_, line, code_point);
  }
  void Left(std::int64_t line, LeftReason reason) override { ReportLeft(report_, line, reason); }
  void Joined(std::int64_t line, std::string_view title, std::int64_t items_after) override {
    ReportJoined(report_, line, title, items_after);
  }

  // Hands the buffered bytes to the file. False when the file has failed.
  bool Flush() {
    const bool written = count_ == 0 || file_.Write(buffer_, count_);
    count_ = 0;
    return written && file_.Status().Ok();
  }

 private:
  host::FileReplacement& file_;
  CheckReport& report_;
  char buffer_[kWriteBufferSize];
  std::size_t count_ = 0;
};

// Prints the change as a unified diff: one hunk per changed line, without context. Its
// names and lines are the bytes themselves, not spelt for the terminal as the report
// is, so that patch can apply it.
class Diff final : public FixListener {
 public:
  Diff(const char* name, CheckReport& report) : name_(name), report_(report) {}
  Diff(const Diff&) = delete;
  Diff& operator=(const Diff&) = delete;

  bool OldLines() const override { return true; }

  void Line(const LineChange& change) override {
    EndHunk();
    in_hunk_ = change.changed;
    if (!in_hunk_) return;
    if (!started_) std::printf("--- %s\n+++ %s\n", name_, name_);
    started_ = true;
    std::printf("@@ -%lld +%lld", PrintfCount(change.old_line), PrintfCount(change.new_line));
    if (change.pieces != 1) std::printf(",%lld", PrintfCount(change.pieces));
    std::fputs(" @@\n-", stdout);
    at_line_start_ = false;
  }
  void OldBytes(std::string_view bytes) override {
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    if (!bytes.empty() && bytes.back() == '\n') at_line_start_ = true;
  }
  void NewBytes(std::string_view bytes) override {
    if (!in_hunk_) return;
    if (!at_line_start_ && !new_started_) NoLineEnd();
    new_started_ = true;
    if (at_line_start_) std::fputc('+', stdout);
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    at_line_start_ = !bytes.empty() && bytes.back() == '\n';
  }
  void Lost(std::int64_t line, char32_t code_point) override {
    ReportLost(report_, line, code_point);
  }
  void Left(std::int64_t line, LeftReason reason) override { ReportLeft(report_, line, reason); }
  void Joined(std::int64_t line, std::string_view title, std::int64_t items_after) override {
    ReportJoined(report_, line, title, items_after);
  }

  // A last line without a line end stays open for the text's final Ctrl-Z, which
  // ends it in the file.
  void LinesEnd() override {
    if (at_line_start_) EndHunk();
  }
  // Ends the diff, after the whole new text.
  void Finish() { EndHunk(); }

 private:
  void NoLineEnd() {
    std::fputs("\n\\ No newline at end of file\n", stdout);
    at_line_start_ = true;
  }
  void EndHunk() {
    if (in_hunk_ && !at_line_start_) NoLineEnd();
    in_hunk_ = false;
    new_started_ = false;
  }

  const char* name_;
  CheckReport& report_;
  bool started_ = false;
  bool in_hunk_ = false;
  bool new_started_ = false;
  bool at_line_start_ = true;
};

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
  }
  return "not fixed";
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
  }
  return kStatusRefused;
}

// Starts a line of the fix's own report: "vornel-check: NAME", the name spelt for the
// terminal.
void PrintNamed(const char* name) {
  std::printf("%s: ", ProgramName());
  WriteSpelt(stdout, name);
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
  if (summary.converted > 0) {
    std::printf("%s%lld UTF-8 character%s converted", separator, PrintfCount(summary.converted),
                summary.converted == 1 ? "" : "s");
    if (summary.lost > 0) std::printf(" (%lld as \"?\")", PrintfCount(summary.lost));
    separator = ", ";
  }
  if (summary.byte_order_mark) std::printf("%sbyte-order mark removed", separator);
  std::fputs("; the old text is ", stdout);
  WriteSpelt(stdout, backup);
  std::fputs("\n", stdout);
}

}  // namespace

int RunFix(const char* control, const char* news, bool dry_run) {
  CheckReport report(stdout, stderr);
  // The fix works on the name found, in its letter case, as the display does.
  char name[host::kMaxPath];
  {
    // Looked at without waiting: a FIFO would hold the fix until some writer came.
    const host::OpenedFile found = host::OpenWithoutWaiting(news);
    std::snprintf(name, sizeof name, "%s", found.name);
    report.SetFile(found.name, news);
    if (found.handle == host::kNoHandle) {
      report.Error("cannot be opened", found.error);
      return kStatusRefused;
    }
    host::Close(found.handle);
    // A pipe or device would be used up by the first of the fix's reads.
    if (found.kind != host::FileKind::kDisk) {
      report.Error(Refusal(host::ReplaceProblem::kNotRegularFile), 0);
      return kStatusRefused;
    }
  }
  if (dry_run) {
    CheckReport warnings(stderr, stderr);
    warnings.SetFile(name, news);
    Diff diff(name, warnings);
    const FixResult shown = FixNewsText(name, diff);
    diff.Finish();
    if (shown.status != FixStatus::kDone) return ReportFailure(shown, report);
    return shown.summary.Changes() ? kStatusChanges : kStatusNoChanges;
  }
  // A first pass that writes nothing: when nothing would change, no backup is made.
  Survey survey;
  const FixResult planned = FixNewsText(name, survey);
  if (planned.status != FixStatus::kDone) return ReportFailure(planned, report);
  if (!planned.summary.Changes()) {
    if (planned.summary.lines_left == 0) {
      PrintNamed(name);
      std::fputs(" needs no fix\n", stdout);
      return CheckFiles(control, name, report);
    }
    // What the fix would not touch is still the sysop's to see to: say so, as a fix
    // that changes other lines would.
    Survey notes(&report);
    const FixResult noted = FixNewsText(name, notes);
    if (noted.status != FixStatus::kDone) return ReportFailure(noted, report);
    PrintNamed(name);
    std::fputs(" left as it was: no line of it can be fixed safely\n", stdout);
    return CheckFiles(control, name, report);
  }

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
  const FixResult done = FixNewsText(name, writing);
  if (done.status != FixStatus::kDone) return ReportFailure(done, report);
  const bool written = writing.Flush();
  const host::ReplaceStatus replaced = written ? file.Commit(backup) : file.Status();
  if (!replaced.Ok()) {
    report.Error(Refusal(replaced.problem), replaced.error);
    return kStatusRefused;
  }
  PrintChanges(name, backup, done.summary);
  return CheckFiles(control, name, report);
}

}  // namespace vornel
