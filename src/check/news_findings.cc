#include "check/news_findings.h"

#include "check/byte_scan.h"
#include "check/phrase.h"
#include "codepage/utf8_rule.h"
#include "news/news_pieces.h"

namespace vornel {
namespace {

constexpr std::int64_t kPiece = static_cast<std::int64_t>(NewsPieces::kMaxPiece);
constexpr std::int64_t kTitleRow = PageLayout::kTitleRow;
// The page end starts with two line feeds: the prompt stands two rows below the cursor.
constexpr std::int64_t kPromptBelow = 2;

constexpr char kWhiteOnNewLine[] = "\"[white]\" starts a new line";
// The two fixes a finding asks for, each followed by kLongestSafeLine and "characters".
constexpr char kShorten[] = "shorten it to";
constexpr char kBreak[] = "break it into lines of at most";
constexpr long long kSafe = static_cast<long long>(kLongestSafeLine);
// The fix for a "//" inside a line that no wrap can make: the next line starts with
// "//" too.
constexpr char kSeparatorOwnLine[] = "start that \"//\" on a line of its own";

// "title of 69 characters", "line of 140 characters": what the line's first piece was.
void AddSubject(Phrase& text, const LineFacts& f) {
  text.Append({f.first_role == LineRole::kTitle       ? "title"
               : f.first_role == LineRole::kSeparator ? "separator line"
                                                      : "line",
               " of ", f.length, " characters"});
}

// Only a body line's text goes on usefully past its first 68 characters.
const char* Fix(const LineFacts& f) {
  return f.first_role == LineRole::kBodyLine && f.length > kPiece ? kBreak : kShorten;
}

// What the line-end findings of `f` are called: a title's and a separator line's are
// no fix's to mend.
FindingKind LineEndKind(const LineFacts& f) {
  return f.first_role == LineRole::kBodyLine ? Kind("line-end") : Kind("title-line-end");
}
FindingKind EmptyRowKind(const LineFacts& f) {
  return f.first_role == LineRole::kBodyLine ? Kind("empty-row") : Kind("title-empty-row");
}

// A line of 69 characters, or of 70 that ends the file: what the display draws next
// starts a row lower.
void ReportLineEnd(const LineFacts& f, NextPiece next, const SettingsOnScreen& screen,
                   CheckReport& report) {
  const bool title = f.first_role == LineRole::kTitle;
  const std::int64_t row = f.first_row;
  Phrase text;
  AddSubject(text, f);
  text.Append({": "});
  if (next == NextPiece::kBodyLine && screen.before_row_draws) {
    text.Append({"setting 3's text moves from row ", row, " to the start of row ", row + 1});
  } else if (next == NextPiece::kSeparator && screen.prompt_draws) {
    text.Append({"the Y/N prompt moves down from row ", row + kPromptBelow, " to row ",
                 row + 1 + kPromptBelow});
  } else if (f.padded) {
    // The blanks are there to keep the "[" text: shortened, the line would lose it.
    return;
  } else {
    text.Append({"a line end follows the ", title ? "title" : "line", title ? ", so " : "",
                 title ? kWhiteOnNewLine : "", "; nothing visible moves"});
    report.Finding(LineEndKind(f).As(Severity::kNote), f.line,
                   {text.View(), " (", kShorten, " ", kSafe, " characters to be safe)"});
    return;
  }
  text.Append({", as a line end follows the ", title ? "title" : "line", title ? " and " : "",
               title ? kWhiteOnNewLine : ""});
  report.Finding(LineEndKind(f), f.line, {text.View(), " (", kShorten, " ", kSafe, " characters)"});
}

// The line end after 70, 140, ... characters, read as an empty piece of its own.
void ReportEmptyRow(const LineFacts& f, NextPiece next, const SettingsOnScreen& screen,
                    CheckReport& report) {
  Phrase empty, before_row, prompt;
  const char* parts[3];
  std::size_t count = 0;
  empty.Append({"row ", f.empty_row, " stays empty"});
  parts[count++] = empty.Text();
  if (next == NextPiece::kBodyLine) {
    parts[count++] = "the lines below it move down a row";
  } else {
    if (screen.before_row_draws) {
      before_row.Append(
          {"setting 3's text shows on row ", f.last_row + (f.last_line_end_added ? 1 : 0)});
      parts[count++] = before_row.Text();
    }
    if (next == NextPiece::kSeparator && screen.prompt_draws) {
      prompt.Append({"the Y/N prompt moves down from row ", f.last_row + kPromptBelow, " to row ",
                     f.empty_row + kPromptBelow});
      parts[count++] = prompt.Text();
    }
  }
  Phrase text;
  AddSubject(text, f);
  text.Append({": "}).List(parts, count);
  if (count > 1) {
    text.Append({", as the line end after character ", f.length, " is read as a line of its own"});
    report.Finding(EmptyRowKind(f), f.line,
                   {text.View(), " (", Fix(f), " ", kSafe, " characters)"});
  } else {
    text.Append({", but nothing visible moves: the line end after character ", f.length,
                 " is read as a line of its own"});
    report.Finding(EmptyRowKind(f).As(Severity::kNote), f.line,
                   {text.View(), " (", Fix(f), " ", kSafe, " characters to be safe)"});
  }
}

// What callers go without when a token the display knows is drawn as text.
const char* Unset(TokenAction action) {
  switch (action) {
    case TokenAction::kClear:
      return "the screen is not cleared";
    case TokenAction::kColumnOne:
      return "the cursor does not go back to column 1";
    case TokenAction::kRight:
      return "the cursor does not move right";
    case TokenAction::kLocate:
      return "the cursor is not placed";
    case TokenAction::kMenu:
    case TokenAction::kChoice:
      return "no answer is asked for";
    case TokenAction::kNothing:
      return "the jump or label is lost";
    case TokenAction::kForeground:
      return "the colour is not set";
    case TokenAction::kColours:
    case TokenAction::kUnknown:
      break;
  }
  return "the colours are not set";
}

// A token the display knows, split by vornel's cut: both parts are drawn as text. The
// fix wraps a body line before the token; a title is the sysop's to shorten.
void ReportSplitToken(const LineFacts& f, CheckReport& report) {
  const bool title = f.split_row == kTitleRow;
  Phrase text;
  AddSubject(text, f);
  text.Append({": callers see "}).Quote(std::string_view(f.split_head, f.split_head_length));
  if (title) {
    text.Append({" at the end of the title and "});
  } else {
    text.Append({" at the end of row ", f.split_row, " and "});
  }
  text.Quote(std::string_view(f.split_tail, f.split_tail_length));
  text.Append({" on row ", f.split_next_row, ", and ", Unset(f.split_action),
               ", as the line end vornel writes where it cuts the line comes before the "
               "token's \"]\""});
  if (title) {
    report.Finding(Kind("title-split-markup"), f.line,
                   {text.View(), " (", kShorten, " ", kSafe, " characters)"});
  } else {
    report.Finding(Kind("split-markup"), f.line, {text.View(), " (vornel-check --fix)"});
  }
}

// The rest of a title or body line after its first 70 characters, on the next rows.
void ReportRest(const LineFacts& f, NextPiece next, CheckReport& report) {
  const bool one_row = f.rest_first_row == f.rest_last_row;
  const std::string_view quote(f.quote, f.quote_length);
  if (f.first_role != LineRole::kTitle) {
    // The split token's warning says where the line goes on.
    if (f.split_row != LineFacts::kNone) return;
    // The line end after 70 characters makes text of a "[" that lines of 68 would
    // leave to the mark-up after them, as the fix does not.
    const bool given_up = f.command_at != LineFacts::kNone && !f.command_closed &&
                          !f.command_waits && !f.command_swallows;
    const char* const fix = given_up ? "write the text without \"[\" and " : "";
    // The commonest finding of all, in one list of parts: the quote is spelt straight
    // into the report's line.
    if (one_row) {
      report.Finding(
          Kind("long-line"), f.line,
          {"line of ", f.length, " characters continues on row ", f.rest_first_row, ", cut at \"",
           TextPart::Spelt(quote), "\" (", fix, kBreak, " ", kSafe, " characters)"});
    } else {
      report.Finding(Kind("long-line"), f.line,
                     {"line of ", f.length, " characters continues on rows ", f.rest_first_row,
                      " to ", f.rest_last_row, ", cut first at \"", TextPart::Spelt(quote), "\" (",
                      fix, kBreak, " ", kSafe, " characters)"});
    }
    return;
  }
  Phrase text;
  text.Append(
      {"title of ", f.length, " characters: its text from character ", kPiece + 1, " on goes to "});
  if (one_row) {
    text.Append({"row ", f.rest_first_row});
  } else {
    text.Append({"rows ", f.rest_first_row, " to ", f.rest_last_row});
  }
  const std::int64_t moved = f.rest_last_row - kTitleRow - 1;
  if (next == NextPiece::kBodyLine && f.empty_row == LineFacts::kNone) {
    if (moved == 1) {
      text.Append({" and the body moves down a row"});
    } else {
      text.Append({" and the body moves down ", moved, " rows"});
    }
  }
  text.Append({", as a title is cut after ", kPiece, " characters, at "}).Quote(quote);
  report.Finding(Kind("long-title"), f.line,
                 {text.View(), " (", kShorten, " ", kSafe, " characters)"});
}

// "//" right after a cut: the item closes in the middle of the line.
void ReportSeparatorInside(const LineFacts& f, NextPiece next, CheckReport& report) {
  const bool title = f.first_role == LineRole::kTitle;
  Phrase text;
  AddSubject(text, f);
  text.Add(": %s", title ? "the page ends after its title" : "the item ends here");
  if (f.lost_length > 0) {
    text.Add(", ").Quote(std::string_view(f.lost, f.lost_length), LineFacts::kQuoteSide);
    text.Add(" is not shown");
  }
  if (next == NextPiece::kTitle && f.title_at == LineFacts::kNone) {
    text.Add(", and the next line starts a new item");
  }
  text.Add(", as the text from character %lld on starts with \"//\" and closes the item",
           PrintfCount(f.separator_at));
  if (title && f.first_line_end_added)
    text.Add("; a line end follows the title, so %s", kWhiteOnNewLine);
  // Broken into lines, the item would go on past the "//" and the next line would close
  // it: that line would no longer be the next page's title.
  if (!title && next == NextPiece::kTitle && f.title_at == LineFacts::kNone &&
      f.next_line_slashes) {
    report.Finding(Kind("item-ends-inside"), f.line, "%s (%s)", text.Text(), kSeparatorOwnLine);
    return;
  }
  report.Finding(title ? Kind("title-ends-page") : Kind("item-ends-inside"), f.line,
                 "%s (%s %lld characters)", text.Text(), Fix(f), kSafe);
}

// A separator that leaves the rest of its line, or only its line end, as a title.
void ReportTitleInside(const LineFacts& f, NextPiece next, CheckReport& report) {
  const std::string_view title(f.title, f.title_length);
  const bool from_separator = f.first_role == LineRole::kSeparator && f.title_at == kPiece + 1;
  // The next line is a body line of the page this one opens when nothing else of this
  // line comes between.
  const bool next_line_in_body = next == NextPiece::kBodyLine && f.pieces == 2;
  Phrase text;
  AddSubject(text, f);
  if (from_separator && title.empty()) {
    text.Add(
        ": the next page has no title%s, as the separator's line end is read as that "
        "page's title",
        next_line_in_body ? ", and the next line goes to its body" : "");
  } else {
    text.Add(": the next page's title is ").Quote(title, kPiece);
    text.Add(", its text from character %lld on%s", PrintfCount(f.title_at),
             next_line_in_body ? ", and the next line goes to that page's body" : "");
  }
  const FindingKind kind = f.first_role == LineRole::kSeparator ? Kind("long-separator")
                           : f.first_role == LineRole::kTitle   ? Kind("title-ends-page")
                                                                : Kind("title-inside");
  report.Finding(kind, f.line, "%s (%s %lld characters)", text.Text(), Fix(f), kSafe);
}

void ReportNul(const LineFacts& f, CheckReport& report) {
  if (f.nul_piece_end >= f.length) {
    report.Finding(Kind("nul-byte"), f.line,
                   "NUL byte at character %lld: callers see nothing of the line from there on, "
                   "as vornel writes a line only up to a NUL (remove it)",
                   PrintfCount(f.nul_at));
  } else {
    report.Finding(Kind("nul-byte"), f.line,
                   "NUL byte at character %lld: callers see nothing from there to character "
                   "%lld, where the line is cut, as vornel writes each piece of %lld "
                   "characters only up to a NUL (remove it)",
                   PrintfCount(f.nul_at), PrintfCount(f.nul_piece_end), PrintfCount(kPiece));
  }
}

void ReportMarkUp(const LineFacts& f, NextPiece next, const SettingsOnScreen& screen,
                  CheckReport& report) {
  Phrase command;
  command.Quote(std::string_view(f.command, f.command_length), LineFacts::kCommandQuote);
  // A closed token is the display walk's to report, with every other token of the line.
  if (f.command_closed || !f.command_swallows) return;
  // Ahead of a body line, the "]" that ends it is setting 3's, or else the one of the
  // line's [locate].
  const bool before_body_line = f.first_role == LineRole::kBodyLine && next == NextPiece::kBodyLine;
  const char* also = "";
  if (before_body_line && screen.before_row_closes) {
    also = ", nor the mark-up of setting 3 ahead of the next line";
  } else if (before_body_line) {
    also = ", and the next line is drawn right after it instead of on its own row";
  }
  report.Finding(Kind("open-bracket"), f.line,
                 "\"[\" with no \"]\" after it on this line: callers do not see %s%s, as the "
                 "display reads on to the next \"]\", in the mark-up after the line (write the "
                 "text without \"[\", or end the mark-up with \"]\")",
                 command.Text(), also);
}

}  // namespace

void ReportLine(const LineFacts& f, NextPiece next, const SettingsOnScreen& screen,
                CheckReport& report) {
  if (f.nul_at != LineFacts::kNone) ReportNul(f, report);
  if (f.first_role == LineRole::kSeparator) {
    if (f.title_at != LineFacts::kNone) ReportTitleInside(f, next, report);
  } else if (f.pieces == 1) {
    if (f.last_line_end_added) ReportLineEnd(f, next, screen, report);
  } else {
    if (f.separator_at != LineFacts::kNone) {
      ReportSeparatorInside(f, next, report);
    } else if (f.rest_first_row != LineFacts::kNone) {
      ReportRest(f, next, report);
    }
    if (f.title_at != LineFacts::kNone) ReportTitleInside(f, next, report);
  }
  if (f.split_row != LineFacts::kNone) ReportSplitToken(f, report);
  if (f.empty_row != LineFacts::kNone) ReportEmptyRow(f, next, screen, report);
  if (f.tab_at != LineFacts::kNone && f.tab_past_edge) {
    report.Finding(Kind("tab-past-edge"), f.line,
                   "tab at character %lld: the line's text goes on past column 80, to the start "
                   "of the next row, as callers' terminals move the text after a tab on to the "
                   "next tab stop (columns 9, 17, 25, \xE2\x80\xA6, 73) and a body line starts "
                   "at column 6 (use spaces, or break the line)",
                   PrintfCount(f.tab_at));
  } else if (f.tab_at != LineFacts::kNone) {
    report.Finding(Kind("tab-layout"), f.line,
                   "tab at character %lld: callers' terminals move the text after it on to the "
                   "next tab stop (columns 9, 17, 25, \xE2\x80\xA6), so it lines up differently "
                   "than in an editor (use spaces)",
                   PrintfCount(f.tab_at));
  }
  if (f.command_at != LineFacts::kNone) ReportMarkUp(f, next, screen, report);
}

void ReportLastItemOpen(std::string_view title, std::int64_t line, CheckReport& report) {
  if (title.empty()) {
    report.Finding(Kind("last-item-open"), line,
                   "no \"//\" after the last item, which has no title: its page ends the "
                   "display without a Y/N prompt");
    return;
  }
  Phrase quoted;
  quoted.Quote(title);
  report.Finding(Kind("last-item-open"), line,
                 "no \"//\" after the last item, %s: its page ends the display without a Y/N "
                 "prompt",
                 quoted.Text());
}

void ReportByteOrderMark(std::string_view title, CheckReport& report) {
  const std::size_t shown = title.size() - kByteOrderMark.size();
  Phrase where;
  if (shown == 0) {
    where.Add("as the first page's title");
  } else {
    where.Add("in front of the first title");
    const auto written = [](std::size_t length) {
      return length >= kLineFeedAfterLength ? length + 1 : length;
    };
    const std::uint32_t with = TitleColumn(written(title.size())) + kByteOrderMark.size();
    const std::uint32_t without = TitleColumn(written(shown));
    if (with != without) {
      where.Add(", which starts at column %u instead of %u", static_cast<unsigned>(with),
                static_cast<unsigned>(without));
    }
  }
  ReportByteOrderMark(Kind("byte-order-mark"), 1, where.Text(), report);
}

}  // namespace vornel
