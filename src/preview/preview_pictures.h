// vornel-check --pictures: every page of the display, drawn as the preview draws it,
// written as an ANSI file of its own into a directory that holds nothing else of
// ours, with the check's findings printed as a plain check prints them.
#ifndef VORNEL_PREVIEW_PREVIEW_PICTURES_H_
#define VORNEL_PREVIEW_PREVIEW_PICTURES_H_

#include <cstdint>

#include "check/check_report.h"
#include "codepage/code_page.h"
#include "preview/preview.h"
#include "preview/preview_ans.h"

namespace vornel {

// Writes each page that ends as DIR/page-01.ans, page-02.ans and on; past page 99 the
// numbers take three digits, past 999 four, and the pictures written before are
// renamed to match. Failures go to the report as errors.
class PicturesForm final : public PreviewForm {
 public:
  // `directory` exists; `page` is the callers' code page, `modified` the news text's
  // time of writing.
  PicturesForm(const char* directory, CodePage page, std::int64_t modified, CheckReport& report)
      : directory_(directory), page_(page), modified_(modified), report_(report) {}
  PicturesForm(const PicturesForm&) = delete;
  PicturesForm& operator=(const PicturesForm&) = delete;

  void ReportLine(std::string_view) override {}
  void PageStart(const PreviewPage&) override {}
  void Screen(const PreviewPage&, const vornel::Screen& screen) override { screen_ = &screen; }
  void BeyondRow(std::int64_t, const ScreenRow&) override {}
  void LaterRow(int, const ScreenRow&) override {}
  void Unknown(std::string_view, std::size_t) override {}
  void PageEnd(const PreviewPage& page, bool shown_early) override;
  void NoDisplay(std::string_view) override { no_display_ = true; }
  void Finish(bool) override {}

  // After the last page: removes the pictures of pages that are gone, or says why no
  // picture was written.
  void Conclude();

 private:
  // The path of page `number`'s picture at the present width, into `out`.
  bool PicturePath(std::int64_t number, int width, char (&out)[host::kMaxPath]) const;
  // Renames the pictures written so far to names one digit wider.
  void Widen();
  // Removes the picture names of DIR that no page of this run has.
  void RemoveStale();
  void Uncarried(int row, int column, unsigned char byte);

  const char* const directory_;
  const CodePage page_;
  const std::int64_t modified_;
  CheckReport& report_;
  const vornel::Screen* screen_ = nullptr;
  std::int64_t pages_ = 0;  // the number of the page ended last
  int width_ = 2;
  bool no_display_ = false;
  char path_[host::kMaxPath] = {};  // of the picture being written
  char picture_[kMaxAnsSize] = {};
};

// Checks Vornel.Ctl at `control_path` and Vornel.Txt at `news_path` as the plain check
// does and writes the pictures of the pages into `pictures`, made when missing, which
// may not be `board`, the directory of the two. Returns the check's exit status, 2
// when a picture could not be written.
int WritePictures(const char* control_path, const char* news_path, const char* board,
                  const char* pictures);

}  // namespace vornel

#endif  // VORNEL_PREVIEW_PREVIEW_PICTURES_H_
