// The row a body line goes to, counted as a number and as the decimal text that the
// display's mark-up spells it in, advanced together in one step.
#ifndef VORNEL_NEWS_ROW_COUNTER_H_
#define VORNEL_NEWS_ROW_COUNTER_H_

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string_view>

namespace vornel {

class RowCounter {
 public:
  // Room for the text around the row: a setting and the mark-up that places the row.
  static constexpr std::size_t kMaxFrame = 96;

  // Text() is the pieces of `before` one after the other, the row's digits, then
  // `after`; each side is cut to kMaxFrame bytes. The counter starts at `first`, from 0
  // to 9.
  RowCounter(std::initializer_list<std::string_view> before, std::string_view after, int first) {
    for (std::string_view piece : before) {
      digits_begin_ += piece.copy(text_ + digits_begin_, kMaxFrame - digits_begin_);
    }
    after_size_ = after.copy(after_, kMaxFrame);
    Restart(first);
  }

  RowCounter(const RowCounter&) = delete;
  RowCounter& operator=(const RowCounter&) = delete;

  // Goes back to the single digit `first`, from 0 to 9.
  void Restart(int first) {
    row_ = first;
    text_[digits_begin_] = static_cast<char>('0' + first);
    // `after` already stands behind a single digit on most pages.
    if (digits_end_ != digits_begin_ + 1) {
      digits_end_ = digits_begin_ + 1;
      PutAfter();
    }
  }

  // Moves on to the next row. Counted up digit by digit in place, so the text never
  // wraps round and costs no division; 64 bits hold more rows than any file can.
  void Next() {
    ++row_;
    // Mostly only the last digit moves.
    if (char& last = text_[digits_end_ - 1]; last != '9') {
      ++last;
      return;
    }
    std::size_t at = digits_end_;
    while (at > digits_begin_ && text_[at - 1] == '9') text_[--at] = '0';
    if (at > digits_begin_) {
      ++text_[at - 1];
      return;
    }
    // All nines: one digit more, a 1 followed by the zeros just written.
    text_[digits_begin_] = '1';
    text_[digits_end_++] = '0';
    PutAfter();
  }

  std::int64_t Row() const { return row_; }

  // `before`, the row in decimal, `after`.
  std::string_view Text() const { return std::string_view(text_, digits_end_ + after_size_); }

 private:
  // The decimal digits of any 64-bit row.
  static constexpr std::size_t kMaxDigits = 20;

  void PutAfter() { std::memcpy(text_ + digits_end_, after_, after_size_); }

  char text_[2 * kMaxFrame + kMaxDigits] = {};
  char after_[kMaxFrame] = {};
  std::size_t after_size_ = 0;
  std::size_t digits_begin_ = 0;
  std::size_t digits_end_ = 0;
  std::int64_t row_ = 0;
};

}  // namespace vornel

#endif  // VORNEL_NEWS_ROW_COUNTER_H_
