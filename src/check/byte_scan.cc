#include "check/byte_scan.h"

#include <limits>

#include "check/page_remedy.h"
#include "check/phrase.h"
#include "textio/byte_runs.h"
#include "textio/text_format.h"

namespace vornel {

ByteScan::ByteScan(const char* path, bool on_disk, CheckReport& report, CodePage page,
                   const char* backup)
    : report_(report), page_(page), backup_(backup), page_fit_(page) {
  utf8_line_.SetPage(page_);
  counted_line_.SetPage(page_);
  for (std::size_t byte = 0; byte < defined_.size(); ++byte) {
    defined_[byte] = CharacterOf(page_, static_cast<unsigned char>(byte)).has_value();
    if (byte >= ' ' && !defined_[byte]) defines_all_printable_ = false;
  }
  if (!on_disk) return;
  const host::OpenedFile opened = host::OpenForReading(path);
  file_ = opened.handle;
  error_ = opened.error;
  if (file_ == host::kNoHandle) return;
  const DetectedEncoding detected = DetectEncoding(file_, block_, sizeof block_);
  error_ = detected.error;
  encoding_ = detected.encoding;
  if (error_ != 0 || encoding_ != TextEncoding::kBytes) {
    Stop();
    return;
  }
  CountLines();
}

void ByteScan::CountLines() {
  while (file_ != host::kNoHandle) {
    if (!ReadBlock()) {
      CountLine(std::nullopt);
      break;
    }
    const char* at = block_ + next_;
    const char* const end = block_ + end_;
    // A line begun in an earlier block is not held whole.
    bool whole = !split_;
    while (at != end) {
      const char* const line_end = FindAnyOf<kLineFeed>(at, end);
      const std::string_view bytes(at, static_cast<std::size_t>(line_end - at));
      TakeCountedRun(bytes, counted_line_, letter_census_, line_end != end);
      if (line_end == end) {
        split_ = true;
        break;
      }
      CountLine(whole ? std::optional(bytes) : std::nullopt);
      whole = true;
      split_ = false;
      at = line_end + 1;
    }
  }
  better_page_ = page_fit_.Find();
  if (error_ == 0 && !host::SeekTo(file_, 0)) error_ = host::LastError();
  if (error_ != 0) Stop();
  next_ = end_ = 0;
  at_start_ = true;
  utf8_line_.SetAmbiguousIsUtf8(census_.AmbiguousIsUtf8());
  pc_text_only_ = census_.utf8 == 0 && census_.ambiguous == 0;
  letters_ = letter_census_.Letters(census_);
}

void ByteScan::CountLine(std::optional<std::string_view> whole) {
  counted_line_.End();
  // Read once: the verdict weighs the whole line each time it is asked for.
  const Utf8Verdict verdict = counted_line_.Verdict();
  census_.Count(verdict);
  letter_census_.EndLine(verdict);
  ++counted_;
  // Which page the text reads as is asked of the lines the block held whole: all but
  // one in a few thousand, and the longest.
  if (whole && verdict == Utf8Verdict::kPcText) {
    page_fit_.PcLine(*whole, counted_);
  }
  // Ambiguous lines count here as UTF-8, which they may not turn out to be.
  replacement_seen_ = replacement_seen_ || counted_line_.HoldsReplacementCharacter();
  counted_line_.Restart();
}

ByteScan::~ByteScan() { Stop(); }

void ByteScan::Stop() {
  if (file_ != host::kNoHandle) host::Close(file_);
  file_ = host::kNoHandle;
}

// Each turn handles at most one block of a line, so a line longer than a block takes several. A
// last line without a line feed is reported by EndLine before the file is closed.
void ByteScan::ReportThrough(std::int64_t line) {
  while (line_ <= line && file_ != host::kNoHandle) {
    if (next_ == end_ && !ReadBlock()) {
      EndLine();
      Stop();
      return;
    }
    ScanToLineEnd();
  }
}

void ByteScan::Finish() { ReportThrough(std::numeric_limits<std::int64_t>::max()); }

bool ByteScan::ReadBlock() {
  const std::ptrdiff_t count = host::ReadBlock(file_, block_, sizeof block_);
  // To the callers a failed read looks like the end of the file; only error_ tells the two apart.
  if (count < 0) error_ = host::LastError();
  next_ = 0;
  end_ = count > 0 ? static_cast<std::size_t>(count) : 0;
  if (at_start_ && StartsWithByteOrderMark(std::string_view(block_, end_))) {
    next_ = kByteOrderMark.size();
  }
  at_start_ = false;
  return count > 0;
}

void ByteScan::ScanToLineEnd() {
  const char* const end = block_ + end_;
  const char* at = block_ + next_;
  while (at != end) {
    // Printable ASCII changes nothing while no CR, Ctrl-Z or UTF-8 sequence waits;
    // nor, once the rule is settled for the file or the line, does any byte the page
    // defines but for noting a byte from 80 up.
    if (!after_cr_ && !after_ctrl_z_) {
      if ((settled_ || pc_text_only_ || utf8_line_.Settled()) && defines_all_printable_) {
        const char* const control = SkipToControl(at, end);
        // Only a settled file asks whether a line has them.
        if (settled_ && !high_bytes_) high_bytes_ = SkipAscii(at, control) != control;
        at = control;
      } else if (!pc_text_only_ && utf8_line_.Idle()) {
        // The rule reads the words the run ends and begins.
        const char* const skipped = SkipPrintableAscii(at, end);
        utf8_line_.TakeAscii(std::string_view(at, static_cast<std::size_t>(skipped - at)),
                             skipped != end ? static_cast<unsigned char>(*skipped) : -1);
        at = skipped;
      }
      if (at == end) break;
    }
    if (Take(static_cast<unsigned char>(*at++))) break;
  }
  next_ = static_cast<std::size_t>(at - block_);
}

bool ByteScan::Take(unsigned char byte) {
  if (after_ctrl_z_) {
    Report(
        ctrl_z_, Kind("ctrl-z"),
        "Ctrl-Z that is not the file's last byte: callers see it as a character, \"\xE2\x86\x92\" "
        "on a PC screen (remove it)");
  }
  if (after_cr_ && byte != kLineFeed && byte != kCarriageReturn) {
    Report(lone_cr_, Kind("lone-cr"),
           "lone CR: the text on both sides of it is read as one line, as vornel drops every "
           "CR (end the line with CR LF or LF)");
  }
  after_cr_ = byte == kCarriageReturn;
  after_ctrl_z_ = byte == kEndOfFileMark;
  if (byte != kLineFeed) {
    if (undefined_ == 0 && !defined_[byte]) undefined_ = byte;
    if (settled_) {
      high_bytes_ = high_bytes_ || byte >= 0x80;
    } else if (!pc_text_only_) {
      utf8_line_.Take(byte);
    }
    return false;
  }
  EndLine();
  ++line_;
  return true;
}

void ByteScan::EndLine() {
  if (settled_) {
    // Every line with bytes 80 to FF is UTF-8, reported with the first, and no line
    // holds U+FFFD: only a line of ASCII is left to report.
    if (!high_bytes_ && undefined_ != 0) ReportUndefined();
  } else if (pc_text_only_) {
    // What the rule would say of the line, as of every line of the file: PC text.
    if (undefined_ != 0) ReportUndefined();
  } else {
    ReportUtf8();
    settled_ = whole_file_reported_ && !replacement_seen_;
  }
  if (better_page_ && better_page_->line == line_) ReportWrongPage();
  lone_cr_ = ctrl_z_ = high_bytes_ = false;
  undefined_ = 0;
  utf8_line_.Restart();
}

void ByteScan::ReportUtf8() {
  utf8_line_.End();
  const bool looks_like_utf8 = utf8_line_.LooksLikeUtf8();
  if (utf8_line_.HoldsReplacementCharacter()) {
    // Converting it would only make the loss final: the letters it stands for are gone.
    report_.Finding(Kind("replacement-character"), line_,
                    "U+FFFD \"\xEF\xBF\xBD\", which callers see as \"\xE2\x88\xA9\xE2\x94\x90"
                    "\xE2\x95\x9C\": an editor replaced characters it could not read, usually by "
                    "opening PC text as UTF-8 (open the file in the board's code page%s%s)",
                    backup_ != nullptr ? ", or take the text back from " : "",
                    backup_ != nullptr ? backup_ : "");
  } else if (looks_like_utf8 && census_.AllUtf8() && census_.Utf8Lines() > 1) {
    if (!whole_file_reported_) {
      Phrase found;
      found.Quote(utf8_line_.FirstFound());
      found.Add(
          ", as in every line of the file that has bytes 80 to FF (%lld lines from here "
          "on): callers see each of their bytes as a PC character instead (",
          PrintfCount(census_.Utf8Lines()));
      AddPageRemedy(letters_, page_, "convert the file", found);
      report_.Finding(utf8_kind_, line_, "UTF-8 text such as %s)", found.Text());
    }
    whole_file_reported_ = true;
  } else if (looks_like_utf8) {
    Phrase found;
    found.Quote(utf8_line_.FirstFound());
    found.Add(": callers see each of its bytes as a PC character instead (");
    AddPageRemedy(letters_, page_, "convert the file", found);
    report_.Finding(utf8_kind_, line_, "UTF-8 text such as %s)", found.Text());
  } else if (undefined_ != 0) {
    ReportUndefined();
  }
}

void ByteScan::ReportWrongPage() {
  const int number = CodePageNumber(better_page_->page);
  if (better_page_->language) {
    report_.Finding(Kind("wrong-code-page"), line_,
                    "the text reads as %s in code page %d: give --codepage=%d",
                    LanguageName(*better_page_->language), number, number);
  } else {
    report_.Finding(Kind("wrong-code-page"), line_,
                    "the text reads as words in code page %d: give --codepage=%d", number, number);
  }
}

void ByteScan::ReportUndefined() {
  report_.Finding(Kind("undefined-byte"), line_,
                  "byte %02X, which code page %d leaves undefined: callers' terminals show "
                  "nothing meaningful for it (remove it, or write what it stands for)",
                  static_cast<unsigned>(undefined_), CodePageNumber(page_));
}

void ByteScan::Report(bool& reported, FindingKind kind, const char* text) {
  if (reported) return;
  reported = true;
  report_.Finding(kind, line_, "%s", text);
}

void ReportByteOrderMark(FindingKind kind, std::int64_t line, const char* where,
                         CheckReport& report) {
  report.Finding(kind, line,
                 "byte-order mark at the start of the file: callers see \"\xE2\x88\xA9\xE2\x95\x97"
                 "\xE2\x94\x90\" %s (save the file without a BOM)",
                 where);
}

}  // namespace vornel
