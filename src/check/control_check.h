// Checks Vornel.Ctl as the page builder reads it: seven settings, one read each.
#ifndef VORNEL_CHECK_CONTROL_CHECK_H_
#define VORNEL_CHECK_CONTROL_CHECK_H_

#include "check/check_report.h"
#include "news/display_settings.h"

namespace vornel {

// What the settings put on callers' screens, as the findings about the news need it.
struct SettingsOnScreen {
  // Setting 3 draws text ahead of every body line.
  bool before_row_draws = false;
  // Setting 3 ends a token that a body line leaves open, before the line's [locate].
  bool before_row_closes = false;
  // Setting 4 or 5 draws text ahead of the Y/N prompt: its question.
  bool prompt_draws = false;
  // The settings as read, all empty when they could not be.
  DisplaySettings settings;
};

// Whether setting 3, written ahead of every body line, draws text.
bool BeforeRowDraws(const DisplaySettings& settings);

// Checks the settings file at `path`: lines too long for one setting, a NUL, a
// byte-order mark, UTF-8, empty settings, a prompt without a question, a file too
// short to fill the settings written on every page, and their mark-up. Fills `screen` from the
// settings read, and `settings`, when given, with the settings themselves. False when the file
// cannot be opened or read: vornel then writes no display.
bool CheckControlFile(const char* path, CheckReport& report, SettingsOnScreen& screen,
                      DisplaySettings* settings = nullptr);

}  // namespace vornel

#endif  // VORNEL_CHECK_CONTROL_CHECK_H_
