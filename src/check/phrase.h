// A finding's text assembled from parts, in a fixed buffer.
#ifndef VORNEL_CHECK_PHRASE_H_
#define VORNEL_CHECK_PHRASE_H_

#include <cstddef>
#include <string_view>

namespace vornel {

class Phrase {
 public:
  // Room for the longest finding: its parts and two quotes of a title, spelt.
  static constexpr std::size_t kSize = 1024;

  Phrase() = default;
  Phrase(const Phrase&) = delete;
  Phrase& operator=(const Phrase&) = delete;

  // Appends `format` as printf spells it; what does not fit is dropped.
  [[gnu::format(printf, 2, 3)]] Phrase& Add(const char* format, ...);

  // Appends `text`, which comes from a file, in quotes and spelt for the terminal; when
  // it is longer than `most` bytes, only the whole characters within them, and "…".
  Phrase& Quote(std::string_view text, std::size_t most = std::string_view::npos);

  // Appends the token `token`, the text between its brackets, as Quote does, with its
  // brackets; the "]" is left out when the token is cut.
  Phrase& QuoteToken(std::string_view token, std::size_t most = std::string_view::npos);

  // Appends the `count` parts as a list, "a", "a and b", "a, b and c".
  Phrase& List(const char* const* parts, std::size_t count);

  const char* Text() const { return text_; }

 private:
  Phrase& Quote(const char* before, std::string_view text, std::size_t most, const char* after);

  char text_[kSize] = {};
  std::size_t length_ = 0;
};

}  // namespace vornel

#endif  // VORNEL_CHECK_PHRASE_H_
