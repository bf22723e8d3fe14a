// Fixes random news texts and checks what the fix promises: (a) every body line is at
// most 68 bytes, (b) each line's words, after the code page mapping, are the old
// line's in order, (c) titles and separators are the old ones after the mapping, (d) a
// second fix changes nothing, (e) vornel builds as many pages as before; and no byte
// below 20 (but line ends) nor 7F appears that was not there.
//
// Input: each byte picks a piece of text from a table (letters, spaces, mark-up,
// slashes, line ends, PC bytes, UTF-8 the fix converts or cannot); titles and
// separators are then cut to 70 bytes, as the property asks of its texts.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "codepage/utf8_rule.h"
#include "codepage/utf8_to_cp437.h"
#include "fix/fix_wrap.h"
#include "fix/news_fix.h"
#include "fuzz/fuzz_files.h"
#include "news/display_tokens.h"
#include "news/news_pieces.h"

namespace {

using namespace vornel::fuzz;  // Require and the scratch files

constexpr std::size_t kMaxTitle = 70;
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

bool IsTitleOrSeparator(bool title, std::string_view line) {
  std::string without_cr;
  for (const char byte : line.substr(0, 16)) {
    if (byte != '\r') without_cr += byte;
  }
  return title || without_cr.substr(0, 2) == "//";
}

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

std::string Generate(const std::uint8_t* data, std::size_t size) {
  std::string raw;
  for (std::size_t i = 0; i < size; ++i) raw += kPieces[data[i] % std::size(kPieces)];
  // Titles and separators of at most 70 bytes, keeping each line's end.
  std::string news;
  bool title = true;
  std::string_view rest = raw;
  while (!rest.empty()) {
    const std::size_t feed = rest.find('\n');
    const std::size_t next = feed == std::string_view::npos ? rest.size() : feed + 1;
    std::string_view line = rest.substr(0, next);
    std::string_view end;
    if (!line.empty() && line.back() == '\n') {
      end = line.substr(line.size() - (line.size() > 1 && line[line.size() - 2] == '\r' ? 2 : 1));
      line.remove_suffix(end.size());
    }
    const bool separator = !title && IsTitleOrSeparator(false, line);
    if (title || separator) line = line.substr(0, kMaxTitle);
    news += line;
    news += end;
    title = separator;
    rest.remove_prefix(next);
  }
  return news;
}

// The fix as heard, line by line.
struct Recorded {
  vornel::LineChange change;
  std::string old_bytes;
  std::string new_bytes;
  bool left = false;
};

struct Recorder final : vornel::FixListener {
  std::vector<Recorded> lines;
  std::string text;
  std::map<std::int64_t, bool> left_lines;
  bool lines_ended = false;

  bool OldLines() const override { return true; }
  void Line(const vornel::LineChange& change) override { lines.push_back({change, "", "", false}); }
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

// The sequences the UTF-8 rule counts, mapped to the code page, when the line is
// taken for UTF-8.
struct Mapping final : vornel::Utf8Sequences {
  struct Found {
    std::size_t start;
    std::size_t length;
    char32_t code_point;
  };
  std::vector<Found> sequences;
  void Sequence(std::size_t start, std::size_t length, char32_t code_point) override {
    sequences.push_back({start, length, code_point});
  }
};

std::string Mapped(std::string_view line) {
  Mapping mapping;
  vornel::Utf8Line rule(&mapping);
  for (const char byte : line) rule.Take(static_cast<unsigned char>(byte));
  rule.End();
  if (!rule.LooksLikeUtf8()) return std::string(line);
  std::string mapped;
  std::size_t at = 0;
  for (const Mapping::Found& sequence : mapping.sequences) {
    mapped += line.substr(at, sequence.start - at);
    mapped += vornel::ToCp437(sequence.code_point).View();
    at = sequence.start + sequence.length;
  }
  return mapped + std::string(line.substr(at));
}

std::string WithoutBlanksAndEnds(std::string_view text) {
  std::string kept;
  for (const char byte : text) {
    if (byte != ' ' && byte != '\n' && byte != '\r') kept += byte;
  }
  return kept;
}

// A body line the fix may leave longer than a piece: a token too long for one opens it.
bool OpensWithLongMarkup(std::string_view line) {
  const std::size_t open = line.find_first_not_of(" \t");
  if (open == std::string_view::npos) return false;
  const vornel::FirstToken token = vornel::FindFirstToken(line.substr(open));
  return token.at == 0 && token.fate == vornel::FirstToken::Fate::kClosed &&
         open + token.text.size() > vornel::kFixedLineWidth;
}

std::int64_t Pages(const char* path) {
  vornel::NewsPieces pieces(path);
  std::int64_t pages = 0;
  while (pieces.Next()) pages += pieces.Role() == vornel::LineRole::kTitle ? 1 : 0;
  return pages;
}

// The pages the lines say there are: each title starts one.
std::int64_t PagesByLines(std::string_view text) {
  std::int64_t pages = 0;
  bool title = true;
  for (std::string line : Lines(text)) {
    std::string without_cr;
    for (const char byte : line) {
      if (byte != '\r') without_cr += byte;
    }
    if (without_cr.find('\0') != std::string::npos || without_cr.size() > kMaxTitle) return -1;
    pages += title ? 1 : 0;
    title = !title && without_cr.substr(0, 2) == "//";
  }
  return pages;
}

std::size_t ControlBytes(std::string_view text, char byte) {
  std::size_t count = 0;
  for (const char c : text) count += c == byte ? 1 : 0;
  return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  EnterScratchDir();
  const std::string news = Generate(data, size);
  WriteFile("Vornel.Txt", news);
  Recorder first;
  const vornel::FixResult fixed = vornel::FixNewsText("Vornel.Txt", first);
  if (fixed.status == vornel::FixStatus::kOnlyLoneCarriageReturns) return 0;
  Require(fixed.status == vornel::FixStatus::kDone);

  bool title = true;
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
    const std::vector<std::string> old_lines = Lines(old_bytes);
    const std::string old_line = old_lines.empty() ? "" : old_lines[0];
    const std::vector<std::string> pieces = Lines(line.new_bytes);
    Require(static_cast<std::int64_t>(pieces.size()) == line.change.pieces ||
            (pieces.empty() && line.change.pieces == 1));
    const bool kept = IsTitleOrSeparator(title, old_line);
    const bool separator = !title && kept;
    title = separator;
    // Converted unless left as it was.
    const std::string mapped =
        line.left && pieces.size() == 1 && pieces[0] == old_line ? old_line : Mapped(old_line);
    if (kept) {
      // A title of byte-order marks alone goes with them.
      Require((pieces.size() == 1 && pieces[0] == mapped) ||
              (pieces.empty() && mapped.empty()));  // (c)
      continue;
    }
    std::string joined;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      const bool long_allowed =
          first.left_lines.count(line.change.new_line) > 0 || OpensWithLongMarkup(pieces[i]);
      Require(pieces[i].size() <= vornel::kFixedLineWidth || long_allowed);  // (a)
      joined += pieces[i];
    }
    Require(WithoutBlanksAndEnds(joined) == WithoutBlanksAndEnds(mapped));  // (b)
  }

  for (int byte = 0; byte <= 0x7F; byte = byte == 0x1F ? 0x7F : byte + 1) {
    if (byte == '\n' || byte == '\r') continue;
    Require(ControlBytes(first.text, static_cast<char>(byte)) <=
            ControlBytes(news, static_cast<char>(byte)));
  }

  WriteFile("Vornel.Txt", first.text);
  Recorder second;
  const vornel::FixResult again = vornel::FixNewsText("Vornel.Txt", second);
  Require(again.status == vornel::FixStatus::kDone && !again.summary.Changes());  // (d)
  Require(second.text == first.text);

  WriteFile("Vornel.Txt", news);
  const std::int64_t pages_before = Pages("Vornel.Txt");
  // A text of byte-order marks alone had one page, the marks as its title; fixed, it
  // has none.
  const bool only_marks = first.text.empty() || first.text == "\x1A";
  if (PagesByLines(news) == pages_before && !only_marks) {
    WriteFile("Vornel.Txt", first.text);
    Require(Pages("Vornel.Txt") == pages_before);  // (e)
  }
  return 0;
}
