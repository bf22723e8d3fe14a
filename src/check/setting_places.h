// Where each written setting shows on every page, in the words of the findings about
// the settings.
#ifndef VORNEL_CHECK_SETTING_PLACES_H_
#define VORNEL_CHECK_SETTING_PLACES_H_

namespace vornel {

inline constexpr const char* kSettingPlace[] = {"",  // settings count from 1
                                                "at the top of each page",
                                                "before each title",
                                                "in front of each body line",
                                                "in the Y/N prompt",
                                                "in the Y/N prompt"};

}  // namespace vornel

#endif  // VORNEL_CHECK_SETTING_PLACES_H_
