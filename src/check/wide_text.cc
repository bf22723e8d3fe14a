/*
 * Words one error from the encoding a news or settings file was found to have, the file's role and
 * the code page of the callers. Whether the encoding is UTF-16 decides both the remedy and the
 * kind of finding, so the advice to run --fix goes with the utf16 kinds only.
 */
#include "check/wide_text.h"

#include <cstdio>

#include "codepage/terminal_text.h"

namespace vornel {

bool ReportWideText(TextEncoding encoding, WideTextFile file, CheckReport& report) {
  if (encoding == TextEncoding::kBytes) return false;
  const int page = CodePageNumber(CallersCodePage());
  // Notepad's own names for them, which is where most of these files come from.
  const char* called =
      encoding == TextEncoding::kUtf16LittleEndian ? " (\"Unicode\" in Windows editors)"
      : encoding == TextEncoding::kUtf16BigEndian  ? " (\"Unicode big endian\" in Windows editors)"
                                                   : "";
  // Each remedy begins with its own punctuation, because the format puts it straight after the
  // page number, inside the closing parenthesis.
  const char* remedy = nullptr;
  if (IsUtf16(encoding)) {
    remedy = ", or run vornel-check --fix, which converts it";
  } else {
    remedy = "; vornel-check --fix does not convert UTF-32";
  }
  char text[512];
  std::snprintf(text, sizeof text,
                "saved as %s%s: vornel reads it byte by byte, and the NUL in every character "
                "of plain text ends its line there, so callers see little or nothing of %s "
                "(save it as UTF-8 without a byte-order mark, or in code page %d%s)",
                EncodingName(encoding), called,
                file == WideTextFile::kNews ? "the news" : "the settings", page, remedy);
  const bool settings = file == WideTextFile::kSettings;
  // Width and role pick the kind together: UTF-16 news gives utf16-text, UTF-32 settings give
  // utf32-settings.
  const FindingKind kind = IsUtf16(encoding)
                               ? (settings ? Kind("utf16-settings") : Kind("utf16-text"))
                               : (settings ? Kind("utf32-settings") : Kind("utf32-text"));
  report.Error(kind, text, 0);
  return true;
}

}  // namespace vornel
