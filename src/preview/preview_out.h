// The preview's output: a fixed buffer handed to a C stream in large pieces, since a
// preview writes several times the size of the news text.
#ifndef VORNEL_PREVIEW_PREVIEW_OUT_H_
#define VORNEL_PREVIEW_PREVIEW_OUT_H_

#include <array>
#include <charconv>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "codepage/code_page.h"
#include "codepage/cp437.h"
#include "preview/glyph_table.h"

namespace vornel {

// How text bound for a page of the output is escaped.
enum class Escape { kNone, kHtml };

class PreviewOut {
 public:
  // Each PC byte's glyph in UTF-8.
  using Glyphs = GlyphTable<sizeof Utf8Glyph::bytes>;
  // Each byte of text as it is, but those HTML writes as entities.
  using HtmlText = GlyphTable<8>;

  static constexpr std::size_t kBufferSize = 64 * 1024;
  // The most one Reserve asks for.
  static constexpr std::size_t kMaxReserve = kBufferSize / 4;

  // Draws the PC bytes as a screen showing `page` does.
  explicit PreviewOut(std::FILE* to, CodePage page = kDefaultCodePage)
      : to_(to),
        glyphs_([&page](unsigned char byte) { return PageGlyphs(page)[byte].View(); }),
        html_text_(InHtml) {}
  ~PreviewOut() { Flush(); }
  PreviewOut(const PreviewOut&) = delete;
  PreviewOut& operator=(const PreviewOut&) = delete;

  PreviewOut& Write(std::string_view bytes) {
    while (bytes.size() > kMaxReserve) {
      Write(bytes.substr(0, kMaxReserve));
      bytes.remove_prefix(kMaxReserve);
    }
    char* at = Reserve(bytes.size());
    std::memcpy(at, bytes.data(), bytes.size());
    Commit(at + bytes.size());
    return *this;
  }

  // Writes the PC code page bytes `text` as UTF-8.
  PreviewOut& WritePc(std::string_view text, Escape escape) {
    for (const char byte : text) WriteGlyph(static_cast<unsigned char>(byte), escape);
    return *this;
  }

  // Writes the glyph of the PC code page byte `byte`.
  void WriteGlyph(unsigned char byte, Escape escape) {
    if (escape == Escape::kHtml) {
      const std::string_view entity = HtmlEntity(byte);
      if (!entity.empty()) {
        Write(entity);
        return;
      }
    }
    Write(glyphs_.Text(byte));
  }

  // The glyphs the screen draws for the PC bytes.
  const Glyphs& PageGlyphTable() const { return glyphs_; }

  // Writes a line of the check's report, whose text from the files is already spelt
  // for the terminal.
  PreviewOut& WriteReport(std::string_view line, Escape escape);

  // The HTML entity for `byte`, or nothing when it needs none.
  static constexpr std::string_view HtmlEntity(unsigned char byte) {
    switch (byte) {
      case '&':
        return "&amp;";
      case '<':
        return "&lt;";
      case '>':
        return "&gt;";
      case '"':
        return "&quot;";
      default:
        return {};
    }
  }

  // Writes `value` in decimal.
  PreviewOut& WriteNumber(long long value) {
    char* at = Reserve(kNumberSize);
    Commit(std::to_chars(at, at + kNumberSize, value).ptr);
    return *this;
  }

  // Room for `size` bytes (at most kMaxReserve), to be filled and then committed.
  char* Reserve(std::size_t size) {
    if (kBufferSize - length_ < size) Flush();
    return buffer_ + length_;
  }
  // Ends what was written into reserved room at `end`.
  void Commit(const char* end) { length_ = static_cast<std::size_t>(end - buffer_); }

  // Hands the buffered bytes to the stream. After a failed write nothing more is
  // written: the preview ends as it would have, and the check's status stands.
  void Flush() {
    if (length_ > 0 && !failed_) failed_ = std::fwrite(buffer_, 1, length_, to_) != length_;
    length_ = 0;
    if (!failed_) std::fflush(to_);
  }

 private:
  static constexpr std::size_t kNumberSize = 24;

  // What `byte` of text is in HTML: itself, or its entity.
  static std::string_view InHtml(unsigned char byte);

  std::FILE* to_;
  const Glyphs glyphs_;
  const HtmlText html_text_;
  bool failed_ = false;
  std::size_t length_ = 0;
  char buffer_[kBufferSize];
};

}  // namespace vornel

#endif  // VORNEL_PREVIEW_PREVIEW_OUT_H_
