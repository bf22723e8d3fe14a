/*
 * Turns what the fix tells its listener into output: findings in the report, the new file's bytes,
 * or a unified diff on standard output. The three listeners share the functions that word a
 * finding, and differ in the line they name: Diff passes the old line it remembers, the others the
 * line they are given. Characters written as "?" gather in LostCharacters until their line is
 * done. Writing holds bytes back in its buffer, so Flush has to follow the last of them, as Finish
 * has to follow the last bytes given to Diff.
 */
#include "fix/fix_outputs.h"

#include <cstdio>

#include "check/phrase.h"
#include "codepage/code_page.h"
#include "codepage/terminal_text.h"

namespace vornel {
namespace {

// "@@ -OLD +NEW,PIECES @@", a new line and the old line's "-", and a NUL.
constexpr std::size_t kHunkHeaderSize = 96;

// Reports a line left as it was as a finding.

void ReportLeft(CheckReport& report, std::int64_t line, LeftReason reason) {
  switch (reason) {
    case LeftReason::kStillUtf8:
      report.Finding(Kind("not-wrapped"), line,
                     "left as it was: converted, its bytes would still look like UTF-8");
      break;
    case LeftReason::kPiecesLookUtf8:
      report.Finding(Kind("not-wrapped"), line, "not wrapped: a piece of it would look like UTF-8");
      break;
    case LeftReason::kNoCut:
      report.Finding(Kind("not-wrapped"), line,
                     "not wrapped: every cut would split mark-up or start a line with \"//\"");
      break;
    case LeftReason::kIndent:
      report.Finding(Kind("not-wrapped"), line,
                     "not wrapped: its leading blanks fill a row on callers' screens, and they "
                     "stay on the line's first piece (indent it less)");
      break;
    case LeftReason::kNul:
      report.Finding(Kind("not-wrapped"), line,
                     "not wrapped: it holds a NUL byte, and vornel writes a line only up to a "
                     "NUL: a piece would hide text that callers see (remove it)");
      break;
    // Has the same kind as the findings of ReportHides, which say more: the listeners here send a
    // bracket they are told of through Hides there.
    case LeftReason::kHidesText:
      report.Finding(Kind("wrap-would-hide"), line,
                     "not wrapped: a piece would leave a \"[\" open, hiding text callers see");
      break;
    case LeftReason::kSeparatorFollows:
      report.Finding(Kind("not-wrapped"), line,
                     "not wrapped: the \"//\" that the cut at 70 characters makes a separator "
                     "would be inside the line, and the next line, which starts with \"//\", "
                     "would then close the item instead of being the next title (start that "
                     "\"//\" on a line of its own)");
      break;
  }
}

// Reports a line not wrapped because a piece would make mark-up of a "[" that
// callers see as text.
void ReportHides(CheckReport& report, std::int64_t line, const ShownBracket& hidden) {
  // The sentence is put together in three parts: where the bracket is, what would become of it
  // once wrapped, and, if blanks could have kept it as text, why they were not used.
  Phrase text;
  text.Add(
      "not wrapped: callers see the \"[\" at character %lld as text, as a line end (the "
      "one vornel writes after 70 characters, or the page end's) comes before a \"]\"; "
      "wrapped, the display would read ",
      PrintfCount(hidden.bracket_at));
  text.Quote(hidden.lost);
  if (hidden.closed) {
    text.Add(" as mark-up, which shows nothing");
  } else {
    text.Add(
        " on into the next line's mark-up up to its \"]\": callers would lose it, and setting "
        "3's text or the next line's place with it");
  }
  switch (hidden.refusal) {
    case PadRefusal::kNone:
      break;
    case PadRefusal::kSetting3:
      text.Add(
          "; a piece ended with blanks to 69 characters would keep it text, but the line "
          "end vornel writes after them would move setting 3's text to the next row");
      break;
    case PadRefusal::kBackground:
      text.Add(
          "; a piece ended with blanks to 69 characters would keep it text, but the "
          "background in effect is not black, so the blanks would show");
      break;
    case PadRefusal::kTabs:
      text.Add(
          "; a piece ended with blanks to 69 characters would keep it text, but its tabs "
          "would carry it past column 80");
      break;
  }
  // The phrase goes in as an argument, not as the format, since the text it quotes may hold a
  // percent sign.
  report.Finding(Kind("wrap-would-hide"), line, "%s (write the text without \"[\")", text.Text());
}

// Reports a piece ended with blanks so that its "[" stays text.
void ReportPadded(CheckReport& report, std::int64_t line, std::int64_t bracket_at,
                  std::string_view quote) {
  Phrase text;
  text.Add(
      "wrapped with blanks to 69 characters at the end of a piece: the line end vornel "
      "writes after them shows the \"[\" at character %lld, ",
      PrintfCount(bracket_at));
  text.Quote(quote);
  text.Add(", as text, as callers saw it (keep the blanks)");
  report.Finding(Kind("bracket-kept-by-blanks"), line, "%s", text.Text());
}

// Reports a wrapped line that makes items one again.
void ReportJoined(CheckReport& report, std::int64_t line, std::string_view title,
                  std::int64_t items_after) {
  // The opening that the three wordings share; they differ by how many items are swallowed: none,
  // one, or a number that has to be printed.
  constexpr const char* kWhat =
      "wrapped: the \"//\" that the cut at 70 characters made a separator is inside the line";
  Phrase item;
  item.Quote(title);
  if (items_after == 0) {
    report.Finding(Kind("items-joined"), line,
                   "%s, so the item %s goes on to the end of the text without a Y/N prompt", kWhat,
                   item.Text());
  } else if (items_after == 1) {
    report.Finding(Kind("items-joined"), line,
                   "%s, so the item %s and the item after it become one", kWhat, item.Text());
  } else {
    report.Finding(Kind("items-joined"), line,
                   "%s, so the item %s and the %lld items after it become one", kWhat, item.Text(),
                   PrintfCount(items_after));
  }
}

}  // namespace

void LostCharacters::Add(std::int64_t line, char32_t code_point) {
  if (count_ > 0 && line != line_) Report();
  line_ = line;
  // Characters past the first kNamed are counted but not kept, so the index stays inside the
  // array.
  if (count_ < kNamed) named_[count_] = code_point;
  ++count_;
}

void LostCharacters::Report() {
  // Makes a repeated call harmless, so the listeners can call this at each new line without
  // knowing whether anything was lost.
  if (count_ == 0) return;
  const int page = CodePageNumber(CallersCodePage());
  if (count_ == 1) {
    report_.Finding(Kind("not-in-code-page"), line_,
                    "U+%04lX is not in code page %d: written as \"?\"",
                    static_cast<unsigned long>(named_[0]), page);
  } else {
    // A name takes at most 12 characters: a comma and a blank, "U+", and up to 8 hex digits. Three
    // need 36 and a NUL, so 48 bytes hold them, snprintf never cuts one short, and `used` stays
    // below the size.
    char named[kNamed * 16] = {};
    std::size_t used = 0;
    for (std::int64_t i = 0; i < kNamed && i < count_; ++i) {
      used += static_cast<std::size_t>(std::snprintf(named + used, sizeof named - used, "%sU+%04lX",
                                                     i > 0 ? ", " : "",
                                                     static_cast<unsigned long>(named_[i])));
    }
    // With 5 characters lost, the first 3 are named and ", ..." stands for the other 2.
    report_.Finding(Kind("not-in-code-page"), line_,
                    "%lld characters are not in code page %d: written as \"?\" (%s%s)",
                    PrintfCount(count_), page, named, count_ > kNamed ? ", ..." : "");
  }
  // Clearing the count is enough: the next Add sets the line and writes the names from the first
  // place again.
  count_ = 0;
}

void Survey::Left(std::int64_t line, LeftReason reason) {
  if (report_ != nullptr) ReportLeft(*report_, line, reason);
}

void Survey::Hides(std::int64_t line, const ShownBracket& hidden) {
  if (report_ != nullptr) ReportHides(*report_, line, hidden);
}

void Writing::NewBytes(std::string_view bytes) {
  // What is buffered goes out first, to keep the order. With 16000 of the 16384 bytes taken, a run
  // of 500 does not fit the 384 left: the buffer is flushed and then holds just those 500.
  if (bytes.size() > sizeof buffer_ - count_) Flush();
  // A run larger than the whole buffer was also larger than its free room, so the buffer has just
  // been emptied and the run can go straight to the file in its place.
  if (bytes.size() > sizeof buffer_) {
    file_.Write(bytes.data(), bytes.size());
    return;
  }
  bytes.copy(buffer_ + count_, bytes.size());
  count_ += bytes.size();
}

void Writing::Lost(std::int64_t line, char32_t code_point) { lost_.Add(line, code_point); }

void Writing::Left(std::int64_t line, LeftReason reason) {
  // The characters lost so far are told first, so their warning comes ahead of this finding.
  lost_.Report();
  ReportLeft(report_, line, reason);
}

void Writing::Hides(std::int64_t line, const ShownBracket& hidden) {
  ReportHides(report_, line, hidden);
}

void Writing::Padded(std::int64_t line, std::int64_t bracket_at, std::string_view text) {
  ReportPadded(report_, line, bracket_at, text);
}

void Writing::Joined(std::int64_t line, std::string_view title, std::int64_t items_after) {
  ReportJoined(report_, line, title, items_after);
}

bool Writing::Flush() {
  // The file's status is asked even when nothing is buffered, since NewBytes does not look at the
  // results of its own writes.
  const bool written = count_ == 0 || file_.Write(buffer_, count_);
  // Cleared after a failed write too: those bytes are not tried again.
  count_ = 0;
  return written && file_.Status().Ok();
}

void Diff::Line(const LineChange& change) {
  lost_.Report();
  old_line_ = change.old_line;
  // Has to come before `in_hunk_` is set for the new line, as it closes the previous hunk by that
  // hunk's own state.
  EndHunk();
  in_hunk_ = change.changed;
  if (!in_hunk_) return;
  // The file names are printed ahead of the first changed line only, so a text without changes
  // prints no diff at all.
  if (!started_) std::printf("--- %s\n+++ %s\n", name_, name_);
  started_ = true;
  // A hunk for each changed line: its header is put together, not formatted.
  char header[kHunkHeaderSize];
  std::size_t length =
      AppendParts({"@@ -", change.old_line, " +", change.new_line}, header, 0, sizeof header);
  if (change.pieces != 1) length = AppendParts({",", change.pieces}, header, length, sizeof header);
  length = AppendParts({" @@\n-"}, header, length, sizeof header);
  std::fwrite(header, 1, length, stdout);
  // The "-" is out and its line is open; it stays so unless the old bytes end with a line feed.
  at_line_start_ = false;
}

void Diff::OldBytes(std::string_view bytes) {
  std::fwrite(bytes.data(), 1, bytes.size(), stdout);
  // Only ever sets the flag, so a line without a line end stays open for a final Ctrl-Z handed
  // over in a later call.
  if (!bytes.empty() && bytes.back() == '\n') at_line_start_ = true;
}

void Diff::NewBytes(std::string_view bytes) {
  if (!in_hunk_) return;
  // The first new bytes after an old line that had no line end: the marker must stand between the
  // two, or the "+" would run on from the old text.
  if (!at_line_start_ && !new_started_) NoLineEnd();
  new_started_ = true;
  // The "+" goes before a run that begins a line, not before each run: "ab", "c\n" and "d" print
  // as "+abc" and "+d". A line feed inside a run would get no "+" after it.
  if (at_line_start_) std::fputc('+', stdout);
  std::fwrite(bytes.data(), 1, bytes.size(), stdout);
  at_line_start_ = !bytes.empty() && bytes.back() == '\n';
}

// The dry run changes nothing: its findings name the lines of the text as it is.
void Diff::Lost(std::int64_t, char32_t code_point) { lost_.Add(old_line_, code_point); }

void Diff::Left(std::int64_t, LeftReason reason) {
  lost_.Report();
  ReportLeft(report_, old_line_, reason);
}

void Diff::Hides(std::int64_t, const ShownBracket& hidden) {
  ReportHides(report_, old_line_, hidden);
}

void Diff::Padded(std::int64_t, std::int64_t bracket_at, std::string_view text) {
  ReportPadded(report_, old_line_, bracket_at, text);
}

void Diff::Joined(std::int64_t, std::string_view title, std::int64_t items_after) {
  ReportJoined(report_, old_line_, title, items_after);
}

void Diff::NoLineEnd() {
  // The leading line feed ends the unfinished line, so that the marker stands on a line of its
  // own.
  std::fputs("\n\\ No newline at end of file\n", stdout);
  at_line_start_ = true;
}

// Does nothing more when no hunk is open, so Line, LinesEnd and Finish can each call it, whichever
// comes first.
void Diff::EndHunk() {
  if (in_hunk_ && !at_line_start_) NoLineEnd();
  in_hunk_ = false;
  new_started_ = false;
}

}  // namespace vornel
