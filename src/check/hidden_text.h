// Text that callers do not see: drawn in the colour of its own background, as the
// preview draws it, whichever tokens and settings gave it those colours.
#ifndef VORNEL_CHECK_HIDDEN_TEXT_H_
#define VORNEL_CHECK_HIDDEN_TEXT_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "check/check_report.h"
#include "news/display_settings.h"

namespace vornel {

// Gathers the first stretch of text, other than blanks, that one line or setting draws
// in the colour of its background: the text from there up to the next text drawn in
// other colours, as much of it as a finding quotes.
class HiddenText {
 public:
  // The most of the text that a finding quotes.
  static constexpr std::size_t kQuoted = 40;

  // Text `run` drawn in `foreground` on `background`.
  void Text(std::string_view run, unsigned char foreground, unsigned char background);
  // A tab: a blank within the text gathered.
  void Tab();
  // Ends the stretch: the text drawn next is another place's, such as the next page's.
  void EndStretch() { ended_ = length_ > 0; }
  // True once some text is gathered.
  bool Found() const { return length_ > 0; }
  // The text gathered, its blanks at the end left out, and the colour it is drawn in.
  std::string_view Gathered() const;
  unsigned char Colour() const { return colour_; }
  // Forgets the text gathered, for the next line or setting.
  void Clear() { *this = HiddenText(); }

 private:
  char text_[kQuoted + 1] = {};  // one byte past the quote tells that there is more
  std::size_t length_ = 0;
  bool ended_ = false;  // text in other colours came after the stretch
  unsigned char colour_ = 0;
};

// Reports the text gathered in `hidden`, when there is some, as drawn by line `line`
// of the news text.
void ReportHiddenLineText(const HiddenText& hidden, std::int64_t line, CheckReport& report);

// Reports the text that settings 1 to 5, whose lines are `lines[1]` to `lines[5]`,
// draw in the colour of its background, and the bar at the top when it is drawn so,
// on pages that start in light gray on black as the first does, and on the pages after
// them, which start in the colours the settings leave. The news text's own colours
// are the news check's to follow.
void ReportHiddenSettingText(const DisplaySettings& settings,
                             const std::int64_t (&lines)[kUsedSettings + 1], CheckReport& report);

}  // namespace vornel

#endif  // VORNEL_CHECK_HIDDEN_TEXT_H_
