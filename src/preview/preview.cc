/*
 * Runs the check over both files and draws the display while the check reads. PreviewDisplay picks
 * a form and joins it to the check's report; DisplayPreview gets the news piece by piece, opens a
 * page at each title and writes through a page writer onto a Screen. Rows below the screen and
 * unknown tokens come back to DisplayPreview by call-back, and it decides when the form is given
 * them.
 */
#include "preview/preview.h"

#include <cstdlib>

#include "check/control_check.h"
#include "codepage/terminal_text.h"
#include "preview/preview_html.h"
#include "preview/preview_out.h"
#include "preview/preview_text.h"
#include "textio/host_file.h"

namespace vornel {
namespace {

// The FNV-1a hash, to tell most unknown tokens apart without comparing them.
std::uint32_t TokenHash(std::string_view token) {
  // The cast keeps a byte above 127 from spreading its sign over the upper bits; the product wraps
  // modulo 2^32.
  std::uint32_t hash = 2166136261u;
  for (const char byte : token) hash = (hash ^ static_cast<unsigned char>(byte)) * 16777619u;
  return hash;
}

// True when the NO_COLOR convention asks for no colours: the variable set, not empty.
bool NoColourAsked() {
  const char* value = std::getenv("NO_COLOR");
  return value != nullptr && value[0] != '\0';
}

}  // namespace

// display_ draws on screen_ and writer_ writes to display_, so the class must go on declaring them
// in that order.
DisplayPreview::DisplayPreview(const DisplaySettings& settings, bool settings_read,
                               PreviewForm& form)
    : form_(form),
      settings_read_(settings_read),
      before_row_(settings.Setting(3)),
      screen_(OnBeyondRow::Member<&DisplayPreview::BeyondRow>(*this)),
      display_(screen_, OnUnknownToken::Member<&DisplayPreview::UnknownToken>(*this)),
      writer_(settings, display_) {}

void DisplayPreview::Piece(const NewsPieces& piece, std::int64_t line) {
  if (!settings_read_) return;
  if (piece.Role() == LineRole::kTitle) {
    // The old page ends before title_ is overwritten, since its page_.title still points there.
    if (page_open_) EndPage();
    const std::string_view title = piece.Text();
    title.copy(title_, sizeof title_);
    page_ = PreviewPage{++pages_, std::string_view(title_, title.size()), line};
    StartPage();
  }
  writer_.Write(piece);
}

void DisplayPreview::End(const NewsPieces& news) {
  if (!settings_read_) {
    form_.NoDisplay("Vornel.Ctl cannot be read, so vornel writes none");
    return;
  }
  const LineReader& file = news.Reader();
  if (file.ThereButUnreadable()) {
    form_.NoDisplay("Vornel.Txt is there but cannot be read, so vornel leaves Vornel.Mec as it is");
    return;
  }
  // No title was met: the tail still makes a screen, headed as page 0.
  if (!page_open_) {
    page_ = PreviewPage{};
    StartPage();
  }
  writer_.Tail();
  EndPage();
}

void DisplayPreview::StartPage() {
  page_open_ = true;
  shown_ = false;
  // Tokens kept from this index on are new on this page, and EndPage lists just those.
  page_first_token_ = token_count_;
  screen_.StartPage();
  form_.PageStart(page_);
}

void DisplayPreview::ShowScreen() {
  form_.Screen(page_, screen_);
  screen_.ForgetChanges();
  shown_ = true;
}

void DisplayPreview::EndPage() {
  // The answer is filled in before ShowScreen hands page_ to the form, and shown_ is saved before
  // ShowScreen sets it.
  page_.answer_known = true;
  page_.answer_row = screen_.HasAnswer() ? screen_.AnswerRow() : 0;
  page_.answer_column = screen_.AnswerColumn();
  const bool shown_early = shown_;
  if (!shown_) ShowScreen();
  screen_.ReleaseBeyond();
  if (shown_early) {
    for (int row = 1; row <= kScreenRows; ++row) {
      if (screen_.Changed(row)) form_.LaterRow(row, screen_.Row(row));
    }
  }
  for (int i = page_first_token_; i < token_count_; ++i) {
    const KeptToken& token = tokens_[i];
    const std::size_t kept = token.length < kKeptTokenSize ? token.length : kKeptTokenSize;
    form_.Unknown(std::string_view(token.text, kept), token.length);
  }
  form_.PageEnd(page_, shown_early);
  page_open_ = false;
}

void DisplayPreview::BeyondRow(std::int64_t row, const ScreenRow& cells) {
  // The form needs the 25 rows before a row below them, so the first such row met while the page
  // is drawn brings the screen out early, with the answer's place still unknown.
  if (!shown_) ShowScreen();
  form_.BeyondRow(row, cells);
}

void DisplayPreview::UnknownToken(std::string_view token) {
  // The hash covers the whole token, so long tokens alike in their first 62 bytes are still mostly
  // told apart.
  const std::uint32_t hash = TokenHash(token);
  const std::string_view kept = token.substr(0, kKeptTokenSize);
  for (int i = 0; i < token_count_; ++i) {
    const KeptToken& known = tokens_[i];
    if (known.hash == hash && known.length == token.size() &&
        kept == std::string_view(known.text, kept.size())) {
      return;
    }
  }
  // Tokens already kept are found above even when the table is full; a 129th distinct one only
  // sets the flag.
  if (token_count_ == kKeptTokens) {
    tokens_dropped_ = true;
    return;
  }
  KeptToken& added = tokens_[token_count_++];
  added.hash = hash;
  added.length = token.size();
  kept.copy(added.text, kept.size());
}

int PreviewDisplay(const char* control_path, const char* news_path, PreviewKind kind,
                   ColourChoice colour) {
  PreviewOut out(stdout, CallersCodePage());
  bool coloured = false;
  if (kind == PreviewKind::kText) {
    const bool terminal = host::PrepareTerminalOutput();
    coloured = colour == ColourChoice::kAlways ||
               (colour == ColourChoice::kAuto && terminal && !NoColourAsked());
  }
  TextPreview text(out, coloured);
  HtmlPreview html(out);
  PreviewForm* const chosen = kind == PreviewKind::kHtml ? static_cast<PreviewForm*>(&html) : &text;
  PreviewForm& form = *chosen;
  if (kind == PreviewKind::kHtml) html.Start();

  CheckReport report(stdout, stderr);
  // Set before the control file is checked, so that its findings reach the form too.
  report.SendLinesTo(&form);
  DisplaySettings settings;
  SettingsOnScreen screen;
  // Fills settings, which the DisplayPreview constructor reads at once.
  const bool settings_read = CheckControlFile(control_path, report, screen, &settings);
  DisplayPreview preview(settings, settings_read, form);
  NewsTally tally;
  CheckNewsText(news_path, screen, report, tally, {}, &preview);
  report.PrintSummary(tally);
  preview.Finish();
  return report.ExitStatus();
}

}  // namespace vornel
