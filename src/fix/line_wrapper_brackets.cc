// How the fix finds a "[" that callers saw as text and a wrapped line would make the
// start of a token: the window's bytes are read against the line ends vornel's reads
// put in.
#include <algorithm>
#include <cstring>

#include "fix/line_wrapper.h"
#include "news/page_rules.h"
#include "textio/text_format.h"

namespace vornel {
namespace {

// The characters of one of vornel's reads of a line; kLineFeedAfterLength says when it
// puts a line feed behind one.
constexpr std::size_t kRead = kNewsPieceLength;

}  // namespace

void LineWrapper::NoteOpenBracket(std::size_t end, bool last) {
  // A piece starts outside tokens: a cut never splits one, and a piece that left one
  // open keeps the line from being wrapped.
  if (std::memchr(window_, kTokenOpen, end) == nullptr) return;
  std::size_t open = end;
  for (std::size_t i = 0; i < end; ++i) {
    if (open == end && window_[i] == kTokenOpen) {
      open = i;
    } else if (open != end && window_[i] == kTokenClose) {
      open = end;
    }
  }
  if (open == end) return;
  const OpenBracket bracket = BracketAt(open, end);
  // Followed by the next piece's mark-up, it hides what callers saw when the page
  // ended after the line.
  if (!last && !line_.hidden_at_page_end.found) line_.hidden_at_page_end = bracket;
  if (!line_.pending_bracket.found) line_.pending_bracket = bracket;
  SettlePending(false);
}

void LineWrapper::SettlePending(bool line_ended) {
  if (!line_.pending_bracket.found) return;
  const auto at = static_cast<std::size_t>(line_.pending_bracket.at - 1);
  const std::size_t read_start = at / kRead * kRead;
  if (line_.line_characters >= read_start + kLineFeedAfterLength) {
    if (!line_.hidden_before_markup.found) line_.hidden_before_markup = line_.pending_bracket;
    line_.pending_bracket = OpenBracket();
  } else if (line_ended) {
    line_.pending_bracket = OpenBracket();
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
  if (known || from == 0 || character_at_[from - 1] / kRead == (line_.line_characters - 1) / kRead)
    return;
  OpenBracket bracket = BracketAt(from - 1, line_.window_size);
  bracket.closed = true;
  if (!line_.hidden_at_page_end.found) line_.hidden_at_page_end = bracket;
  if (!line_.hidden_before_markup.found) line_.hidden_before_markup = bracket;
}

}  // namespace vornel
