#include "fix/text_shape.h"

#include <cstddef>

#include "textio/host_file.h"
#include "textio/text_format.h"

namespace vornel {
namespace {

// Hands the characters of a line's sequences to the census of its letters.
class LetterFeed final : public Utf8Sequences {
 public:
  explicit LetterFeed(LetterCensus& census) : census_(census) {}
  void Sequence(std::size_t, std::size_t, char32_t code_point) override {
    census_.Character(code_point);
  }

 private:
  LetterCensus& census_;
};

}  // namespace

TextShape MeasureText(host::Handle file) {
  TextShape shape;
  if (!host::SeekTo(file, 0)) {
    shape.error = host::LastError();
    return shape;
  }
  char block[ByteSource::kBlockSize];
  char last = '\0';
  std::size_t mark_bytes = 0;  // of the marks at the start read so far
  bool in_marks = true;
  // Lines as the check reads them, for U+FFFD: each ends at a line feed.
  LetterCensus letters;
  LetterFeed feed(letters);
  Utf8Line utf8(&feed);
  std::int64_t line = 1;
  const auto take = [&](unsigned char byte) {
    utf8.Take(byte);
    if (byte < 0x80) letters.Character(byte);
  };
  const auto end_line = [&] {
    utf8.End();
    shape.utf8.Count(utf8.Verdict());
    letters.EndLine(utf8.Verdict());
    if (shape.replacement_line == 0 && utf8.HoldsReplacementCharacter()) {
      shape.replacement_line = line;
    }
    utf8.Restart();
    ++line;
  };
  for (;;) {
    const std::ptrdiff_t count = host::ReadBlock(file, block, sizeof block);
    if (count < 0) shape.error = host::LastError();
    if (count <= 0) break;
    for (std::ptrdiff_t i = 0; i < count; ++i) {
      const char byte = block[i];
      if (in_marks) {
        in_marks = byte == kByteOrderMark[mark_bytes];
        if (in_marks && ++mark_bytes == kByteOrderMark.size()) {
          ++shape.marks;
          mark_bytes = 0;
        }
        // The start of a mark that did not come whole is text.
        for (std::size_t held = 0; !in_marks && held < mark_bytes; ++held) {
          take(static_cast<unsigned char>(kByteOrderMark[held]));
        }
      }
      if (byte == kLineFeed) {
        ++(last == kCarriageReturn ? shape.carriage_return_line_feeds : shape.line_feeds);
        end_line();
      } else if (!in_marks) {
        take(static_cast<unsigned char>(byte));
      }
      shape.carriage_returns = shape.carriage_returns || byte == kCarriageReturn;
      last = byte;
    }
    shape.size += count;
  }
  end_line();
  shape.letters = letters.Letters(shape.utf8);
  shape.ctrl_z = shape.size > shape.ContentBegin() && last == kEndOfFileMark;
  return shape;
}

}  // namespace vornel
