// A page of the preview as an ANSI file, the form viewers of BBS art read: the 25
// rows of the screen as the preview's model holds them, then an end-of-file mark and a
// SAUCE record that names the size, the font and whether bright backgrounds are used.
#ifndef VORNEL_PREVIEW_PREVIEW_ANS_H_
#define VORNEL_PREVIEW_PREVIEW_ANS_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "codepage/code_page.h"
#include "preview/screen.h"
#include "textio/function_ref.h"

namespace vornel {

// Told of a cell whose byte an ANSI file cannot carry, written as a blank instead:
// its row and column, from 1, and the byte.
using OnUncarriedByte = FunctionRef<void(int row, int column, unsigned char byte)>;

// What the SAUCE record says besides the screen's size.
struct AnsDetails {
  std::string_view title;  // the page's title as read, mark-up included
  CodePage page = kDefaultCodePage;
  std::int64_t modified = 0;  // the news text's, in seconds since 1970 (UTC)
};

// The SAUCE record's size and that of its fields that are counted on.
inline constexpr std::size_t kSauceSize = 128;
inline constexpr std::size_t kSauceTitleSize = 35;
inline constexpr std::size_t kSauceFontSize = 22;

// The most bytes a picture takes: every cell with a colour change before it, each row
// placed, the end-of-file mark and the record.
inline constexpr std::size_t kMaxAnsSize =
    kScreenRows * (sizeof "\x1B[25;1H" - 1) +
    kScreenRows * kScreenColumns * (sizeof "\x1B[0;1;5;37;47m" - 1 + 1) + 1 + kSauceSize;

// Draws the rows of `screen` into `out` with the record `details` give, and returns
// the bytes. Cells of a byte the file cannot carry go to `uncarried`, row by row.
std::string_view DrawAnsPicture(const Screen& screen, const AnsDetails& details,
                                char (&out)[kMaxAnsSize], OnUncarriedByte uncarried);

// "CCYYMMDD" for the UTC day of `seconds` since 1970, into `out`.
void SauceDate(std::int64_t seconds, char (&out)[8]);

}  // namespace vornel

#endif  // VORNEL_PREVIEW_PREVIEW_ANS_H_
