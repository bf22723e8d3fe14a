// The preview as text: each page as a heading line and its 25 rows between box lines,
// 80 characters each, in UTF-8; colours as ANSI escapes when asked for.
#ifndef VORNEL_PREVIEW_PREVIEW_TEXT_H_
#define VORNEL_PREVIEW_PREVIEW_TEXT_H_

#include "preview/preview.h"
#include "preview/preview_out.h"

namespace vornel {

class TextPreview final : public PreviewForm {
 public:
  TextPreview(PreviewOut& out, bool colour) : out_(out), colour_(colour) {}
  TextPreview(const TextPreview&) = delete;
  TextPreview& operator=(const TextPreview&) = delete;

  void ReportLine(std::string_view line) override;
  void PageStart(const PreviewPage&) override {}
  void Screen(const PreviewPage& page, const vornel::Screen& screen) override;
  void BeyondRow(std::int64_t row, const ScreenRow& cells) override;
  void LaterRow(int row, const ScreenRow& cells) override;
  void Unknown(std::string_view token, std::size_t length) override;
  void PageEnd(const PreviewPage& page, bool shown_early) override;
  void NoDisplay(std::string_view why) override;
  void Finish(bool tokens_dropped) override;

 private:
  // Writes `cells` between box lines, without a line end.
  void Row(const ScreenRow& cells);
  void Answer(const PreviewPage& page);

  PreviewOut& out_;
  const bool colour_;
};

}  // namespace vornel

#endif  // VORNEL_PREVIEW_PREVIEW_TEXT_H_
