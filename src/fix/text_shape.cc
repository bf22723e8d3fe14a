#include "fix/text_shape.h"

#include <cstddef>
#include <cstring>
#include <string_view>

#include "textio/byte_runs.h"
#include "textio/host_file.h"
#include "textio/text_format.h"

namespace vornel {
namespace {

// Takes the text's bytes in order, as stored or as decoded from UTF-16.
class Measure {
 public:
  // The letters of the text are counted only when `count_letters`.
  Measure(TextShape& shape, bool count_letters, CodePage page)
      : shape_(shape),
        count_letters_(count_letters),
        utf8_(count_letters ? &feed_ : nullptr, page) {}

  void Take(char byte) {
    if (in_marks_) {
      in_marks_ = byte == kByteOrderMark[mark_bytes_];
      if (in_marks_ && ++mark_bytes_ == kByteOrderMark.size()) {
        ++shape_.marks;
        mark_bytes_ = 0;
      }
      // The start of a mark that did not come whole is text.
      for (std::size_t held = 0; !in_marks_ && held < mark_bytes_; ++held) {
        utf8_.Take(static_cast<unsigned char>(kByteOrderMark[held]));
      }
    }
    if (byte == kLineFeed) {
      ++(last_ == kCarriageReturn ? shape_.carriage_return_line_feeds : shape_.line_feeds);
      EndLine();
    } else if (!in_marks_) {
      Feed(static_cast<unsigned char>(byte));
    }
    shape_.carriage_returns = shape_.carriage_returns || byte == kCarriageReturn;
    last_ = byte;
  }

  // Takes a block of the text's bytes, the runs between line ends in one step each.
  void TakeBlock(std::string_view block) {
    const char* at = block.data();
    const char* const end = at + block.size();
    // Most texts hold no CR: one search for them in the block spares one in each line.
    const bool carriage_returns = std::memchr(at, kCarriageReturn, block.size()) != nullptr;
    while (at != end) {
      if (!in_marks_) {
        const char* const line_end = carriage_returns
                                         ? FindAnyOf<kLineFeed, kCarriageReturn>(at, end)
                                         : FindAnyOf<kLineFeed>(at, end);
        if (line_end != at) TakeRun(std::string_view(at, static_cast<std::size_t>(line_end - at)));
        at = line_end;
        if (at == end) break;
      }
      Take(*at++);
    }
  }

  void Finish() {
    EndLine();
    shape_.letters = letters_.Letters(shape_.utf8);
    shape_.ctrl_z = shape_.size > shape_.ContentBegin() && last_ == kEndOfFileMark;
  }

 private:
  // Takes bytes other than the line ends, past the marks at the start.
  void TakeRun(std::string_view run) {
    last_ = run.back();
    if (count_letters_) {
      TakeCountedRun(run, utf8_, letters_);
    } else {
      utf8_.TakeRun(run);
    }
  }
  void Feed(unsigned char byte) {
    if (count_letters_) {
      TakeCountedByte(byte, utf8_, letters_);
    } else {
      utf8_.Take(byte);
    }
  }
  // Lines as the check reads them, for U+FFFD: each ends at a line feed.
  void EndLine() {
    utf8_.End();
    const Utf8Verdict verdict = utf8_.Verdict();
    shape_.utf8.Count(verdict);
    // Not counted, the letters have nothing of the line to settle.
    if (count_letters_) letters_.EndLine(verdict);
    if (shape_.replacement_line == 0 && utf8_.HoldsReplacementCharacter()) {
      shape_.replacement_line = line_;
    }
    utf8_.Restart();
    ++line_;
  }

  TextShape& shape_;
  char last_ = '\0';
  std::size_t mark_bytes_ = 0;  // of the marks at the start read so far
  bool in_marks_ = true;
  const bool count_letters_;
  LetterCensus letters_;
  LetterFeed feed_{letters_};
  Utf8Line utf8_;  // hears of the sequences when the letters are counted
  std::int64_t line_ = 1;
};

void MeasureUtf16(host::Handle file, bool count_letters, CodePage page, TextShape& shape) {
  host::FileIdentity identity;
  if (!host::IdentifyOpen(file, identity)) {
    shape.error = host::LastError();
    return;
  }
  if (identity.size % 2 != 0) {
    shape.odd_length = true;
    return;
  }
  ByteSource bytes(file, 0, identity.size, shape.encoding);
  Measure measure(shape, count_letters, page);
  for (int byte = bytes.Get(); byte != kNoByte; byte = bytes.Get()) {
    measure.Take(static_cast<char>(byte));
  }
  shape.unpaired_line = bytes.UnpairedLine();
  shape.error = bytes.Error();
  shape.size = identity.size;
  measure.Finish();
}

}  // namespace

TextShape MeasureText(host::Handle file, bool count_letters, CodePage page) {
  TextShape shape;
  char block[ByteSource::kBlockSize];
  const DetectedEncoding detected = DetectEncoding(file, block, sizeof block);
  shape.encoding = detected.encoding;
  shape.error = detected.error;
  if (shape.error != 0 || IsUtf32(shape.encoding)) return shape;
  if (IsUtf16(shape.encoding)) {
    MeasureUtf16(file, count_letters, page, shape);
    return shape;
  }
  Measure measure(shape, count_letters, page);
  for (;;) {
    const std::ptrdiff_t count = host::ReadBlock(file, block, sizeof block);
    if (count < 0) shape.error = host::LastError();
    if (count <= 0) break;
    measure.TakeBlock(std::string_view(block, static_cast<std::size_t>(count)));
    shape.size += count;
  }
  measure.Finish();
  return shape;
}

}  // namespace vornel
