#include "fix/line_fix.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "codepage/utf8_to_cp437.h"
#include "news/page_rules.h"
#include "textio/text_format.h"

namespace vornel {
namespace {

constexpr char kSpace = ' ';
constexpr char kSlash = '/';
constexpr unsigned char kFirstHighByte = 0x80;
// The size of vornel's reads of a line, and the length at which it puts a line feed
// behind one.
constexpr std::size_t kRead = kNewsReadSize - 1;

}  // namespace

void LineFixer::StartLine(bool convert, bool wrap, CodePage page) {
  convert_ = convert;
  page_ = page;
  wrapping_ = wrap;
  wrap_asked_ = wrap;
  first_ = true;
  cut_failed_ = false;
  failure_ = CutFailure::kNone;
  nul_ = false;
  fits_ = true;
  dropped_ = false;
  pending_count_ = 0;
  taken_ = 0;
  holding_ = false;
  window_size_ = 0;
  window_offset_ = 0;
  tokens_.Restart();
  lost_count_ = 0;
  line_characters_ = 0;
  hidden_at_page_end_ = OpenBracket();
  hidden_before_markup_ = OpenBracket();
  pending_bracket_ = OpenBracket();
  trailing_spaces_ = 0;
  double_slash_ = false;
  last_put_ = '\0';
  pieces_ = 0;
  converted_ = 0;
  utf8_.Restart();
}

void LineFixer::Take(unsigned char byte) {
  if (!convert_) {
    Put(static_cast<char>(byte));
    return;
  }
  // ASCII outside a sequence is a character of its own at once.
  if (byte < 0x80 && pending_count_ == 0 && utf8_.Idle()) {
    ++taken_;
    utf8_.Take(byte);
    Character(byte);
    return;
  }
  // Bytes of an open sequence are held back; never more than the buffer.
  if (pending_count_ == kPendingSize) PutPending(1);
  pending_[pending_count_++] = static_cast<char>(byte);
  ++taken_;
  utf8_.Take(byte);
  const auto open = static_cast<int>(std::min<std::size_t>(utf8_.OpenBytes(), kPendingSize));
  PutPending(pending_count_ - std::min(open, pending_count_));
}

void LineFixer::TakeRun(std::string_view run) {
  if (!convert_) {
    PutRun(run);
    return;
  }
  std::size_t next = 0;
  while (next < run.size()) {
    std::size_t ascii = next;
    if (pending_count_ == 0 && utf8_.Idle()) {
      while (ascii < run.size() && static_cast<unsigned char>(run[ascii]) < kFirstHighByte) ++ascii;
    }
    if (ascii == next) {
      Take(static_cast<unsigned char>(run[next++]));
      continue;
    }
    // ASCII outside a sequence: characters that compose with nothing before them, the
    // last held for a mark that may follow it.
    const std::size_t count = ascii - next;
    taken_ += count;
    utf8_.TakeAscii(count);
    FlushHeld();
    PutRun(run.substr(next, count - 1));
    held_ = static_cast<unsigned char>(run[ascii - 1]);
    holding_ = true;
    next = ascii;
  }
}

void LineFixer::EndLine() {
  // Bytes of a sequence the line's end cut short stand for themselves.
  if (convert_) utf8_.End();
  PutPending(pending_count_);
  FlushHeld();
  fits_ = !wrap_asked_ ||
          (window_offset_ == 0 &&
           FittingPrefix(std::string_view(window_, window_size_), in_token_) == window_size_);
  if (wrapping_ && !fits_) {
    while (window_size_ > 0 && wrapping_) Cut(true);
    if (!wrapping_) EndPiece();
    SettlePending(true);
    // Decided once the line is whole: the trial's pieces are only tried, not written.
    if (nul_ && pieces_ > 1 && !cut_failed_) {
      cut_failed_ = true;
      failure_ = CutFailure::kNul;
    }
  } else {
    EmitWindow();
    EndPiece();
  }
}

// A complete sequence is all the pending bytes: those before it have gone on.
void LineFixer::Sequence(std::size_t, std::size_t length, char32_t code_point) {
  const int count = std::min(static_cast<int>(length), pending_count_);
  pending_count_ -= count;
  std::memmove(pending_, pending_ + count, static_cast<std::size_t>(pending_count_));
  Character(code_point);
}

void LineFixer::PutPending(int count) {
  for (int i = 0; i < count; ++i) {
    const auto byte = static_cast<unsigned char>(pending_[i]);
    if (byte < 0x80) {
      Character(byte);
    } else {
      FlushHeld();
      Put(static_cast<char>(byte));
    }
  }
  std::memmove(pending_, pending_ + count, static_cast<std::size_t>(pending_count_ - count));
  pending_count_ -= count;
}

void LineFixer::Character(char32_t code_point) {
  if (holding_) {
    if (code_point >= kFirstComposingMark) {
      if (const std::optional<char32_t> composed = Compose(held_, code_point)) {
        held_ = *composed;
        return;
      }
    }
    Convert(held_);
  }
  held_ = code_point;
  holding_ = true;
}

void LineFixer::FlushHeld() {
  if (holding_) Convert(held_);
  holding_ = false;
}

void LineFixer::Convert(char32_t code_point) {
  if (code_point < 0x80) {
    Put(static_cast<char>(code_point));
    return;
  }
  ++converted_;
  const Cp437Text text = ToCodePage(page_, code_point);
  if (!text.kept) lost_[lost_count_++] = {window_offset_ + window_size_, code_point};
  for (const char byte : text.View()) Put(byte);
}

void LineFixer::Put(char byte) { PutRun(std::string_view(&byte, 1)); }

// The state a byte changes is kept in locals for the length of the run: a byte stored
// into the window could alias any member, and the members would be read again for
// every byte.
void LineFixer::PutRun(std::string_view run) {
  std::size_t characters = line_characters_;
  char last = last_put_;
  bool double_slash = double_slash_;
  bool nul = nul_;
  std::size_t spaces = trailing_spaces_;
  std::size_t size = window_size_;
  const auto store = [&] {
    line_characters_ = characters;
    last_put_ = last;
    double_slash_ = double_slash;
    nul_ = nul;
    trailing_spaces_ = spaces;
    window_size_ = size;
  };
  for (const char byte : run) {
    if (byte != kCarriageReturn) {
      ++characters;
      double_slash = double_slash || (byte == kSlash && last == kSlash);
      last = byte;
    }
    nul = nul || byte == '\0';
    if (!wrapping_) {
      // Unwrapped, the window only gathers bytes to hand on together.
      window_[size++] = byte;
      if (size == kWrapLookahead) {
        store();
        EmitWindow();
        size = window_size_;
      }
      continue;
    }
    if (byte == kSpace) {
      // Spaces past a piece's width are dropped at a cut whatever their number.
      if (spaces >= kMaxSpaceRun) {
        dropped_ = true;
        continue;
      }
      ++spaces;
    } else {
      spaces = 0;
    }
    in_token_[size] = false;
    character_at_[size] = characters - (byte != kCarriageReturn ? 1 : 0);
    window_[size++] = byte;
    const bool plain = tokens_.PlainText(byte);
    if (!plain || size == kWrapLookahead) {
      store();
      if (!plain) tokens_.Read(std::string_view(&byte, 1), *this);
      if (window_size_ == kWrapLookahead) Cut(false);
      size = window_size_;
    }
  }
  store();
}

void LineFixer::Cut(bool whole) {
  const PieceCut cut = CutPiece(std::string_view(window_, window_size_), in_token_, first_, whole);
  SettlePending(false);
  if (!cut.found) {
    // The rest of the line goes on unwrapped.
    cut_failed_ = true;
    failure_ = cut.failure;
    EmitWindow();
    wrapping_ = false;
    return;
  }
  NoteOpenBracket(cut.end, whole && cut.next == window_size_);
  sink_.PieceBytes(std::string_view(window_, cut.end));
  ReportLost(window_offset_ + cut.next);
  EndPiece();
  dropped_ = dropped_ || cut.next != cut.end;
  window_size_ -= cut.next;
  std::memmove(window_, window_ + cut.next, window_size_);
  std::memmove(in_token_, in_token_ + cut.next, window_size_ * sizeof in_token_[0]);
  std::memmove(character_at_, character_at_ + cut.next, window_size_ * sizeof character_at_[0]);
  window_offset_ += cut.next;
  first_ = false;
}

void LineFixer::EmitWindow() {
  sink_.PieceBytes(std::string_view(window_, window_size_));
  ReportLost(window_offset_ + window_size_);
  window_offset_ += window_size_;
  window_size_ = 0;
}

void LineFixer::ReportLost(std::size_t offset) {
  std::size_t reported = 0;
  while (reported < lost_count_ && lost_[reported].offset < offset) {
    sink_.Lost(pieces_, lost_[reported++].code_point);
  }
  std::memmove(lost_, lost_ + reported, (lost_count_ - reported) * sizeof lost_[0]);
  lost_count_ -= reported;
}

void LineFixer::NoteOpenBracket(std::size_t end, bool last) {
  // A piece starts outside tokens: a cut never splits one, and a piece that left one
  // open keeps the line from being wrapped.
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
  if (!last && !hidden_at_page_end_.found) hidden_at_page_end_ = bracket;
  if (!pending_bracket_.found) pending_bracket_ = bracket;
  SettlePending(false);
}

void LineFixer::SettlePending(bool line_ended) {
  if (!pending_bracket_.found) return;
  const auto at = static_cast<std::size_t>(pending_bracket_.at - 1);
  const std::size_t read_start = at / kRead * kRead;
  if (line_characters_ >= read_start + kLineFeedAfterLength) {
    if (!hidden_before_markup_.found) hidden_before_markup_ = pending_bracket_;
    pending_bracket_ = OpenBracket();
  } else if (line_ended) {
    pending_bracket_ = OpenBracket();
  }
}

OpenBracket LineFixer::BracketAt(std::size_t open, std::size_t end) const {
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
void LineFixer::Token(std::string_view token, const TokenMeaning&) {
  const std::size_t from = window_size_ - std::min(window_size_, token.size() + 1);
  std::fill(in_token_ + from, in_token_ + window_size_, true);
  // A token that vornel's reads split was text to callers, the line feed behind the
  // first read giving it up; whole in a piece, it draws nothing.
  if (from == 0 || character_at_[from - 1] / kRead == (line_characters_ - 1) / kRead) return;
  OpenBracket bracket = BracketAt(from - 1, window_size_);
  bracket.closed = true;
  if (!hidden_at_page_end_.found) hidden_at_page_end_ = bracket;
  if (!hidden_before_markup_.found) hidden_before_markup_ = bracket;
}

void LineFixer::EndPiece() {
  sink_.PieceEnd();
  ++pieces_;
}

}  // namespace vornel
