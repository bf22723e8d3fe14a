// The news text as the page builder meets it: one read at a time, each read a piece
// of at most 70 characters placed on its page. The builder and the checker both walk
// the text through this one class, so what the checker predicts is what is built.
#ifndef VORNEL_NEWS_NEWS_PIECES_H_
#define VORNEL_NEWS_NEWS_PIECES_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "news/page_rules.h"
#include "textio/line_reader.h"
#include "textio/text_format.h"

namespace vornel {

class NewsPieces {
 public:
  // The longest piece one read delivers.
  static constexpr std::size_t kMaxPiece = kNewsPieceLength;

  // Opens the news text `name`. A text that cannot be opened has no pieces.
  // `before_row` is setting 3, which the display writes ahead of each body line.
  explicit NewsPieces(const char* name, std::string_view before_row = {})
      : reader_(name), layout_(before_row) {}

  NewsPieces(const NewsPieces&) = delete;
  NewsPieces& operator=(const NewsPieces&) = delete;

  // Reads and places the next piece. False when nothing is left.
  bool Next() {
    if (!reader_.ReadLine(line_, kNewsReadSize, kLineFeed).IsUsable()) return false;
    length_ = reader_.LineLength();
    written_ = ApplyLineLengthRule(line_, length_);
    role_ = layout_.Place(line_);
    return true;
  }

  // What the piece became.
  LineRole Role() const { return role_; }
  // Its row, when it is a body line.
  std::int64_t Row() const { return layout_.Row(); }
  // The mark-up that places it, when it is a body line.
  std::string_view BodyLineHead() const { return layout_.BodyLineHead(); }
  // The text as read, up to a NUL.
  std::string_view Text() const { return std::string_view(line_, length_); }
  // How many bytes the read took from the line: the text, and a NUL and what follows
  // it, which are never written.
  std::size_t BytesRead() const { return reader_.BytesStored(); }
  // The byte at `index`, below BytesRead(), as the line holds it.
  char ByteRead(std::size_t index) const { return index == length_ ? '\0' : line_[index]; }
  // The text as written, with the line end the length rule adds.
  std::string_view Written() const { return std::string_view(line_, written_); }
  // True when the length rule put a line end behind the text.
  bool LineEndAdded() const { return written_ != length_; }
  // True when the piece is the last of its line in the file: its line end was read
  // with it, or the text ended.
  bool EndsLine() const { return reader_.LineEnded() || reader_.AtEnd(); }
  // True when the piece's line end was read with it: the next piece starts a new
  // line of the file.
  bool LineEnded() const { return reader_.LineEnded(); }
  // True when the pieces so far leave an item open.
  bool ItemOpen() const { return !layout_.AwaitingTitle(); }

  // The reader underneath, for what it tells about the file: its name, its errors.
  const LineReader& Reader() const { return reader_; }
  // False when the text could not be opened, and once every piece is read.
  bool Usable() const { return reader_.IsUsable(); }
  bool OnDisk() const { return reader_.OnDisk(); }
  bool ReadFailed() const { return reader_.ReadFailed(); }
  // Releases the file; ReadFailed still answers afterwards.
  void Close() { reader_.Close(); }

 private:
  LineReader reader_;
  PageLayout layout_;
  char line_[kNewsLineBufferSize] = {};
  std::size_t length_ = 0;
  std::size_t written_ = 0;
  LineRole role_ = LineRole::kTitle;
};

}  // namespace vornel

#endif  // VORNEL_NEWS_NEWS_PIECES_H_
