/*
 * Writes a Screen into the caller's buffer as an ANSI picture followed by an end-of-file mark and
 * a SAUCE record. The rows are drawn cell by cell, with a colour escape only where the colours
 * change, and what is learnt on the way, the picture's size and whether a bright background
 * occurred, goes into the record. One pointer moves through the buffer from start to end, so the
 * record's fields must be written in their order.
 */
#include "preview/preview_ans.h"

#include <cstdio>
#include <cstring>

#include "news/display_tokens.h"
#include "preview/ansi_colour.h"
#include "textio/text_format.h"

namespace vornel {
namespace {

constexpr char kEscape = '\x1B';
// No colour byte equals -1, so the first cell always gets an escape.
constexpr int kNoColours = -1;
constexpr unsigned char kDataTypeCharacter = 1;
constexpr unsigned char kFileTypeAnsi = 1;
// Tells the viewer to show the blink attribute as a bright background.
constexpr unsigned char kFlagIce = 0x01;
constexpr unsigned char kFlagLetterSpacing8 = 0x02;
constexpr std::size_t kSauceAuthorSize = 20;
constexpr std::size_t kSauceGroupSize = 20;

// The bytes a viewer acts on rather than draws: a tab, the line ends, the end-of-file
// mark and the escape.
bool Uncarried(unsigned char byte) {
  const char c = static_cast<char>(byte);
  return c == kTab || c == kLineFeed || c == kCarriageReturn || c == kEndOfFileMark || c == kEscape;
}

char* Append(char* at, std::string_view text) {
  std::memcpy(at, text.data(), text.size());
  return at + text.size();
}

char* AppendLittleEndian(char* at, std::uint32_t value, int bytes) {
  // The low byte goes first: 80 in two bytes becomes 0x50, 0x00.
  for (int i = 0; i < bytes; ++i) *at++ = static_cast<char>(value >> (8 * i) & 0xFF);
  return at;
}

// The title as the display draws it: its text without the mark-up, a tab as a blank.
struct TitleText {
  char* at;
  char* end;
  void Put(std::string_view run) {
    for (const char byte : run) {
      // A title longer than its field is cut here; a shorter one leaves the blanks already in the
      // field.
      if (at == end) return;
      *at++ = Uncarried(static_cast<unsigned char>(byte)) ? ' ' : byte;
    }
  }
  void Text(std::string_view run) { Put(run); }
  void LineFeed() {}
  void Tab() { Put(" "); }
  void Token(std::string_view, const TokenMeaning&) {}
};

// Days since 1970-01-01 to the civil date, by the proleptic Gregorian calendar.
void CivilDate(std::int64_t days, std::int64_t& year, int& month, int& day) {
  // Counts from 1 March of year 0, so that a leap day falls at the end of its year. Day 0 becomes
  // 719468: era 4, day 135080 of the era, year 369 of it, day 306 of that year. That gives shifted
  // month 10, which is January, day 1, and the year 369 + 1600 + 1 = 1970.
  days += 719468;
  const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const std::int64_t of_era = days - era * 146097;
  const std::int64_t year_of_era =
      (of_era - of_era / 1460 + of_era / 36524 - of_era / 146096) / 365;
  const std::int64_t day_of_year =
      of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
  const std::int64_t shifted_month = (5 * day_of_year + 2) / 153;
  day = static_cast<int>(day_of_year - (153 * shifted_month + 2) / 5 + 1);
  month = static_cast<int>(shifted_month < 10 ? shifted_month + 3 : shifted_month - 9);
  year = year_of_era + era * 400 + (month <= 2 ? 1 : 0);
}

}  // namespace

void SauceDate(std::int64_t seconds, char (&out)[8]) {
  constexpr std::int64_t kSecondsPerDay = 86400;
  // Rounds down before 1970 as well: second -1 gives day -1, 1969-12-31, where plain division
  // would give day 0.
  const std::int64_t days =
      (seconds >= 0 ? seconds : seconds - (kSecondsPerDay - 1)) / kSecondsPerDay;
  std::int64_t year = 0;
  int month = 0;
  int day = 0;
  CivilDate(days, year, month, day);
  // The field holds four digits for the year, so one that does not fit is written as 0000, with
  // month and day kept.
  if (year < 0 || year > 9999) year = 0;
  char digits[9];
  std::snprintf(digits, sizeof digits, "%04d%02d%02d", static_cast<int>(year), month, day);
  std::memcpy(out, digits, sizeof out);
}

std::string_view DrawAnsPicture(const Screen& screen, const AnsDetails& details,
                                char (&out)[kMaxAnsSize], OnUncarriedByte uncarried) {
  char* at = out;
  int shown = kNoColours;
  bool bright_background = false;
  for (int row = 1; row <= kScreenRows; ++row) {
    const ScreenRow& cells = screen.Row(row);
    // Each row placed, so that a viewer that waits at the edge and one that wraps there
    // both start it at column 1.
    at += std::snprintf(at, sizeof "\x1B[25;1H", "\x1B[%d;1H", row);
    for (int column = 0; column < kScreenColumns; ++column) {
      const unsigned char colours = cells.colours[column];
      // shown lasts across rows, since placing the cursor leaves the colours as they are.
      if (colours != shown) {
        shown = colours;
        const unsigned char foreground = Foreground(colours);
        const unsigned char background = Background(colours);
        bright_background = bright_background || IsBrightColour(background);
        // The leading 0 clears a bold or blink left from the cell before. Colour 12 on 1, bright
        // red on blue, becomes "0;1;31;44".
        at = Append(at, "\x1B[0;");
        if (IsBrightColour(foreground)) at = Append(at, "1;");
        if (IsBrightColour(background)) at = Append(at, "5;");
        *at++ = '3';
        *at++ = static_cast<char>('0' + AnsiHue(foreground));
        at = Append(at, ";4");
        *at++ = static_cast<char>('0' + AnsiHue(background));
        *at++ = 'm';
      }
      unsigned char glyph = cells.glyphs[column];
      if (Uncarried(glyph)) {
        // The cell is reported with its column counted from 1, then drawn as a blank so that the
        // rest of the row keeps its place.
        uncarried(row, column + 1, glyph);
        glyph = ' ';
      }
      *at++ = static_cast<char>(glyph);
    }
  }
  // Taken before the end-of-file mark, so the recorded size covers the picture alone.
  const auto file_size = static_cast<std::uint32_t>(at - out);
  *at++ = kEndOfFileMark;

  at = Append(at, "SAUCE00");
  // Blanks three fields at once; only the title is written over, so author and group stay blank.
  // TitleText moves its own copy of the pointer, and at passes all three afterwards.
  std::memset(at, ' ', kSauceTitleSize + kSauceAuthorSize + kSauceGroupSize);
  DisplayTokens tokens;
  TitleText title{at, at + kSauceTitleSize};
  tokens.Read(details.title, title);
  // A "[" left open is text after all once its line ends.
  tokens.ReadByte('\n', title);
  at += kSauceTitleSize + kSauceAuthorSize + kSauceGroupSize;
  char date[8];
  SauceDate(details.modified, date);
  at = Append(at, std::string_view(date, sizeof date));
  at = AppendLittleEndian(at, file_size, 4);
  *at++ = static_cast<char>(kDataTypeCharacter);
  *at++ = static_cast<char>(kFileTypeAnsi);
  at = AppendLittleEndian(at, kScreenColumns, 2);
  at = AppendLittleEndian(at, kScreenRows, 2);
  at = AppendLittleEndian(at, 0, 4);  // TInfo3 and TInfo4
  *at++ = 0;                          // no comment lines
  *at++ = static_cast<char>(kFlagLetterSpacing8 | (bright_background ? kFlagIce : 0));
  // Zeroed first, so that whatever the name leaves of the field is NUL. The name's end is not
  // used: at moves on by the whole field.
  std::memset(at, 0, kSauceFontSize);
  const int number = CodePageNumber(details.page);
  if (details.page == CodePage::k437) {
    Append(at, "IBM VGA");
  } else {
    std::snprintf(at, kSauceFontSize, "IBM VGA %d", number);
  }
  at += kSauceFontSize;
  // The terms follow the record: mark and version, title, author, group, date, size, two types,
  // four 16-bit numbers, comment count and flags, font. A field added above must be added here.
  static_assert(7 + kSauceTitleSize + kSauceAuthorSize + kSauceGroupSize + 8 + 4 + 2 + 8 + 2 +
                    kSauceFontSize ==
                kSauceSize);
  return std::string_view(out, static_cast<std::size_t>(at - out));
}

}  // namespace vornel
