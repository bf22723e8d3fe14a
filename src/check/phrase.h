// A finding's text assembled from parts, in a fixed buffer.
#ifndef VORNEL_CHECK_PHRASE_H_
#define VORNEL_CHECK_PHRASE_H_

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace vornel {

// One part of a text put together without formatting: words, or a count spelt as
// "%lld" spells it, or text from a file spelt for the terminal. Made implicitly, so that
// a list of parts reads as the text.
class TextPart {
 public:
  // `text`, from a file, spelt for the terminal as Phrase::Quote spells it, as many
  // whole characters as fit.
  static TextPart Spelt(std::string_view text) {
    TextPart part(text);
    part.spelt_ = true;
    return part;
  }

  TextPart(std::string_view text) : text_(text) {}
  TextPart(const char* text) : text_(text) {}
  TextPart(std::int64_t count) : is_count_(true) {
    const char* const end = std::to_chars(digits_, digits_ + sizeof digits_, count).ptr;
    digits_length_ = static_cast<std::size_t>(end - digits_);
  }

  std::string_view View() const {
    return is_count_ ? std::string_view(digits_, digits_length_) : text_;
  }
  bool IsSpelt() const { return spelt_; }

 private:
  std::string_view text_;
  bool is_count_ = false;
  bool spelt_ = false;
  char digits_[sizeof "-9223372036854775808" - 1];
  std::size_t digits_length_ = 0;
};

// Appends `parts`, one after another, to the `length` bytes `out` holds, as far as
// they fit in `size` bytes with a NUL after them; returns the new length.
std::size_t AppendParts(std::initializer_list<TextPart> parts, char* out, std::size_t length,
                        std::size_t size);

class Phrase {
 public:
  // Room for the longest finding: its parts and two quotes of a title, spelt.
  static constexpr std::size_t kSize = 1024;

  Phrase() { text_[0] = '\0'; }
  Phrase(const Phrase&) = delete;
  Phrase& operator=(const Phrase&) = delete;

  // Appends `format` as printf spells it; what does not fit is dropped.
  [[gnu::format(printf, 2, 3)]] Phrase& Add(const char* format, ...);

  // Appends `parts` one after another, as Add would with "%s" and "%lld"; what does
  // not fit is dropped.
  Phrase& Append(std::initializer_list<TextPart> parts);

  // Appends `text`, which comes from a file, in quotes and spelt for the terminal; when
  // it is longer than `most` bytes, only the whole characters within them, and "…".
  Phrase& Quote(std::string_view text, std::size_t most = std::string_view::npos);

  // Appends the token `token`, the text between its brackets, as Quote does, with its
  // brackets; the "]" is left out when the token is cut.
  Phrase& QuoteToken(std::string_view token, std::size_t most = std::string_view::npos);

  // Appends the `count` parts as a list, "a", "a and b", "a, b and c".
  Phrase& List(const char* const* parts, std::size_t count);

  const char* Text() const { return text_; }
  std::string_view View() const { return std::string_view(text_, length_); }

 private:
  Phrase& Quote(const char* before, std::string_view text, std::size_t most, const char* after);
  // Appends `text` spelt for the terminal, as many whole characters as fit.
  void Spell(std::string_view text);

  char text_[kSize];  // a NUL after its first length_ bytes
  std::size_t length_ = 0;
};

}  // namespace vornel

#endif  // VORNEL_CHECK_PHRASE_H_
