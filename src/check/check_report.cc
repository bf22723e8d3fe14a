#include "check/check_report.h"

#include <cerrno>
#include <cstdarg>
#include <cstring>

namespace vornel {
namespace {

constexpr int kStatusClean = 0;
constexpr int kStatusWarnings = 1;
constexpr int kStatusFailed = 2;

// Spells `count` and its noun, "1 item" or "2 items".
int PrintCount(std::FILE* out, std::int64_t count, const char* noun) {
  return std::fprintf(out, "%lld %s%s", static_cast<long long>(count), noun, count == 1 ? "" : "s");
}

}  // namespace

void CheckReport::Wrote(int result) {
  if (result < 0 && write_error_ == 0) write_error_ = errno != 0 ? errno : EIO;
}

void CheckReport::Finding(Severity severity, std::int64_t line, const char* format, ...) {
  const bool warning = severity == Severity::kWarning;
  ++(warning ? warnings_ : notes_);
  Wrote(std::fprintf(out_, "%s:%lld: %s: ", file_, static_cast<long long>(line),
                     warning ? "warning" : "note"));
  va_list arguments;
  va_start(arguments, format);
  Wrote(std::vfprintf(out_, format, arguments));
  va_end(arguments);
  Wrote(std::fputc('\n', out_) == EOF ? -1 : 0);
}

void CheckReport::SetFile(const char* found, const char* given) {
  std::strncpy(file_, found[0] != '\0' ? found : given, sizeof file_ - 1);
}

void CheckReport::Error(const char* text, int error) { ReportError(file_, text, error); }

void CheckReport::DirectoryError(const char* name, const char* text, int error) {
  ReportError(name, text, error);
}

void CheckReport::ReportError(const char* name, const char* text, int error) {
  ++errors_;
  Wrote(std::fprintf(out_, "%s: error: %s\n", name, text));
  if (error == 0) return;
  if (std::strlen(name) >= host::kMaxPath) {
    // No path that long can be made absolute; the line would only lose the reason.
    std::fprintf(errors_to_, "%s: %s: %s\n", ProgramName(), name, host::ErrorText(error));
    return;
  }
  char line[kFileErrorSize];
  const std::size_t length = FormatFileError(name, error, line, sizeof line);
  std::fprintf(errors_to_, "%.*s\n", static_cast<int>(length), line);
}

void CheckReport::PrintSummary(const NewsTally& news) {
  Wrote(std::fprintf(out_, "%s: ", ProgramName()));
  Wrote(PrintCount(out_, news.items, "item"));
  Wrote(std::fputs(", ", out_));
  Wrote(PrintCount(out_, news.body_lines, "body line"));
  if (news.rows != news.body_lines) {
    Wrote(std::fputs(" on ", out_));
    Wrote(PrintCount(out_, news.rows, "row"));
  }
  Wrote(std::fputs(", ", out_));
  Wrote(PrintCount(out_, warnings_, "warning"));
  Wrote(std::fputs(", ", out_));
  Wrote(PrintCount(out_, notes_, "note"));
  Wrote(std::fputc('\n', out_) == EOF ? -1 : 0);
}

int CheckReport::Flush() {
  Wrote(std::fflush(out_) == 0 && std::ferror(out_) == 0 ? 0 : -1);
  return write_error_;
}

int CheckReport::ExitStatus() const {
  if (errors_ > 0 || write_error_ != 0) return kStatusFailed;
  return warnings_ > 0 ? kStatusWarnings : kStatusClean;
}

}  // namespace vornel
