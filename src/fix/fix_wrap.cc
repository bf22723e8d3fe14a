#include "fix/fix_wrap.h"

#include <algorithm>

#include "textio/text_format.h"

namespace vornel {
namespace {

constexpr char kSpace = ' ';
constexpr char kTab = '\t';
constexpr char kMarkupOpen = '[';
constexpr char kMarkupClose = ']';
constexpr char kSlash = '/';

// The mark-up near the start of a piece: which cuts would fall inside it, and the
// span that opens the piece's text, if one does.
class MarkupSpans {
 public:
  // Looks at the mark-up of `text` that opens at or before kFixedLineWidth;
  // `content` is where the piece's text starts after its leading blanks.
  MarkupSpans(std::string_view text, std::size_t content) {
    std::size_t at = 0;
    while (at <= kFixedLineWidth && at < text.size()) {
      if (text[at] != kMarkupOpen) {
        ++at;
        continue;
      }
      const std::string_view rest = text.substr(at + 1, kMaxMarkup - 1);
      const std::size_t close = rest.find(kMarkupClose);
      if (close == std::string_view::npos) {
        ++at;
        continue;
      }
      const std::size_t end = at + 1 + close;  // the "]"
      std::fill(inside_ + at + 1, inside_ + std::min(end, kFixedLineWidth) + 1, true);
      if (at == content) opening_end_ = end + 1;
      at = end + 1;
    }
  }

  // True when a cut before byte `at` (at most kFixedLineWidth) falls inside mark-up.
  bool Inside(std::size_t at) const { return inside_[at]; }

  // Just after the mark-up that opens the piece's text, or 0 when none does.
  std::size_t OpeningEnd() const { return opening_end_; }

 private:
  bool inside_[kFixedLineWidth + 1] = {};
  std::size_t opening_end_ = 0;
};

// True when `text` starts with "//" once its CRs are left out, as the reader leaves
// them out.
bool StartsSeparator(std::string_view text) {
  int slashes = 0;
  for (const char byte : text) {
    if (byte == kCarriageReturn) continue;
    if (byte != kSlash) return false;
    if (++slashes == 2) return true;
  }
  return false;
}

std::size_t LeadingBlanks(std::string_view text) {
  std::size_t count = 0;
  while (count < text.size() && (text[count] == kSpace || text[count] == kTab)) ++count;
  return count;
}

// The cut of `text` before byte `at`, its spaces dropped on both sides. Not found when
// the piece would hold no more than its first `lead` bytes or the next one would
// start with "//".
PieceCut CutAt(std::string_view text, std::size_t at, std::size_t lead) {
  PieceCut cut;
  cut.end = at;
  while (cut.end > 0 && text[cut.end - 1] == kSpace) --cut.end;
  cut.next = at;
  while (cut.next < text.size() && text[cut.next] == kSpace) ++cut.next;
  cut.found = cut.end > lead && !StartsSeparator(text.substr(cut.next));
  return cut;
}

}  // namespace

PieceCut CutPiece(std::string_view text, bool first, bool whole) {
  if (whole && text.size() <= kFixedLineWidth) return {true, text.size(), text.size()};
  const std::size_t lead = first ? LeadingBlanks(text) : 0;
  const MarkupSpans markup(text, lead);
  const std::size_t last = std::min(kFixedLineWidth, text.size() - 1);
  // At a space, as late as it can be.
  for (std::size_t at = last; at > lead; --at) {
    if (text[at] != kSpace || markup.Inside(at)) continue;
    const PieceCut cut = CutAt(text, at, lead);
    if (cut.found) return cut;
  }
  // Inside a word.
  for (std::size_t at = last; at > lead; --at) {
    if (markup.Inside(at)) continue;
    const PieceCut cut = CutAt(text, at, lead);
    if (cut.found) return cut;
  }
  // After mark-up too long for a piece of its own.
  if (markup.OpeningEnd() > kFixedLineWidth) {
    return CutAt(text, markup.OpeningEnd(), lead);
  }
  return {};
}

}  // namespace vornel
