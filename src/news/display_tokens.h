// The display language as a caller's terminal reads it: which bytes are drawn, which
// move the cursor, and which make up the bracketed tokens that act on the screen. The
// preview draws by it, the checker measures by it and the fix cuts by it, so what one
// of them takes for a token the others take for one too.
#ifndef VORNEL_NEWS_DISPLAY_TOKENS_H_
#define VORNEL_NEWS_DISPLAY_TOKENS_H_

#include <algorithm>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string_view>
#include <utility>

#include "textio/byte_runs.h"
#include "textio/text_format.h"

namespace vornel {

inline constexpr char kTokenOpen = '[';
inline constexpr char kTokenClose = ']';
inline constexpr char kTab = '\t';
// Ends the keys that follow a [menu] token.
inline constexpr char kMenuKeysEnd = '|';

// What a token asks of the screen.
enum class TokenAction {
  kClear,       // [cls]: blank the screen, the cursor home
  kColumnOne,   // [repeatseq 1 left 255]: the cursor to column 1
  kRight,       // [right]: the cursor a cell right
  kLocate,      // [locate row column]
  kMenu,        // [menu]: the answer goes here; the keys up to "|" are not drawn
  kChoice,      // [choice]: the rest of the line is not drawn
  kNothing,     // [goto label] and [/label]: jumps and labels draw nothing
  kForeground,  // [yellow]: the colour of the text after it
  kColours,     // [white on blue]: its colour and background
  kUnknown,     // anything else, which draws nothing either
};

struct TokenMeaning {
  // A locate's numbers are held to this either way: far more than any file can reach.
  static constexpr std::int64_t kMaxPosition = 1'000'000'000'000;

  TokenAction action = TokenAction::kUnknown;
  std::int64_t row = 0;  // for kLocate, as written: the screen keeps it in bounds
  std::int64_t column = 0;
  unsigned char foreground = 0;  // a PC colour, from 0 to 15
  unsigned char background = 0;  // for kColours
};

// What the token `token`, the text between its brackets, means.
TokenMeaning ReadToken(std::string_view token);

// The colours a caller's screen starts in, before any token: light gray on black.
inline constexpr unsigned char kStartForeground = 7;
inline constexpr unsigned char kStartBackground = 0;

// The name of PC colour `colour`, from 0 to 15, as a token writes it.
std::string_view ColourName(unsigned char colour);

// Room for the token LikelyToken suggests.
inline constexpr std::size_t kLikelyTokenRoom = 64;

// The token that `token`, which means nothing to the display, was most likely meant to
// be: one that means something and is a few edits (a letter added, dropped or changed,
// or two swapped; either case alike) from it, written into `out`. A one-word name of up
// to seven letters allows one edit, a longer one two, and a space written inside it
// counts as one; the words of a longer token are measured one by one. Empty when there
// is none, when `token` means something itself, or when the suggestion does not fit.
std::string_view LikelyToken(std::string_view token, char (&out)[kLikelyTokenRoom]);

// Reads display text as it arrives, in writes of any size, a token split across
// writes included, and tells a reader what it is made of:
//   Text(run)            bytes drawn one cell each; no line feed or tab among them
//   LineFeed(), Tab()    the cursor moves
//   Token(text, meaning) a closed token; `text` is what stood between its brackets
// A "[" opens a token and the next "]" closes it. A line feed before the "]", or a
// token that outgrows kTokenRoom, gives it up: the "[" and what followed are text
// after all. The keys after a [menu] up to its "|" and the rest of a [choice]'s line
// are told of no more than their line feed.
class DisplayTokens {
 public:
  // The most bytes a token holds between its brackets.
  static constexpr std::size_t kTokenRoom = 1024;

  // The bytes the reader acts on between tokens: every other byte there is text, told
  // to the reader as such and nothing more. Code that skips over text without the
  // reader stops at these.
  static constexpr char kTextStops[] = {kTokenOpen, kLineFeed, kTab};
  static constexpr bool StopsText(char byte) {
    return std::find(std::begin(kTextStops), std::end(kTextStops), byte) != std::end(kTextStops);
  }

  DisplayTokens() = default;
  DisplayTokens(const DisplayTokens&) = delete;
  DisplayTokens& operator=(const DisplayTokens&) = delete;

  template <class Reader>
  void Read(std::string_view bytes, Reader& reader) {
    const char* at = bytes.data();
    const char* const end = at + bytes.size();
    while (at != end) {
      if (state_ == State::kText) {
        const char* run = FindTextStop(at, end, std::make_index_sequence<std::size(kTextStops)>());
        if (run != at) reader.Text(std::string_view(at, static_cast<std::size_t>(run - at)));
        at = run;
        if (at == end) break;
      } else if (state_ == State::kToken) {
        at = Collect(at, end, reader);
        if (at == end) break;
      }
      Take(*at++, reader);
    }
  }

  // Reads the one byte `byte`.
  template <class Reader>
  void ReadByte(char byte, Reader& reader) {
    Take(byte, reader);
  }

  // Back to plain text, as at the start of a display.
  void Restart() { state_ = State::kText; }

  // True while a "[" awaits its "]".
  bool TokenOpen() const { return state_ == State::kToken; }
  // True between tokens, where a byte other than "[", a line feed or a tab is text.
  bool InText() const { return state_ == State::kText; }
  // True when `byte` would be plain text, told to the reader as such and nothing more.
  bool PlainText(char byte) const { return state_ == State::kText && !StopsText(byte); }
  // The bytes of the token awaiting its "]", its "[" included.
  std::size_t OpenLength() const { return token_length_ + 1; }

 private:
  enum class State {
    kText,
    kToken,     // after "[", awaiting "]"
    kMenuKeys,  // after "[menu]", up to "|"
    kChoice,    // after "[choice]", up to the line end
  };

  // The first of kTextStops in [at, end); `end` when there is none.
  template <std::size_t... kStop>
  static const char* FindTextStop(const char* at, const char* end, std::index_sequence<kStop...>) {
    return FindAnyOf<kTextStops[kStop]...>(at, end);
  }

  template <class Reader>
  void Take(char byte, Reader& reader) {
    switch (state_) {
      case State::kText:
        if (byte == kTokenOpen) {
          state_ = State::kToken;
          token_length_ = 0;
        } else if (byte == kLineFeed) {
          reader.LineFeed();
        } else if (byte == kTab) {
          reader.Tab();
        } else {
          reader.Text(std::string_view(&byte, 1));
        }
        break;
      case State::kToken:
        TakeInToken(byte, reader);
        break;
      case State::kMenuKeys:
      case State::kChoice:
        if (byte == kLineFeed) {
          state_ = State::kText;
          reader.LineFeed();
        } else if (byte == kMenuKeysEnd && state_ == State::kMenuKeys) {
          state_ = State::kText;
        }
        break;
    }
  }

  // Adds the bytes from `at` on to the open token, up to the "]" or line feed that
  // decides it, which it returns; or else gives the token up at the first byte that
  // finds its room full, returned to be read as text.
  template <class Reader>
  const char* Collect(const char* at, const char* end, Reader& reader) {
    const char* const stop = FindAnyOf<kTokenClose, kLineFeed>(at, end);
    const std::size_t wanted = static_cast<std::size_t>(stop - at);
    const std::size_t taken = std::min(wanted, kTokenRoom - token_length_);
    std::memcpy(token_ + token_length_, at, taken);
    token_length_ += taken;
    if (taken != wanted) GiveUp(reader);
    return at + taken;
  }

  template <class Reader>
  void TakeInToken(char byte, Reader& reader) {
    if (byte == kTokenClose) {
      const std::string_view token(token_, token_length_);
      const TokenMeaning meaning = Meaning(token);
      state_ = meaning.action == TokenAction::kMenu     ? State::kMenuKeys
               : meaning.action == TokenAction::kChoice ? State::kChoice
                                                        : State::kText;
      reader.Token(token, meaning);
    } else if (byte == kLineFeed) {
      GiveUp(reader);
      reader.LineFeed();
    } else if (token_length_ == kTokenRoom) {
      GiveUp(reader);
      Take(byte, reader);
    } else {
      token_[token_length_++] = byte;
    }
  }

  // The token held is text after all. It holds no "]" and no line feed.
  template <class Reader>
  void GiveUp(Reader& reader) {
    state_ = State::kText;
    reader.Text(std::string_view(&kTokenOpen, 1));
    std::string_view rest(token_, token_length_);
    while (!rest.empty()) {
      const std::size_t tab = rest.find(kTab);
      if (tab != 0) reader.Text(rest.substr(0, tab));
      if (tab == std::string_view::npos) break;
      reader.Tab();
      rest.remove_prefix(tab + 1);
    }
  }

  // What `token` means, read again only when it is not remembered.
  TokenMeaning Meaning(std::string_view token) {
    if (token.size() >= kRememberedRoom) return ReadToken(token);
    // The token's first bytes as two words, mixed: its place among the remembered.
    std::uint64_t words[2] = {};
    std::memcpy(words, token.data(), std::min(token.size(), sizeof words));
    const std::uint64_t mixed = (words[0] ^ (words[1] * kMix) ^ token.size()) * kMix;
    const auto place = static_cast<std::size_t>(mixed >> kPlaceShift);
    Remembered& last = remembered_[place];
    if (!held_[place] || token != std::string_view(last.text, last.length)) {
      held_[place] = true;
      last.length = token.copy(last.text, sizeof last.text);
      last.meaning = ReadToken(token);
    }
    return last.meaning;
  }

  // The display writes the same few tokens on every page, and each row's [locate] on
  // every page again: short tokens are remembered with their meaning, in a place their
  // bytes choose, the last one that chose it kept. Reading each token afresh would cost
  // the previews about a tenth more instructions, the check about a thirtieth.
  // Room for the longest the display writes on every page, "repeatseq 1 left 255".
  static constexpr std::size_t kRememberedRoom = 24;
  static constexpr int kPlaceBits = 8;
  static constexpr std::size_t kRemembered = std::size_t{1} << kPlaceBits;
  static constexpr int kPlaceShift = 64 - kPlaceBits;
  static constexpr std::uint64_t kMix = 0x9E37'79B9'7F4A'7C15;  // 2^64 over the golden ratio
  struct Remembered {
    char text[kRememberedRoom];
    std::size_t length;
    TokenMeaning meaning;
  };

  State state_ = State::kText;
  char token_[kTokenRoom];
  std::size_t token_length_ = 0;
  // Only the places held are ever read, so that a reader is cheap to make.
  std::bitset<kRemembered> held_;
  Remembered remembered_[kRemembered];
};

// The first token of `text`, read from plain text: where its "[" stands, its bytes
// from there (up to and including its "]" when closed, else as far as it got), and
// what became of it.
struct FirstToken {
  enum class Fate {
    kNone,     // `text` holds no "["
    kClosed,   // a "]" closed it
    kOpen,     // it is open where `text` ends: what follows decides
    kGivenUp,  // a line feed or its length made it text
  };
  static constexpr std::size_t kNone = std::string_view::npos;

  std::size_t at = kNone;
  std::string_view text;
  Fate fate = Fate::kNone;
};
FirstToken FindFirstToken(std::string_view text);
// The first token of `text` that no "]" closes, as in "a [b] c [d", or else its first
// token; `at` counts from the start of `text`.
FirstToken FindTokenLeftOpen(std::string_view text);

// True when `after` closes the token `open`, which starts with its "[" and is left
// open by the text it ends: a "]" comes in time, before a line feed.
bool ClosesOpenToken(std::string_view open, std::string_view after);

// The cells of text that display text draws, a tab counted as one, when the mark-up
// written after it follows: a token the text leaves open draws nothing when that
// mark-up closes it, and all of its bytes when it gives the token up.
class DrawnWidth {
 public:
  // More text, whose cells count.
  DrawnWidth& Text(std::string_view text);
  // Mark-up written after all the text: it counts for nothing itself. When none of it
  // decides a token the text left open, the token is taken as closed.
  DrawnWidth& Then(std::string_view markup);
  std::size_t Cells() const;

 private:
  struct Counter {
    std::size_t cells = 0;
    bool counting = true;
    bool decided = false;  // once the text's open token met what became of it
    bool closed = false;
    void Text(std::string_view run) { Count(run.size()); }
    void Tab() { Count(1); }
    void LineFeed() { Decide(false); }
    void Token(std::string_view, const TokenMeaning&) { Decide(true); }
    void Count(std::size_t drawn) {
      if (counting) cells += drawn;
      Decide(false);
    }
    // What the mark-up after the text does first decides the token the text left open.
    void Decide(bool by_close) {
      if (counting || decided) return;
      decided = true;
      closed = by_close;
    }
  };

  DisplayTokens tokens_;
  Counter counter_;
  std::size_t open_length_ = 0;  // of the token the text left open
};

}  // namespace vornel

#endif  // VORNEL_NEWS_DISPLAY_TOKENS_H_
