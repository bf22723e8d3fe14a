#include "check/byte_scan.h"

#include <limits>

#include "textio/text_format.h"

namespace vornel {

ByteScan::ByteScan(const char* path, bool on_disk, CheckReport& report)
    : file_(on_disk ? host::OpenForReading(path).handle : host::kNoHandle), report_(report) {}

ByteScan::~ByteScan() {
  if (file_ != host::kNoHandle) host::Close(file_);
}

void ByteScan::ReportThrough(std::int64_t line) {
  while (line_ <= line && file_ != host::kNoHandle) {
    if (next_ == end_ && !ReadBlock()) {
      EndLine();
      host::Close(file_);
      file_ = host::kNoHandle;
      return;
    }
    ScanToLineEnd();
  }
}

void ByteScan::Finish() { ReportThrough(std::numeric_limits<std::int64_t>::max()); }

bool ByteScan::ReadBlock() {
  const std::ptrdiff_t count = host::ReadBlock(file_, block_, sizeof block_);
  next_ = 0;
  end_ = count > 0 ? static_cast<std::size_t>(count) : 0;
  return count > 0;
}

void ByteScan::ScanToLineEnd() {
  while (next_ < end_) {
    const auto byte = static_cast<unsigned char>(block_[next_++]);
    if (byte >= ' ' && byte < 0x80 && !after_cr_ && !after_ctrl_z_ && utf8_line_.Idle()) continue;
    if (Take(byte)) return;
  }
}

bool ByteScan::Take(unsigned char byte) {
  if (after_ctrl_z_) {
    Report(ctrl_z_,
           "Ctrl-Z that is not the file's last byte: it reaches the display as a character");
  }
  if (after_cr_ && byte != kLineFeed && byte != kCarriageReturn) {
    Report(lone_cr_, "lone CR: the text on both sides of it becomes one line");
  }
  after_cr_ = byte == kCarriageReturn;
  after_ctrl_z_ = byte == kEndOfFileMark;
  if (byte == '\0') Report(nul_, "NUL byte: the text after it on this line is dropped");
  utf8_line_.Take(byte);
  if (byte != kLineFeed) return false;
  EndLine();
  ++line_;
  return true;
}

void ByteScan::EndLine() {
  if (utf8_line_.LooksLikeUtf8()) {
    Report(utf8_, "bytes that look like UTF-8: callers see PC code page characters instead");
  }
  nul_ = lone_cr_ = ctrl_z_ = utf8_ = false;
  utf8_line_.Restart();
}

void ByteScan::Report(bool& reported, const char* text) {
  if (reported) return;
  reported = true;
  report_.Finding(Severity::kWarning, line_, "%s", text);
}

}  // namespace vornel
