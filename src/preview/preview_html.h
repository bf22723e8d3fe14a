// The preview as one self-contained HTML5 document: each page a <pre> of 25 rows of 80
// characters with the colours as spans, the rows below the screen and the findings
// under it, and a table of contents at the end. No script, no file of its own.
#ifndef VORNEL_PREVIEW_PREVIEW_HTML_H_
#define VORNEL_PREVIEW_PREVIEW_HTML_H_

#include <cstddef>
#include <cstdint>

#include "preview/glyph_table.h"
#include "preview/preview.h"
#include "preview/preview_out.h"

namespace vornel {

class HtmlPreview final : public PreviewForm {
 public:
  // Titles kept for the table of contents; the pages after them are listed by number.
  static constexpr int kContentsTitles = 256;

  // PC bytes as the page's HTML holds them: each its glyph, or the entity that stands
  // for it.
  using Glyphs = GlyphTable<8>;

  explicit HtmlPreview(PreviewOut& out);
  HtmlPreview(const HtmlPreview&) = delete;
  HtmlPreview& operator=(const HtmlPreview&) = delete;

  // Writes the document's head; before anything else.
  void Start();

  void ReportLine(std::string_view line) override;
  void PageStart(const PreviewPage& page) override;
  void Screen(const PreviewPage& page, const vornel::Screen& screen) override;
  void BeyondRow(std::int64_t row, const ScreenRow& cells) override;
  void LaterRow(int row, const ScreenRow& cells) override;
  void Unknown(std::string_view token, std::size_t length) override;
  void PageEnd(const PreviewPage& page, bool shown_early) override;
  void NoDisplay(std::string_view why) override;
  void Finish(bool tokens_dropped) override;

 private:
  // What the page's section has open.
  enum class Open { kNothing, kFindings, kRows, kUnknown };

  // Closes what is open and opens `part` with `opening`.
  void Enter(Open part, std::string_view opening);
  // Writes `cells` with their colours.
  void Row(const ScreenRow& cells);
  void Answer(const PreviewPage& page);

  struct Title {
    std::size_t length;
    char text[NewsPieces::kMaxPiece];
  };

  PreviewOut& out_;
  const Glyphs glyphs_;
  Open open_ = Open::kNothing;
  std::int64_t pages_ = 0;
  Title titles_[kContentsTitles] = {};
};

}  // namespace vornel

#endif  // VORNEL_PREVIEW_PREVIEW_HTML_H_
