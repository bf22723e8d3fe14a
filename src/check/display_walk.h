// Reads the display as vornel writes it, piece by piece, through the display's own
// token model, telling the news text's own mark-up from the settings' and the pages':
// it reports the news text's tokens (slips, and tokens that mean nothing), colours
// the news text leaves on into later pages, and news text drawn in the colour of its
// own background.
#ifndef VORNEL_CHECK_DISPLAY_WALK_H_
#define VORNEL_CHECK_DISPLAY_WALK_H_

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "check/check_report.h"
#include "check/hidden_text.h"
#include "check/markup_findings.h"
#include "news/display_settings.h"
#include "news/display_tokens.h"
#include "news/news_pieces.h"

namespace vornel {

// The colours are followed for the foreground and the background apart, with the line
// of the news text that set each last, or none when mark-up the display writes on
// every page did; beside them, the colours the page would have with every colour the
// news text sets left out. When the background at a page's "[cls]", which clears the
// screen before any setting runs, or the foreground of the first text drawn after it,
// differs from those and was set by the news text, the line that set it is warned
// about once, with the pages it reaches.
class DisplayWalk {
 public:
  DisplayWalk(const DisplaySettings& settings, CheckReport& report);
  DisplayWalk(const DisplayWalk&) = delete;
  DisplayWalk& operator=(const DisplayWalk&) = delete;

  // The piece `news` just read, whose bytes start on line `line` of the news text,
  // with the mark-up the display writes around it; `holds_open` when the piece holds
  // a "[", as its reader found.
  void Piece(const NewsPieces& news, std::int64_t line, bool holds_open);
  // After the last piece.
  void End();

  // Token model callbacks.
  void Text(std::string_view run);
  void Tab();
  void LineFeed() {}
  void Token(std::string_view token, const TokenMeaning& meaning);

 private:
  // Where the colours a news line set reach: the pages, and what the page would have.
  struct Run {
    std::int64_t line = 0;  // 0: no news line set the colour
    unsigned char colour = 0;
    unsigned char meant_foreground = 0;  // the colours without the news text's, when set
    unsigned char meant_background = 0;
    std::int64_t first_page = 0;  // 0 while it reaches none
    std::int64_t last_page = 0;
    bool operator==(const Run&) const = default;
  };

  // True when setting 3's lone token would change nothing the walk follows: the colours
  // it sets hold already, set by the display's own mark-up, or it sets none. So it is
  // on most rows, and reading it there cost the check one instruction in sixty.
  bool LineSettingHolds() const;

  // Mark-up the display writes on every page, read once, beforehand, from between
  // tokens: what it does to the walk, in order. Mark-up the walk meets between tokens is
  // played from here rather than read again: reading the pages' own mark-up afresh on
  // every page cost the check about one instruction in twelve.
  struct MarkUp {
    static constexpr std::size_t kMostEvents = 64;
    struct Event {
      bool text = false;  // some text; else the token `meaning`
      TokenMeaning meaning;
    };
    Event events[kMostEvents];
    std::size_t count = 0;
    // It fits, and leaves the display between tokens, as it found it.
    bool playable = false;

    void Record(std::initializer_list<std::string_view> writes);
    // The model's reader while it is recorded.
    void Text(std::string_view run);
    void Tab() {}
    void LineFeed() {}
    void Token(std::string_view token, const TokenMeaning& meaning);
  };

  // Writes the mark-up `writes`, recorded in `markup`.
  void WriteMarkUp(const MarkUp& markup, std::initializer_list<std::string_view> writes);
  // Writes `bytes`, from line `line` of the news text, or 0 for mark-up; `holds_open`
  // when they hold a "[".
  void Write(std::string_view bytes, std::int64_t line, bool holds_open);
  void Write(std::string_view bytes, std::int64_t line) {
    Write(bytes, line, bytes.find(kTokenOpen) != std::string_view::npos);
  }
  // Notes that the bytes read next are from line `line`, or 0 for mark-up.
  void Begin(std::int64_t line);
  void SetForeground(unsigned char colour, std::int64_t line);
  void SetBackground(unsigned char colour, std::int64_t line);
  void Start(Run& run, unsigned char colour, std::int64_t line);
  static void Reach(Run& run, unsigned char colour, std::int64_t page);
  // Ends the background's run or the foreground's; reports it, with the other's when
  // the same line set both, once neither goes on.
  void EndRun(bool background);
  void Report(const Run* background, const Run* foreground);

  const DisplaySettings& settings_;
  // Setting 3 goes before every body line. When it is one token that leaves the display
  // reading text, it is read once: between tokens, it means that token and no more.
  bool line_setting_lone_ = false;
  std::string_view line_setting_token_;
  TokenMeaning line_setting_meaning_;
  CheckReport& report_;
  // A page's mark-up up to its title, after its title, and at its end.
  MarkUp title_head_;
  MarkUp title_end_;
  MarkUp page_end_;
  DisplayTokens model_;
  TokenFindings tokens_;
  // The bytes being written: their news line (0 for mark-up), whether a token was open
  // when they started and whether one has closed since.
  std::int64_t line_ = 0;
  bool open_at_start_ = false;
  bool closed_since_ = false;
  std::int64_t page_ = 0;
  bool awaiting_text_ = false;  // since a page's "[cls]"
  unsigned char foreground_ = kStartForeground;
  unsigned char background_ = kStartBackground;
  unsigned char meant_foreground_ = kStartForeground;
  unsigned char meant_background_ = kStartBackground;
  Run foreground_run_;
  Run background_run_;
  Run held_;           // a run ended while the other colour's, set on the same line, goes on
  HiddenText hidden_;  // what the news bytes being written draw unseen
  std::int64_t hidden_line_ = 0;  // the news line last told of it
};

}  // namespace vornel

#endif  // VORNEL_CHECK_DISPLAY_WALK_H_
