// How the fix finds a "[" that callers saw as text and a wrapped line would make the
// start of a token: the window's bytes are read against the line ends vornel's reads
// put in.
#include <algorithm>
#include <cstring>
#include <iterator>

#include "fix/line_wrapper.h"
#include "news/page_rules.h"
#include "news/screen_columns.h"
#include "textio/text_format.h"

namespace vornel {
namespace {

// The characters of one of vornel's reads of a line; kLineFeedAfterLength says when it
// puts a line feed behind one.
constexpr std::size_t kRead = kNewsPieceLength;
constexpr char kBlank = ' ';
// Blanks enough for any piece's end.
constexpr char kBlanks[kLineFeedAfterLength + 1] =
    "                                                                     ";
static_assert(kBlanks[kLineFeedAfterLength - 1] == kBlank);

}  // namespace

void LineWrapper::ColourSet(unsigned char background) {
  if (line_.colour_count == std::size(colours_)) --line_.colour_count;
  colours_[line_.colour_count++] = {line_.window_size, background};
}

unsigned char LineWrapper::BackgroundAt(std::size_t end) const {
  unsigned char background = line_.window_background;
  for (std::size_t i = 0; i < line_.colour_count && colours_[i].at <= end; ++i) {
    background = colours_[i].background;
  }
  return background;
}

bool LineWrapper::Pad(std::size_t end, const OpenBracket& bracket) {
  std::size_t characters = 0;
  BodyColumns columns;
  bool past = false;
  for (std::size_t i = 0; i < end; ++i) {
    const char byte = window_[i];
    if (byte == kCarriageReturn) continue;
    ++characters;
    const bool markup = in_token_[i] || (byte == kTokenOpen && i + 1 < end && in_token_[i + 1]);
    if (!markup) past = !columns.Drawn(byte) || past;
  }
  if (characters >= kLineFeedAfterLength) return false;
  const std::size_t blanks = kLineFeedAfterLength - characters;
  for (std::size_t i = 0; i < blanks; ++i) past = !columns.Drawn(kBlank) || past;
  PadRefusal refusal = PadRefusal::kNone;
  if (before_row_draws_) {
    refusal = PadRefusal::kSetting3;
  } else if (BackgroundAt(end) != kStartBackground) {
    refusal = PadRefusal::kBackground;
  } else if (past) {
    refusal = PadRefusal::kTabs;
  }
  if (refusal != PadRefusal::kNone) {
    if (line_.refusal == PadRefusal::kNone) line_.refusal = refusal;
    return false;
  }
  sink_.PieceBytes(std::string_view(kBlanks, blanks));
  if (line_.padded_count < kPaddedRoom) padded_[line_.padded_count] = {line_.pieces, bracket};
  ++line_.padded_count;
  return true;
}

bool LineWrapper::PaddedAlready() const {
  if (line_.window_offset != 0 || line_.line_characters != kLineFeedAfterLength ||
      line_.last_put != kBlank || !tokens_.TokenOpen()) {
    return false;
  }
  std::size_t text = line_.window_size;
  while (text > 0 && (window_[text - 1] == kBlank || window_[text - 1] == kCarriageReturn)) --text;
  return FittingPrefix(std::string_view(window_, text), in_token_, WindowFlat()) == text;
}

void LineWrapper::NoteOpenBracket(std::size_t end, bool last) {
  // A piece starts outside tokens: a cut never splits one, and a piece that left one
  // open keeps the line from being wrapped.
  if (!MayHoldOpen(0) || std::memchr(window_, kTokenOpen, end) == nullptr) return;
  std::size_t open = end;
  for (std::size_t i = 0; i < end; ++i) {
    if (open == end && window_[i] == kTokenOpen) {
      open = i;
    } else if (open != end && window_[i] == kTokenClose) {
      open = end;
    }
  }
  if (open == end) return;
  OpenBracket bracket = BracketAt(open, end);
  // Ended with blanks to 69 characters, the piece gets a line end from vornel that
  // gives the "[" up whatever follows. The last piece needs one only before a body
  // line: a page end gives the "[" up already, and blanks there would move the prompt.
  if (!last && Pad(end, bracket)) return;
  if (last && SeenAsText(bracket) && page_end_follows_ && !page_end_follows_() &&
      Pad(end, bracket)) {
    return;
  }
  bracket.refusal = line_.refusal;
  // Followed by the next piece's mark-up, it hides what callers saw when the page
  // ended after the line.
  if (!last && !hidden_at_page_end_.found) hidden_at_page_end_ = bracket;
  if (!pending_bracket_.found) pending_bracket_ = bracket;
  SettlePending(false);
}

bool LineWrapper::SeenAsText(const OpenBracket& bracket) const {
  const auto at = static_cast<std::size_t>(bracket.at - 1);
  const std::size_t read_start = at / kRead * kRead;
  return line_.line_characters >= read_start + kLineFeedAfterLength;
}

void LineWrapper::SettlePending(bool line_ended) {
  if (!pending_bracket_.found) return;
  if (SeenAsText(pending_bracket_)) {
    if (!hidden_before_markup_.found) hidden_before_markup_ = pending_bracket_;
    pending_bracket_ = OpenBracket();
  } else if (line_ended) {
    pending_bracket_ = OpenBracket();
  }
}

OpenBracket LineWrapper::BracketAt(std::size_t open, std::size_t end) const {
  OpenBracket bracket;
  bracket.found = true;
  bracket.at = static_cast<std::int64_t>(character_at_[open]) + 1;
  for (std::size_t i = open; i < end && bracket.quote_length < OpenBracket::kQuoteSize; ++i) {
    if (window_[i] != kCarriageReturn) bracket.quote[bracket.quote_length++] = window_[i];
  }
  return bracket;
}

// The token's "]" is the window's last byte. Its "[" is in the window too: a cut
// falls only where the tokens are known, so before every token still open.
void LineWrapper::TokenClosed(std::size_t length, bool known) {
  const std::size_t from = line_.window_size - std::min(line_.window_size, length + 1);
  std::fill(in_token_ + from, in_token_ + line_.window_size, true);
  // A token that vornel's reads split was text to callers, the line feed behind the
  // first read giving it up; whole in a piece, it draws nothing. A token the display
  // knows is what the sysop meant: whole in a piece, it does its work again.
  if (known || from == 0 ||
      character_at_[from - 1] / kRead == (line_.line_characters - 1) / kRead) {
    return;
  }
  // Text to callers, it stays text: no token to keep whole, and a piece that holds its
  // "[" ends before its "]", with blanks that give the "[" up. One such token is
  // followed at a time; another in the window while it is is left as it was.
  if (!line_.text_token || line_.text_open < line_.window_offset) {
    std::fill(in_token_ + from, in_token_ + line_.window_size, false);
    line_.text_token = true;
    line_.text_open = line_.window_offset + from - 1;
    line_.text_close = line_.window_offset + line_.window_size - 1;
    return;
  }
  OpenBracket bracket = BracketAt(from - 1, line_.window_size);
  bracket.closed = true;
  if (!hidden_at_page_end_.found) hidden_at_page_end_ = bracket;
  if (!hidden_before_markup_.found) hidden_before_markup_ = bracket;
}

}  // namespace vornel
