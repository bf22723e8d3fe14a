#include "fix/line_fix.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "codepage/utf8_to_cp437.h"

namespace vornel {
namespace {

constexpr char kSpace = ' ';

}  // namespace

void LineFixer::StartLine(bool convert, bool wrap, CodePage page) {
  convert_ = convert;
  page_ = page;
  wrapping_ = wrap;
  first_ = true;
  cut_failed_ = false;
  dropped_ = false;
  pending_count_ = 0;
  taken_ = 0;
  holding_ = false;
  window_size_ = 0;
  window_offset_ = 0;
  tokens_.Restart();
  lost_count_ = 0;
  line_length_ = 0;
  trailing_spaces_ = 0;
  pieces_ = 0;
  converted_ = 0;
  utf8_.Restart();
}

void LineFixer::Take(unsigned char byte) {
  if (!convert_) {
    Put(static_cast<char>(byte));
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

void LineFixer::EndLine() {
  // Bytes of a sequence the line's end cut short stand for themselves.
  if (convert_) utf8_.End();
  PutPending(pending_count_);
  FlushHeld();
  if (wrapping_ && line_length_ > kFixedLineWidth) {
    while (window_size_ > 0 && wrapping_) Cut(true);
    if (!wrapping_) EndPiece();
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
    if (const std::optional<char32_t> composed = Compose(held_, code_point)) {
      held_ = *composed;
      return;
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
  if (!text.kept) {
    if (wrapping_) {
      lost_[lost_count_++] = {window_offset_ + window_size_, code_point};
    } else {
      sink_.Lost(pieces_, code_point);
    }
  }
  for (const char byte : text.View()) Put(byte);
}

void LineFixer::Put(char byte) {
  ++line_length_;
  if (!wrapping_) {
    sink_.PieceBytes(std::string_view(&byte, 1));
    return;
  }
  if (byte == kSpace) {
    // Spaces past a piece's width are dropped at a cut whatever their number.
    if (trailing_spaces_ >= kMaxSpaceRun) {
      dropped_ = true;
      return;
    }
    ++trailing_spaces_;
  } else {
    trailing_spaces_ = 0;
  }
  in_token_[window_size_] = false;
  window_[window_size_++] = byte;
  tokens_.Read(std::string_view(&byte, 1), *this);
  if (window_size_ == kWrapLookahead) Cut(false);
}

void LineFixer::Cut(bool whole) {
  const PieceCut cut = CutPiece(std::string_view(window_, window_size_), in_token_, first_, whole);
  if (!cut.found) {
    // The rest of the line goes on unwrapped.
    cut_failed_ = true;
    EmitWindow();
    wrapping_ = false;
    return;
  }
  sink_.PieceBytes(std::string_view(window_, cut.end));
  ReportLost(window_offset_ + cut.next);
  EndPiece();
  dropped_ = dropped_ || cut.next != cut.end;
  window_size_ -= cut.next;
  std::memmove(window_, window_ + cut.next, window_size_);
  std::memmove(in_token_, in_token_ + cut.next, window_size_ * sizeof in_token_[0]);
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

// The token's "]" is the window's last byte. Its "[" is in the window too: a cut
// falls only where the tokens are known, so before every token still open.
void LineFixer::Token(std::string_view token, const TokenMeaning&) {
  const std::size_t from = window_size_ - std::min(window_size_, token.size() + 1);
  std::fill(in_token_ + from, in_token_ + window_size_, true);
}

void LineFixer::EndPiece() {
  sink_.PieceEnd();
  ++pieces_;
}

}  // namespace vornel
