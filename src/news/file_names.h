// The three files of a run, all in the current directory.
#ifndef VORNEL_NEWS_FILE_NAMES_H_
#define VORNEL_NEWS_FILE_NAMES_H_

namespace vornel {

inline constexpr char kControlFileName[] = "Vornel.Ctl";
inline constexpr char kNewsFileName[] = "Vornel.Txt";
// What `vornel-check --fix` keeps of the news text it replaced.
inline constexpr char kNewsBackupName[] = "Vornel.Txt~";
inline constexpr char kPageFileName[] = "Vornel.Mec";

}  // namespace vornel

#endif  // VORNEL_NEWS_FILE_NAMES_H_
