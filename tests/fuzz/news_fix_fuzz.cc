// Fixes random news texts and checks what the fix promises: (a) every body line is at
// most 68 characters (CRs, which vornel drops, left out) and drawn within column 80,
// or 69 with blanks after a "[" it leaves open, or reported, (b) each line's words, after the code
// page mapping, are the old line's in order, (c) lines that start a title or a separator are the
// old ones after the mapping, (d) a second fix changes nothing, (e) every page keeps its title: the
// titles vornel reads from the new text are those it reads from the old one after the
// mapping, line for line, but for the items the fix reports as joined; (f) where no
// item was joined, every glyph the screen showed of the old text after the mapping,
// unwrapped, is still shown on its page and in order (as often where text ran on past
// the last column; not at all where some still does); and no byte below 20 (but line
// ends) nor 7F appears that was not there; (g) no word is split across rows unless the
// fix reports the line, the word is too long for a row, or mark-up or "//" in it
// decides the cut. A token the display knows that vornel's cut split, callers saw as
// text; the fix keeps it whole, and (f) holds the rest. What is a title, a separator or a body
// line is what the reader's pieces say, never a rule of its own.
//
// Input: each byte picks a piece of text from a table (letters, spaces, mark-up,
// slashes, line ends, PC bytes, UTF-8 the fix converts or cannot), fixed for page
// 437. A first byte from F8 to FC instead picks a script and the page that holds all
// its letters, and the bytes after it pick from the same table, its one accented
// letter left out, and from the script's letters, some of them decomposed.
#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "codepage/code_page.h"
#include "codepage/text_encoding.h"
#include "codepage/utf8_rule.h"
#include "codepage/utf8_to_cp437.h"
#include "fix/fix_text.h"
#include "fix/fix_wrap.h"
#include "fuzz/fuzz_files.h"
#include "news/display_tokens.h"
#include "news/news_pieces.h"
#include "news/screen_columns.h"
#include "support/shown_text.h"

namespace {

using namespace vornel::fuzz;  // Require and the scratch files

constexpr std::string_view kMark = "\xEF\xBB\xBF";

constexpr std::string_view kPieces[] = {
    "a",
    "b",
    "c",
    "word",
    "longerword",
    "abcdefghijklmnopqrstuvwxyz",
    " ",
    " ",
    "  ",
    "\t",
    "[",
    "]",
    "[yellow on blue]",
    "/",
    "//",
    "\n",
    "\n",
    "\r\n",
    "\r",
    "\x82",
    "\xC4",
    "\xDB\xB0",
    "\xC9\xCD\xBB",
    "\xC3\xA9",
    "\xE2\x82\xAC",
    "\xE2\x94\x80",
    "\xE2\x94\x90",
    "\xE2\x80\x9C",
    "\xE2\x80\xA6",
    "\xC2\xA0",
    "\xE2\x80\xA2",
    "\xE2\x86\x92",
    "\xEF\xBB\xBF",
    "\xF0\x9F\x98\x80",
    "\x1A",
    std::string_view("\0", 1),
};

// The lines of `text` without their line ends (a CR before LF belongs to the end).
std::vector<std::string> Lines(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    const std::size_t next = end == std::string_view::npos ? text.size() : end + 1;
    if (end == std::string_view::npos) end = text.size();
    if (end > 0 && end < text.size() && text[end - 1] == '\r') --end;
    lines.emplace_back(text.substr(0, end));
    text.remove_prefix(next);
  }
  return lines;
}

// The one letter of the table above that not every page holds.
constexpr std::string_view kAccentedLetter = "\xC3\xA9";

// Letters of a script, in UTF-8, and the page that holds every one of them.
struct Script {
  vornel::CodePage page;
  std::string_view letters[12];
};

constexpr Script kScripts[] = {
    {vornel::CodePage::k437,
     {"\xC3\xA4", "\xC3\x89", "\xC3\xB1", "\xC3\xBC", "\xC3\x9F", "u\xCC\x88"}},
    {vornel::CodePage::k850,
     {"\xC3\x81", "\xC3\x8D", "\xC3\x93", "\xC3\x9A", "\xC3\xA3", "\xC3\xB5", "\xC3\x80",
      "\xC3\x88", "\xC2\xBF", "o\xCC\x88", "A\xCC\x81"}},
    {vornel::CodePage::k852,
     {"\xC4\x8D", "\xC5\x99", "\xC5\xBE", "\xC5\x82", "\xC4\x85", "\xC4\x99", "\xC5\x9B",
      "\xC5\xAF", "\xC5\x81", "\xC5\xBD", "c\xCC\x8C"}},
    {vornel::CodePage::k866,
     {"\xD0\xBF", "\xD1\x80", "\xD0\xB8", "\xD0\xB2", "\xD0\xB5", "\xD1\x82", "\xD0\x96",
      "\xD1\x91", "\xD0\xAF", "\xD0\xB5\xCC\x88",
      "\xD0\xBF\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82"}},
    {vornel::CodePage::k737,
     {"\xCE\xB1", "\xCE\xB2", "\xCE\xA9", "\xCE\xBB", "\xCF\x82", "\xCE\xA3", "\xCE\xAC",
      "\xCF\x8E", "\xCE\xB1\xCC\x81", "\xCE\xBB\xCF\x8C\xCE\xB3\xCE\xBF\xCF\x82"}},
};
constexpr unsigned char kFirstScriptByte = 0xF8;

std::size_t LetterCount(const Script& script) {
  std::size_t count = 0;
  while (count < std::size(script.letters) && !script.letters[count].empty()) ++count;
  return count;
}

// The news text `data` stands for, and the page to fix it for.
std::string Generate(const std::uint8_t* data, std::size_t size, vornel::CodePage& page) {
  std::string news;
  page = vornel::CodePage::k437;
  if (size == 0 || data[0] < kFirstScriptByte ||
      data[0] >= kFirstScriptByte + std::size(kScripts)) {
    for (std::size_t i = 0; i < size; ++i) news += kPieces[data[i] % std::size(kPieces)];
    return news;
  }
  const Script& script = kScripts[data[0] - kFirstScriptByte];
  page = script.page;
  std::size_t accented = 0;
  while (kPieces[accented] != kAccentedLetter) ++accented;
  const std::size_t shared = std::size(kPieces) - 1;
  for (std::size_t i = 1; i < size; ++i) {
    const std::size_t pick = data[i] % (shared + LetterCount(script));
    if (pick >= shared) {
      news += script.letters[pick - shared];
    } else {
      news += kPieces[pick < accented ? pick : pick + 1];
    }
  }
  return news;
}

// The line end of a line's bytes, when they have one.
std::string_view LineEndOf(std::string_view bytes) {
  if (bytes.empty() || bytes.back() != '\n') return {};
  return bytes.substr(bytes.size() - (bytes.size() > 1 && bytes[bytes.size() - 2] == '\r' ? 2 : 1));
}

// The fix as heard, line by line.
struct Recorded {
  vornel::LineChange change;
  std::string old_bytes;
  std::string new_bytes;
  bool left = false;
  std::int64_t joined = -1;  // items joined to the line's, when it joins some
};

struct Recorder final : vornel::FixListener {
  std::vector<Recorded> lines;
  std::string text;
  std::map<std::int64_t, bool> left_lines;
  bool lines_ended = false;

  bool OldLines() const override { return true; }
  void Line(const vornel::LineChange& change) override { lines.push_back({change, "", "", false}); }
  void Joined(std::int64_t line, std::string_view, std::int64_t items_after) override {
    Require(line == lines.back().change.new_line && lines.back().joined < 0);
    lines.back().joined = items_after;
  }
  void OldBytes(std::string_view bytes) override { lines.back().old_bytes += bytes; }
  void NewBytes(std::string_view bytes) override {
    text += bytes;
    if (!lines_ended) lines.back().new_bytes += bytes;
  }
  void LinesEnd() override { lines_ended = true; }
  void Lost(std::int64_t, char32_t) override {}
  void Left(std::int64_t line, vornel::LeftReason) override {
    lines.back().left = true;
    left_lines[line] = true;
  }
};

// The rule's verdict on `line` read on `page`, its ambiguous lines taken for UTF-8
// when `ambiguous_is_utf8`.
bool LooksLikeUtf8(std::string_view line, bool ambiguous_is_utf8, vornel::Utf8Census* census,
                   vornel::CodePage page) {
  vornel::Utf8Line rule(nullptr, page);
  rule.SetAmbiguousIsUtf8(ambiguous_is_utf8);
  for (const char byte : line) rule.Take(static_cast<unsigned char>(byte));
  rule.End();
  if (census != nullptr) census->Count(rule.Verdict());
  return rule.LooksLikeUtf8();
}

// What the rule makes of the lines of `news`, the marks at its start left out.
vornel::Utf8Census CensusOf(std::string_view news, vornel::CodePage page) {
  while (news.substr(0, kMark.size()) == kMark) news.remove_prefix(kMark.size());
  vornel::Utf8Census census;
  for (std::size_t end; (end = news.find('\n')) != std::string_view::npos;) {
    LooksLikeUtf8(news.substr(0, end), true, &census, page);
    news.remove_prefix(end + 1);
  }
  LooksLikeUtf8(news, true, &census, page);
  return census;
}

// A line taken for UTF-8, composed and mapped to the code page, character by character.
std::string Mapped(std::string_view line, bool ambiguous_is_utf8, vornel::CodePage page) {
  if (!LooksLikeUtf8(line, ambiguous_is_utf8, nullptr, page)) return std::string(line);
  std::string mapped;
  bool holding = false;
  char32_t held = 0;
  const auto put = [&mapped, page](char32_t code_point) {
    if (code_point < 0x80) {
      mapped += static_cast<char>(code_point);
    } else {
      mapped += vornel::ToCodePage(page, code_point).View();
    }
  };
  while (!line.empty()) {
    const vornel::Utf8Character character = vornel::Utf8CharacterAt(line);
    const std::size_t length = character.length > 0 ? character.length : 1;
    const char32_t code_point =
        character.length > 0 ? character.code_point : static_cast<unsigned char>(line[0]);
    line.remove_prefix(length);
    if (holding) {
      if (const std::optional<char32_t> composed = vornel::Compose(held, code_point)) {
        held = *composed;
        continue;
      }
      put(held);
    }
    held = code_point;
    holding = true;
  }
  if (holding) put(held);
  return mapped;
}

std::string WithoutBlanksAndEnds(std::string_view text) {
  std::string kept;
  for (const char byte : text) {
    if (byte != ' ' && byte != '\n' && byte != '\r') kept += byte;
  }
  return kept;
}

// A body line as vornel reads it, its CRs dropped: what must fit a row.
bool FitsARow(std::string_view line) {
  std::string read;
  for (const char byte : line) {
    if (byte != '\r') read += byte;
  }
  return read.size() <= vornel::kFixedLineWidth && !vornel::DrawsPastLastColumn(read);
}

// A piece ended with blanks to 69 characters, so that vornel's line end after them
// gives up the "[" it leaves open.
bool PaddedPiece(std::string_view line) {
  std::string read;
  for (const char byte : line) {
    if (byte != '\r') read += byte;
  }
  return read.size() == vornel::kLongestSafeLine + 1 && read.back() == ' ' &&
         vornel::FindTokenLeftOpen(read).fate == vornel::FirstToken::Fate::kOpen &&
         !vornel::DrawsPastLastColumn(read);
}

// The glyphs callers saw of each token the display knows that vornel's cut at 70
// characters split in `line`, in order: the fix keeps them whole, and they draw nothing
// then. False in `kept` when such a token does more than set a colour or nothing: the
// glyphs around it can then no longer be held to.
void SplitKnownTokens(const std::string& line, std::int64_t number,
                      std::vector<std::pair<std::int64_t, std::string>>& glyphs, bool& kept) {
  std::string read;
  for (const char byte : line) {
    if (byte != '\r') read += byte;
  }
  const std::size_t piece = vornel::kNewsPieceLength;
  for (std::size_t at = 0; at + piece < read.size(); at += piece) {
    const vornel::FirstToken open = vornel::FindTokenLeftOpen(read.substr(at, piece));
    if (open.fate != vornel::FirstToken::Fate::kOpen) continue;
    const std::size_t close = read.find(']', at + piece);
    if (close == std::string::npos || close >= at + 2 * piece) continue;
    const std::size_t from = at + open.at;
    const vornel::TokenMeaning meaning = vornel::ReadToken(read.substr(from + 1, close - from - 1));
    if (meaning.action == vornel::TokenAction::kUnknown) continue;
    if (meaning.action != vornel::TokenAction::kForeground &&
        meaning.action != vornel::TokenAction::kColours &&
        meaning.action != vornel::TokenAction::kNothing) {
      kept = false;
    }
    std::string drawn;
    for (const char byte : read.substr(from, close + 1 - from)) {
      if (byte != ' ' && byte != '\t') drawn += byte;
    }
    glyphs.emplace_back(number, drawn);
  }
}

// Where a word of `mapped`, the old line, is split between two pieces the fix cut of
// it, none of the reasons that allow it holding: the pieces' text is found in order,
// and two that meet with no blank between them split a word.
bool SplitsAWord(const std::vector<std::string>& pieces, const std::string& mapped) {
  // Only spaces part words: a tab is never a cut, as it would move the text after it.
  const auto blank = [](char byte) { return byte == ' '; };
  std::size_t at = 0;
  std::size_t last_end = std::string::npos;
  for (const std::string& piece : pieces) {
    std::size_t from = 0;
    std::size_t to = piece.size();
    while (from < to && piece[from] == ' ') ++from;
    while (to > from && piece[to - 1] == ' ') --to;
    if (from == to) continue;
    const std::size_t found = mapped.find(piece.substr(from, to - from), at);
    if (found == std::string::npos) return false;  // (b) holds the words to the old line
    if (last_end != std::string::npos && found == last_end && last_end > 0 &&
        !blank(mapped[last_end - 1]) && !blank(mapped[found])) {
      std::size_t start = last_end;
      while (start > 0 && !blank(mapped[start - 1])) --start;
      std::size_t end = last_end;
      while (end < mapped.size() && !blank(mapped[end])) ++end;
      const std::string word = mapped.substr(start, end - start);
      // The line's leading blanks stay on its first piece; CRs take no room.
      const std::size_t lead = mapped.find_first_not_of(" \t\r");
      std::size_t lead_room = 0;
      // Tabs among them take columns a count of characters does not see: the row's
      // columns decide where a first word is cut.
      for (std::size_t k = 0; k < lead && k < mapped.size(); ++k) {
        lead_room += mapped[k] == '\t' ? vornel::kFixedLineWidth : mapped[k] != '\r';
      }
      const std::size_t room =
          start == lead ? vornel::kFixedLineWidth - std::min(lead_room, vornel::kFixedLineWidth)
                        : vornel::kFixedLineWidth;
      // A cut at the spaces after it would start the next line with "//".
      std::size_t next = end;
      while (next < mapped.size() && (blank(mapped[next]) || mapped[next] == '\r')) ++next;
      const bool slashes_next = vornel::StartsWithSeparator(std::string_view(mapped).substr(next));
      if (word.size() <= room && word.find_first_of("[]\t\r") == std::string::npos &&
          word.find("//") == std::string::npos && !slashes_next) {
        return true;
      }
    }
    at = found + (to - from);
    last_end = at;
  }
  return false;
}

// A body line the fix may leave longer than a piece: a token too long for one opens it.
bool OpensWithLongMarkup(std::string_view line) {
  const std::size_t open = line.find_first_not_of(" \t");
  if (open == std::string_view::npos) return false;
  const vornel::FirstToken token = vornel::FindFirstToken(line.substr(open));
  return token.at == 0 && token.fate == vornel::FirstToken::Fate::kClosed &&
         open + token.text.size() > vornel::kFixedLineWidth;
}

// A title as vornel reads it: the line of the old text it stands on, whether it is the
// first piece of that line, and its text.
struct Title {
  std::int64_t line;
  bool starts_line;
  std::string text;
  bool operator==(const Title&) const = default;
};

// Walks `text` through the reader's pieces: the titles, the role of the first piece of
// each line that has one, and, page by page, whether its text may run on past the last
// column: a body row or a title draws past it, or leaves a token open, so that the
// next row is drawn right after it. `old_line` gives the old line of a line of `text`.
template <typename OldLine>
std::vector<bool> ReadPages(std::string_view text, OldLine old_line, std::vector<Title>& titles,
                            std::map<std::int64_t, vornel::LineRole>& first_roles) {
  std::vector<bool> runs_on(1, false);
  WriteFile("Pages.Txt", text);
  vornel::NewsPieces pieces("Pages.Txt");
  std::int64_t line = 1;
  bool starts_line = true;
  bool first = true;
  while (pieces.Next()) {
    if (starts_line) first_roles[line] = pieces.Role();
    if (pieces.Role() == vornel::LineRole::kTitle) {
      titles.push_back({old_line(line), starts_line, std::string(pieces.Text())});
      // As the screen model takes pages: each title but a first piece starts one.
      if (!first) runs_on.push_back(false);
    }
    const std::string_view shown = pieces.Text();
    const bool body = pieces.Role() == vornel::LineRole::kBodyLine;
    const bool title = pieces.Role() == vornel::LineRole::kTitle;
    // Where a tab takes a title depends on where its centring starts it: any tab may.
    if ((body && vornel::DrawsPastLastColumn(shown)) ||
        (title && shown.find('\t') != std::string_view::npos) ||
        ((body || title) &&
         vornel::FindTokenLeftOpen(shown).fate == vornel::FirstToken::Fate::kOpen)) {
      runs_on.back() = true;
    }
    first = false;
    starts_line = pieces.LineEnded();
    if (starts_line) ++line;
  }
  return runs_on;
}

std::size_t ControlBytes(std::string_view text, char byte) {
  std::size_t count = 0;
  for (const char c : text) count += c == byte ? 1 : 0;
  return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  EnterScratchDir();
  vornel::CodePage page = vornel::CodePage::k437;
  const std::string news = Generate(data, size, page);
  WriteFile("Vornel.Txt", news);
  Recorder first;
  const vornel::FixResult fixed = vornel::FixNewsText("Vornel.Txt", first, page);
  if (fixed.status == vornel::FixStatus::kOnlyLoneCarriageReturns) return 0;
  // A text that reads as UTF-16 or UTF-32 by its line feeds is decoded or refused; its
  // fix is held to the fix of its UTF-8 twin elsewhere.
  vornel::EncodingDetector saved_as;
  saved_as.Take(news.data(), news.size());
  if (saved_as.Result() != vornel::TextEncoding::kBytes) {
    Require(fixed.status == vornel::FixStatus::kDone ||
            fixed.status == vornel::FixStatus::kOddLength ||
            fixed.status == vornel::FixStatus::kUnpairedSurrogate ||
            fixed.status == vornel::FixStatus::kUtf32);
    return 0;
  }
  // Refused for U+FFFD: only a text that holds its bytes.
  if (fixed.status == vornel::FixStatus::kReplacementCharacter) {
    Require(news.find("\xEF\xBF\xBD") != std::string::npos);
    return 0;
  }
  Require(fixed.status == vornel::FixStatus::kDone);

  // The new text as vornel reads it, each line placed on the old line it came from.
  std::map<std::int64_t, std::int64_t> old_lines;
  for (const Recorded& line : first.lines) {
    for (std::int64_t piece = 0; piece < line.change.pieces; ++piece) {
      old_lines[line.change.new_line + piece] = line.change.old_line;
    }
  }
  std::vector<Title> new_titles;
  std::map<std::int64_t, vornel::LineRole> new_roles;
  const std::vector<bool> new_runs_on = ReadPages(
      first.text, [&](std::int64_t line) { return old_lines[line]; }, new_titles, new_roles);

  const bool ambiguous_is_utf8 = CensusOf(news, page).AmbiguousIsUtf8();
  // The old text after the mapping, each line unwrapped: what the titles are held to.
  std::string mapped_text;
  // The glyphs of the tokens the fix makes work again, which (f) no longer asks for.
  std::vector<std::pair<std::int64_t, std::string>> restored;  // old line, glyphs
  bool glyphs_kept = true;
  for (const Recorded& line : first.lines) {
    std::string old_bytes = line.change.changed ? line.old_bytes : line.new_bytes;
    // The text's final Ctrl-Z comes with a last line that has no line end.
    if (line.change.changed && &line == &first.lines.back() && !news.empty() &&
        news.back() == '\x1A' && !old_bytes.empty() && old_bytes.back() == '\x1A') {
      old_bytes.pop_back();
    }
    if (line.change.old_line == 1) {
      while (old_bytes.substr(0, kMark.size()) == kMark) old_bytes.erase(0, kMark.size());
    }
    const std::vector<std::string> old_lines_read = Lines(old_bytes);
    const std::string old_line = old_lines_read.empty() ? "" : old_lines_read[0];
    const std::vector<std::string> pieces = Lines(line.new_bytes);
    Require(static_cast<std::int64_t>(pieces.size()) == line.change.pieces ||
            (pieces.empty() && line.change.pieces == 1));
    // Converted unless left as it was.
    const std::string mapped = line.left && pieces.size() == 1 && pieces[0] == old_line
                                   ? old_line
                                   : Mapped(old_line, ambiguous_is_utf8, page);
    mapped_text += mapped;
    mapped_text += LineEndOf(old_bytes);
    const auto role = new_roles.find(line.change.new_line);
    if (role != new_roles.end() && role->second != vornel::LineRole::kBodyLine) {
      // A title of byte-order marks alone goes with them.
      Require((pieces.size() == 1 && pieces[0] == mapped) ||
              (pieces.empty() && mapped.empty()));  // (c)
      Require(line.joined < 0);
      continue;
    }
    std::string joined;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      const bool long_allowed =
          first.left_lines.count(line.change.new_line) > 0 || OpensWithLongMarkup(pieces[i]);
      Require(FitsARow(pieces[i]) || PaddedPiece(pieces[i]) || long_allowed);  // (a)
      joined += pieces[i];
    }
    Require(WithoutBlanksAndEnds(joined) == WithoutBlanksAndEnds(mapped));  // (b)
    const bool reported = first.left_lines.count(line.change.new_line) > 0;
    if (!reported && pieces.size() > 1) {
      if (SplitsAWord(pieces, mapped)) {
        std::fprintf(stderr, "a word split in line %lld: \"%s\" became\n",
                     static_cast<long long>(line.change.old_line), mapped.c_str());
        for (const std::string& piece : pieces) std::fprintf(stderr, "  \"%s\"\n", piece.c_str());
      }
      Require(!SplitsAWord(pieces, mapped));  // (g)
      // Wrapped, the line's known tokens work again.
      SplitKnownTokens(mapped, line.change.old_line, restored, glyphs_kept);
    }
  }

  // The final Ctrl-Z, which the reader drops, stays: one before it is text.
  if (!news.empty() && news.back() == '\x1A') mapped_text += '\x1A';

  // (e) The titles of the old text after the mapping, but for those of the items that a
  // wrapped line joined to its own: those that began inside the line, after a "//" the
  // cut made a separator, and the next line's when the line ended with one.
  std::vector<Title> old_titles;
  std::map<std::int64_t, vornel::LineRole> old_roles;
  const std::vector<bool> old_runs_on = ReadPages(
      mapped_text, [](std::int64_t line) { return line; }, old_titles, old_roles);
  for (const Recorded& line : first.lines) {
    if (line.joined < 0) continue;
    const std::int64_t at = line.change.old_line;
    std::int64_t removed = 0;
    for (auto title = old_titles.begin(); title != old_titles.end();) {
      const bool inside = title->line == at && !title->starts_line;
      const bool next = title->line == at + 1 && title->starts_line && removed < line.joined;
      if (inside || next) {
        title = old_titles.erase(title);
        ++removed;
      } else {
        ++title;
      }
    }
    Require(removed == line.joined);
  }
  Require(new_titles == old_titles);

  // (f) Joined items merge pages, so only a text without them keeps its pages apart. A
  // row drawn past the last column runs on into the next one, where the next row
  // overwrites it: what callers saw of such a page is in no order the fix could keep,
  // but every glyph of it is still there, as often. Unless text of the page still runs
  // on after the fix, as a title's or a line's the fix leaves and reports may: the rows
  // it wraps below then cover other glyphs of it than before, and only (b) holds.
  bool joined = false;
  for (const Recorded& line : first.lines) joined = joined || line.joined >= 0;
  if (!joined && glyphs_kept) {
    std::vector<vornel::test_support::PageKeeps> keeps;
    for (std::size_t page = 0; page < old_runs_on.size(); ++page) {
      const bool runs_on_after = page < new_runs_on.size() && new_runs_on[page];
      keeps.push_back(runs_on_after       ? vornel::test_support::PageKeeps::kNothing
                      : old_runs_on[page] ? vornel::test_support::PageKeeps::kAsOften
                                          : vornel::test_support::PageKeeps::kInOrder);
    }
    // Setting 3 empty leaves an open token to the next line's position; "[yellow]" ends
    // it with that line's colour.
    for (const char* setting3 : {"", "[yellow]"}) {
      WriteFile("Shown.Txt", mapped_text);
      std::vector<std::string> before = vornel::test_support::ShownPages("Shown.Txt", setting3);
      // Each restored token's glyphs, in order on the page of its line. Where text
      // around them hid some of them, what callers saw is in no order to hold to.
      std::vector<std::size_t> from(before.size(), 0);
      bool found = true;
      for (const auto& [number, glyphs] : restored) {
        std::size_t page = 0;
        for (const Title& title : old_titles) {
          if (title.line < number || (title.line == number && title.starts_line)) ++page;
        }
        const std::size_t at = page > 0 && page <= before.size()
                                   ? before[page - 1].find(glyphs, from[page - 1])
                                   : std::string::npos;
        found = found && at != std::string::npos;
        if (!found) break;
        before[page - 1].erase(at, glyphs.size());
        from[page - 1] = at;
      }
      if (!found) break;
      WriteFile("Shown.Txt", first.text);
      const std::vector<std::string> after =
          vornel::test_support::ShownPages("Shown.Txt", setting3);
      const std::string missing = vornel::test_support::NotKept(before, after, keeps);
      if (!missing.empty()) {
        std::fprintf(stderr, "setting 3 \"%s\": %s\n", setting3, missing.c_str());
        for (std::size_t page = 0; page < before.size() && page < after.size(); ++page) {
          std::fprintf(stderr, "page %zu showed \"%s\", shows \"%s\"\n", page + 1,
                       before[page].c_str(), after[page].c_str());
        }
      }
      Require(missing.empty());
    }
  }

  for (int byte = 0; byte <= 0x7F; byte = byte == 0x1F ? 0x7F : byte + 1) {
    if (byte == '\n' || byte == '\r') continue;
    Require(ControlBytes(first.text, static_cast<char>(byte)) <=
            ControlBytes(news, static_cast<char>(byte)));
  }

  // By the rule for UTF-16 saved without a mark, a text of even length whose every line
  // feed has a NUL after it at an even offset is UTF-16; a fix that changes the length
  // of a PC text holding such NULs makes one, which the next run then decodes. No news
  // text holds a NUL after each line feed, and the rule is all there is to go by.
  vornel::EncodingDetector detector;
  detector.Take(first.text.data(), first.text.size());
  if (detector.Result() != vornel::TextEncoding::kBytes) return 0;

  WriteFile("Vornel.Txt", first.text);
  Recorder second;
  const vornel::FixResult again = vornel::FixNewsText("Vornel.Txt", second, page);
  Require(again.status == vornel::FixStatus::kDone && !again.summary.Changes());  // (d)
  Require(second.text == first.text);
  return 0;
}
