// The news text's lines as the fix decides them: each line read once, and the start of
// the next one read early when the decision on a line depends on what follows it.
#ifndef VORNEL_FIX_LINE_LOOKAHEAD_H_
#define VORNEL_FIX_LINE_LOOKAHEAD_H_

#include <cstdint>

#include "codepage/text_encoding.h"
#include "fix/line_source.h"
#include "textio/host_file.h"

namespace vornel {

class LineLookahead {
 public:
  // Reads the lines of `file` from byte `begin` to byte `end`.
  LineLookahead(host::Handle file, std::int64_t begin, std::int64_t end, TextEncoding encoding)
      : lines_(file, begin, end, encoding) {}
  LineLookahead(const LineLookahead&) = delete;
  LineLookahead& operator=(const LineLookahead&) = delete;

  // True when a line follows those taken; its start is read then, once, and NextStart
  // holds it until TakeStart takes the line.
  bool Peek() {
    if (!peeked_) {
      if (lines_.AtEnd()) return false;
      start_.Read(lines_);
      peeked_ = true;
    }
    return true;
  }
  // The start of the line that follows, after Peek found one.
  const LineStart& NextStart() const { return start_; }
  // True when no line follows the last one taken, or a separator does: the page ends
  // after it.
  bool PageEndFollows() { return !Peek() || start_.Separator(); }

  // Takes the next line, whose start it returns; the rest of it is read from Lines().
  LineStart TakeStart() {
    if (!peeked_) start_.Read(lines_);
    peeked_ = false;
    return start_;
  }
  LineSource& Lines() { return lines_; }
  const LineSource& Lines() const { return lines_; }

 private:
  LineSource lines_;
  LineStart start_;
  bool peeked_ = false;  // start_ is the start of a line not yet taken
};

}  // namespace vornel

#endif  // VORNEL_FIX_LINE_LOOKAHEAD_H_
