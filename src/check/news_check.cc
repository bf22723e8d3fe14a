#include "check/news_check.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <new>
#include <utility>

#include "check/byte_scan.h"
#include "check/display_walk.h"
#include "check/line_facts.h"
#include "check/news_findings.h"
#include "check/phrase.h"
#include "check/wide_text.h"
#include "codepage/terminal_text.h"
#include "codepage/utf8_rule.h"
#include "news/display_tokens.h"
#include "news/file_names.h"
#include "news/news_pieces.h"
#include "news/page_rules.h"
#include "news/screen_columns.h"

namespace vornel {
namespace {

// Rows a caller's 25-line screen can show before it scrolls.
constexpr std::int64_t kLastScreenRow = 24;
constexpr std::size_t kMaxPiece = NewsPieces::kMaxPiece;
constexpr std::size_t kQuoteSide = LineFacts::kQuoteSide;
static_assert(kMaxPiece < DisplayTokens::kTokenRoom);

// The bytes of the piece `news` read, a NUL and what follows it included; `bytes`
// holds kMaxPiece.
std::string_view BytesRead(const NewsPieces& news, char* bytes) {
  const std::string_view text = news.Text();
  const std::size_t read = news.BytesRead();
  text.copy(bytes, text.size());
  for (std::size_t i = text.size(); i < read; ++i) bytes[i] = news.ByteRead(i);
  return std::string_view(bytes, read);
}

// Follows the pieces of the news text and reports each surprise as what the piece
// became, on the line where the piece's bytes start. What a line's end does depends
// on what the display draws after it, so a line is reported when the next piece is
// read.
class NewsTextCheck {
 public:
  NewsTextCheck(const char* path, const SettingsOnScreen& screen, CheckReport& report,
                NewsTally& tally, OnPage pages, PieceListener* pieces)
      : news_(path, pieces != nullptr ? pieces->BeforeRow() : std::string_view()),
        bytes_(news_.Reader().FileName(), news_.OnDisk(), report, CallersCodePage(),
               kNewsBackupName),
        screen_(screen),
        report_(report),
        tally_(tally),
        pages_(pages),
        pieces_(pieces),
        walk_(screen.settings, report) {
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
    if (ReportWideText(bytes_.Encoding(), WideTextFile::kNews, report_)) return;
    while (news_.Next()) {
      // Most pieces hold no "[": the walk and the findings skip their mark-up on this
      // one search.
      const std::string_view text = news_.Text();
      holds_open_ = std::memchr(text.data(), kTokenOpen, text.size()) != nullptr;
      ReportEndedLine(NextPieceOf(news_.Role()));
      if (pieces_ != nullptr) pieces_->Piece(news_, line_);
      bytes_.ReportThrough(line_);
      walk_.Piece(news_, line_, holds_open_);
      Take();
      if (news_.EndsLine()) EndLine();
    }
    if (facts_->pieces > 0) EndLine();
    ReportEndedLine(NextPiece::kNothing);
    walk_.End();
    if (news_.ItemOpen()) {
      EndPage(false);
      ReportLastItemOpen(std::string_view(title_, title_length_), last_line_, report_);
    }
    bytes_.Finish();
    news_.Close();
    if (news_.ReadFailed()) {
      report_.Error(Kind("cannot-read"), "cannot be read", news_.Reader().ReadError());
    } else if (bytes_.Error() != 0) {
      report_.Error(Kind("cannot-read"), "cannot be read", bytes_.Error());
    } else if (tally_.items == 0) {
      report_.Finding(Kind("no-items"), 1,
                      "no news items: the display will hold only the closing label");
    }
  }

 private:
  void ReportOpenFailure() {
    const LineReader& reader = news_.Reader();
    const bool there = reader.ThereButUnreadable();
    report_.Error(
        there ? Kind("cannot-open") : Kind("no-news-text"),
        there ? "cannot be opened" : "not there: vornel would write a display with no pages",
        reader.OpenError());
  }

  void ReportEndedLine(NextPiece next) {
    if (!line_ended_) return;
    line_ended_ = false;
    if (ended_->command_waits) DecideWaiting(*ended_, next == NextPiece::kNothing);
    ended_->next_line_slashes = next != NextPiece::kNothing && StartsWithSeparator(news_.Text());
    ReportLine(*ended_, next, screen_, report_);
  }

  void Take() {
    const std::string_view text = news_.Text();
    const std::size_t read = news_.BytesRead();
    const LineRole role = news_.Role();
    const bool starts_line = facts_->pieces == 0;
    const std::int64_t at = facts_->pieces * static_cast<std::int64_t>(kMaxPiece) + 1;
    if (facts_->command_waits) DecideWaiting(*facts_, false);
    if (starts_line) {
      facts_->line = line_;
      facts_->first_role = role;
      facts_->first_line_end_added = news_.LineEndAdded();
    }
    std::int64_t row = PageLayout::kTitleRow;
    switch (role) {
      case LineRole::kTitle:
        TakeTitle(text, read, starts_line, at);
        break;
      case LineRole::kSeparator:
        ++tally_.separators;
        EndPage(true);
        if (!starts_line && facts_->separator_at == LineFacts::kNone) KeepLost(text, at);
        break;
      case LineRole::kBodyLine:
        row = news_.Row();
        TakeBodyLine(text, read, starts_line);
        break;
    }
    if (role != LineRole::kSeparator && (starts_line || read > 0)) TakeWritten(text, read, row, at);
    TakeSplitToken(text, read, row);
    if (facts_->pieces == 1) QuoteCut();
    if (starts_line && !news_.EndsLine()) KeepCutEnd();
    ++facts_->pieces;
    facts_->length += static_cast<std::int64_t>(read);
  }

  void TakeTitle(std::string_view text, std::size_t read, bool starts_line, std::int64_t at) {
    StartPage(text);
    if (starts_line && line_ == 1 && StartsWithByteOrderMark(text)) {
      ReportByteOrderMark(text, report_);
    }
    if (starts_line && read == 0) {
      report_.Finding(Kind("empty-title"), line_,
                      "empty line read as a title: the page shows no title over the bar "
                      "(remove the line, or write the title on it)");
    }
    if (!starts_line && facts_->title_at == LineFacts::kNone) {
      facts_->title_at = at;
      facts_->title_length = text.copy(facts_->title, sizeof facts_->title);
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
      Phrase title;
      title.Quote(std::string_view(title_, title_length_));
      report_.Finding(
          Kind("past-screen"), line_,
          {"item ", title.Text(), " runs past row 24 of a 25-line screen: this line goes to row ",
           row, " (split the item with a \"//\" line)"});
    }
    if (starts_line) {
      ++tally_.body_lines;
    } else if (read == 0) {
      facts_->empty_row = row;
    } else if (facts_->first_role != LineRole::kSeparator &&
               facts_->separator_at == LineFacts::kNone) {
      if (facts_->rest_first_row == LineFacts::kNone) facts_->rest_first_row = row;
      facts_->rest_last_row = row;
    }
  }

  // What a title or body piece that holds bytes shows: where it stands, and the NUL, tab
  // or mark-up in it.
  void TakeWritten(std::string_view text, std::size_t read, std::int64_t row, std::int64_t at) {
    if (facts_->first_row == LineFacts::kNone) facts_->first_row = row;
    facts_->last_row = row;
    facts_->last_line_end_added = news_.LineEndAdded();
    if (facts_->nul_at == LineFacts::kNone && read > text.size()) {
      facts_->nul_at = at + static_cast<std::int64_t>(text.size());
      facts_->nul_piece_end = at - 1 + static_cast<std::int64_t>(read);
    }
    const std::size_t tab = text.find('\t');
    if (facts_->tab_at == LineFacts::kNone && tab != std::string_view::npos) {
      facts_->tab_at = at + static_cast<std::int64_t>(tab);
    }
    if (tab != std::string_view::npos && news_.Role() == LineRole::kBodyLine) {
      facts_->tab_past_edge = DrawsPastLastColumn(text) || facts_->tab_past_edge;
    }
    if (news_.Role() == LineRole::kBodyLine && text.size() == kLineFeedAfterLength &&
        text.back() == ' ' && holds_open_ &&
        FindTokenLeftOpen(text).fate == FirstToken::Fate::kOpen) {
      facts_->padded = true;
    }
    if (facts_->command_at != LineFacts::kNone || !holds_open_) return;
    // As written: a line end the length rule adds gives up a token left open.
    const FirstToken token = FindTokenLeftOpen(news_.Written());
    if (token.fate == FirstToken::Fate::kNone) return;
    facts_->command_at = at + static_cast<std::int64_t>(token.at);
    facts_->command_closed = token.fate == FirstToken::Fate::kClosed;
    facts_->command_length = token.text.copy(facts_->command, sizeof facts_->command);
    // An open token reads on into the mark-up written next: a title's, or the next
    // piece's.
    if (token.fate == FirstToken::Fate::kOpen && news_.Role() == LineRole::kTitle) {
      facts_->command_swallows = ClosesWaiting(*facts_, kTitleEnd);
    } else {
      facts_->command_waits = token.fate == FirstToken::Fate::kOpen;
    }
  }

  // Follows a token that a piece leaves open where vornel cuts the line: the line end
  // written after the piece gives it up, so callers see its start as text. When the
  // next piece's first "]" makes a token the display knows of the two parts, the sysop
  // meant that token, and the line keeps the first such one.
  void TakeSplitToken(std::string_view text, std::size_t read, std::int64_t row) {
    const std::string_view head(split_open_, split_open_length_);
    split_open_length_ = 0;
    if (!head.empty() && news_.Role() == LineRole::kBodyLine &&
        facts_->split_row == LineFacts::kNone) {
      const std::size_t close = text.find(kTokenClose);
      if (close != std::string_view::npos) {
        char token[2 * kMaxPiece];
        const std::size_t head_size = head.copy(token, head.size(), 1);
        const std::size_t size = head_size + text.copy(token + head_size, close);
        const TokenMeaning meaning = ReadToken(std::string_view(token, size));
        if (meaning.action != TokenAction::kUnknown) {
          facts_->split_row = split_open_row_;
          facts_->split_next_row = row;
          facts_->split_head_length = head.copy(facts_->split_head, sizeof facts_->split_head);
          facts_->split_tail_length = text.copy(facts_->split_tail, close + 1);
          facts_->split_action = meaning.action;
        }
      }
    }
    // A NUL ends what is written of the piece before its end.
    if (news_.EndsLine() || !news_.LineEndAdded() || read > text.size() ||
        news_.Role() == LineRole::kSeparator) {
      return;
    }
    // Open at the end only when no "]" follows the last "[".
    if (!holds_open_) return;
    const std::size_t last_open = text.rfind(kTokenOpen);
    if (last_open == std::string_view::npos ||
        text.find(kTokenClose, last_open) != std::string_view::npos) {
      return;
    }
    const FirstToken open = FindTokenLeftOpen(text);
    if (open.fate != FirstToken::Fate::kOpen) return;
    split_open_length_ = open.text.copy(split_open_, sizeof split_open_);
    split_open_row_ = row;
  }

  // Decides the token `facts` holds open by the mark-up after it, or after the text.
  void DecideWaiting(LineFacts& facts, bool text_ended) {
    facts.command_waits = false;
    facts.command_swallows = ClosesWaiting(facts, text_ended ? kTail : MarkUpAhead());
  }

  // True when `markup` closes the token `facts` holds open. Its quote decides as the
  // whole would: it holds no "]" nor line feed, and a piece cannot fill a token's room.
  static bool ClosesWaiting(const LineFacts& facts, std::string_view markup) {
    return ClosesOpenToken(std::string_view(facts.command, facts.command_length), markup);
  }

  // The mark-up the display writes ahead of the piece just read.
  std::string_view MarkUpAhead() const {
    switch (news_.Role()) {
      case LineRole::kTitle:
        return kPageOpening;
      case LineRole::kSeparator:
        return kPageEndGap;
      case LineRole::kBodyLine:
        break;
    }
    return news_.BodyLineHead();
  }

  // The text after a separator's "//", which is never written.
  void KeepLost(std::string_view text, std::int64_t at) {
    facts_->separator_at = at;
    const std::string_view lost = text.substr(std::min<std::size_t>(2, text.size()));
    facts_->lost_length = lost.copy(facts_->lost, sizeof facts_->lost);
  }

  // Keeps the end of the first piece of a line that goes on, to quote the cut.
  void KeepCutEnd() {
    char bytes[kMaxPiece];
    const std::string_view read = BytesRead(news_, bytes);
    const std::string_view end = read.substr(LineFacts::QuoteEndStart(read));
    facts_->quote_length = end.copy(facts_->quote, kQuoteSide);
    facts_->quote[facts_->quote_length++] = '|';
  }

  // Adds the start of the second piece to the quote of the cut.
  void QuoteCut() {
    char bytes[kMaxPiece];
    const std::string_view read = BytesRead(news_, bytes);
    facts_->quote_length +=
        read.copy(facts_->quote + facts_->quote_length, WholeCharactersWithin(read, kQuoteSide));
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
    if (!pages_) return;
    pages_({std::string_view(title_, title_length_), page_line_, last_row_, empty_rows_, closed});
  }

  void EndLine() {
    last_line_ = line_;
    std::swap(ended_, facts_);
    line_ended_ = true;
    // Made afresh where they stand, default-initialised so that the text buffers are
    // not cleared: an assignment would make them, then copy them.
    ::new (static_cast<void*>(facts_)) LineFacts;
    if (news_.LineEnded()) ++line_;
  }

  NewsPieces news_;
  ByteScan bytes_;
  const SettingsOnScreen& screen_;
  CheckReport& report_;
  NewsTally& tally_;
  OnPage pages_;
  PieceListener* pieces_;
  DisplayWalk walk_;
  // The line of the file where the next piece's bytes start.
  std::int64_t line_ = 1;
  // The line of the last piece.
  std::int64_t last_line_ = 1;
  // The line being read and the one before it, which waits for what follows it; the
  // two trade places at each line's end.
  LineFacts lines_[2];
  LineFacts* facts_ = &lines_[0];
  LineFacts* ended_ = &lines_[1];
  bool line_ended_ = false;
  // The piece just read holds a "[".
  bool holds_open_ = false;
  // The open page.
  char title_[kMaxPiece];
  std::size_t title_length_ = 0;
  std::int64_t page_line_ = 1;
  std::int64_t last_row_ = 0;
  std::int64_t empty_rows_ = 0;
  bool past_screen_reported_ = false;
  // The token the last piece left open where vornel cut its line, and the piece's row.
  char split_open_[kMaxPiece];
  std::size_t split_open_length_ = 0;
  std::int64_t split_open_row_ = 0;
};

}  // namespace

void CheckNewsText(const char* path, const SettingsOnScreen& screen, CheckReport& report,
                   NewsTally& tally, OnPage pages, PieceListener* pieces) {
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
