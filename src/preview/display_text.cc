#include "preview/display_text.h"

#include <algorithm>
#include <array>

#include "textio/text_format.h"

namespace vornel {
namespace {

constexpr char kTokenOpen = '[';
constexpr char kTokenClose = ']';
constexpr char kTab = '\t';
constexpr char kMenuKeysEnd = '|';
constexpr char kClosingLabelMark = '/';
// The most words of a token that is interpreted: "repeatseq 1 left 255".
constexpr std::size_t kMaxWords = 4;
// Room for the digits of a 64-bit number.
constexpr std::size_t kMaxDigits = 20;

// The names of the sixteen PC colours, by number; "gray" is light gray too.
constexpr std::array<std::string_view, 16> kColourNames = {
    "black",    "blue",         "green",    "cyan",      "red",        "magenta",
    "brown",    "lightgray",    "darkgray", "lightblue", "lightgreen", "lightcyan",
    "lightred", "lightmagenta", "yellow",   "white"};
constexpr std::string_view kGray = "gray";
constexpr int kNoColour = -1;

bool SameWord(std::string_view word, std::string_view lower_case) {
  if (word.size() != lower_case.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    char c = word[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != lower_case[i]) return false;
  }
  return true;
}

int ColourNumber(std::string_view word) {
  if (SameWord(word, kGray)) return kLightGray;
  for (std::size_t i = 0; i < kColourNames.size(); ++i) {
    if (SameWord(word, kColourNames[i])) return static_cast<int>(i);
  }
  return kNoColour;
}

// A whole decimal number, a sign allowed, held to Screen::kMaxPosition either way.
// False for anything else.
bool Position(std::string_view word, std::int64_t& value) {
  bool negative = false;
  if (!word.empty() && (word[0] == '-' || word[0] == '+')) {
    negative = word[0] == '-';
    word.remove_prefix(1);
  }
  if (word.empty()) return false;
  value = 0;
  for (const char c : word) {
    if (c < '0' || c > '9') return false;
    value = std::min(value * 10 + (c - '0'), Screen::kMaxPosition);
  }
  if (negative) value = -value;
  return true;
}

// The token's words, split at spaces. Returns how many; 0 when there are more than
// `words` can hold, since no such token is interpreted.
std::size_t SplitWords(std::string_view token, std::array<std::string_view, kMaxWords>& words) {
  std::size_t count = 0;
  while (!token.empty()) {
    const std::size_t start = token.find_first_not_of(' ');
    if (start == std::string_view::npos) break;
    token.remove_prefix(start);
    if (count == kMaxWords) return 0;
    const std::size_t end = std::min(token.find(' '), token.size());
    words[count++] = token.substr(0, end);
    token.remove_prefix(end);
  }
  return count;
}

}  // namespace

DisplayText& DisplayText::WriteBytes(std::string_view bytes) {
  const char* at = bytes.data();
  const char* const end = at + bytes.size();
  while (at != end) {
    if (state_ == State::kText) {
      const char* run = at;
      while (run != end && *run != kTokenOpen && *run != kLineFeed && *run != kTab) ++run;
      DrawRun(at, run);
      at = run;
      if (at == end) break;
    }
    Take(static_cast<unsigned char>(*at++));
  }
  return *this;
}

DisplayText& DisplayText::WriteUnsigned(std::uint64_t value) {
  char digits[kMaxDigits];
  std::size_t start = kMaxDigits;
  do {
    digits[--start] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  return WriteBytes(std::string_view(digits + start, kMaxDigits - start));
}

void DisplayText::DrawRun(const char* begin, const char* end) {
  for (; begin != end; ++begin) screen_.Draw(static_cast<unsigned char>(*begin));
}

void DisplayText::Take(unsigned char byte) {
  switch (state_) {
    case State::kText:
      if (byte == kTokenOpen) {
        state_ = State::kToken;
        token_length_ = 0;
      } else if (byte == kLineFeed) {
        screen_.NewLine();
      } else if (byte == kTab) {
        screen_.Tab();
      } else {
        screen_.Draw(byte);
      }
      break;
    case State::kToken:
      TakeInToken(byte);
      break;
    case State::kMenuKeys:
    case State::kChoice:
      if (byte == kLineFeed) {
        state_ = State::kText;
        screen_.NewLine();
      } else if (byte == kMenuKeysEnd && state_ == State::kMenuKeys) {
        state_ = State::kText;
      }
      break;
  }
}

void DisplayText::TakeInToken(unsigned char byte) {
  if (byte == kTokenClose) {
    state_ = State::kText;
    Interpret();
  } else if (byte == kLineFeed) {
    DrawOpenToken();
    screen_.NewLine();
  } else if (token_length_ == kMaxToken) {
    DrawOpenToken();
    Take(byte);
  } else {
    token_[token_length_++] = static_cast<char>(byte);
  }
}

void DisplayText::DrawOpenToken() {
  state_ = State::kText;
  screen_.Draw(kTokenOpen);
  // What the token held has no "]" and no line end, so it is all text.
  for (std::size_t i = 0; i < token_length_; ++i) {
    if (token_[i] == kTab) {
      screen_.Tab();
    } else {
      screen_.Draw(static_cast<unsigned char>(token_[i]));
    }
  }
}

void DisplayText::Interpret() {
  const std::string_view token(token_, token_length_);
  std::array<std::string_view, kMaxWords> words;
  const std::size_t count = SplitWords(token, words);
  const std::string_view first = count > 0 ? words[0] : std::string_view();
  std::int64_t row = 0;
  std::int64_t column = 0;
  if (count == 1 && SameWord(first, "cls")) {
    screen_.Clear();
  } else if (count == 4 && SameWord(first, "repeatseq") && words[1] == "1" &&
             SameWord(words[2], "left") && words[3] == "255") {
    screen_.ColumnOne();
  } else if (count == 1 && SameWord(first, "right")) {
    screen_.Right();
  } else if (count == 3 && SameWord(first, "locate") && Position(words[1], row) &&
             Position(words[2], column)) {
    screen_.Locate(row, column);
  } else if (count == 1 && SameWord(first, "menu")) {
    screen_.MarkAnswer();
    state_ = State::kMenuKeys;
  } else if (count == 1 && SameWord(first, "choice")) {
    state_ = State::kChoice;
  } else if ((count == 2 && SameWord(first, "goto")) ||
             (count == 1 && first.size() > 1 && first[0] == kClosingLabelMark)) {
    // Labels and jumps between them draw nothing.
  } else if (count == 1 && ColourNumber(first) != kNoColour) {
    const auto foreground = static_cast<unsigned char>(ColourNumber(first));
    screen_.SetColours(ColourPair(foreground, Background(screen_.Colours())));
  } else if (count == 3 && SameWord(words[1], "on") && ColourNumber(first) != kNoColour &&
             ColourNumber(words[2]) != kNoColour) {
    screen_.SetColours(ColourPair(static_cast<unsigned char>(ColourNumber(first)),
                                  static_cast<unsigned char>(ColourNumber(words[2]))));
  } else {
    unknown_.UnknownToken(token);
  }
}

}  // namespace vornel
