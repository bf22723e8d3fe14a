// What the checker says of the mark-up a sysop writes, in the settings and in the news
// alike, read by the display's own token model: a slip of a token the display knows, a
// token that means nothing to it, and a "[" a setting leaves open.
#ifndef VORNEL_CHECK_MARKUP_FINDINGS_H_
#define VORNEL_CHECK_MARKUP_FINDINGS_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "check/check_report.h"
#include "news/display_settings.h"
#include "news/display_tokens.h"

namespace vornel {

// The closed tokens of one file. Mark-up the display knows gets no finding; a slip of it
// a warning, each time; any other token a note, the first time the file holds it. The
// tokens named are remembered in a list of fixed room, so memory stays the same however
// many the file holds; past it, one note says that the later ones are not named.
class TokenFindings {
 public:
  // Distinct tokens named one by one.
  static constexpr std::size_t kRoom = 64;
  // Bytes of a token kept to tell it from the others, with its length and a hash of it.
  static constexpr std::size_t kKept = 32;
  // The most of a token that a finding quotes.
  static constexpr std::size_t kQuoted = 40;

  TokenFindings() = default;
  TokenFindings(const TokenFindings&) = delete;
  TokenFindings& operator=(const TokenFindings&) = delete;

  // Reports the token `token` (what stood between its brackets), meaning `meaning`,
  // that the sysop wrote on line `line`.
  void Take(std::string_view token, const TokenMeaning& meaning, std::int64_t line,
            CheckReport& report);

 private:
  struct Kept {
    std::uint64_t hash = 0;
    std::size_t length = 0;
    char bytes[kKept] = {};
  };
  // True when `token` was seen before; else keeps it, when there is room.
  bool Seen(std::string_view token);

  Kept seen_[kRoom];
  std::size_t count_ = 0;
  bool past_room_ = false;  // the note on the tokens not named is given
};

// Reports the mark-up of setting `number`, from 1 to 5, which starts on line `line`:
// its tokens through `tokens`, and a "[" it leaves open: an error when the display
// closes it with the mark-up written after the setting, which it then loses on every
// page, and a warning when the display gives it up and draws it as text.
void ReportSettingMarkUp(const DisplaySettings& settings, int number, std::int64_t line,
                         TokenFindings& tokens, CheckReport& report);

}  // namespace vornel

#endif  // VORNEL_CHECK_MARKUP_FINDINGS_H_
