/*
 * Turns each token's meaning into a call on the Screen, and sends numbers through WriteBytes as
 * text goes, so digits written while a bracket is open become part of that token.
 */
#include "preview/display_text.h"

#include <charconv>
#include <limits>

namespace vornel {

DisplayText& DisplayText::WriteUnsigned(std::uint64_t value) {
  // The largest value, 18446744073709551615, has 20 digits, one more than digits10 gives, so the
  // conversion cannot run out of room.
  char digits[std::numeric_limits<std::uint64_t>::digits10 + 1];
  const std::to_chars_result written = std::to_chars(digits, digits + sizeof digits, value);
  return WriteBytes(std::string_view(digits, static_cast<std::size_t>(written.ptr - digits)));
}

void DisplayText::Token(std::string_view token, const TokenMeaning& meaning) {
  switch (meaning.action) {
    case TokenAction::kClear:
      screen_.Clear();
      break;
    case TokenAction::kColumnOne:
      screen_.ColumnOne();
      break;
    case TokenAction::kRight:
      screen_.Right();
      break;
    case TokenAction::kLocate:
      screen_.Locate(meaning.row, meaning.column);
      break;
    case TokenAction::kMenu:
      screen_.MarkAnswer();
      break;
    case TokenAction::kChoice:
    case TokenAction::kNothing:
      break;
    // Only the foreground changes: the background in force is read back from the screen and kept.
    case TokenAction::kForeground:
      screen_.SetColours(ColourPair(meaning.foreground, Background(screen_.Colours())));
      break;
    case TokenAction::kColours:
      screen_.SetColours(ColourPair(meaning.foreground, meaning.background));
      break;
    case TokenAction::kUnknown:
      unknown_(token);
      break;
  }
}

}  // namespace vornel
