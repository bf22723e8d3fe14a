/*
 * Fills the display settings from the control file; a file that cannot be opened or read is
 * reported on the console and turned into a failure status.
 */
#include "news/file_names.h"
#include "news/file_report.h"
#include "news/news_control.h"
#include "news/status.h"
#include "textio/console_out.h"
#include "textio/line_reader.h"
#include "textio/text_format.h"

namespace vornel {

int NewsControl::ReadControlFile() {
  LineReader control(kControlFileName);
  if (!control.IsUsable()) {
    ConsoleOut().WriteText("Error: Unable to open Vornel.Ctl\n").Flush();
    ReportFileError(control.FileName(), control.OpenError());
    return kStatusControlFileFailed;
  }
  // A short file simply leaves the later settings empty.
  SettingReads(control, settings_).ReadAll();
  // ReadAll returns nothing, so a failed read shows only here; settings read before it stay
  // filled.
  const bool read_failed = control.ReadFailed();
  control.Close();
  if (read_failed) {
    ConsoleOut().WriteText("Error: Unable to read Vornel.Ctl\n").Flush();
    ReportFileError(control.FileName(), control.ReadError());
    return kStatusControlFileFailed;
  }
  return kStatusOk;
}

}  // namespace vornel
