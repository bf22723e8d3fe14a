// What the fix needs to know of the screen the settings make: whether the blanks that
// end a piece, so that a "[" in it stays text, would move or show anything.
#ifndef VORNEL_FIX_FIX_SCREEN_H_
#define VORNEL_FIX_FIX_SCREEN_H_

#include <string_view>

#include "news/display_tokens.h"

namespace vornel {

// Hears the display's reading of some mark-up and keeps in `background` the background
// its last colour token sets.
template <typename Colour>
struct BackgroundWatch {
  Colour& background;
  void Text(std::string_view) {}
  void LineFeed() {}
  void Tab() {}
  void Token(std::string_view, const TokenMeaning& meaning) {
    if (meaning.action == TokenAction::kColours) background = meaning.background;
  }
};

struct FixScreen {
  static constexpr int kNoColour = -1;

  // Setting 3, written ahead of every body line, draws text: a line end after a piece
  // moves it to the next row.
  bool before_row_draws = false;
  // The background the settings leave, written at each page's start (1 and 2), ahead
  // of each body line (3) and at each page's end (4 and 5); kNoColour where they set
  // none.
  int page_background = kNoColour;
  int row_background = kNoColour;
  int end_background = kNoColour;
};

// Reads what the fix needs of the settings in the control file `control`, a file on
// disk (a pipe would be used up before the check reads it, and a FIFO's reader waits
// for a writer); a file that cannot be read leaves them empty, as vornel would.
FixScreen ReadFixScreen(const char* control);

}  // namespace vornel

#endif  // VORNEL_FIX_FIX_SCREEN_H_
