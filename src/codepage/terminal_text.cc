#include "codepage/terminal_text.h"

#include <algorithm>
#include <cstring>

#include "codepage/cp437.h"
#include "codepage/utf8_rule.h"
#include "textio/byte_runs.h"

namespace vornel {
namespace {

constexpr unsigned char kDelete = 0x7F;
constexpr unsigned char kFirstHigh = 0x80;
// Caret notation flips this bit: 1B is "^[", 7F is "^?".
constexpr unsigned char kCaretBit = 0x40;

CodePage callers_page = kDefaultCodePage;

// One character of a text and how it is spelt.
struct Spelling {
  static constexpr std::size_t kMaxLength = sizeof "<U+XXXX>" - 1;
  std::size_t taken = 0;  // bytes of the text
  std::size_t length = 0;
  char bytes[kMaxLength] = {};
};

// Controls that reorder or hide what follows them on a terminal line.
bool IsShownAsCodePoint(char32_t code_point) {
  return (code_point >= 0x80 && code_point <= 0x9F) ||
         (code_point >= 0x202A && code_point <= 0x202E) ||
         (code_point >= 0x2066 && code_point <= 0x2069);
}

// The character that starts `text`, which is not empty.
Spelling SpellFirst(std::string_view text) {
  Spelling spelt;
  const auto lead = static_cast<unsigned char>(text[0]);
  if (lead < ' ' || lead == kDelete) {
    spelt.taken = 1;
    spelt.length = 2;
    spelt.bytes[0] = '^';
    spelt.bytes[1] = static_cast<char>(lead ^ kCaretBit);
    return spelt;
  }
  if (lead < kFirstHigh) {
    spelt.taken = spelt.length = 1;
    spelt.bytes[0] = static_cast<char>(lead);
    return spelt;
  }
  const Utf8Character character = Utf8CharacterAt(text);
  if (character.length == 0) {
    const std::string_view glyph = PageGlyphs(callers_page)[lead].View();
    spelt.taken = 1;
    spelt.length = glyph.size();
    glyph.copy(spelt.bytes, glyph.size());
  } else if (IsShownAsCodePoint(character.code_point)) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    spelt.taken = character.length;
    spelt.length = Spelling::kMaxLength;
    std::memcpy(spelt.bytes, "<U+", 3);
    for (int digit = 0; digit < 4; ++digit) {
      spelt.bytes[3 + digit] = kHex[(character.code_point >> (12 - 4 * digit)) & 0xF];
    }
    spelt.bytes[7] = '>';
  } else {
    spelt.taken = spelt.length = character.length;
    text.copy(spelt.bytes, character.length);
  }
  return spelt;
}

// How many of the first bytes of `text` are whole characters that are spelt as they
// stand: printable ASCII, and well-formed UTF-8 but for the controls shown as code
// points. Most of a quote is, and is copied a run at a time.
std::size_t SpeltAsTheyStand(std::string_view text) {
  const auto* const bytes = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t size = text.size();
  std::size_t at = 0;
  while (at < size) {
    at = static_cast<std::size_t>(SkipVisibleAscii(text.data() + at, text.data() + size) -
                                  text.data());
    if (at == size) break;
    const unsigned char lead = bytes[at];
    if (lead < kFirstHigh) break;
    // A pair in one step: the commonest letters beyond ASCII.
    if (lead >= kUtf8PairLeadLow && lead <= kUtf8PairLeadHigh && at + 1 < size &&
        bytes[at + 1] >= kUtf8ContinuationLow && bytes[at + 1] <= kUtf8ContinuationHigh) {
      const char32_t pair = static_cast<char32_t>((lead & 0x1F) << 6 | (bytes[at + 1] & 0x3F));
      if (IsShownAsCodePoint(pair)) break;
      at += 2;
      continue;
    }
    const Utf8Character character = Utf8CharacterAt(text.substr(at));
    if (character.length == 0 || IsShownAsCodePoint(character.code_point)) break;
    at += character.length;
  }
  return at;
}

// How many bytes the character at the start of `text` takes.
std::size_t CharacterLength(std::string_view text) {
  if (static_cast<unsigned char>(text[0]) < kFirstHigh) return 1;
  const std::size_t length = Utf8CharacterAt(text).length;
  return length > 0 ? length : 1;
}

}  // namespace

void SetCallersCodePage(CodePage page) { callers_page = page; }

CodePage CallersCodePage() { return callers_page; }

std::size_t SpellForTerminal(std::string_view text, char* out, std::size_t size) {
  std::size_t length = 0;
  while (!text.empty()) {
    const std::size_t plain = SpeltAsTheyStand(text);
    if (plain > size - length) {
      // The whole characters that fit: a run of well-formed UTF-8 has no sequence that
      // starts with a continuation byte.
      std::size_t fits = size - length;
      while (fits > 0 && (static_cast<unsigned char>(text[fits]) & 0xC0) == kFirstHigh) --fits;
      std::memcpy(out + length, text.data(), fits);
      return length + fits;
    }
    std::memcpy(out + length, text.data(), plain);
    length += plain;
    text.remove_prefix(plain);
    if (text.empty()) break;
    const Spelling spelt = SpellFirst(text);
    if (spelt.length > size - length) break;
    std::memcpy(out + length, spelt.bytes, spelt.length);
    length += spelt.length;
    text.remove_prefix(spelt.taken);
  }
  return length;
}

std::size_t WholeCharactersWithin(std::string_view text, std::size_t most) {
  // The ASCII at the start a word at a time: each byte of it is a character.
  const char* const limit = text.data() + std::min(text.size(), most);
  std::size_t within = static_cast<std::size_t>(SkipAscii(text.data(), limit) - text.data());
  while (within < text.size()) {
    const std::size_t next = within + CharacterLength(text.substr(within));
    if (next > most) break;
    within = next;
  }
  return within;
}

std::size_t WholeCharactersFrom(std::string_view text, std::size_t most) {
  std::size_t from = 0;
  while (text.size() - from > most) from += CharacterLength(text.substr(from));
  return from;
}

bool WriteSpelt(std::FILE* to, std::string_view text) {
  // A piece of text small enough that its spelling always fits the buffer.
  constexpr std::size_t kPiece = 256;
  char spelt[kPiece * kMaxSpeltPerByte];
  bool written = true;
  while (!text.empty()) {
    const std::size_t piece = WholeCharactersWithin(text, kPiece);
    const std::size_t length = SpellForTerminal(text.substr(0, piece), spelt, sizeof spelt);
    written = std::fwrite(spelt, 1, length, to) == length && written;
    text.remove_prefix(piece);
  }
  return written;
}

}  // namespace vornel
