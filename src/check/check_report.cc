#include "check/check_report.h"

#include <cstdarg>
#include <cstring>

#include "textio/file_error.h"

namespace vornel {
namespace {

constexpr int kStatusClean = 0;
constexpr int kStatusWarnings = 1;
constexpr int kStatusUnreadable = 2;

// Prints `count` and its noun, "1 item" or "2 items", after `separator`.
void PrintCount(std::FILE* out, const char* separator, std::int64_t count, const char* noun) {
  std::fprintf(out, "%s%lld %s%s", separator, static_cast<long long>(count), noun,
               count == 1 ? "" : "s");
}

}  // namespace

void CheckReport::Finding(Severity severity, std::int64_t line, const char* format, ...) {
  const bool warning = severity == Severity::kWarning;
  ++(warning ? warnings_ : notes_);
  std::fprintf(out_, "%s:%lld: %s: ", file_, static_cast<long long>(line),
               warning ? "warning" : "note");
  va_list arguments;
  va_start(arguments, format);
  std::vfprintf(out_, format, arguments);
  va_end(arguments);
  std::fputc('\n', out_);
}

void CheckReport::SetFile(const char* name) { std::strncpy(file_, name, sizeof file_ - 1); }

void CheckReport::Error(const char* text, int error) {
  ++errors_;
  std::fprintf(out_, "%s: error: %s\n", file_, text);
  if (error == 0) return;
  char line[kFileErrorSize];
  const std::size_t length = FormatFileError(file_, error, line, sizeof line);
  std::fprintf(errors_to_, "%.*s\n", static_cast<int>(length), line);
}

void CheckReport::PrintSummary(const NewsTally& news) {
  std::fprintf(out_, "%s: ", ProgramName());
  PrintCount(out_, "", news.items, "item");
  PrintCount(out_, ", ", news.items, "page");
  PrintCount(out_, ", ", news.body_lines, "body line");
  PrintCount(out_, ", ", warnings_, "warning");
  PrintCount(out_, ", ", notes_, "note");
  std::fputc('\n', out_);
}

int CheckReport::ExitStatus() const {
  if (errors_ > 0) return kStatusUnreadable;
  return warnings_ > 0 ? kStatusWarnings : kStatusClean;
}

}  // namespace vornel
