/*
 * Builds a failure's line in a fixed stack buffer, then writes it out through the shared error
 * console.
 */
#include "news/file_report.h"

#include <string_view>

#include "textio/console_out.h"
#include "textio/file_error.h"

namespace vornel {

void ReportFileError(const char* name, int error) {
  char line[kFileErrorSize];
  const std::size_t length = FormatFileError(name, error, line, sizeof line);
  // The returned length bounds the view, so no terminating NUL is looked for.
  ConsoleErr().WriteBytes(std::string_view(line, length)).WriteText("\n").Flush();
}

}  // namespace vornel
