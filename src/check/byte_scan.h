// A text file's bytes as they are stored, read beside the line reader for what it
// drops or joins: a lone CR, a Ctrl-Z before the end, UTF-8, and bytes that the code
// page callers' terminals show leaves undefined.
#ifndef VORNEL_CHECK_BYTE_SCAN_H_
#define VORNEL_CHECK_BYTE_SCAN_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "check/check_report.h"
#include "codepage/code_page.h"
#include "codepage/letter_census.h"
#include "codepage/page_fit.h"
#include "codepage/text_encoding.h"
#include "codepage/utf8_rule.h"
#include "textio/host_file.h"

namespace vornel {

// Reports each of those once per line, when the caller reaches that line; UTF-8 once
// for the whole file when every line with bytes 80 to FF is UTF-8. A byte-order mark
// at the start is the caller's to report; it is not taken for UTF-8. The file is read
// twice through one handle: first to count its lines by the UTF-8 rule, whose
// ambiguous lines go with the rest of the file, and the letters of its UTF-8 lines,
// which the remedy follows; then line by line.
class ByteScan {
 public:
  // Scans `path` when `on_disk`; a pipe or device can be read only once. The text is
  // shown on `page`. `backup`, when not null, names the copy `--fix` keeps of the text
  // it replaced.
  ByteScan(const char* path, bool on_disk, CheckReport& report, CodePage page = kDefaultCodePage,
           const char* backup = nullptr);
  ~ByteScan();
  ByteScan(const ByteScan&) = delete;
  ByteScan& operator=(const ByteScan&) = delete;

  // Names the UTF-8 lines' findings as `kind`, for a file that the fix does not convert.
  void ReportUtf8As(FindingKind kind) { utf8_kind_ = kind; }

  // Reports what lines up to `line` hold, line by line.
  void ReportThrough(std::int64_t line);

  // Reports what the remaining lines hold.
  void Finish();

  // The host's error when the scan's own open or one of its reads failed, which ends
  // the scan; 0 otherwise.
  int Error() const { return error_; }

  // How the file was saved, as far as a look at its line feeds tells: UTF-16 and UTF-32
  // are not scanned, as their bytes are no characters.
  TextEncoding Encoding() const { return encoding_; }

 private:
  static constexpr std::size_t kScanBlockSize = 16 * 1024;

  bool ReadBlock();
  // The first read: counts the lines by the UTF-8 rule, and comes back to the start.
  void CountLines();
  // Looks at the bytes up to the end of the current line or of the block.
  void ScanToLineEnd();
  // Takes one byte that needs a closer look; true when it ended the line.
  bool Take(unsigned char byte);
  void EndLine();
  // Ends a line of the first read, counting it; `whole` holds its bytes when the
  // block held all of them.
  void CountLine(std::optional<std::string_view> whole);
  // What the line ended holds of UTF-8, or the byte it has that the page leaves
  // undefined.
  void ReportUtf8();
  void ReportUndefined();
  void ReportWrongPage();
  void Stop();
  // Prints the finding `text` unless `reported` says it was, for this line.
  void Report(bool& reported, FindingKind kind, const char* text);

  host::Handle file_ = host::kNoHandle;
  int error_ = 0;
  CheckReport& report_;
  FindingKind utf8_kind_ = Kind("utf8-text");
  CodePage page_;
  // The bytes the page defines a character for.
  std::array<bool, 256> defined_;
  // The page defines every byte from ' ' up.
  bool defines_all_printable_ = true;
  TextEncoding encoding_ = TextEncoding::kBytes;
  const char* backup_;
  char block_[kScanBlockSize];
  std::size_t next_ = 0;
  std::size_t end_ = 0;
  bool at_start_ = true;
  std::int64_t line_ = 1;
  bool after_cr_ = false;
  bool after_ctrl_z_ = false;
  // Reported on the current line already.
  bool lone_cr_ = false, ctrl_z_ = false;
  // The line's first byte that the page leaves undefined, or 0 for none.
  unsigned char undefined_ = 0;
  Utf8Line utf8_line_;
  Utf8Census census_;
  // The first read's: the letters of the lines the fix would convert, and what the
  // lines read as on each page.
  LetterCensus letter_census_;
  LetterFeed letter_feed_{letter_census_};
  Utf8Line counted_line_{&letter_feed_};
  LetterCount letters_;
  std::int64_t counted_ = 0;
  bool split_ = false;  // the line being counted began in an earlier block
  PageFit page_fit_;
  std::optional<PageFit::Better> better_page_;
  bool whole_file_reported_ = false;
  // Some line of the file may hold U+FFFD.
  bool replacement_seen_ = false;
  // Once every line that is left can be UTF-8 with nothing to report, its bytes from
  // 80 up are only noted.
  bool settled_ = false;
  bool high_bytes_ = false;
  // No line of the file is UTF-8 by the rule, so that the second read asks it of none:
  // a line can only hold a byte the page leaves undefined.
  bool pc_text_only_ = false;
};

// Reports the byte-order mark at the start of a file, on `line`: what callers see of
// it, `where` they see it (and what it moves), and the fix.
void ReportByteOrderMark(FindingKind kind, std::int64_t line, const char* where,
                         CheckReport& report);

}  // namespace vornel

#endif  // VORNEL_CHECK_BYTE_SCAN_H_
