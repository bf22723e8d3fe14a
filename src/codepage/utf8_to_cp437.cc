/*
 * Turns one code point into one to three bytes for a page. The page's own byte comes first, then a
 * canonical form the page holds, then a plain spelling, and "?" with `kept` false when all of
 * these fail. The spellings sit in a table searched by halving, so its order and their lengths are
 * checked at compile time.
 */
#include "codepage/utf8_to_cp437.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>

#include "plain_form_tables_internal.h"

namespace vornel {
namespace {

namespace tables = plain_forms;

// The pages keep a second no-break space at FF; a plain space is what a caller sees.
constexpr char32_t kNoBreakSpace = 0x00A0;

// Equal neighbours fail too: lower_bound in ToCodePage needs the order and would find only the
// first of two rows for one character.
constexpr bool FormsAscend() {
  for (std::size_t i = 1; i < std::size(tables::kPlainForms); ++i) {
    if (tables::kPlainForms[i - 1].character >= tables::kPlainForms[i].character) return false;
  }
  return true;
}
static_assert(FormsAscend());

// Text copies at most kMaxLength bytes, so a longer form would be cut without notice.
constexpr bool FormsFit() {
  for (const tables::PlainForm& form : tables::kPlainForms) {
    if (std::string_view(form.plain).size() > Cp437Text::kMaxLength) return false;
  }
  return true;
}
static_assert(FormsFit());

Cp437Text Text(std::string_view text, bool kept) {
  Cp437Text result;
  result.length = text.copy(result.bytes, Cp437Text::kMaxLength);
  result.kept = kept;
  return result;
}

Cp437Text Byte(unsigned char byte) {
  const char written = static_cast<char>(byte);
  return Text(std::string_view(&written, 1), true);
}

}  // namespace

Cp437Text ToCodePage(CodePage page, char32_t code_point) {
  // U+00A0 skips the page's own byte and depends on its table row; without one it would become
  // "?".
  if (code_point != kNoBreakSpace) {
    if (const std::optional<unsigned char> byte = ByteOf(page, code_point)) return Byte(*byte);
  }
  const auto* const end = std::end(tables::kPlainForms);
  const auto* const form = std::lower_bound(
      std::begin(tables::kPlainForms), end, code_point,
      [](const tables::PlainForm& row, char32_t wanted) { return row.character < wanted; });
  if (form == end || form->character != code_point) return Text("?", false);
  if (form->canonical != 0) {
    if (const std::optional<unsigned char> byte = ByteOf(page, form->canonical)) {
      return Byte(*byte);
    }
  }
  if (form->plain[0] != '\0') return Text(form->plain, true);
  return Text("?", false);
}

}  // namespace vornel
