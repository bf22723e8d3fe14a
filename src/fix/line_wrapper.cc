#include "fix/line_wrapper.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <initializer_list>

#include "news/page_rules.h"
#include "textio/byte_runs.h"
#include "textio/text_format.h"

namespace vornel {
namespace {

constexpr char kSpace = ' ';

// Bytes that take their place in the window and nothing more, between tokens: text to
// the token reader, and none of the bytes the wrap watches itself (a CR, which takes no
// character; a NUL; a slash, for "//"; a space, for the runs a cut drops).
constexpr std::array<bool, 256> kOrdinary = [] {
  std::array<bool, 256> ordinary{};
  for (std::size_t value = 0; value < ordinary.size(); ++value) {
    const auto byte = static_cast<char>(value);
    ordinary[value] = !DisplayTokens::StopsText(byte) && byte != kCarriageReturn && byte != '\0' &&
                      byte != kSeparatorMark && byte != kSpace;
  }
  return ordinary;
}();

using byte_runs_internal::HasZeroByte;
using byte_runs_internal::kEachByte;
using byte_runs_internal::kHighBits;
using byte_runs_internal::Word;

// Every byte the wrap watches is below 0E, a slash or a "[" (or a space, which a word
// test takes as ordinary unless all eight are spaces).
constexpr unsigned char kFirstUnwatchedControl = 0x0E;
constexpr bool WatchedBytesAreFew() {
  for (std::size_t value = 0; value < kOrdinary.size(); ++value) {
    const auto byte = static_cast<char>(value);
    if (!kOrdinary[value] && byte != kSpace && value >= kFirstUnwatchedControl &&
        byte != kSeparatorMark && byte != kTokenOpen) {
      return false;
    }
  }
  return true;
}
static_assert(WatchedBytesAreFew());

// True when the eight bytes of `word` are all ordinary or spaces, and not all spaces:
// such a word adds no more than seven spaces to the run before it. A look at eight
// bytes at once keeps the wrapper's walk over the text near 2 instructions a byte.
// A control byte below 0E that is ordinary sends its word to the byte-at-a-time walk.
bool OrdinaryWord(Word word) {
  const Word low = (word - kEachByte * kFirstUnwatchedControl) & ~word & kHighBits;
  const Word slash = HasZeroByte(word ^ (kEachByte * static_cast<unsigned char>(kSeparatorMark)));
  const Word open = HasZeroByte(word ^ (kEachByte * static_cast<unsigned char>(kTokenOpen)));
  return (low | slash | open) == 0 && word != kEachByte * static_cast<unsigned char>(kSpace);
}

// True when `byte`, put after `last`, makes a "//" of the two; CRs are never either.
constexpr bool EndsDoubleSlash(char last, char byte) {
  return last == kSeparatorMark && byte == kSeparatorMark;
}

}  // namespace

void LineWrapper::StartLine(bool wrap) {
  line_ = Line();
  for (OpenBracket* bracket : {&hidden_at_page_end_, &hidden_before_markup_, &pending_bracket_}) {
    if (bracket->found) *bracket = OpenBracket();
  }
  line_.wrapping = wrap;
  line_.wrap_asked = wrap;
  line_.window_background = start_background_;
  tokens_.Restart();
}

void LineWrapper::Lost(char32_t code_point) {
  lost_[line_.lost_count++] = {line_.window_offset + line_.window_size, code_point};
}

void LineWrapper::EndLine() {
  line_.fits = !line_.wrap_asked || (line_.window_offset == 0 &&
                                     (FittingPrefix(std::string_view(window_, line_.window_size),
                                                    in_token_, WindowFlat()) == line_.window_size ||
                                      PaddedAlready()));
  if (line_.wrapping && !line_.fits) {
    while (line_.window_size > 0 && line_.wrapping) Cut(true);
    if (!line_.wrapping) EndPiece();
    SettlePending(true);
    // Decided once the line is whole: the trial's pieces are only tried, not written.
    if (line_.nul && line_.pieces > 1 && !line_.cut_failed) {
      line_.cut_failed = true;
      line_.failure = CutFailure::kNul;
    }
  } else {
    EmitWindow();
    EndPiece();
  }
}

void LineWrapper::Put(char byte) {
  const std::size_t end = line_.window_offset + line_.window_size + 1;
  if (byte == kTab || byte == kCarriageReturn) line_.tab_or_cr_end = end;
  if (byte == kTokenOpen) line_.open_end = end;
  if (byte != kCarriageReturn) {
    ++line_.line_characters;
    line_.double_slash = line_.double_slash || EndsDoubleSlash(line_.last_put, byte);
    line_.last_put = byte;
  }
  line_.nul = line_.nul || byte == '\0';
  if (!line_.wrapping) {
    // Unwrapped, the window only gathers bytes to hand on together.
    window_[line_.window_size++] = byte;
    if (line_.window_size == kWrapLookahead) EmitWindow();
    return;
  }
  if (byte == kSpace) {
    // Spaces past a piece's width are dropped at a cut whatever their number.
    if (line_.trailing_spaces >= kMaxSpaceRun) {
      line_.dropped = true;
      return;
    }
    ++line_.trailing_spaces;
  } else {
    line_.trailing_spaces = 0;
  }
  const std::size_t at = line_.window_size;
  in_token_[at] = false;
  character_at_[at] = line_.line_characters - (byte != kCarriageReturn ? 1 : 0);
  window_[at] = byte;
  ++line_.window_size;
  if (!tokens_.PlainText(byte)) {
    TokenWatch watch{*this};
    tokens_.ReadByte(byte, watch);
  }
  if (line_.window_size == kWrapLookahead) Cut(false);
}

void LineWrapper::PutRun(std::string_view run) {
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

std::size_t LineWrapper::PutOrdinary(std::string_view run) {
  if (line_.wrapping && !tokens_.InText()) return 0;
  const std::size_t room = std::min(run.size(), kWrapLookahead - line_.window_size);
  std::size_t spaces = line_.wrapping ? line_.trailing_spaces : 0;
  std::size_t count = 0;
  while (count < room) {
    // Whole words, while the spaces before them and the seven a word may add stay
    // short of a run too long to keep; the spaces that end the last one run on.
    if (spaces + sizeof(Word) < kMaxSpaceRun) {
      const std::size_t start = count;
      while (room - count >= sizeof(Word) &&
             OrdinaryWord(byte_runs_internal::LoadWord(run.data() + count))) {
        count += sizeof(Word);
      }
      if (count != start) {
        spaces = 0;
        while (run[count - 1 - spaces] == kSpace) ++spaces;
      }
    }
    // Then a word's worth of bytes one at a time.
    const std::size_t stop = std::min(room, count + sizeof(Word));
    for (; count < stop; ++count) {
      const char byte = run[count];
      if (byte == kSpace) {
        if (line_.wrapping && spaces >= kMaxSpaceRun) break;
        ++spaces;
      } else if (kOrdinary[static_cast<unsigned char>(byte)]) {
        spaces = 0;
      } else {
        break;
      }
    }
    if (count < stop) break;
  }
  if (count == 0) return 0;
  std::memcpy(window_ + line_.window_size, run.data(), count);
  if (line_.wrapping) {
    std::fill_n(in_token_ + line_.window_size, count, false);
    line_.trailing_spaces = spaces;
  }
  line_.line_characters += count;
  line_.last_put = run[count - 1];
  line_.window_size += count;
  if (line_.window_size == kWrapLookahead) {
    if (line_.wrapping) {
      Cut(false);
    } else {
      EmitWindow();
    }
  }
  return count;
}

void LineWrapper::Cut(bool whole) {
  std::string_view text(window_, line_.window_size);
  bool limited = false;
  if (line_.text_token && line_.text_open >= line_.window_offset) {
    const std::size_t close = line_.text_close - line_.window_offset;
    limited = close < text.size();
    text = text.substr(0, close);
  }
  const PieceCut cut = CutPiece(text, in_token_, line_.first, whole && !limited, WindowFlat());
  if (pending_bracket_.found) SettlePending(false);
  if (!cut.found) {
    // The rest of the line goes on unwrapped.
    line_.cut_failed = true;
    line_.failure = cut.failure;
    EmitWindow();
    line_.wrapping = false;
    return;
  }
  sink_.PieceBytes(std::string_view(window_, cut.end));
  // Most pieces hold no "[" and lose no character.
  if (MayHoldOpen(0)) NoteOpenBracket(cut.end, whole && cut.next == line_.window_size);
  ReportLost(line_.window_offset + cut.next);
  EndPiece();
  line_.dropped = line_.dropped || cut.next != cut.end;
  const std::size_t left = line_.window_size - cut.next;
  std::size_t colours = 0;
  for (std::size_t i = 0; i < line_.colour_count; ++i) {
    if (colours_[i].at <= cut.next) {
      line_.window_background = colours_[i].background;
    } else {
      colours_[colours++] = {colours_[i].at - cut.next, colours_[i].background};
    }
  }
  line_.colour_count = colours;
  std::memmove(window_, window_ + cut.next, left);
  std::memmove(in_token_, in_token_ + cut.next, left * sizeof in_token_[0]);
  // Only a "[" is looked up there.
  if (MayHoldOpen(cut.next)) {
    std::memmove(character_at_, character_at_ + cut.next, left * sizeof character_at_[0]);
  }
  line_.window_size = left;
  line_.window_offset += cut.next;
  line_.first = false;
}

void LineWrapper::EmitWindow() {
  sink_.PieceBytes(std::string_view(window_, line_.window_size));
  ReportLost(line_.window_offset + line_.window_size);
  line_.window_offset += line_.window_size;
  line_.window_size = 0;
}

void LineWrapper::ReportLost(std::size_t offset) {
  if (line_.lost_count == 0) return;
  std::size_t reported = 0;
  while (reported < line_.lost_count && lost_[reported].offset < offset) {
    sink_.Lost(line_.pieces, lost_[reported++].code_point);
  }
  std::memmove(lost_, lost_ + reported, (line_.lost_count - reported) * sizeof lost_[0]);
  line_.lost_count -= reported;
}

void LineWrapper::EndPiece() {
  sink_.PieceEnd();
  ++line_.pieces;
}

}  // namespace vornel
