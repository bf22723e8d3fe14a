#include "fix/fix_wrap.h"

#include <algorithm>

#include "textio/text_format.h"

namespace vornel {
namespace {

constexpr char kSpace = ' ';
constexpr char kSlash = '/';

// The token that opens the piece's text at `content`, if one does: just after it, or
// 0 when none does.
std::size_t OpeningTokenEnd(std::string_view text, const bool* in_token, std::size_t content) {
  if (content > kFixedLineWidth || content + 1 >= text.size() || text[content] != kTokenOpen ||
      !in_token[content + 1]) {
    return 0;
  }
  std::size_t end = content + 1;
  while (end < text.size() && in_token[end]) ++end;
  return end;
}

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

PieceCut CutPiece(std::string_view text, const bool* in_token, bool first, bool whole) {
  if (whole && text.size() <= kFixedLineWidth) return {true, text.size(), text.size()};
  const std::size_t lead = first ? LeadingBlanks(text) : 0;
  const std::size_t last = std::min(kFixedLineWidth, text.size() - 1);
  // At a space, as late as it can be.
  for (std::size_t at = last; at > lead; --at) {
    if (text[at] != kSpace || in_token[at]) continue;
    const PieceCut cut = CutAt(text, at, lead);
    if (cut.found) return cut;
  }
  // Inside a word.
  for (std::size_t at = last; at > lead; --at) {
    if (in_token[at]) continue;
    const PieceCut cut = CutAt(text, at, lead);
    if (cut.found) return cut;
  }
  // After a token too long for a piece of its own.
  const std::size_t opening_end = OpeningTokenEnd(text, in_token, lead);
  if (opening_end > kFixedLineWidth) return CutAt(text, opening_end, lead);
  return {};
}

}  // namespace vornel
