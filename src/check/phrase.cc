/*
 * Builds text piece by piece in a fixed buffer, cutting what does not fit instead of failing. Each
 * append starts at the current length and moves it on, so calls are made in reading order. Text
 * from a file goes through SpellForTerminal; other parts are copied as they are.
 */
#include "check/phrase.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include "codepage/terminal_text.h"

namespace vornel {

std::size_t AppendParts(std::initializer_list<TextPart> parts, char* out, std::size_t length,
                        std::size_t size) {
  for (const TextPart& part : parts) {
    const std::string_view text = part.View();
    if (part.IsSpelt()) {
      // One byte stays reserved for the NUL; `length` must be below `size`, or this unsigned
      // subtraction wraps.
      length += SpellForTerminal(text, out + length, size - 1 - length);
      continue;
    }
    length += text.copy(out + length, size - 1 - length);
  }
  out[length] = '\0';
  return length;
}

Phrase& Phrase::Add(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  const int written = std::vsnprintf(text_ + length_, kSize - length_, format, arguments);
  va_end(arguments);
  // vsnprintf returns the untruncated length: at length 1000, a result of 50 adds only 23.
  if (written > 0) length_ += std::min(static_cast<std::size_t>(written), kSize - 1 - length_);
  return *this;
}

Phrase& Phrase::Append(std::initializer_list<TextPart> parts) {
  length_ = AppendParts(parts, text_, length_, kSize);
  return *this;
}

Phrase& Phrase::Quote(std::string_view text, std::size_t most) { return Quote("", text, most, ""); }

Phrase& Phrase::QuoteToken(std::string_view token, std::size_t most) {
  return Quote("[", token, most, "]");
}

Phrase& Phrase::Quote(const char* before, std::string_view text, std::size_t most,
                      const char* after) {
  const bool cut = text.size() > most;
  const std::size_t shown = cut ? WholeCharactersWithin(text, most) : text.size();
  Append({"\"", before});
  Spell(text.substr(0, shown));
  // The ellipsis takes the place of `after`, so a cut token shows no "]".
  return Append({cut ? "\xE2\x80\xA6" : after, "\""});
}

void Phrase::Spell(std::string_view text) {
  length_ += SpellForTerminal(text, text_ + length_, kSize - 1 - length_);
  text_[length_] = '\0';
}

Phrase& Phrase::List(const char* const* parts, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    // Testing the first part before the last keeps " and " off a list of one.
    Append({i == 0 ? "" : i + 1 == count ? " and " : ", ", parts[i]});
  }
  return *this;
}

}  // namespace vornel
