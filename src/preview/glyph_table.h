// What the preview writes for each byte it shows: a PC byte's glyph in UTF-8, the HTML
// entity that stands for a byte, or the byte itself, looked up in a table made once.
// Most of a news text is bytes written as they are, and those go eight at a time; the
// blanks that end a row go in one piece.
#ifndef VORNEL_PREVIEW_GLYPH_TABLE_H_
#define VORNEL_PREVIEW_GLYPH_TABLE_H_

#include <array>
#include <cstddef>
#include <cstring>
#include <span>
#include <string_view>

namespace vornel {

// Each byte's text, at most kSize bytes.
template <std::size_t kSize>
class GlyphTable {
 public:
  static constexpr std::size_t kRoom = kSize;

  // `shown(byte)` is the text written for `byte`, no longer than kRoom.
  template <class Shown>
  explicit GlyphTable(Shown shown) {
    for (std::size_t byte = 0; byte < kBytes; ++byte) {
      const std::string_view text = shown(static_cast<unsigned char>(byte));
      Glyph& glyph = glyphs_[byte];
      glyph.size = static_cast<unsigned char>(text.copy(glyph.bytes, kRoom));
      as_is_[byte] = text.size() == 1 && static_cast<unsigned char>(text[0]) == byte;
    }
  }

  std::string_view Text(unsigned char byte) const {
    return std::string_view(glyphs_[byte].bytes, glyphs_[byte].size);
  }

  // Writes the text of each of `bytes` at `at`, which has room for kRoom bytes for
  // each; returns where the text ends.
  char* Append(char* at, std::span<const unsigned char> bytes) const {
    const std::size_t blanks = as_is_[kBlank] ? TrailingBlanks(bytes) : 0;
    at = AppendRuns(at, bytes.first(bytes.size() - blanks));
    std::memset(at, kBlank, blanks);
    return at + blanks;
  }

 private:
  static constexpr std::size_t kBytes = 256;
  static constexpr std::size_t kChunk = 8;
  static constexpr unsigned char kBlank = ' ';

  struct Glyph {
    char bytes[kRoom] = {};
    unsigned char size = 0;
  };

  // How many blanks `bytes` ends with, counted eight at a time first: a row is mostly
  // blanks to its end.
  static std::size_t TrailingBlanks(std::span<const unsigned char> bytes) {
    static constexpr char kBlanks[kChunk + 1] = "        ";
    std::size_t kept = bytes.size();
    while (kept >= kChunk && std::memcmp(&bytes[kept - kChunk], kBlanks, kChunk) == 0) {
      kept -= kChunk;
    }
    while (kept > 0 && bytes[kept - 1] == kBlank) --kept;
    return bytes.size() - kept;
  }

  char* AppendRuns(char* at, std::span<const unsigned char> bytes) const {
    while (bytes.size() >= kChunk) {
      const auto chunk = bytes.first<kChunk>();
      if (AllAsIs(chunk)) {
        std::memcpy(at, chunk.data(), kChunk);
        at += kChunk;
      } else {
        at = AppendEach(at, chunk);
      }
      bytes = bytes.subspan(kChunk);
    }
    return AppendEach(at, bytes);
  }

  bool AllAsIs(std::span<const unsigned char, kChunk> chunk) const {
    // Every byte looked at, without a branch for each.
    bool all = true;
    for (const unsigned char byte : chunk) all &= as_is_[byte];
    return all;
  }

  char* AppendEach(char* at, std::span<const unsigned char> bytes) const {
    for (const unsigned char byte : bytes) {
      const Glyph& glyph = glyphs_[byte];
      // The whole slot is copied, a fixed size the compiler moves at once; the room
      // the caller gives takes it.
      std::memcpy(at, glyph.bytes, kRoom);
      at += glyph.size;
    }
    return at;
  }

  std::array<Glyph, kBytes> glyphs_;
  std::array<bool, kBytes> as_is_;
};

}  // namespace vornel

#endif  // VORNEL_PREVIEW_GLYPH_TABLE_H_
