// What the fix tells its output as it goes: each line of the old text, the bytes of
// the new one, and the lines it left alone and why.
#ifndef VORNEL_FIX_FIX_LISTENER_H_
#define VORNEL_FIX_FIX_LISTENER_H_

#include <cstdint>
#include <string_view>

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

// Why a piece that leaves a "[" open, which callers saw as text, was not ended with
// blanks to 69 characters, so that the line end vornel writes after it gives the "["
// up as it did before.
enum class PadRefusal {
  kNone,
  kSetting3,    // setting 3 draws text, which would move a row down
  kBackground,  // the background in effect is not black: the blanks would show
  kTabs,        // tabs would carry the piece past the last column
};

// A "[" that callers see as text, as the line end vornel writes after a line's first
// 70 characters, or the page end, comes before any "]".
struct ShownBracket {
  std::int64_t bracket_at = 0;  // the character it is, from 1, CRs left out
  std::string_view lost;        // the text from the "[" on, cut short
  // Wrapped, a "]" in its piece would end it, and the token would draw nothing; else
  // it would read on into the mark-up after the piece.
  bool closed = false;
  // Why no piece ended with blanks to show it as text, when one would have.
  PadRefusal refusal = PadRefusal::kNone;
};

// Receives the fixed text and the fix's findings, line by line in order.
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
  virtual void Hides(std::int64_t line, const ShownBracket& hidden) {
    static_cast<void>(hidden);
    Left(line, LeftReason::kHidesText);
  }
  // `line` of the new text ends with blanks to 69 characters, so that the line end
  // vornel writes after them shows the "[" at character `bracket_at` of the old line,
  // quoted in `text`, as text, as callers saw it.
  virtual void Padded(std::int64_t line, std::int64_t bracket_at, std::string_view text) {
    static_cast<void>(line);
    static_cast<void>(bracket_at);
    static_cast<void>(text);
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

}  // namespace vornel

#endif  // VORNEL_FIX_FIX_LISTENER_H_
