// Reads Vornel.Txt exactly as the page builder does and reports what will turn out
// differently from what the sysop probably meant, without writing anything. Findings
// are printed as they are found, in the order of the lines.
#ifndef VORNEL_CHECK_NEWS_CHECK_H_
#define VORNEL_CHECK_NEWS_CHECK_H_

#include <cstdint>
#include <string_view>

#include "check/check_report.h"
#include "check/control_check.h"
#include "news/news_pieces.h"
#include "textio/function_ref.h"

namespace vornel {

// One page of the display as the check sees it, handed over when the page ends.
struct CheckedPage {
  std::string_view title;   // as read up to a NUL, at most 70 characters
  std::int64_t first_line;  // of the news text, where its title starts
  std::int64_t last_row;    // of its last body line; 2 when it has none
  std::int64_t empty_rows;
  bool closed;  // a separator ends it, so a Y/N prompt follows
};

// Told about each page as the check leaves it; lets a test compare the check's view
// with the pages built.
using OnPage = FunctionRef<void(const CheckedPage& page)>;

// Told about each piece as it is read, after the findings about the lines before it:
// what reads the news text along with the check sees it once, as the check does.
class PieceListener {
 public:
  // What the display writes ahead of each body line's placing mark-up (setting 3):
  // the pieces' BodyLineHead holds it.
  virtual std::string_view BeforeRow() const = 0;
  // `line` is the line of the file where the piece's bytes start.
  virtual void Piece(const NewsPieces& piece, std::int64_t line) = 0;
  // After the last piece, or when the text could not be opened.
  virtual void End(const NewsPieces& news) = 0;

 protected:
  ~PieceListener() = default;
};

// Checks the news text at `path`, shown with settings that draw what `screen` says,
// and counts what the display will hold into `tally`. `pages`, when given, is called
// for every page, and `pieces` hears about every piece.
void CheckNewsText(const char* path, const SettingsOnScreen& screen, CheckReport& report,
                   NewsTally& tally, OnPage pages = {}, PieceListener* pieces = nullptr);

// The plain check: the settings at `control_path`, the news text at `news_path` and
// the summary line, the report then flushed. Returns the exit status the report gives.
int CheckFiles(const char* control_path, const char* news_path, CheckReport& report);

}  // namespace vornel

#endif  // VORNEL_CHECK_NEWS_CHECK_H_
