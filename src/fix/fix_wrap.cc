#include "fix/fix_wrap.h"

#include <algorithm>

#include "news/screen_columns.h"
#include "textio/byte_runs.h"
#include "textio/text_format.h"

namespace vornel {
namespace {

constexpr char kSpace = ' ';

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
  cut.found = cut.end > lead && !StartsWithSeparator(text.substr(cut.next));
  return cut;
}

}  // namespace

std::size_t FittingPrefix(std::string_view text, const bool* in_token, bool flat) {
  // Without a tab or a CR each byte takes a character and at most a cell, and a
  // piece's worth of them fits a row.
  const std::string_view probe = text.substr(0, kFixedLineWidth + 1);
  if (flat || FindAnyOf<kTab, kCarriageReturn>(probe.data(), probe.data() + probe.size()) ==
                  probe.data() + probe.size()) {
    return std::min(text.size(), kFixedLineWidth);
  }
  const std::size_t size = std::min(text.size(), kPieceRoom);
  BodyColumns columns;
  std::size_t characters = 0;
  for (std::size_t i = 0; i < size; ++i) {
    const char byte = text[i];
    if (byte == kCarriageReturn) continue;
    if (characters == kFixedLineWidth) return i;
    ++characters;
    // A token's bytes, its "[" among them, draw nothing.
    const bool markup =
        in_token[i] || (byte == kTokenOpen && i + 1 < text.size() && in_token[i + 1]);
    if (!markup && !columns.Drawn(byte)) return i;
  }
  return size;
}

PieceCut CutPiece(std::string_view text, const bool* in_token, bool first, bool whole, bool flat) {
  const std::size_t fit = FittingPrefix(text, in_token, flat);
  if (whole && fit == text.size()) return {true, text.size(), text.size(), CutFailure::kNone};
  const std::size_t lead = first ? LeadingBlanks(text) : 0;
  const std::size_t last = std::min(fit, text.size() - 1);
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
  if (opening_end > kFixedLineWidth) {
    const PieceCut cut = CutAt(text, opening_end, lead);
    if (cut.found) return cut;
  }
  PieceCut none;
  none.failure = lead >= last ? CutFailure::kIndent : CutFailure::kRules;
  return none;
}

}  // namespace vornel
