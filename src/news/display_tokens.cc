#include "news/display_tokens.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace vornel {
namespace {

constexpr char kWordBreak = ' ';
constexpr char kClosingLabelMark = '/';
constexpr int kDecimalBase = 10;

// The words of the tokens that mean something; any letter may be a capital.
constexpr std::string_view kClearWord = "cls";
// "repeatseq 1 left 255" sends 255 cursor-lefts: column 1 from anywhere on a row.
constexpr std::string_view kColumnOneWords[] = {"repeatseq", "1", "left", "255"};
// The most words of a token that means something.
constexpr std::size_t kMaxWords = std::size(kColumnOneWords);
constexpr std::string_view kRightWord = "right";
constexpr std::string_view kLocateWord = "locate";
constexpr std::string_view kMenuWord = "menu";
constexpr std::string_view kChoiceWord = "choice";
constexpr std::string_view kGotoWord = "goto";
constexpr std::string_view kOnWord = "on";
// How many words the tokens with arguments take: "locate ROW COLUMN", "goto LABEL",
// "FOREGROUND on BACKGROUND"; a label, "/LABEL", is one word with a name after its
// mark.
constexpr std::size_t kLocateWords = 3;
constexpr std::size_t kGotoWords = 2;
constexpr std::size_t kColoursWords = 3;
constexpr std::size_t kShortestLabel = 2;

// The names of the sixteen PC colours, by number; "gray" is light gray too.
constexpr std::string_view kColourNames[] = {"black",    "blue",         "green",      "cyan",
                                             "red",      "magenta",      "brown",      "lightgray",
                                             "darkgray", "lightblue",    "lightgreen", "lightcyan",
                                             "lightred", "lightmagenta", "yellow",     "white"};
constexpr std::string_view kGray = "gray";
constexpr std::string_view kLightGray = "lightgray";
constexpr int kNoColour = -1;

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameWord(std::string_view word, std::string_view lower_case) {
  if (word.size() != lower_case.size()) return false;
  // From the end: the names of the light colours share their start.
  for (std::size_t i = word.size(); i > 0; --i) {
    if (Lower(word[i - 1]) != lower_case[i - 1]) return false;
  }
  return true;
}

int ColourNumber(std::string_view word) {
  if (SameWord(word, kGray)) word = kLightGray;
  for (std::size_t i = 0; i < std::size(kColourNames); ++i) {
    if (SameWord(word, kColourNames[i])) return static_cast<int>(i);
  }
  return kNoColour;
}

// A whole decimal number, a sign allowed, held to TokenMeaning::kMaxPosition either
// way. False for anything else.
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
    value = std::min(value * kDecimalBase + (c - '0'), TokenMeaning::kMaxPosition);
  }
  if (negative) value = -value;
  return true;
}

// The token's words, split at spaces. Returns how many; 0 when there are more than
// `words` can hold, since no such token means anything.
std::size_t SplitWords(std::string_view token, std::array<std::string_view, kMaxWords>& words) {
  std::size_t count = 0;
  std::size_t at = 0;
  while (true) {
    while (at < token.size() && token[at] == kWordBreak) ++at;
    if (at == token.size()) return count;
    if (count == kMaxWords) return 0;
    const std::size_t start = at;
    while (at < token.size() && token[at] != kWordBreak) ++at;
    words[count++] = token.substr(start, at - start);
  }
}

// A token is taken for a slip of one that means something when each of its words is
// at most this many edits from the word meant, and all of them together too.
constexpr std::size_t kMostEdits = 2;
constexpr std::size_t kTooFar = kMostEdits + 1;
// Room for a word's row of edits: every word meant is at most 12 letters long, so a word
// further than kMostEdits in length from all of them is never measured.
constexpr std::size_t kLongestMeasured = 16;
static_assert(std::ranges::all_of(kColourNames, [](std::string_view name) {
  return name.size() + kMostEdits <= kLongestMeasured;
}));

// The edits from `word` to `meant`, which is in lower case: a letter added, dropped or
// changed, or two neighbours swapped, each counts one, letters in either case alike.
// kTooFar for anything further than kMostEdits.
std::size_t AllEdits(std::string_view word, std::string_view meant) {
  if (word.size() > meant.size() + kMostEdits || meant.size() > word.size() + kMostEdits) {
    return kTooFar;
  }
  // Three rows of the table: two above the one being filled, for a swap.
  std::array<std::size_t, kLongestMeasured + 1> before{}, above{}, row{};
  for (std::size_t j = 0; j <= word.size(); ++j) above[j] = j;
  for (std::size_t i = 1; i <= meant.size(); ++i) {
    row[0] = i;
    std::size_t nearest = row[0];
    for (std::size_t j = 1; j <= word.size(); ++j) {
      const bool same = Lower(word[j - 1]) == meant[i - 1];
      row[j] = std::min({above[j] + 1, row[j - 1] + 1, above[j - 1] + (same ? 0 : 1)});
      if (i > 1 && j > 1 && Lower(word[j - 1]) == meant[i - 2] &&
          Lower(word[j - 2]) == meant[i - 1]) {
        row[j] = std::min(row[j], before[j - 2] + 1);
      }
      nearest = std::min(nearest, row[j]);
    }
    // No later row comes nearer than this one, less one.
    if (nearest > kMostEdits) return kTooFar;
    before = above;
    above = row;
  }
  return std::min(above[word.size()], kTooFar);
}

// AllEdits, but kTooFar for a word too short for a slip: a word meant has more than
// twice as many letters as the edits from it, so that "new" is not taken for "red",
// nor "mon" for "menu". The words of a token of several words are held to this.
std::size_t Edits(std::string_view word, std::string_view meant) {
  const std::size_t edits = AllEdits(word, meant);
  return 2 * edits >= meant.size() ? kTooFar : edits;
}

// A one-word name of this many letters or more allows two edits; a shorter one, one.
// Two edits from a short name reach too many real words: "blink" is not "black".
constexpr std::size_t kLettersForTwoEdits = 8;

// The edits from the one-word token `word` to the name `meant`, the `spaces` the
// sysop wrote inside it counted one each; kTooFar past what the name's length allows.
std::size_t NameEdits(std::string_view word, std::string_view meant, std::size_t spaces) {
  const std::size_t allowed = meant.size() >= kLettersForTwoEdits ? kMostEdits : 1;
  const std::size_t edits = AllEdits(word, meant) + spaces;
  return edits > allowed ? kTooFar : edits;
}

// The word a slip was meant as, and the edits from the slip to it.
struct Meant {
  std::string_view word;
  std::size_t edits = kTooFar;
  void Take(std::string_view candidate, std::size_t to) {
    if (to < edits) *this = {candidate, to};
  }
  void Consider(std::string_view slip, std::string_view candidate) {
    Take(candidate, Edits(slip, candidate));
  }
};

Meant MeantColour(std::string_view slip) {
  Meant meant;
  for (const std::string_view name : kColourNames) meant.Consider(slip, name);
  meant.Consider(slip, kGray);
  return meant;
}

// The one-word token that `word`, written with `spaces` inside it, was meant as.
Meant MeantName(std::string_view word, std::size_t spaces) {
  Meant meant;
  for (const std::string_view name : kColourNames) meant.Take(name, NameEdits(word, name, spaces));
  meant.Take(kGray, NameEdits(word, kGray, spaces));
  for (const std::string_view name : {kClearWord, kRightWord, kMenuWord, kChoiceWord}) {
    meant.Take(name, NameEdits(word, name, spaces));
  }
  return meant;
}

// The one-word token that the words of `token`, run together, were meant as, when no
// token of several words was: "light green" for "lightgreen". Each space between its
// first and last word is an edit.
Meant MeantJoined(std::string_view token) {
  char joined[kLongestMeasured];
  std::size_t length = 0;
  std::size_t spaces = 0;
  const std::size_t first = token.find_first_not_of(kWordBreak);
  const std::size_t last = token.find_last_not_of(kWordBreak);
  if (first == std::string_view::npos) return {};
  for (const char byte : token.substr(first, last + 1 - first)) {
    if (byte == kWordBreak) {
      ++spaces;
    } else if (length == sizeof joined) {
      return {};
    } else {
      joined[length++] = byte;
    }
  }
  if (spaces > kMostEdits) return {};
  return MeantName(std::string_view(joined, length), spaces);
}

// Writes a suggestion word by word into a fixed buffer; remembers when it overflows.
class Suggestion {
 public:
  explicit Suggestion(char (&out)[kLikelyTokenRoom]) : out_(out) {}
  Suggestion& Add(std::string_view text) {
    if (text.size() > kLikelyTokenRoom - length_) {
      overflow_ = true;
    } else {
      length_ += text.copy(out_ + length_, text.size());
    }
    return *this;
  }
  std::string_view Text() const {
    return overflow_ ? std::string_view() : std::string_view(out_, length_);
  }

 private:
  char* out_;
  std::size_t length_ = 0;
  bool overflow_ = false;
};

// Follows what becomes of the token a text opens.
struct Fate {
  bool decided = false;
  bool closed = false;
  void Text(std::string_view) { Decide(false); }
  void Tab() { Decide(false); }
  void LineFeed() { Decide(false); }
  void Token(std::string_view, const TokenMeaning&) { Decide(true); }
  void Decide(bool by_close) {
    if (decided) return;
    decided = true;
    closed = by_close;
  }
};

}  // namespace

TokenMeaning ReadToken(std::string_view token) {
  std::array<std::string_view, kMaxWords> words;
  const std::size_t count = SplitWords(token, words);
  const std::string_view first = count > 0 ? words[0] : std::string_view();
  TokenMeaning meaning;
  if (count == 1 && SameWord(first, kClearWord)) {
    meaning.action = TokenAction::kClear;
  } else if (count == std::size(kColumnOneWords) &&
             std::equal(words.begin(), words.begin() + count, std::begin(kColumnOneWords),
                        SameWord)) {
    meaning.action = TokenAction::kColumnOne;
  } else if (count == 1 && SameWord(first, kRightWord)) {
    meaning.action = TokenAction::kRight;
  } else if (count == kLocateWords && SameWord(first, kLocateWord) &&
             Position(words[1], meaning.row) && Position(words[2], meaning.column)) {
    meaning.action = TokenAction::kLocate;
  } else if (count == 1 && SameWord(first, kMenuWord)) {
    meaning.action = TokenAction::kMenu;
  } else if (count == 1 && SameWord(first, kChoiceWord)) {
    meaning.action = TokenAction::kChoice;
  } else if ((count == kGotoWords && SameWord(first, kGotoWord)) ||
             (count == 1 && first.size() >= kShortestLabel && first[0] == kClosingLabelMark)) {
    meaning.action = TokenAction::kNothing;
  } else if (count == 1) {
    const int colour = ColourNumber(first);
    if (colour != kNoColour) {
      meaning.action = TokenAction::kForeground;
      meaning.foreground = static_cast<unsigned char>(colour);
    }
  } else if (count == kColoursWords && SameWord(words[1], kOnWord)) {
    const int foreground = ColourNumber(first);
    const int background = foreground != kNoColour ? ColourNumber(words[2]) : kNoColour;
    if (background != kNoColour) {
      meaning.action = TokenAction::kColours;
      meaning.foreground = static_cast<unsigned char>(foreground);
      meaning.background = static_cast<unsigned char>(background);
    }
  }
  return meaning;
}

std::string_view ColourName(unsigned char colour) {
  return kColourNames[colour % std::size(kColourNames)];
}

std::string_view LikelyToken(std::string_view token, char (&out)[kLikelyTokenRoom]) {
  if (ReadToken(token).action != TokenAction::kUnknown) return {};
  std::array<std::string_view, kMaxWords> words;
  const std::size_t count = SplitWords(token, words);
  Suggestion suggestion(out);
  std::size_t edits = kTooFar;
  std::int64_t position = 0;
  if (count == 1) {
    const Meant meant = MeantName(words[0], 0);
    edits = meant.edits;
    suggestion.Add(meant.word);
  } else if (count == kGotoWords) {
    edits = Edits(words[0], kGotoWord);
    suggestion.Add(kGotoWord).Add(" ").Add(words[1]);
  } else if (count == kLocateWords && Position(words[1], position) &&
             Position(words[2], position)) {
    edits = Edits(words[0], kLocateWord);
    suggestion.Add(kLocateWord).Add(" ").Add(words[1]).Add(" ").Add(words[2]);
  } else if (count == kColoursWords) {
    const Meant foreground = MeantColour(words[0]);
    const Meant background = MeantColour(words[2]);
    // "on" is too short for the rule on slips: one edit from it is allowed here.
    const std::size_t on = AllEdits(words[1], kOnWord) <= 1 ? AllEdits(words[1], kOnWord) : kTooFar;
    edits = foreground.edits + on + background.edits;
    suggestion.Add(foreground.word).Add(" ").Add(kOnWord).Add(" ").Add(background.word);
  } else if (count == std::size(kColumnOneWords)) {
    edits = 0;
    for (std::size_t i = 0; i < count; ++i) {
      edits += Edits(words[i], kColumnOneWords[i]);
      suggestion.Add(i > 0 ? " " : "").Add(kColumnOneWords[i]);
    }
  }
  if (count > 1 && (edits == 0 || edits > kMostEdits)) {
    const Meant joined = MeantJoined(token);
    if (joined.edits > kMostEdits) return {};
    return Suggestion(out).Add(joined.word).Text();
  }
  if (edits == 0 || edits > kMostEdits) return {};
  return suggestion.Text();
}

FirstToken FindFirstToken(std::string_view text) {
  FirstToken first;
  first.at = text.find(kTokenOpen);
  if (first.at == FirstToken::kNone) return first;
  // Up to its "[", the text is plain: nothing there opens a token or ends one.
  DisplayTokens tokens;
  Fate fate;
  std::size_t end = first.at;
  while (end < text.size() && !fate.decided) tokens.Read(text.substr(end++, 1), fate);
  if (!fate.decided) {
    first.fate = FirstToken::Fate::kOpen;
  } else if (fate.closed) {
    first.fate = FirstToken::Fate::kClosed;
  } else {
    first.fate = FirstToken::Fate::kGivenUp;
    --end;  // the byte that gave it up is not its own
  }
  first.text = text.substr(first.at, end - first.at);
  return first;
}

FirstToken FindTokenLeftOpen(std::string_view text) {
  const FirstToken first = FindFirstToken(text);
  FirstToken token = first;
  while (token.fate == FirstToken::Fate::kClosed) {
    const std::size_t next = token.at + token.text.size();
    token = FindFirstToken(text.substr(next));
    if (token.fate == FirstToken::Fate::kNone) return first;
    token.at += next;
  }
  return token;
}

bool ClosesOpenToken(std::string_view open, std::string_view after) {
  DisplayTokens tokens;
  Fate fate;
  tokens.Read(open, fate);
  fate = Fate();
  tokens.Read(after, fate);
  return fate.closed;
}

DrawnWidth& DrawnWidth::Text(std::string_view text) {
  tokens_.Read(text, counter_);
  open_length_ = tokens_.TokenOpen() ? tokens_.OpenLength() : 0;
  return *this;
}

DrawnWidth& DrawnWidth::Then(std::string_view markup) {
  counter_.counting = false;
  tokens_.Read(markup, counter_);
  return *this;
}

std::size_t DrawnWidth::Cells() const {
  const bool given_up = open_length_ > 0 && counter_.decided && !counter_.closed;
  return counter_.cells + (given_up ? open_length_ : 0);
}

}  // namespace vornel
