/*
 * Builds one line of output at a time in a fixed buffer and sends it to the listener, if one is
 * set, or else to the output stream. A finding is first checked against the ignored kinds, then
 * counted, then written as prefix, text and kind name; ending the line empties the buffer for the
 * next. The counts gathered on the way feed the summary and the exit status. A failed write is
 * remembered, so Flush must run before ExitStatus for a late one to count.
 */
#include "check/check_report.h"

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstring>

#include "check/check_status.h"
#include "codepage/terminal_text.h"

namespace vornel {
namespace {

// Shared by all reports of the process; a new set replaces the old one and is not merged with it.
FindingKindSet ignored_kinds;

}  // namespace

void IgnoreFindings(const FindingKindSet& kinds) { ignored_kinds = kinds; }

void CheckReport::Add(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  AddArguments(format, arguments);
  va_end(arguments);
}

void CheckReport::AddArguments(const char* format, va_list arguments) {
  const std::size_t room = sizeof line_ - line_length_;
  const int added = std::vsnprintf(line_ + line_length_, room, format, arguments);
  // vsnprintf returns the length the whole text needs, not what fitted. With 10 bytes of room and
  // a text of 25, the length grows by 9, leaving the last byte for the terminator.
  if (added > 0) line_length_ += std::min(static_cast<std::size_t>(added), room - 1);
}

void CheckReport::AddPath(std::string_view path) {
  line_length_ += SpellForTerminal(path, line_ + line_length_, sizeof line_ - 1 - line_length_);
  line_[line_length_] = '\0';
}

void CheckReport::EndLine() {
  if (listener_ != nullptr) {
    listener_->ReportLine(std::string_view(line_, line_length_));
  } else {
    // A line never fills the buffer: its line end goes in the same write.
    line_[line_length_] = '\n';
    // The line end overwrites the terminator, so the length, not a null byte, bounds the write.
    Wrote(std::fwrite(line_, 1, line_length_ + 1, out_) == line_length_ + 1 ? 0 : -1);
  }
  line_length_ = 0;
}

void CheckReport::Wrote(int result) {
  // Only the first failure is kept. EIO stands in when errno is 0, as a stored 0 would read as
  // success.
  if (result < 0 && write_error_ == 0) write_error_ = errno != 0 ? errno : EIO;
}

bool CheckReport::Ignored(FindingKind kind) {
  // Errors are reported even if their kind is in the ignored set.
  if (kind.severity == Severity::kError || !ignored_kinds.test(kind.index)) return false;
  ++ignored_;
  return true;
}

const char* CheckReport::Count(FindingKind kind, Severity severity) {
  // Counted whatever the severity, so the mendable findings are a subset of errors, warnings and
  // notes together.
  if (kind.Row().mends == Mends::kYes) ++mendable_;
  if (severity == Severity::kError) {
    ++errors_;
    return "error";
  }
  if (severity == Severity::kWarning) {
    ++warnings_;
    return "warning";
  }
  ++notes_;
  return "note";
}

void CheckReport::StartFinding(FindingKind kind, std::int64_t line) {
  const char* const word = Count(kind, kind.severity);
  line_length_ =
      AppendParts({std::string_view(spelt_file_, spelt_file_length_), ":", line, ": ", word, ": "},
                  line_, line_length_, sizeof line_);
}

void CheckReport::EndFinding(FindingKind kind) {
  const std::string_view name = kind.Row().name;
  // " [", the name, "]" and the string's end.
  const std::size_t room = sizeof line_ - (name.size() + 4);
  // Cuts the text, not the name: for a name of 7 characters, 11 bytes are kept free.
  line_length_ = std::min(line_length_, room);
  line_length_ = AppendParts({" [", name, "]"}, line_, line_length_, sizeof line_);
  EndLine();
}

void CheckReport::Finding(FindingKind kind, std::int64_t line, const char* format, ...) {
  if (Ignored(kind)) return;
  StartFinding(kind, line);
  va_list arguments;
  va_start(arguments, format);
  AddArguments(format, arguments);
  va_end(arguments);
  EndFinding(kind);
}

void CheckReport::Finding(FindingKind kind, std::int64_t line,
                          std::initializer_list<TextPart> parts) {
  if (Ignored(kind)) return;
  StartFinding(kind, line);
  line_length_ = AppendParts(parts, line_, line_length_, sizeof line_);
  EndFinding(kind);
}

void CheckReport::SetFile(const char* found, const char* given) {
  // The array starts zeroed and its last byte is never written, so even a path cut short stays
  // terminated.
  std::strncpy(file_, found[0] != '\0' ? found : given, sizeof file_ - 1);
  spelt_file_length_ = SpellForTerminal(file_, spelt_file_, sizeof spelt_file_ - 1);
}

void CheckReport::Error(FindingKind kind, const char* text, int error) {
  ReportError(kind, file_, text, error);
}

void CheckReport::DirectoryError(FindingKind kind, const char* name, const char* text, int error) {
  ReportError(kind, name, text, error);
}

void CheckReport::PathNote(FindingKind kind, const char* name, const char* text) {
  if (Ignored(kind)) return;
  // Counts as a note whatever severity the kind itself carries.
  Count(kind, Severity::kNote);
  AddPath(name);
  Add(": note: %s", text);
  EndFinding(kind);
}

// Does not ask whether the kind is ignored, and counts an error even if the kind's own severity is
// lower.
void CheckReport::ReportError(FindingKind kind, const char* name, const char* text, int error) {
  Count(kind, Severity::kError);
  AddPath(name);
  Add(": error: %s", text);
  EndFinding(kind);
  if (error == 0) return;
  if (std::strlen(name) >= host::kMaxPath) {
    // No path that long can be made absolute; the line would only lose the reason.
    std::fprintf(errors_to_, "%s: ", ProgramName());
    WriteSpelt(errors_to_, name);
    std::fprintf(errors_to_, ": %s\n", host::ErrorText(error));
    return;
  }
  char line[kFileErrorSize];
  const std::size_t length = FormatFileError(name, error, line, sizeof line);
  std::fprintf(errors_to_, "%.*s\n", static_cast<int>(length), line);
}

void CheckReport::PrintSummary(const NewsTally& news) {
  // Each count with its noun, "1 item" or "2 items".
  const auto count = [this](std::int64_t value, const char* noun) {
    Add("%lld %s%s", static_cast<long long>(value), noun, value == 1 ? "" : "s");
  };
  Add("%s: ", ProgramName());
  count(news.items, "item");
  Add(", ");
  count(news.body_lines, "body line");
  // The rows appear only when they differ: 12 body lines filling 15 rows give "12 body lines on 15
  // rows".
  if (news.rows != news.body_lines) {
    Add(" on ");
    count(news.rows, "row");
  }
  Add(", ");
  // Counted only when there are some, so that a summary without them reads as before.
  if (errors_ > 0) {
    count(errors_, "error");
    Add(", ");
  }
  count(warnings_, "warning");
  Add(", ");
  count(notes_, "note");
  if (mendable_ > 0) Add("; %lld of them --fix can mend", static_cast<long long>(mendable_));
  if (ignored_ > 0) Add("; %lld ignored", static_cast<long long>(ignored_));
  EndLine();
}

int CheckReport::Flush() {
  // A flush can succeed after an earlier write failed, so the stream's error flag is checked too.
  Wrote(std::fflush(out_) == 0 && std::ferror(out_) == 0 ? 0 : -1);
  return write_error_;
}

int CheckReport::ExitStatus() const {
  if (errors_ > 0 || write_error_ != 0) return kCheckFailed;
  return warnings_ > 0 ? kCheckWarnings : kCheckClean;
}

}  // namespace vornel
