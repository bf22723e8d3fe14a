#include "check/check_report.h"

#include <algorithm>
#include <cstdarg>
#include <cstring>

#include "textio/file_error.h"

namespace vornel {
namespace {

constexpr int kStatusClean = 0;
constexpr int kStatusWarnings = 1;
constexpr int kStatusUnreadable = 2;

}  // namespace

void CheckReport::Add(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  AddArguments(format, arguments);
  va_end(arguments);
}

void CheckReport::AddArguments(const char* format, va_list arguments) {
  const std::size_t room = sizeof line_ - line_length_;
  const int added = std::vsnprintf(line_ + line_length_, room, format, arguments);
  if (added > 0) line_length_ += std::min(static_cast<std::size_t>(added), room - 1);
}

void CheckReport::EndLine() {
  if (listener_ != nullptr) {
    listener_->ReportLine(std::string_view(line_, line_length_));
  } else {
    std::fwrite(line_, 1, line_length_, out_);
    std::fputc('\n', out_);
  }
  line_length_ = 0;
}

void CheckReport::Finding(Severity severity, std::int64_t line, const char* format, ...) {
  const bool warning = severity == Severity::kWarning;
  ++(warning ? warnings_ : notes_);
  Add("%s:%lld: %s: ", file_, static_cast<long long>(line), warning ? "warning" : "note");
  va_list arguments;
  va_start(arguments, format);
  AddArguments(format, arguments);
  va_end(arguments);
  EndLine();
}

void CheckReport::SetFile(const char* name) { std::strncpy(file_, name, sizeof file_ - 1); }

void CheckReport::Error(const char* text, int error) {
  ++errors_;
  Add("%s: error: %s", file_, text);
  EndLine();
  char line[kFileErrorSize];
  const std::size_t length = FormatFileError(file_, error, line, sizeof line);
  std::fprintf(errors_to_, "%.*s\n", static_cast<int>(length), line);
}

void CheckReport::PrintSummary(const NewsTally& news) {
  // Each count with its noun, "1 item" or "2 items".
  const auto count = [this](const char* separator, std::int64_t count, const char* noun) {
    Add("%s%lld %s%s", separator, static_cast<long long>(count), noun, count == 1 ? "" : "s");
  };
  Add("%s: ", ProgramName());
  count("", news.items, "item");
  count(", ", news.items, "page");
  count(", ", news.body_lines, "body line");
  count(", ", warnings_, "warning");
  count(", ", notes_, "note");
  EndLine();
}

int CheckReport::ExitStatus() const {
  if (errors_ > 0) return kStatusUnreadable;
  return warnings_ > 0 ? kStatusWarnings : kStatusClean;
}

}  // namespace vornel
