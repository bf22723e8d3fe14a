// Reads display text as a caller's terminal is sent it and draws it on a Screen:
// text at the cursor, the bracketed tokens that place the cursor, clear the screen
// and set colours, and nothing for the rest. Takes the bytes as TextWriter does, so
// the page writer can write to it as it writes Vornel.Mec.
#ifndef VORNEL_PREVIEW_DISPLAY_TEXT_H_
#define VORNEL_PREVIEW_DISPLAY_TEXT_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "preview/screen.h"

namespace vornel {

// Told about each token the screen does not interpret.
class UnknownTokenListener {
 public:
  // `token` is the text between the brackets.
  virtual void UnknownToken(std::string_view token) = 0;

 protected:
  ~UnknownTokenListener() = default;
};

class DisplayText {
 public:
  // The longest token held while its "]" is awaited. Display text made from the
  // settings and the news never opens a longer one; past it, the "[" is drawn as text.
  static constexpr std::size_t kMaxToken = 1024;

  DisplayText(Screen& screen, UnknownTokenListener& unknown) : screen_(screen), unknown_(unknown) {}
  DisplayText(const DisplayText&) = delete;
  DisplayText& operator=(const DisplayText&) = delete;

  // Draws `bytes`, which may end or begin in the middle of a token.
  DisplayText& WriteBytes(std::string_view bytes);
  // Draws `head`, then `text`.
  DisplayText& WriteLine(std::string_view head, std::string_view text) {
    return WriteBytes(head).WriteBytes(text);
  }
  // Draws `value` in decimal.
  DisplayText& WriteUnsigned(std::uint64_t value);

 private:
  enum class State {
    kText,
    kToken,     // after "[", awaiting "]"
    kMenuKeys,  // after "[menu]", up to "|"
    kChoice,    // after "[choice]", up to the line end
  };

  // Draws a run of bytes that holds no "[", line feed or tab.
  void DrawRun(const char* begin, const char* end);
  void Take(unsigned char byte);
  void TakeInToken(unsigned char byte);
  // A line end or the token's room ran out before its "]": the "[" and what followed
  // are text after all.
  void DrawOpenToken();
  // Acts on the token held, its "]" just read.
  void Interpret();

  Screen& screen_;
  UnknownTokenListener& unknown_;
  State state_ = State::kText;
  char token_[kMaxToken];
  std::size_t token_length_ = 0;
};

}  // namespace vornel

#endif  // VORNEL_PREVIEW_DISPLAY_TEXT_H_
