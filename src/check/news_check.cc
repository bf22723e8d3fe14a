#include "check/news_check.h"

#include <algorithm>
#include <cstddef>

#include "check/byte_scan.h"
#include "news/news_pieces.h"
#include "news/page_rules.h"

namespace vornel {
namespace {

// Rows a caller's 25-line screen can show before it scrolls.
constexpr std::int64_t kLastScreenRow = 24;
constexpr std::size_t kMaxPiece = NewsPieces::kMaxPiece;
// Characters shown on either side of the place where a line is cut.
constexpr std::size_t kQuoteSide = 20;
constexpr std::int64_t kNoRow = 0;

// What the pieces of one line of the file became, gathered until the line ends,
// since most findings name the whole line's length.
struct LineFacts {
  LineRole first_role = LineRole::kBodyLine;
  std::int64_t pieces = 0;
  std::int64_t length = 0;
  // The page builder's length rule put a line end behind the first piece.
  bool line_end_added = false;
  // The rows its rest went to, when the first piece was a title or body line.
  std::int64_t rest_first_row = kNoRow;
  std::int64_t rest_last_row = kNoRow;
  // The row of the empty piece its line end became after a cut.
  std::int64_t empty_row = kNoRow;
  // Where a separator or a title starts inside the line, counted from 1.
  std::int64_t separator_at = 0;
  std::int64_t title_at = 0;
  bool title_empty = false;
  // The first cut: the end of the first piece, "|", the start of the second.
  char quote[2 * kQuoteSide + 1] = {};
  std::size_t quote_length = 0;
};

// Follows the pieces of the news text and reports each surprise as what the piece
// became, on the line where the piece's bytes start.
class NewsTextCheck {
 public:
  NewsTextCheck(const char* path, CheckReport& report, NewsTally& tally, PageListener* pages,
                PieceListener* pieces)
      : news_(path, pieces != nullptr ? pieces->BeforeRow() : std::string_view()),
        bytes_(news_.Reader().FileName(), news_.OnDisk(), report),
        report_(report),
        tally_(tally),
        pages_(pages),
        pieces_(pieces) {
    report_.SetFile(news_.Reader().FileName());
  }

  NewsTextCheck(const NewsTextCheck&) = delete;
  NewsTextCheck& operator=(const NewsTextCheck&) = delete;

  // False when the text cannot be opened.
  bool Opened() const { return news_.Usable(); }

  // Walks the whole text; reports when it fails to read.
  void Run() {
    while (news_.Next()) {
      if (pieces_ != nullptr) pieces_->Piece(news_, line_);
      bytes_.ReportThrough(line_);
      Take();
      if (news_.EndsLine()) EndLine();
    }
    if (facts_.pieces > 0) EndLine();
    if (news_.ItemOpen()) {
      EndPage(false);
      report_.Finding(Severity::kNote, last_line_,
                      "the last item, \"%.*s\", is not closed by \"//\": no Y/N prompt follows it",
                      PrintfPrecision(title_length_), title_);
    }
    bytes_.Finish();
    news_.Close();
    if (news_.ReadFailed()) report_.Error("cannot be read", news_.Reader().ReadError());
  }

  void ReportOpenFailure() { report_.Error("cannot be opened", news_.Reader().OpenError()); }

  void TellEnd() {
    if (pieces_ != nullptr) pieces_->End(news_);
  }

 private:
  void Take() {
    const std::string_view text = news_.Text();
    const bool starts_line = facts_.pieces == 0;
    const std::int64_t at = facts_.pieces * static_cast<std::int64_t>(kMaxPiece) + 1;
    if (starts_line) {
      facts_.first_role = news_.Role();
      facts_.line_end_added = news_.LineEndAdded();
    }
    switch (news_.Role()) {
      case LineRole::kTitle:
        StartPage(text);
        if (starts_line && text.empty()) {
          report_.Finding(Severity::kWarning, line_, "empty title: the item's title is empty");
        }
        if (!starts_line && facts_.title_at == 0) {
          facts_.title_at = at;
          facts_.title_empty = text.empty();
        }
        break;
      case LineRole::kSeparator:
        ++tally_.separators;
        EndPage(true);
        if (!starts_line && facts_.separator_at == 0) facts_.separator_at = at;
        break;
      case LineRole::kBodyLine:
        TakeBodyLine(text, starts_line);
        break;
    }
    if (facts_.pieces == 1) QuoteCut(text);
    if (starts_line && !news_.EndsLine()) KeepCutEnd(text);
    ++facts_.pieces;
    facts_.length += static_cast<std::int64_t>(text.size());
  }

  void TakeBodyLine(std::string_view text, bool starts_line) {
    const std::int64_t row = news_.Row();
    ++tally_.body_lines;
    last_row_ = row;
    if (text.empty()) {
      ++tally_.empty_rows;
      ++empty_rows_;
    }
    if (row > kLastScreenRow && !past_screen_reported_) {
      past_screen_reported_ = true;
      report_.Finding(Severity::kWarning, line_,
                      "item \"%.*s\" runs past row 24 of a 25-line screen: this line goes to "
                      "row %lld",
                      PrintfPrecision(title_length_), title_, PrintfCount(row));
    }
    if (starts_line) return;
    if (text.empty()) {
      facts_.empty_row = row;
    } else if (facts_.first_role != LineRole::kSeparator && facts_.separator_at == 0) {
      if (facts_.rest_first_row == kNoRow) facts_.rest_first_row = row;
      facts_.rest_last_row = row;
    }
  }

  // Keeps the end of the first piece of a line that goes on, to quote the cut.
  void KeepCutEnd(std::string_view text) {
    const std::size_t kept = std::min(text.size(), kQuoteSide);
    text.substr(text.size() - kept).copy(facts_.quote, kept);
    facts_.quote[kept] = '|';
    facts_.quote_length = kept + 1;
  }

  void QuoteCut(std::string_view text) {
    const std::size_t shown = std::min(text.size(), kQuoteSide);
    text.copy(facts_.quote + facts_.quote_length, shown);
    facts_.quote_length += shown;
  }

  void StartPage(std::string_view title) {
    ++tally_.items;
    title_length_ = title.size();
    title.copy(title_, title_length_);
    last_row_ = PageLayout::kTitleRow + 1;
    empty_rows_ = 0;
    past_screen_reported_ = false;
  }

  void EndPage(bool closed) {
    if (pages_ == nullptr) return;
    pages_->Page({std::string_view(title_, title_length_), last_row_, empty_rows_, closed});
  }

  // Reports what the line's pieces became, now that its length is known.
  void EndLine() {
    const LineFacts& f = facts_;
    const long long length = PrintfCount(f.length);
    const int quote_length = PrintfPrecision(f.quote_length);
    const bool cut = f.pieces > 1;
    const bool title = f.first_role == LineRole::kTitle;
    // Uncut, the line is its first piece.
    if (f.first_role != LineRole::kSeparator && !cut && f.line_end_added) {
      if (title) {
        report_.Finding(Severity::kWarning, line_,
                        "title of %lld characters: a line end follows it, so \"[white]\" starts "
                        "a new line",
                        length);
      } else {
        report_.Finding(Severity::kNote, line_,
                        "line of %lld characters: a line end is added after it", length);
      }
    }
    if (f.rest_first_row != kNoRow) {
      if (title) {
        report_.Finding(Severity::kWarning, line_,
                        "title of %lld characters: it is cut after 70 at \"%.*s\" and the rest "
                        "goes to %s%lld",
                        length, quote_length, f.quote,
                        f.rest_first_row == f.rest_last_row ? "row " : "rows 3 to ",
                        PrintfCount(f.rest_last_row));
      } else if (f.rest_first_row == f.rest_last_row) {
        report_.Finding(Severity::kNote, line_,
                        "line of %lld characters continues on row %lld, cut at \"%.*s\"", length,
                        PrintfCount(f.rest_first_row), quote_length, f.quote);
      } else {
        report_.Finding(Severity::kNote, line_,
                        "line of %lld characters continues on rows %lld to %lld, cut first at "
                        "\"%.*s\"",
                        length, PrintfCount(f.rest_first_row), PrintfCount(f.rest_last_row),
                        quote_length, f.quote);
      }
    }
    if (f.separator_at != 0) {
      report_.Finding(Severity::kWarning, line_,
                      "line of %lld characters: the text from character %lld on starts with "
                      "\"//\" and closes the item there",
                      length, PrintfCount(f.separator_at));
    }
    if (f.title_at != 0) ReportTitleInside(f, length);
    if (title && f.empty_row != kNoRow && f.pieces == 2) {
      report_.Finding(Severity::kWarning, line_,
                      "title of 70 characters: a line end follows it and row 3 stays empty");
    } else if (f.empty_row != kNoRow) {
      report_.Finding(Severity::kWarning, line_,
                      "line of %s%lld characters: row %lld after it stays empty",
                      f.length == static_cast<std::int64_t>(kMaxPiece) ? "exactly " : "", length,
                      PrintfCount(f.empty_row));
    }
    last_line_ = line_;
    if (news_.LineEnded()) ++line_;
    facts_ = LineFacts();
  }

  void ReportTitleInside(const LineFacts& f, long long length) {
    const bool from_separator = f.first_role == LineRole::kSeparator &&
                                f.title_at == static_cast<std::int64_t>(kMaxPiece) + 1;
    if (from_separator && f.title_empty) {
      report_.Finding(Severity::kWarning, line_,
                      "separator line of 70 characters: its line end becomes the next item's "
                      "title, which is empty, so the line after it is a body line");
    } else if (from_separator) {
      report_.Finding(Severity::kWarning, line_,
                      "separator line of %lld characters: the text from character 71 on becomes "
                      "the next item's title",
                      length);
    } else {
      report_.Finding(Severity::kWarning, line_,
                      "line of %lld characters: the text from character %lld on becomes the next "
                      "item's title%s",
                      length, PrintfCount(f.title_at), f.title_empty ? ", which is empty" : "");
    }
  }

  NewsPieces news_;
  ByteScan bytes_;
  CheckReport& report_;
  NewsTally& tally_;
  PageListener* pages_;
  PieceListener* pieces_;
  // The line of the file where the next piece's bytes start.
  std::int64_t line_ = 1;
  // The line of the last piece.
  std::int64_t last_line_ = 1;
  LineFacts facts_;
  // The open page.
  char title_[NewsPieces::kMaxPiece];
  std::size_t title_length_ = 0;
  std::int64_t last_row_ = 0;
  std::int64_t empty_rows_ = 0;
  bool past_screen_reported_ = false;
};

}  // namespace

void CheckNewsText(const char* path, CheckReport& report, NewsTally& tally, PageListener* pages,
                   PieceListener* pieces) {
  NewsTextCheck check(path, report, tally, pages, pieces);
  if (check.Opened()) {
    check.Run();
  } else {
    check.ReportOpenFailure();
  }
  check.TellEnd();
}

}  // namespace vornel
