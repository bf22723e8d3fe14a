/*
 * Reduces the settings in a control file to what decides whether blanks may end a piece: whether
 * anything is drawn ahead of a body line, and which background the settings leave at each point.
 */
#include "fix/fix_screen.h"

#include <string_view>

#include "check/control_check.h"
#include "news/display_settings.h"
#include "news/display_tokens.h"
#include "textio/line_reader.h"

namespace vornel {
namespace {

// The background the last colour token of some mark-up sets.
int BackgroundOf(std::string_view first, std::string_view second) {
  DisplayTokens tokens;
  int background = FixScreen::kNoColour;
  BackgroundWatch<int> watch{background};
  tokens.Read(first, watch);
  // Read after the first setting, so its last colour token wins; without one in either, the result
  // stays kNoColour.
  tokens.Read(second, watch);
  return background;
}

}  // namespace

FixScreen ReadFixScreen(const char* control) {
  FixScreen screen;
  DisplaySettings settings;
  LineReader reader(control);
  if (reader.IsUsable()) SettingReads(reader, settings).ReadAll();
  screen.before_row_draws = BeforeRowDraws(settings);
  screen.page_background = BackgroundOf(settings.Setting(1), settings.Setting(2));
  screen.row_background = BackgroundOf(settings.Setting(3), {});
  screen.end_background = BackgroundOf(settings.Setting(4), settings.Setting(5));
  return screen;
}

}  // namespace vornel
