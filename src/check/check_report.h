// How vornel-check tells the sysop what it found: one line per finding, printed the
// moment it is found, and a summary line of counts at the end.
#ifndef VORNEL_CHECK_CHECK_REPORT_H_
#define VORNEL_CHECK_CHECK_REPORT_H_

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "check/finding_kinds.h"
#include "check/phrase.h"
#include "textio/file_error.h"
#include "textio/host_file.h"

namespace vornel {

// Arguments as printf's "%lld" and "%.*s" take them.
inline long long PrintfCount(std::int64_t value) { return static_cast<long long>(value); }
inline long long PrintfCount(std::size_t value) { return static_cast<long long>(value); }
inline int PrintfPrecision(std::size_t length) { return static_cast<int>(length); }

// What the news text holds, as the display will show it.
struct NewsTally {
  std::int64_t items = 0;
  // Lines of the file that start as a body line, and the rows all body lines fill.
  std::int64_t body_lines = 0;
  std::int64_t rows = 0;
  std::int64_t separators = 0;
  std::int64_t empty_rows = 0;
};

// Takes the report's lines in place of its output stream, to set them among other
// output: the preview puts each finding beside the page it concerns.
class ReportListener {
 public:
  // One line of the report, without its line end.
  virtual void ReportLine(std::string_view line) = 0;

 protected:
  ~ReportListener() = default;
};

// Leaves the findings of `kinds` out of every report made from now on: they are not
// printed and do not count for the exit status, only as ignored in the summary.
void IgnoreFindings(const FindingKindSet& kinds);

class CheckReport {
 public:
  // Findings and the summary go to `out`; the host's reason for a failure to `errors`.
  CheckReport(std::FILE* out, std::FILE* errors) : out_(out), errors_to_(errors) {}
  CheckReport(const CheckReport&) = delete;
  CheckReport& operator=(const CheckReport&) = delete;

  // Names the file that the findings after this call are about: `found`, the name as
  // it was opened in the letter case found, or `given` when the host could not tell.
  // Every line names it spelt for the terminal, as all text from the files is.
  void SetFile(const char* found, const char* given);

  // Prints "FILE:LINE: warning: TEXT [NAME]" (or "error:", "note:" as `kind` says),
  // TEXT formatted as printf does, NAME the kind's. An error found on a line fails the
  // check as one about the whole file does. A kind ignored is only counted.
  [[gnu::format(printf, 4, 5)]] void Finding(FindingKind kind, std::int64_t line,
                                             const char* format, ...);
  // The same with TEXT made of `parts`, one after another.
  void Finding(FindingKind kind, std::int64_t line, std::initializer_list<TextPart> parts);

  // Prints "FILE: error: TEXT [NAME]" for a file that cannot be opened, read or fixed,
  // and, when `error` is not 0, "vornel-check: ABSOLUTE-PATH: REASON" to the error
  // stream, REASON the host's words for `error`. Paths are spelt for the terminal.
  void Error(FindingKind kind, const char* text, int error);

  // The same for the directory `name` as it was given, however long.
  void DirectoryError(FindingKind kind, const char* name, const char* text, int error);

  // Prints "NAME: note: TEXT [KIND]" for what the run writes beside the check, NAME
  // spelt for the terminal; counted with the notes.
  void PathNote(FindingKind kind, const char* name, const char* text);

  // Prints the closing summary line, each count with its noun in the right number; the
  // errors are counted when there are some, and so are the findings of kinds the fix
  // mends and those ignored.
  void PrintSummary(const NewsTally& news);

  // Hands the report over to the host. Returns the C library's error code for the
  // first write of the report that failed, this one included; 0 when all went out.
  int Flush();

  // 0 with nothing to warn about, 1 with warnings, 2 with an error (a file that could
  // not be read, say) or when the report could not be written.
  int ExitStatus() const;

  // Sends the lines meant for `out` to `listener` from now on; null sends them to
  // `out` again. The error stream's lines are not affected.
  void SendLinesTo(ReportListener* listener) { listener_ = listener; }

 private:
  // Room for a line: a file's path, spelt, and the longest finding.
  static constexpr std::size_t kLineSize = kFileErrorSize + 1024;

  // Adds to the line being made, formatted as printf does; a line too long is cut.
  [[gnu::format(printf, 2, 3)]] void Add(const char* format, ...);
  // Adds a path to the line being made, spelt for the terminal.
  void AddPath(std::string_view path);
  // Whether a finding of `kind` is left out; counts it when it is.
  bool Ignored(FindingKind kind);
  // Counts a finding of `kind` reported as `severity`, and of the kinds the fix mends;
  // returns the severity's word.
  const char* Count(FindingKind kind, Severity severity);
  // Starts a finding's line: "FILE:LINE: warning: ", counting the finding.
  void StartFinding(FindingKind kind, std::int64_t line);
  // Ends a finding's line with its kind's name, which a line cut short keeps.
  void EndFinding(FindingKind kind);
  void AddArguments(const char* format, va_list arguments);
  // Hands the line made to the listener or the output, with its line end.
  void EndLine();

  // Notes the C library's error after a write that returned `result`.
  void Wrote(int result);
  void ReportError(FindingKind kind, const char* name, const char* text, int error);

  ReportListener* listener_ = nullptr;
  char line_[kLineSize] = {};
  std::size_t line_length_ = 0;
  std::FILE* out_;
  std::FILE* errors_to_;
  char file_[host::kMaxPath] = {};
  // The file's name spelt, as every finding starts with it.
  char spelt_file_[kLineSize] = {};
  std::size_t spelt_file_length_ = 0;
  std::int64_t warnings_ = 0;
  std::int64_t notes_ = 0;
  std::int64_t errors_ = 0;
  std::int64_t mendable_ = 0;  // of the findings counted, those of kinds the fix mends
  std::int64_t ignored_ = 0;
  int write_error_ = 0;
};

}  // namespace vornel

#endif  // VORNEL_CHECK_CHECK_REPORT_H_
