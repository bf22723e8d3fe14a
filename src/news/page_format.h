// The MECCA mark-up that frames each news page in Vornel.Mec. Line feeds leave as
// CR LF.
#ifndef VORNEL_NEWS_PAGE_FORMAT_H_
#define VORNEL_NEWS_PAGE_FORMAT_H_

#include <string_view>

namespace vornel {

// Page head: kPageOpening, setting 1, kBar, setting 2, kTitlePosition, the title
// column, kTitlePositionEnd, the title, kTitleEnd.
inline constexpr std::string_view kPageOpening = "[cls][repeatseq 1 left 255][right]";
// 78 characters of PC code page blocks, shaded at both ends.
inline constexpr std::string_view kBar =
    "\xB0\xB1\xB2"
    "\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB"
    "\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB"
    "\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB"
    "\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB"
    "\xB2\xB1\xB0\n";
inline constexpr std::string_view kTitlePosition = "[locate 1 ";
inline constexpr std::string_view kTitlePositionEnd = "]";
inline constexpr std::string_view kTitleEnd = "[white]";

// Body line: setting 3, kBodyPosition, the row, kBodyPositionEnd, the text.
inline constexpr std::string_view kBodyPosition = "[locate ";
inline constexpr std::string_view kBodyPositionEnd = " 6]";

// Page end: kPageEndGap, setting 4, setting 5, kPrompt. Answering N ends the display.
inline constexpr std::string_view kPageEndGap = "\n\n";
inline constexpr std::string_view kPrompt = "[menu]YN|\n[choice]N [goto end]\n";

// After the last page; nothing follows it.
inline constexpr std::string_view kTail = "\n[/end]";

}  // namespace vornel

#endif  // VORNEL_NEWS_PAGE_FORMAT_H_
