// vornel-check --preview: draws every page of the display that vornel would write, on
// a caller's 80 by 25 screen, from the pieces the check reads, with the check's
// findings beside the pages. Reads each file once and streams page by page, so its
// memory stays the same whatever the size of the news.
#ifndef VORNEL_PREVIEW_PREVIEW_H_
#define VORNEL_PREVIEW_PREVIEW_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "check/check_report.h"
#include "check/news_check.h"
#include "news/display_settings.h"
#include "news/page_writer.h"
#include "preview/display_text.h"
#include "preview/screen.h"

namespace vornel {

// What a page's heading tells.
struct PreviewPage {
  std::int64_t number = 0;  // from 1; 0 for a display without pages
  std::string_view title;   // as read, PC code page bytes
  std::int64_t news_line = 0;
  // Known once the page is drawn to its end: where the Y/N answer goes, if anywhere.
  bool answer_known = false;
  std::int64_t answer_row = 0;  // 0 without a prompt
  int answer_column = 0;
};

// Lays the preview out: as text or as HTML. Called in the order of the output; the
// check's report lines come as ReportLine.
class PreviewForm : public ReportListener {
 public:
  // A page begins; the findings that follow concern it.
  virtual void PageStart(const PreviewPage& page) = 0;
  // The page's heading and its 25 rows: when the page ends, or earlier when rows below
  // the screen must be listed before it ends.
  virtual void Screen(const PreviewPage& page, const Screen& screen) = 0;
  // A row below the screen, drawn on.
  virtual void BeyondRow(std::int64_t row, const ScreenRow& cells) = 0;
  // A row of the screen drawn on after Screen showed it.
  virtual void LaterRow(int row, const ScreenRow& cells) = 0;
  // A token the page uses that the preview does not interpret, met for the first time:
  // `token` is the start of what stands between its brackets, `length` all of it.
  virtual void Unknown(std::string_view token, std::size_t length) = 0;
  // The page is done; `shown_early` when Screen came before its end.
  virtual void PageEnd(const PreviewPage& page, bool shown_early) = 0;
  // vornel writes no display at all, for the reason given.
  virtual void NoDisplay(std::string_view why) = 0;
  // After everything; `tokens_dropped` when more distinct unknown tokens were met than
  // the preview keeps, so that some were not listed.
  virtual void Finish(bool tokens_dropped) = 0;

 protected:
  ~PreviewForm() = default;
};

// Follows the check through the news text and draws the display's pages into a form.
class DisplayPreview final : public PieceListener {
 public:
  // Distinct unknown tokens kept, and how much of each is compared and listed.
  static constexpr int kKeptTokens = 128;
  static constexpr std::size_t kKeptTokenSize = 62;

  // `settings_read` is false when Vornel.Ctl could not be read: vornel then writes
  // nothing.
  DisplayPreview(const DisplaySettings& settings, bool settings_read, PreviewForm& form);
  DisplayPreview(const DisplayPreview&) = delete;
  DisplayPreview& operator=(const DisplayPreview&) = delete;

  std::string_view BeforeRow() const override { return before_row_; }
  void Piece(const NewsPieces& piece, std::int64_t line) override;
  void End(const NewsPieces& news) override;
  // Ends the preview, after the check's last line.
  void Finish() { form_.Finish(tokens_dropped_); }

 private:
  struct KeptToken {
    std::uint32_t hash;
    std::size_t length;
    char text[kKeptTokenSize];
  };

  // A row below the screen that the screen let go of.
  void BeyondRow(std::int64_t row, const ScreenRow& cells);
  // A token the screen does not interpret; listed once, at the end of the page.
  void UnknownToken(std::string_view token);
  void StartPage();
  void ShowScreen();
  void EndPage();

  PreviewForm& form_;
  const bool settings_read_;
  const std::string_view before_row_;
  Screen screen_;
  DisplayText display_;
  PageWriter<DisplayText> writer_;
  PreviewPage page_;
  std::int64_t pages_ = 0;
  char title_[NewsPieces::kMaxPiece] = {};
  bool page_open_ = false;
  bool shown_ = false;
  KeptToken tokens_[kKeptTokens] = {};
  int token_count_ = 0;
  int page_first_token_ = 0;
  bool tokens_dropped_ = false;
};

enum class PreviewKind { kText, kHtml };
enum class ColourChoice { kAuto, kAlways, kNever };

// Checks Vornel.Ctl at `control_path` and Vornel.Txt at `news_path` as the check does
// and writes the preview of the display to standard output, the findings set among
// the pages. Colours in the text form as `colour` says: kAuto gives them to a
// terminal unless NO_COLOR is set. Returns the check's exit status.
int PreviewDisplay(const char* control_path, const char* news_path, PreviewKind kind,
                   ColourChoice colour);

}  // namespace vornel

#endif  // VORNEL_PREVIEW_PREVIEW_H_
