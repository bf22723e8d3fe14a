#include "check/display_walk.h"

#include <charconv>

#include "check/phrase.h"
#include "news/page_format.h"

namespace vornel {
namespace {

// Any column will do: digits close no token and open none.
constexpr std::string_view kAnyColumn = "1";
// Room for a row's placing mark-up and its digits, 20 at most.
constexpr std::size_t kPlaceRoom = kBodyPosition.size() + 24 + kBodyPositionEnd.size();

// The settings line written before each body line.
constexpr int kLineSetting = 3;

}  // namespace

void DisplayWalk::MarkUp::Record(std::initializer_list<std::string_view> writes) {
  DisplayTokens tokens;
  count = 0;
  playable = true;
  for (const std::string_view bytes : writes) tokens.Read(bytes, *this);
  playable = playable && tokens.InText();
}

void DisplayWalk::MarkUp::Text(std::string_view) {
  // Text after text changes nothing more: only the first after a "[cls]" counts.
  if (count > 0 && events[count - 1].text) return;
  if (count == kMostEvents) {
    playable = false;
    return;
  }
  events[count++].text = true;
}

void DisplayWalk::MarkUp::Token(std::string_view, const TokenMeaning& meaning) {
  if (count == kMostEvents) {
    playable = false;
    return;
  }
  events[count++] = Event{false, meaning};
}

DisplayWalk::DisplayWalk(const DisplaySettings& settings, CheckReport& report)
    : settings_(settings), report_(report) {
  title_head_.Record({kPageOpening, settings_.Setting(1), kBar, settings_.Setting(2),
                      kTitlePosition, kAnyColumn, kTitlePositionEnd});
  title_end_.Record({kTitleEnd});
  page_end_.Record({kPageEndGap, settings_.Setting(4), settings_.Setting(5), kPrompt});
  const std::string_view setting = settings_.Setting(kLineSetting);
  const FirstToken first = FindFirstToken(setting);
  if (first.at != 0 || first.fate != FirstToken::Fate::kClosed ||
      first.text.size() != setting.size()) {
    return;
  }
  line_setting_token_ = setting.substr(1, setting.size() - 2);
  line_setting_meaning_ = ReadToken(line_setting_token_);
  line_setting_lone_ = line_setting_meaning_.action != TokenAction::kMenu &&
                       line_setting_meaning_.action != TokenAction::kChoice;
}

void DisplayWalk::Piece(const NewsPieces& news, std::int64_t line, bool holds_open) {
  switch (news.Role()) {
    case LineRole::kTitle:
      ++page_;
      WriteMarkUp(title_head_, {kPageOpening, settings_.Setting(1), kBar, settings_.Setting(2),
                                kTitlePosition, kAnyColumn, kTitlePositionEnd});
      Write(news.Written(), line, holds_open);
      WriteMarkUp(title_end_, {kTitleEnd});
      break;
    case LineRole::kSeparator:
      WriteMarkUp(page_end_, {kPageEndGap, settings_.Setting(4), settings_.Setting(5), kPrompt});
      break;
    case LineRole::kBodyLine: {
      // The row's placing mark-up in one write: mark-up is read alike in any writes.
      char place[kPlaceRoom];
      char* end = place + kBodyPosition.copy(place, kBodyPosition.size());
      end = std::to_chars(end, place + sizeof place, news.Row()).ptr;
      end += kBodyPositionEnd.copy(end, kBodyPositionEnd.size());
      if (line_setting_lone_ && model_.InText()) {
        if (!LineSettingHolds()) {
          Begin(0);
          Token(line_setting_token_, line_setting_meaning_);
        }
      } else {
        Write(settings_.Setting(kLineSetting), 0);
      }
      // Read between tokens, the place is a [locate] and nothing more, which moves no
      // colour: only a token left open makes anything of its bytes.
      if (!model_.InText()) {
        Write(std::string_view(place, static_cast<std::size_t>(end - place)), 0);
      }
      Write(news.Written(), line, holds_open);
      break;
    }
  }
}

bool DisplayWalk::LineSettingHolds() const {
  const TokenMeaning& meaning = line_setting_meaning_;
  const unsigned char foreground = meaning.foreground;
  const unsigned char background = meaning.background;
  switch (meaning.action) {
    case TokenAction::kForeground:
      // What SetForeground makes of the colour, from the display's own mark-up.
      return meant_foreground_ == foreground && foreground_ == foreground &&
             foreground_run_ == Run{.colour = foreground,
                                    .meant_foreground = foreground,
                                    .meant_background = meant_background_};
    case TokenAction::kColours:
      return meant_foreground_ == foreground && foreground_ == foreground &&
             meant_background_ == background && background_ == background &&
             foreground_run_ == Run{.colour = foreground,
                                    .meant_foreground = foreground,
                                    .meant_background = background} &&
             background_run_ == Run{.colour = background,
                                    .meant_foreground = foreground,
                                    .meant_background = background};
    case TokenAction::kClear:
      return false;
    default:
      // From the display's own mark-up, any other token moves no colour.
      return true;
  }
}

void DisplayWalk::End() {
  Write(kTail, 0);
  EndRun(true);
  EndRun(false);
}

void DisplayWalk::WriteMarkUp(const MarkUp& markup,
                              std::initializer_list<std::string_view> writes) {
  if (!markup.playable || !model_.InText()) {
    for (const std::string_view bytes : writes) Write(bytes, 0);
    return;
  }
  // Mark-up's text is no news line's, so only whether there is some counts, and a
  // token's text is not looked at.
  Begin(0);
  for (std::size_t i = 0; i < markup.count; ++i) {
    const MarkUp::Event& event = markup.events[i];
    if (event.text) {
      Text(std::string_view());
    } else {
      Token(std::string_view(), event.meaning);
    }
  }
}

void DisplayWalk::Write(std::string_view bytes, std::int64_t line, bool holds_open) {
  // Between tokens, bytes without a "[" are text, tabs and line feeds, which matter
  // only as the first text of a page, or as news text drawn unseen.
  const bool unseen = line != 0 && foreground_ == background_;
  if (model_.InText() && !awaiting_text_ && !unseen && !holds_open) return;
  Begin(line);
  model_.Read(bytes, *this);
  if (line == 0 || !hidden_.Found()) return;
  // Once for a line, whose pieces past the longest read are written apart.
  if (line != hidden_line_) ReportHiddenLineText(hidden_, line, report_);
  hidden_line_ = line;
  hidden_.Clear();
}

void DisplayWalk::Begin(std::int64_t line) {
  line_ = line;
  open_at_start_ = model_.TokenOpen();
  closed_since_ = false;
}

void DisplayWalk::Text(std::string_view run) {
  // Text in colours that show matters only once a stretch drawn unseen is under way.
  if (line_ != 0 && (foreground_ == background_ || hidden_.Found())) {
    hidden_.Text(run, foreground_, background_);
  }
  if (!awaiting_text_) return;
  awaiting_text_ = false;
  if (foreground_run_.line != 0 && foreground_ != meant_foreground_) {
    Reach(foreground_run_, foreground_, page_);
  }
}

void DisplayWalk::Tab() {
  if (line_ != 0) hidden_.Tab();
}

void DisplayWalk::Token(std::string_view token, const TokenMeaning& meaning) {
  // The news text's own when its "[" is in the same piece; a "[" the news text leaves
  // open for the mark-up after it to close has a finding of its own.
  const std::int64_t line = open_at_start_ && !closed_since_ ? 0 : line_;
  closed_since_ = true;
  if (line != 0) tokens_.Take(token, meaning, line, report_);
  switch (meaning.action) {
    case TokenAction::kForeground:
      SetForeground(meaning.foreground, line);
      break;
    case TokenAction::kColours:
      SetForeground(meaning.foreground, line);
      SetBackground(meaning.background, line);
      break;
    case TokenAction::kClear:
      // A page's own: the news text's clears no new page.
      if (line != 0) break;
      awaiting_text_ = true;
      if (background_run_.line != 0 && background_ != meant_background_) {
        Reach(background_run_, background_, page_);
      }
      break;
    default:
      break;
  }
}

void DisplayWalk::SetForeground(unsigned char colour, std::int64_t line) {
  if (line == 0) meant_foreground_ = colour;
  if (line == 0 || line != foreground_run_.line) {
    EndRun(false);
    Start(foreground_run_, colour, line);
  }
  foreground_ = colour;
}

void DisplayWalk::SetBackground(unsigned char colour, std::int64_t line) {
  if (line == 0) meant_background_ = colour;
  if (line == 0 || line != background_run_.line) {
    EndRun(true);
    Start(background_run_, colour, line);
  }
  background_ = colour;
}

void DisplayWalk::Start(Run& run, unsigned char colour, std::int64_t line) {
  run = Run{.line = line,
            .colour = colour,
            .meant_foreground = meant_foreground_,
            .meant_background = meant_background_};
}

void DisplayWalk::Reach(Run& run, unsigned char colour, std::int64_t page) {
  if (run.first_page == 0) {
    run.first_page = page;
    run.colour = colour;
  }
  run.last_page = page;
}

void DisplayWalk::EndRun(bool background) {
  Run& run = background ? background_run_ : foreground_run_;
  const Run& other = background ? foreground_run_ : background_run_;
  if (run.line == 0) return;
  const Run* ended = run.first_page != 0 ? &run : nullptr;
  if (ended != nullptr && other.line == run.line) {
    held_ = run;
  } else {
    const Run* held = held_.line == run.line ? &held_ : nullptr;
    Report(background ? ended : held, background ? held : ended);
    if (held != nullptr) held_ = Run();
  }
  run = Run();
}

void DisplayWalk::Report(const Run* background, const Run* foreground) {
  if (background == nullptr && foreground == nullptr) return;
  const auto pages = [](Phrase& text, const Run& run, const char* one, const char* more) {
    if (run.first_page == run.last_page) {
      text.Add("page %lld %s", PrintfCount(run.first_page), one);
    } else {
      text.Add("pages %lld to %lld %s", PrintfCount(run.first_page), PrintfCount(run.last_page),
               more);
    }
  };
  Phrase text;
  if (background != nullptr) {
    pages(text, *background, "is", "are");
    text.Add(" cleared in %.*s", PrintfPrecision(ColourName(background->colour).size()),
             ColourName(background->colour).data());
  }
  if (foreground != nullptr) {
    text.Add("%s", background != nullptr ? ", and " : "");
    pages(text, *foreground, "starts", "start");
    text.Add(" drawing in %.*s", PrintfPrecision(ColourName(foreground->colour).size()),
             ColourName(foreground->colour).data());
  }
  // Back to the colours the page had before the line set its own.
  const Run& run = background != nullptr ? *background : *foreground;
  Phrase back;
  const std::string_view meant = ColourName(run.meant_foreground);
  back.Add("%.*s", PrintfPrecision(meant.size()), meant.data());
  if (background != nullptr) {
    const std::string_view on = ColourName(run.meant_background);
    back.Add(" on %.*s", PrintfPrecision(on.size()), on.data());
  }
  report_.Finding(Kind("colours-carry-over"), run.line,
                  "the colours this line sets stay on into later pages: %s, as the colours in "
                  "effect carry over from page to page, and each page's \"[cls]\" clears the "
                  "screen in them before any setting runs (set them back with \"[%s]\" before "
                  "the page ends)",
                  text.Text(), back.Text());
}

}  // namespace vornel
