#include "news/file_report.h"

#include <string_view>

#include "news/file_names.h"
#include "textio/console_out.h"
#include "textio/file_error.h"

namespace vornel {

void ReportFileError(const char* name, int error) {
  char line[kFileErrorSize];
  const std::size_t length = FormatFileError(kProgramName, name, error, line, sizeof line);
  ConsoleErr().WriteBytes(std::string_view(line, length)).WriteText("\n").Flush();
}

}  // namespace vornel
