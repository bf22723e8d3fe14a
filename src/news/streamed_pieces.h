// The pieces of a news text that is handed over a byte at a time rather than read from
// a file: what the fix writes, or one line it is about to write. Cut as the reader cuts
// (carriage returns dropped wherever they stand, a line cut after kNewsPieceLength
// bytes, the line end behind a full piece read as an empty piece of its own) and
// placed by the builder's PageLayout, so the fix sees the roles vornel will give.
// The fuzz target that builds whole texts holds these pieces to NewsPieces's.
#ifndef VORNEL_NEWS_STREAMED_PIECES_H_
#define VORNEL_NEWS_STREAMED_PIECES_H_

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "news/page_rules.h"
#include "textio/byte_runs.h"
#include "textio/text_format.h"

namespace vornel {

class StreamedPieces {
 public:
  static constexpr std::size_t kMaxPiece = kNewsPieceLength;

  StreamedPieces() = default;
  StreamedPieces(const StreamedPieces&) = delete;
  StreamedPieces& operator=(const StreamedPieces&) = delete;

  // Starts again, as before a text's first byte, or, with `item_open`, as inside an
  // item: then the first piece is a body line or a separator.
  void Restart(bool item_open) {
    layout_.Restart();
    length_ = 0;
    titles_ = 0;
    separators_ = 0;
    title_length_ = 0;
    if (item_open) layout_.Place("");
  }

  // Takes the text's next byte. True when it completed a piece, which Last* then tell.
  bool Take(char byte) {
    if (byte == kCarriageReturn) return false;
    if (byte == kLineFeed) {
      Place();
      return true;
    }
    piece_[length_++] = byte;
    if (length_ < kMaxPiece) return false;
    // The reader hands a full piece over at once and leaves the line end for the next.
    Place();
    return true;
  }

  // Takes the text's next bytes, as Take would one by one.
  void TakeRun(std::string_view run) {
    while (!run.empty()) {
      const std::size_t room = std::min(run.size(), kMaxPiece - length_);
      const auto plain = static_cast<std::size_t>(
          FindAnyOf<kCarriageReturn, kLineFeed>(run.data(), run.data() + room) - run.data());
      run.copy(piece_ + length_, plain);
      length_ += plain;
      run.remove_prefix(plain);
      if (length_ == kMaxPiece) {
        Place();
      } else if (!run.empty()) {
        Take(run.front());
        run.remove_prefix(1);
      }
    }
  }

  // After the text's last byte: places what is left of a last line without a line
  // end. True when that made a piece.
  bool End() {
    if (length_ == 0) return false;
    Place();
    return true;
  }

  // The role and the text (up to a NUL, as the reader's text ends there) of the last
  // piece placed.
  LineRole LastRole() const { return last_role_; }
  std::string_view LastText() const { return std::string_view(last_, last_length_); }

  // True before the first piece and after a separator.
  bool AwaitingTitle() const { return layout_.AwaitingTitle(); }
  // How many titles and separators were placed since the start.
  std::int64_t Titles() const { return titles_; }
  std::int64_t Separators() const { return separators_; }
  // The title of the last item opened, up to a NUL.
  std::string_view Title() const { return std::string_view(title_, title_length_); }

 private:
  void Place() {
    piece_[length_] = '\0';
    // IsSeparator looks at two bytes: a piece of one has its NUL second.
    if (length_ == 0) piece_[1] = '\0';
    last_role_ = layout_.Place(piece_);
    const void* const nul = std::memchr(piece_, '\0', length_);
    last_length_ =
        nul != nullptr ? static_cast<std::size_t>(static_cast<const char*>(nul) - piece_) : length_;
    std::memcpy(last_, piece_, last_length_);
    if (last_role_ == LineRole::kTitle) {
      ++titles_;
      LastText().copy(title_, sizeof title_);
      title_length_ = last_length_;
    } else if (last_role_ == LineRole::kSeparator) {
      ++separators_;
    }
    length_ = 0;
  }

  PageLayout layout_;
  char piece_[kNewsLineBufferSize] = {};
  std::size_t length_ = 0;
  char last_[kMaxPiece] = {};
  std::size_t last_length_ = 0;
  LineRole last_role_ = LineRole::kTitle;
  char title_[kMaxPiece] = {};
  std::size_t title_length_ = 0;
  std::int64_t titles_ = 0;
  std::int64_t separators_ = 0;
};

}  // namespace vornel

#endif  // VORNEL_NEWS_STREAMED_PIECES_H_
