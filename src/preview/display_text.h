// Reads display text as a caller's terminal is sent it and draws it on a Screen:
// text at the cursor, the bracketed tokens that place the cursor, clear the screen
// and set colours, and nothing for the rest. Takes the bytes as TextWriter does, so
// the page writer can write to it as it writes Vornel.Mec.
#ifndef VORNEL_PREVIEW_DISPLAY_TEXT_H_
#define VORNEL_PREVIEW_DISPLAY_TEXT_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "news/display_tokens.h"
#include "preview/screen.h"
#include "textio/function_ref.h"

namespace vornel {

// Told about each token the screen does not interpret: `token` is the text between
// the brackets.
using OnUnknownToken = FunctionRef<void(std::string_view token)>;

class DisplayText {
 public:
  DisplayText(Screen& screen, OnUnknownToken unknown) : screen_(screen), unknown_(unknown) {}
  DisplayText(const DisplayText&) = delete;
  DisplayText& operator=(const DisplayText&) = delete;

  // Draws `bytes`, which may end or begin in the middle of a token.
  DisplayText& WriteBytes(std::string_view bytes) {
    Drawing drawing{*this};
    tokens_.Read(bytes, drawing);
    return *this;
  }
  // Draws `head`, then `text`.
  DisplayText& WriteLine(std::string_view head, std::string_view text) {
    return WriteBytes(head).WriteBytes(text);
  }
  // Draws `value` in decimal.
  DisplayText& WriteUnsigned(std::uint64_t value);

 private:
  // Draws what the display text is made of, as DisplayTokens tells it.
  struct Drawing {
    DisplayText& display;
    void Text(std::string_view run) { display.screen_.DrawRun(run); }
    void LineFeed() { display.screen_.NewLine(); }
    void Tab() { display.screen_.Tab(); }
    void Token(std::string_view token, const TokenMeaning& meaning) {
      display.Token(token, meaning);
    }
  };

  void Token(std::string_view token, const TokenMeaning& meaning);

  Screen& screen_;
  const OnUnknownToken unknown_;
  DisplayTokens tokens_;
};

}  // namespace vornel

#endif  // VORNEL_PREVIEW_DISPLAY_TEXT_H_
