// Text from the files and paths, as both programs print it: a news text, a setting or a
// directory's name may hold anything, and what reaches the sysop's terminal must not
// drive it. Every byte from 00 to 1F (the tab too) and 7F is shown in caret notation,
// as `cat -v` shows it ("^[" for ESC, "^I" for the tab, "^?" for 7F); the C1 controls
// (U+0080 to U+009F) and the bidirectional controls (U+202A to U+202E, U+2066 to
// U+2069), well-formed in UTF-8, as "<U+XXXX>"; every other well-formed UTF-8
// character as it is; and each byte that is not part of one as the PC character a
// caller's screen shows for it, on the code page callers' terminals show. What comes out is
// well-formed UTF-8 with no control byte, and never ends inside a character.
#ifndef VORNEL_CODEPAGE_TERMINAL_TEXT_H_
#define VORNEL_CODEPAGE_TERMINAL_TEXT_H_

#include <cstddef>
#include <cstdio>
#include <string_view>

#include "codepage/code_page.h"
#include "textio/file_error.h"

namespace vornel {

// The code page callers' terminals show: 437 unless a program chooses another, once,
// before it reports anything.
void SetCallersCodePage(CodePage page);
CodePage CallersCodePage();

// Spells `text` into `out`: as many whole characters as their spellings fit in `size`
// bytes. Adds no NUL. Returns the bytes written, at most kMaxSpeltPerByte for each byte
// of `text`.
std::size_t SpellForTerminal(std::string_view text, char* out, std::size_t size);

// How many of the first bytes of `text`, at most `most`, hold whole characters: where
// a quote of its start ends.
std::size_t WholeCharactersWithin(std::string_view text, std::size_t most);

// Where the last whole characters of `text` that fit in `most` bytes start: where a
// quote of its end starts.
std::size_t WholeCharactersFrom(std::string_view text, std::size_t most);

// Writes `text`, however long, spelt, to `to`. False when a write failed.
bool WriteSpelt(std::FILE* to, std::string_view text);

}  // namespace vornel

#endif  // VORNEL_CODEPAGE_TERMINAL_TEXT_H_
