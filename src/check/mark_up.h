// How the display reads the bracketed mark-up in what it is given: from "[" to the
// next "]" is a command, which draws nothing; every other byte draws one cell.
#ifndef VORNEL_CHECK_MARK_UP_H_
#define VORNEL_CHECK_MARK_UP_H_

#include <cstddef>
#include <string_view>

namespace vornel {

inline constexpr char kCommandOpen = '[';
inline constexpr char kCommandClose = ']';

// The cells `text` draws as part of the display, where the mark-up after it always
// holds a "]": a "[" that `text` leaves open is closed there, so nothing after it is
// drawn.
std::size_t DrawnWidth(std::string_view text);

// True when `text` draws at least one cell.
inline bool DrawsText(std::string_view text) { return DrawnWidth(text) > 0; }

// The first command in `text`: where its "[" stands, and its text up to and including
// its "]", or to the end of `text` when no "]" follows.
struct Command {
  static constexpr std::size_t kNone = std::string_view::npos;
  std::size_t at = kNone;
  std::string_view text;
  bool closed = false;
  bool Found() const { return at != kNone; }
};
Command FirstCommand(std::string_view text);

}  // namespace vornel

#endif  // VORNEL_CHECK_MARK_UP_H_
