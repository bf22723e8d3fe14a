#include "check/news_check.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "check/byte_scan.h"
#include "check/line_facts.h"
#include "check/mark_up.h"
#include "check/news_findings.h"
#include "codepage/utf8_rule.h"
#include "news/news_pieces.h"
#include "news/page_rules.h"

namespace vornel {
namespace {

// Rows a caller's 25-line screen can show before it scrolls.
constexpr std::int64_t kLastScreenRow = 24;
constexpr std::size_t kMaxPiece = NewsPieces::kMaxPiece;
constexpr std::size_t kQuoteSide = LineFacts::kQuoteSide;
// The most of a command that a finding quotes.
constexpr std::size_t kCommandQuote = 2 * kQuoteSide;

// Copies the bytes [from, to) of the piece `news` read into `out` at `length`, each NUL
// spelt "\0" as the bytes cannot be shown.
void CopyRead(const NewsPieces& news, std::size_t from, std::size_t to, char* out,
              std::size_t& length) {
  for (std::size_t i = from; i < to; ++i) {
    const char byte = news.ByteRead(i);
    if (byte == '\0') {
      out[length++] = '\\';
      out[length++] = '0';
    } else {
      out[length++] = byte;
    }
  }
}

// Follows the pieces of the news text and reports each surprise as what the piece
// became, on the line where the piece's bytes start. What a line's end does depends
// on what the display draws after it, so a line is reported when the next piece is
// read.
class NewsTextCheck {
 public:
  NewsTextCheck(const char* path, const SettingsOnScreen& screen, CheckReport& report,
                NewsTally& tally, PageListener* pages, PieceListener* pieces)
      : news_(path, pieces != nullptr ? pieces->BeforeRow() : std::string_view()),
        bytes_(news_.Reader().FileName(), news_.OnDisk(), report),
        screen_(screen),
        report_(report),
        tally_(tally),
        pages_(pages),
        pieces_(pieces) {
    report_.SetFile(news_.Reader().FileName(), path);
  }

  NewsTextCheck(const NewsTextCheck&) = delete;
  NewsTextCheck& operator=(const NewsTextCheck&) = delete;

  void TellEnd() { pieces_->End(news_); }

  // Walks the whole text; reports when it cannot be opened or fails to read.
  void Run() {
    if (!news_.Usable()) {
      ReportOpenFailure();
      return;
    }
    while (news_.Next()) {
      ReportEndedLine(NextPieceOf(news_.Role()));
      if (pieces_ != nullptr) pieces_->Piece(news_, line_);
      bytes_.ReportThrough(line_);
      Take();
      if (news_.EndsLine()) EndLine();
    }
    if (facts_.pieces > 0) EndLine();
    ReportEndedLine(NextPiece::kNothing);
    if (news_.ItemOpen()) {
      EndPage(false);
      if (title_length_ == 0) {
        report_.Finding(Severity::kNote, last_line_,
                        "no \"//\" after the last item, which has no title: its page ends the "
                        "display without a Y/N prompt");
      } else {
        report_.Finding(Severity::kNote, last_line_,
                        "no \"//\" after the last item, \"%.*s\": its page ends the display "
                        "without a Y/N prompt",
                        PrintfPrecision(title_length_), title_);
      }
    }
    bytes_.Finish();
    news_.Close();
    if (news_.ReadFailed()) {
      report_.Error("cannot be read", news_.Reader().ReadError());
    } else if (bytes_.Error() != 0) {
      report_.Error("cannot be read", bytes_.Error());
    } else if (tally_.items == 0) {
      report_.Finding(Severity::kWarning, 1,
                      "no news items: the display will hold only the closing label");
    }
  }

 private:
  void ReportOpenFailure() {
    const LineReader& reader = news_.Reader();
    report_.Error(reader.ThereButUnreadable()
                      ? "cannot be opened"
                      : "not there: vornel would write a display with no pages",
                  reader.OpenError());
  }

  void ReportEndedLine(NextPiece next) {
    if (!line_ended_) return;
    line_ended_ = false;
    if (ended_.command_waits) {
      ended_.command_waits = false;
      ended_.command_swallows = next == NextPiece::kBodyLine;
    }
    ReportLine(ended_, next, screen_, report_);
  }

  void Take() {
    const std::string_view text = news_.Text();
    const std::size_t read = news_.BytesRead();
    const LineRole role = news_.Role();
    const bool starts_line = facts_.pieces == 0;
    const std::int64_t at = facts_.pieces * static_cast<std::int64_t>(kMaxPiece) + 1;
    if (facts_.command_waits) {
      facts_.command_waits = false;
      facts_.command_swallows = role == LineRole::kBodyLine;
    }
    if (starts_line) {
      facts_.line = line_;
      facts_.first_role = role;
      facts_.first_line_end_added = news_.LineEndAdded();
    }
    std::int64_t row = PageLayout::kTitleRow;
    switch (role) {
      case LineRole::kTitle:
        TakeTitle(text, read, starts_line, at);
        break;
      case LineRole::kSeparator:
        ++tally_.separators;
        EndPage(true);
        if (!starts_line && facts_.separator_at == LineFacts::kNone) KeepLost(text, at);
        break;
      case LineRole::kBodyLine:
        row = news_.Row();
        TakeBodyLine(text, read, starts_line);
        break;
    }
    if (role != LineRole::kSeparator && (starts_line || read > 0)) TakeWritten(text, read, row, at);
    if (facts_.pieces == 1) QuoteCut(read);
    if (starts_line && !news_.EndsLine()) KeepCutEnd(read);
    ++facts_.pieces;
    facts_.length += static_cast<std::int64_t>(read);
  }

  void TakeTitle(std::string_view text, std::size_t read, bool starts_line, std::int64_t at) {
    StartPage(text);
    if (starts_line && line_ == 1 && StartsWithByteOrderMark(text)) {
      ReportByteOrderMark(text, report_);
    }
    if (starts_line && read == 0) {
      report_.Finding(Severity::kWarning, line_,
                      "empty line read as a title: the page shows no title over the bar "
                      "(remove the line, or write the title on it)");
    }
    if (!starts_line && facts_.title_at == LineFacts::kNone) {
      facts_.title_at = at;
      facts_.title_length = text.copy(facts_.title, sizeof facts_.title);
    }
  }

  void TakeBodyLine(std::string_view text, std::size_t read, bool starts_line) {
    const std::int64_t row = news_.Row();
    ++tally_.rows;
    last_row_ = row;
    if (text.empty()) {
      ++tally_.empty_rows;
      ++empty_rows_;
    }
    if (row > kLastScreenRow && !past_screen_reported_) {
      past_screen_reported_ = true;
      report_.Finding(Severity::kWarning, line_,
                      "item \"%.*s\" runs past row 24 of a 25-line screen: this line goes to "
                      "row %lld (split the item with a \"//\" line)",
                      PrintfPrecision(title_length_), title_, PrintfCount(row));
    }
    if (starts_line) {
      ++tally_.body_lines;
    } else if (read == 0) {
      facts_.empty_row = row;
    } else if (facts_.first_role != LineRole::kSeparator &&
               facts_.separator_at == LineFacts::kNone) {
      if (facts_.rest_first_row == LineFacts::kNone) facts_.rest_first_row = row;
      facts_.rest_last_row = row;
    }
  }

  // What a title or body piece that holds bytes shows: where it stands, and the NUL, tab
  // or mark-up in it.
  void TakeWritten(std::string_view text, std::size_t read, std::int64_t row, std::int64_t at) {
    if (facts_.first_row == LineFacts::kNone) facts_.first_row = row;
    facts_.last_row = row;
    facts_.last_line_end_added = news_.LineEndAdded();
    if (facts_.nul_at == LineFacts::kNone && read > text.size()) {
      facts_.nul_at = at + static_cast<std::int64_t>(text.size());
      facts_.nul_piece_end = at - 1 + static_cast<std::int64_t>(read);
    }
    const std::size_t tab = text.find('\t');
    if (facts_.tab_at == LineFacts::kNone && tab != std::string_view::npos) {
      facts_.tab_at = at + static_cast<std::int64_t>(tab);
    }
    const Command command = FirstCommand(text);
    if (facts_.command_at != LineFacts::kNone || !command.Found()) return;
    facts_.command_at = at + static_cast<std::int64_t>(command.at);
    facts_.command_closed = command.closed;
    facts_.command_cut = command.text.size() > kCommandQuote;
    facts_.command_length = command.text.copy(facts_.command, kCommandQuote);
    // An open "[" reads on into what follows, unless a line end comes first: the one
    // the length rule adds, the page end's or the closing label's.
    if (!command.closed && !news_.LineEndAdded()) {
      if (news_.Role() == LineRole::kTitle) {
        facts_.command_swallows = true;  // "[white]" follows
      } else {
        facts_.command_waits = true;
      }
    }
  }

  // The text after a separator's "//", which is never written.
  void KeepLost(std::string_view text, std::int64_t at) {
    facts_.separator_at = at;
    const std::string_view lost = text.substr(std::min<std::size_t>(2, text.size()));
    facts_.lost_cut = lost.size() > kQuoteSide;
    facts_.lost_length = lost.copy(facts_.lost, kQuoteSide);
  }

  // Keeps the end of the first piece of a line that goes on, to quote the cut.
  void KeepCutEnd(std::size_t read) {
    facts_.quote_length = 0;
    CopyRead(news_, read - std::min(read, kQuoteSide), read, facts_.quote, facts_.quote_length);
    facts_.quote[facts_.quote_length++] = '|';
  }

  void QuoteCut(std::size_t read) {
    CopyRead(news_, 0, std::min(read, kQuoteSide), facts_.quote, facts_.quote_length);
  }

  void StartPage(std::string_view title) {
    ++tally_.items;
    title_length_ = title.copy(title_, sizeof title_);
    page_line_ = line_;
    last_row_ = PageLayout::kTitleRow + 1;
    empty_rows_ = 0;
    past_screen_reported_ = false;
  }

  void EndPage(bool closed) {
    if (pages_ == nullptr) return;
    pages_->Page(
        {std::string_view(title_, title_length_), page_line_, last_row_, empty_rows_, closed});
  }

  void EndLine() {
    last_line_ = line_;
    std::swap(ended_, facts_);
    line_ended_ = true;
    facts_ = LineFacts();
    if (news_.LineEnded()) ++line_;
  }

  NewsPieces news_;
  ByteScan bytes_;
  const SettingsOnScreen& screen_;
  CheckReport& report_;
  NewsTally& tally_;
  PageListener* pages_;
  PieceListener* pieces_;
  // The line of the file where the next piece's bytes start.
  std::int64_t line_ = 1;
  // The line of the last piece.
  std::int64_t last_line_ = 1;
  // The line being read, and the one before it while it waits for the next piece.
  LineFacts facts_;
  LineFacts ended_;
  bool line_ended_ = false;
  // The open page.
  char title_[kMaxPiece];
  std::size_t title_length_ = 0;
  std::int64_t page_line_ = 1;
  std::int64_t last_row_ = 0;
  std::int64_t empty_rows_ = 0;
  bool past_screen_reported_ = false;
};

}  // namespace

void CheckNewsText(const char* path, const SettingsOnScreen& screen, CheckReport& report,
                   NewsTally& tally, PageListener* pages, PieceListener* pieces) {
  NewsTextCheck check(path, screen, report, tally, pages, pieces);
  check.Run();
  if (pieces != nullptr) check.TellEnd();
}

int CheckFiles(const char* control_path, const char* news_path, CheckReport& report) {
  SettingsOnScreen screen;
  NewsTally tally;
  CheckControlFile(control_path, report, screen);
  CheckNewsText(news_path, screen, report, tally);
  report.PrintSummary(tally);
  report.Flush();
  return report.ExitStatus();
}

}  // namespace vornel
