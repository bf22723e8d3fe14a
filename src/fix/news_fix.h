// vornel-check --fix: turns a news text written in a modern editor into one that shows
// as meant. Body lines too long for a row are wrapped, UTF-8 is converted to a PC
// code page, a byte-order mark is dropped; nothing else changes. The text is read in
// fixed buffers, a line at a time, however long the text or its lines.
#ifndef VORNEL_FIX_NEWS_FIX_H_
#define VORNEL_FIX_NEWS_FIX_H_

#include <cstdint>
#include <string_view>

#include "codepage/code_page.h"
#include "codepage/letter_census.h"
#include "codepage/text_encoding.h"
#include "textio/host_file.h"

namespace vornel {

// How a line of the old text comes out.
struct LineChange {
  std::int64_t old_line = 0;  // counted from 1
  std::int64_t new_line = 0;  // where its first piece stands in the new text
  std::int64_t pieces = 1;    // lines of the new text it becomes
  bool changed = false;       // false when those are the old line's bytes
};

// Why the fix leaves a line's bytes alone, where they are not what it would want.
enum class LeftReason {
  kStillUtf8,       // converted, its bytes would look like UTF-8 again
  kPiecesLookUtf8,  // wrapped, a piece would look like UTF-8
  kNoCut,           // no cut keeps clear of mark-up and of a piece starting "//"
  kIndent,          // its leading blanks, which stay on its first piece, fill a row
  kNul,             // a NUL in it would hide, wrapped, text that callers saw
  kHidesText,       // a piece would leave a "[" open that callers saw as text
  // wrapped, the item would go on past a "//" that the cut at 70 characters makes a
  // separator, and the next line, which starts with "//", would close it instead of
  // being the next title
  kSeparatorFollows,
};

// A "[" that callers see as text, as the line end vornel writes after a line's first
// 70 characters, or the page end, comes before any "]".
struct HiddenText {
  std::int64_t bracket_at = 0;  // the character it is, from 1, CRs left out
  std::string_view lost;        // the text from the "[" on, cut short
  // Wrapped, a "]" in its piece would end it, and the token would draw nothing; else
  // it would read on into the mark-up after the piece.
  bool closed = false;
};

// Hears the fix as it goes, line by line in order.
class FixListener {
 public:
  // Told before a line's bytes.
  virtual void Line(const LineChange& change) = 0;
  // The old line's bytes with its line end, for a changed line, when OldLines; after
  // a last line without one, the text's final Ctrl-Z, which ends that line in the file.
  virtual void OldBytes(std::string_view bytes) { static_cast<void>(bytes); }
  // The new text, in order, all of it.
  virtual void NewBytes(std::string_view bytes) = 0;
  // A character the code page lacks, written as "?" on `line` of the new text.
  virtual void Lost(std::int64_t line, char32_t code_point) = 0;
  // A line left as it is, or not wrapped, for `reason`: `line` of the new text.
  virtual void Left(std::int64_t line, LeftReason reason) = 0;
  // A body line not wrapped as a piece of it would make mark-up of a "[" that callers
  // see as text: `line` of the new text.
  virtual void Hides(std::int64_t line, const HiddenText& hidden) {
    static_cast<void>(hidden);
    Left(line, LeftReason::kHidesText);
  }
  // A body line wrapped at `line` of the new text, whose "//" that vornel's cut at 70
  // characters made a separator is inside a line now: the item titled `title` goes on
  // past it, and the `items_after` items that began after such a "//" (the next
  // line's among them) become part of it; 0 when no item followed.
  virtual void Joined(std::int64_t line, std::string_view title, std::int64_t items_after) {
    static_cast<void>(line);
    static_cast<void>(title);
    static_cast<void>(items_after);
  }
  // Told after the last line, before a final Ctrl-Z.
  virtual void LinesEnd() {}
  // True for a listener that wants the old bytes of changed lines.
  virtual bool OldLines() const { return false; }

 protected:
  ~FixListener() = default;
};

struct FixSummary {
  std::int64_t lines_wrapped = 0;    // body lines cut into more than one piece
  std::int64_t pieces_added = 0;     // lines the text gained by that
  std::int64_t converted = 0;        // UTF-8 characters converted
  std::int64_t lost = 0;             // of them, written as "?"
  std::int64_t lines_left = 0;       // lines left as they are or not wrapped
  std::int64_t body_lines_over = 0;  // body lines written longer than a row
  std::int64_t lines_changed = 0;
  bool byte_order_mark = false;  // one was removed
  // The text as saved: UTF-16 is decoded, and its characters converted as UTF-8's are.
  TextEncoding encoding = TextEncoding::kBytes;

  bool Changes() const {
    return lines_changed > 0 || byte_order_mark || encoding != TextEncoding::kBytes;
  }
};

enum class FixStatus {
  kDone,
  kCannotOpen,
  kCannotRead,
  // Only lone CRs, which vornel does not take for line ends: the text is one line.
  kOnlyLoneCarriageReturns,
  // U+FFFD in a line taken for UTF-8: the characters it replaced are lost already, and
  // converting it would make the loss final by taking the place of the backup.
  kReplacementCharacter,
  // The sysop named no page, and the default one lacks letters of the text: which page
  // the callers' terminals show is the sysop's to say before any letter becomes "?".
  kLettersLacking,
  // UTF-16 of an odd length: its last unit is cut.
  kOddLength,
  // UTF-16 holding a surrogate without its other half: no character to convert.
  kUnpairedSurrogate,
  // UTF-32, which the fix does not decode.
  kUtf32,
};

struct FixResult {
  FixStatus status = FixStatus::kDone;
  int error = 0;  // the host's error for kCannotOpen and kCannotRead
  FixSummary summary;
  // The first line holding U+FFFD, for kReplacementCharacter, or an unpaired surrogate,
  // for kUnpairedSurrogate.
  std::int64_t line = 0;
  LetterCount letters;  // the letters of the lines converted, for kLettersLacking
  TextEncoding encoding = TextEncoding::kBytes;  // as the text was saved
};

// Reads the news text from the open `file`, from its start, and hands the fixed text
// to `listener`, its UTF-8 (or UTF-16) converted to `page`. Every pass reads that one
// handle, seeking where it needs to, so a fix run more than once on it sees one file
// throughout. Writes nothing itself. Unless `page_chosen`, refuses before the listener
// hears anything when `page` lacks a letter of the text.
FixResult FixNewsText(host::Handle file, FixListener& listener, CodePage page = kDefaultCodePage,
                      bool page_chosen = true);

// The same for the news text at `path` (that exact name), opened once for the fix.
FixResult FixNewsText(const char* path, FixListener& listener, CodePage page = kDefaultCodePage,
                      bool page_chosen = true);

}  // namespace vornel

#endif  // VORNEL_FIX_NEWS_FIX_H_
