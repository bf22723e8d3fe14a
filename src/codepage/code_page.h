// The PC code pages that callers' screens may show: what each byte is on each page,
// which byte writes a character, and the Unicode facts needed to turn text into them
// (letters, and the compositions of decomposed text).
#ifndef VORNEL_CODEPAGE_CODE_PAGE_H_
#define VORNEL_CODEPAGE_CODE_PAGE_H_

#include <cstddef>
#include <optional>
#include <string_view>

namespace vornel {

// The pages, named by their numbers; the order is that of the generated tables.
enum class CodePage : unsigned char {
  k437,  // United States: the default
  k737,  // Greek
  k850,  // Western Europe
  k852,  // Central Europe
  k855,  // Cyrillic
  k857,  // Turkish
  k860,  // Portuguese
  k861,  // Icelandic
  k862,  // Hebrew
  k863,  // Canadian French
  k865,  // Nordic
  k866,  // Russian
  k869,  // Greek, modern
};

inline constexpr std::size_t kCodePageCount = 13;
inline constexpr CodePage kDefaultCodePage = CodePage::k437;

// Every page, in the order above.
inline constexpr CodePage kCodePages[kCodePageCount] = {
    CodePage::k437, CodePage::k737, CodePage::k850, CodePage::k852, CodePage::k855,
    CodePage::k857, CodePage::k860, CodePage::k861, CodePage::k862, CodePage::k863,
    CodePage::k865, CodePage::k866, CodePage::k869};

// The number sysops know `page` by: 866 for CodePage::k866.
int CodePageNumber(CodePage page);

// Reads a page's number, such as "866": its digits alone, nothing before or after
// them. Returns true and sets `page` when `text` names one of the pages; otherwise
// returns false and leaves `page` as it was.
bool ParseCodePage(std::string_view text, CodePage& page);

// The character that `byte` stands for in text on `page`: bytes 00 to 7F are ASCII on
// every page, 80 to FF the page's own. Nothing for a byte the page leaves undefined.
std::optional<char32_t> CharacterOf(CodePage page, unsigned char byte);

// The byte that writes `character` on `page`: printable ASCII (20 to 7E) as itself,
// the page's own characters as their bytes from 80 to FF. Nothing for a character the
// page lacks, nor for a control character (00 to 1F, 7F): those bytes are kept where
// they were read, never written for a character. One table look-up, whatever the
// character.
std::optional<unsigned char> ByteOf(CodePage page, char32_t character);

// What a screen showing `page` draws for `byte`: bytes 00 to 7F alike on every page,
// the control bytes as the screen's own symbols and 00 as a space; 80 to FF as the
// page's characters, and a byte the page leaves undefined as U+FFFD.
char32_t DrawnCharacter(CodePage page, unsigned char byte);

// Whether `code_point` is a letter (Unicode category L, any subcategory), for every
// value of `code_point`; false beyond the last code point.
bool IsLetter(char32_t code_point);

// What `base` followed by the combining `mark` composes to (canonical composition, as
// NFC does), where the result is a character some page holds or one such a character
// is composed from; nothing otherwise. Decomposed text composes pair by pair, left to
// right: "u" U+0308 gives "ü".
std::optional<char32_t> Compose(char32_t base, char32_t mark);

// No character below this composes as a mark: the compositions' marks all lie above.
inline constexpr char32_t kFirstComposingMark = 0x300;

// Whether `mark` composes with some base above.
bool ComposesWithSomeBase(char32_t mark);

}  // namespace vornel

#endif  // VORNEL_CODEPAGE_CODE_PAGE_H_
