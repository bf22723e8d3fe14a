/*
 * Passes a line's bytes through stages into a fixed window and hands them to the sink as pieces.
 * With conversion on, bytes wait in pending_ until they make a character, which waits in held_ for
 * a combining mark before Convert sends it to Put; otherwise they go straight to the window. A
 * full window is cut, or merely emitted when the line is not being wrapped. StartLine comes before
 * the bytes and EndLine after them, draining the stages in that same order.
 */
#include "fix/line_fix.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

#include "codepage/utf8_to_cp437.h"
#include "news/page_rules.h"
#include "textio/byte_runs.h"
#include "textio/text_format.h"

namespace vornel {
namespace {

constexpr char kSpace = ' ';
constexpr char kSlash = '/';

// Bytes that take their place in the window and nothing more, between tokens: not a
// CR, a NUL, a slash, a space, or a byte the token reader acts on there.
constexpr std::array<bool, 256> kOrdinary = [] {
  std::array<bool, 256> ordinary{};
  for (std::size_t value = 0; value < ordinary.size(); ++value) {
    const auto byte = static_cast<char>(value);
    ordinary[value] = byte != kCarriageReturn && byte != '\0' && byte != kSlash && byte != kSpace &&
                      byte != kTokenOpen && byte != kLineFeed && byte != kTab;
  }
  return ordinary;
}();

}  // namespace

// The arrays are not cleared: zero sizes put the last line's contents out of reach, and a wrapped
// line sets in_token_ afresh for each byte it adds. wrap_asked_ keeps the request because a failed
// cut turns wrapping_ off.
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
  // Take may already have called Sequence and emptied pending_, hence the second clamp below. What
  // is no longer part of an open sequence goes on: with three bytes pending and one open, two are
  // put.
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
      ascii = static_cast<std::size_t>(SkipAscii(run.data() + next, run.data() + run.size()) -
                                       run.data());
    }
    if (ascii == next) {
      // A pair is a character at once, as Sequence would make it.
      const char32_t pair = pending_count_ == 0 && run.size() - next >= 2
                                ? utf8_.TakePair(run[next], run[next + 1])
                                : 0;
      // Zero means no pair was made here, so the byte goes through Take and its pending buffer
      // instead.
      if (pair != 0) {
        taken_ += 2;
        next += 2;
        Character(pair);
      } else {
        Take(static_cast<unsigned char>(run[next++]));
      }
      continue;
    }
    // ASCII outside a sequence: characters that compose with nothing before them, the
    // last held for a mark that may follow it.
    const std::size_t count = ascii - next;
    taken_ += count;
    utf8_.TakeAscii(count);
    // The held character stands before this run, so it has to be written first. For "abc", "ab" is
    // then put and "c" held; for a single byte the run put is empty.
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
  // Pending ASCII goes through Character, which holds the last one back, so the flush has to come
  // second.
  PutPending(pending_count_);
  FlushHeld();
  // Measured before the cuts below empty the window. After an earlier failed cut window_offset_ is
  // above zero, so FittingPrefix is not asked about bytes that were gathered without token marks.
  fits_ = !wrap_asked_ ||
          (window_offset_ == 0 &&
           FittingPrefix(std::string_view(window_, window_size_), in_token_) == window_size_);
  // The loop ends because a cut that is found takes at least one byte, and one that is not found
  // turns wrapping_ off. Such a failure emits the rest without ending its piece, which is why
  // EndPiece follows.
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
    // An empty line still gives one empty piece. A line whose cut failed earlier also comes here
    // to have its last piece closed.
    EmitWindow();
    EndPiece();
  }
}

// A complete sequence is all the pending bytes: those before it have gone on.
void LineFixer::Sequence(std::size_t, std::size_t length, char32_t code_point) {
  const int count = std::min(static_cast<int>(length), pending_count_);
  pending_count_ -= count;
  if (pending_count_ > 0) {
    std::memmove(pending_, pending_ + count, static_cast<std::size_t>(pending_count_));
  }
  Character(code_point);
}

void LineFixer::PutPending(int count) {
  if (count == 0) return;
  for (int i = 0; i < count; ++i) {
    const auto byte = static_cast<unsigned char>(pending_[i]);
    if (byte < 0x80) {
      Character(byte);
    } else {
      // A byte that belongs to no sequence goes out unconverted and is not counted in converted_.
      // Flushing first keeps the order and stops a later mark from composing with a letter before
      // this byte.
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
        // The result stays held, so a second mark can compose with it in turn.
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
  // The offset is noted before the bytes are put, since Put may cut the window and move
  // window_offset_. It counts from the start of the line's window bytes, so it stays valid across
  // cuts.
  if (!text.kept) lost_[lost_count_++] = {window_offset_ + window_size_, code_point};
  for (const char byte : text.View()) Put(byte);
}

void LineFixer::Put(char byte) {
  if (byte != kCarriageReturn) {
    // Counted before a space may be dropped below, so later characters keep their places in the
    // line as it was read.
    ++line_characters_;
    double_slash_ = double_slash_ || (byte == kSlash && last_put_ == kSlash);
    last_put_ = byte;
  }
  nul_ = nul_ || byte == '\0';
  if (!wrapping_) {
    // Unwrapped, the window only gathers bytes to hand on together.
    window_[window_size_++] = byte;
    if (window_size_ == kWrapLookahead) EmitWindow();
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
  // Token turns this true once the closing bracket arrives: for "[ab]" the marks fall on "a", "b"
  // and "]", while "[" stays false because a cut before it splits nothing.
  in_token_[window_size_] = false;
  // The count already includes this byte, so the line's first character gets 0. A CR is not
  // counted and gets the number of the character after it.
  character_at_[window_size_] = line_characters_ - (byte != kCarriageReturn ? 1 : 0);
  window_[window_size_++] = byte;
  // The byte must be in the window by now: Token finds the token by counting back from
  // window_size_.
  if (!tokens_.PlainText(byte)) tokens_.ReadByte(byte, *this);
  if (window_size_ == kWrapLookahead) Cut(false);
}

void LineFixer::PutRun(std::string_view run) {
  while (!run.empty()) {
    const std::size_t put = PutOrdinary(run);
    if (put == 0) {
      Put(run.front());
      run.remove_prefix(1);
    } else {
      run.remove_prefix(put);
    }
  }
}

std::size_t LineFixer::PutOrdinary(std::string_view run) {
  // Inside an open bracket every byte has to reach tokens_, so Put takes them one at a time.
  if (wrapping_ && !tokens_.InText()) return 0;
  const std::size_t room = std::min(run.size(), kWrapLookahead - window_size_);
  std::size_t spaces = wrapping_ ? trailing_spaces_ : 0;
  std::size_t count = 0;
  for (; count < room; ++count) {
    const char byte = run[count];
    if (byte == kSpace) {
      // At the limit the run stops here and Put drops the space and sets dropped_.
      if (wrapping_ && spaces >= kMaxSpaceRun) break;
      ++spaces;
    } else if (kOrdinary[static_cast<unsigned char>(byte)]) {
      spaces = 0;
    } else {
      break;
    }
  }
  if (count == 0) return 0;
  std::memcpy(window_ + window_size_, run.data(), count);
  if (wrapping_) {
    std::fill_n(in_token_ + window_size_, count, false);
    trailing_spaces_ = spaces;
  }
  // A run holds no CR, so bytes and characters count alike. It holds no slash or NUL either, so
  // double_slash_ and nul_ need no update.
  line_characters_ += count;
  last_put_ = run[count - 1];
  window_size_ += count;
  if (window_size_ == kWrapLookahead) {
    if (wrapping_) {
      Cut(false);
    } else {
      EmitWindow();
    }
  }
  return count;
}

void LineFixer::Cut(bool whole) {
  const PieceCut cut = CutPiece(std::string_view(window_, window_size_), in_token_, first_, whole);
  // Settled first, so that a "[" whose case is now decided makes room for one this piece may leave
  // open.
  SettlePending(false);
  if (!cut.found) {
    // The rest of the line goes on unwrapped.
    cut_failed_ = true;
    failure_ = cut.failure;
    EmitWindow();
    wrapping_ = false;
    return;
  }
  // Reads window_ and character_at_, so it must run before the bytes are moved down.
  NoteOpenBracket(cut.end, whole && cut.next == window_size_);
  sink_.PieceBytes(std::string_view(window_, cut.end));
  // Must precede EndPiece, which raises the piece number that the lost characters are reported
  // under.
  ReportLost(window_offset_ + cut.next);
  EndPiece();
  // Spaces around the cut belong to neither piece: "ab  cd" cut at its second space gives end 2
  // and next 4.
  dropped_ = dropped_ || cut.next != cut.end;
  window_size_ -= cut.next;
  std::memmove(window_, window_ + cut.next, window_size_);
  std::memmove(in_token_, in_token_ + cut.next, window_size_ * sizeof in_token_[0]);
  std::memmove(character_at_, character_at_ + cut.next, window_size_ * sizeof character_at_[0]);
  window_offset_ += cut.next;
  first_ = false;
}

void LineFixer::EmitWindow() {
  // No piece ends here, so a long unwrapped line reaches the sink as several PieceBytes calls
  // within one piece.
  sink_.PieceBytes(std::string_view(window_, window_size_));
  ReportLost(window_offset_ + window_size_);
  window_offset_ += window_size_;
  window_size_ = 0;
}

void LineFixer::ReportLost(std::size_t offset) {
  std::size_t reported = 0;
  // Offsets are stored in rising order, so the scan can stop at the first one not below the limit.
  // With 3 and 70 stored and a limit of 69, the first is reported and the second waits for a later
  // piece.
  while (reported < lost_count_ && lost_[reported].offset < offset) {
    sink_.Lost(pieces_, lost_[reported++].code_point);
  }
  std::memmove(lost_, lost_ + reported, (lost_count_ - reported) * sizeof lost_[0]);
  lost_count_ -= reported;
}

void LineFixer::EndPiece() {
  sink_.PieceEnd();
  ++pieces_;
}

}  // namespace vornel
