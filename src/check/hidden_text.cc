#include "check/hidden_text.h"

#include <algorithm>

#include "check/phrase.h"
#include "check/setting_places.h"
#include "news/display_tokens.h"
#include "news/page_format.h"

namespace vornel {
namespace {

constexpr char kBlank = ' ';
constexpr int kLineSetting = 3;
// The pages walked: the first, and one that starts in the colours the first leaves.
constexpr int kPagesWalked = 2;
// Any row and column will do: digits close no token and open none.
constexpr std::string_view kAnyPlace = "1";

constexpr char kUnseen[] =
    "as text in the colour of its own background does not show (give it another "
    "colour, or another background)";

// The colour `hidden` is drawn in, "black on black", as a finding phrases it.
void AddColours(Phrase& text, const HiddenText& hidden) {
  const std::string_view colour = ColourName(hidden.Colour());
  text.Add("%.*s on %.*s", PrintfPrecision(colour.size()), colour.data(),
           PrintfPrecision(colour.size()), colour.data());
}

// Draws the mark-up of every page with the settings and no news text, and gathers what
// each setting draws unseen, and the bar.
struct SettingsWalk {
  static constexpr int kBar = kUsedSettings + 1;

  unsigned char foreground = kStartForeground;
  unsigned char background = kStartBackground;
  int writer = 0;               // the setting being written, kBar for the bar, 0 for other mark-up
  int last_colour_setting = 0;  // the setting whose token set a colour last
  int bar_setting = 0;          // the setting the unseen bar is told of on
  int page = 1;
  HiddenText hidden[kBar + 1];
  int first_page[kBar + 1] = {};  // where each writer's text is first unseen

  void Text(std::string_view run) {
    if (writer == 0) return;  // vornel's own mark-up draws no text but the bar
    HiddenText& gathered = hidden[writer];
    const bool before = gathered.Found();
    gathered.Text(run, foreground, background);
    if (before || !gathered.Found()) return;
    first_page[writer] = page;
    if (writer == kBar) bar_setting = last_colour_setting;
  }
  // " from page 2 on" when what `writer` draws shows on the first page.
  const char* FromPage(int writer) const { return first_page[writer] > 1 ? " from page 2 on" : ""; }
  void Tab() {
    if (writer != 0) hidden[writer].Tab();
  }
  void LineFeed() {}
  void Token(std::string_view, const TokenMeaning& meaning) {
    if (meaning.action != TokenAction::kForeground && meaning.action != TokenAction::kColours) {
      return;
    }
    foreground = meaning.foreground;
    if (meaning.action == TokenAction::kColours) background = meaning.background;
    if (writer >= 1 && writer <= kUsedSettings) last_colour_setting = writer;
  }
};

}  // namespace

void HiddenText::Text(std::string_view run, unsigned char foreground, unsigned char background) {
  if (foreground != background) {
    ended_ = length_ > 0;
    return;
  }
  if (ended_) return;
  if (length_ == 0) {
    const std::size_t first = run.find_first_not_of(kBlank);
    if (first == std::string_view::npos) return;
    run.remove_prefix(first);
    colour_ = foreground;
  }
  length_ += run.copy(text_ + length_, sizeof text_ - length_);
}

void HiddenText::Tab() {
  if (length_ > 0 && !ended_ && length_ < sizeof text_) text_[length_++] = kBlank;
}

std::string_view HiddenText::Gathered() const {
  const std::string_view text(text_, length_);
  return text.substr(0, text.find_last_not_of(kBlank) + 1);
}

void ReportHiddenLineText(const HiddenText& hidden, std::int64_t line, CheckReport& report) {
  if (!hidden.Found()) return;
  Phrase text;
  text.Quote(hidden.Gathered(), HiddenText::kQuoted).Add(": this line draws it ");
  AddColours(text, hidden);
  report.Finding(Kind("unseen-text"), line, "callers do not see %s, %s", text.Text(), kUnseen);
}

void ReportHiddenSettingText(const DisplaySettings& settings,
                             const std::int64_t (&lines)[kUsedSettings + 1], CheckReport& report) {
  DisplayTokens model;
  SettingsWalk walk;
  const auto write = [&](int writer, std::string_view bytes) {
    walk.writer = writer;
    model.Read(bytes, walk);
    walk.hidden[writer].EndStretch();
  };
  for (walk.page = 1; walk.page <= kPagesWalked; ++walk.page) {
    write(0, kPageOpening);
    write(1, settings.Setting(1));
    write(SettingsWalk::kBar, kBar);
    write(2, settings.Setting(2));
    write(0, kTitlePosition);
    write(0, kAnyPlace);
    write(0, kTitlePositionEnd);
    write(0, kTitleEnd);
    write(kLineSetting, settings.Setting(kLineSetting));
    write(0, kBodyPosition);
    write(0, kAnyPlace);
    write(0, kBodyPositionEnd);
    write(0, kPageEndGap);
    write(4, settings.Setting(4));
    write(kUsedSettings, settings.Setting(kUsedSettings));
    write(0, kPrompt);
  }
  for (int setting = 1; setting <= kUsedSettings; ++setting) {
    const HiddenText& hidden = walk.hidden[setting];
    if (hidden.Found()) {
      Phrase text;
      text.Quote(hidden.Gathered(), HiddenText::kQuoted)
          .Add(" %s%s: setting %d draws it ", kSettingPlace[setting], walk.FromPage(setting),
               setting);
      AddColours(text, hidden);
      report.Finding(Kind("unseen-text"), lines[setting], "callers do not see %s, %s", text.Text(),
                     kUnseen);
    }
    const HiddenText& bar = walk.hidden[SettingsWalk::kBar];
    if (bar.Found() && walk.bar_setting == setting) {
      Phrase text;
      text.Add("the bar at the top of each page%s: setting %d leaves it drawn ",
               walk.FromPage(SettingsWalk::kBar), setting);
      AddColours(text, bar);
      report.Finding(Kind("unseen-text"), lines[setting], "callers do not see %s, %s", text.Text(),
                     kUnseen);
    }
  }
}

}  // namespace vornel
