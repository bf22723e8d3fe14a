#include "preview/screen.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "news/screen_columns.h"

namespace vornel {
namespace {

constexpr std::uint32_t kAllRows = (std::uint32_t{1} << kScreenRows) - 1;

// Where the bytes from `index` on stop being the one at `index`, looked at eight at a
// time: a row's colours are mostly a few long runs.
int SameRunEnd(const unsigned char (&bytes)[kScreenColumns], int index) {
  constexpr int kStep = 8;
  const std::uint64_t same = 0x0101010101010101u * bytes[index];
  int end = index + 1;
  while (end + kStep <= kScreenColumns) {
    std::uint64_t eight;
    std::memcpy(&eight, bytes + end, kStep);
    if (eight != same) {
      // In memory order, the first byte that differs holds the lowest bit that does.
      if constexpr (std::endian::native == std::endian::little) {
        return end + std::countr_zero(eight ^ same) / 8;
      }
      break;
    }
    end += kStep;
  }
  while (end < kScreenColumns && bytes[end] == bytes[index]) ++end;
  return end;
}

}  // namespace

int ScreenRow::ShownRunEnd(int index) const {
  if (answers.none()) return SameRunEnd(colours, index);
  int end = index + 1;
  while (end < kScreenColumns && Shown(end) == Shown(index)) ++end;
  return end;
}

void Screen::Tab() { column_ = TabStopAfter(column_); }

void Screen::Right() { column_ = std::min(column_ + 1, kBeyondEdge); }

void Screen::Locate(std::int64_t row, std::int64_t column) {
  row_ = std::clamp<std::int64_t>(row, 1, kMaxPosition);
  column_ = static_cast<int>(std::clamp<std::int64_t>(column, 1, kScreenColumns));
  cells_ = nullptr;
}

void Screen::Clear() {
  // Rows left blank since the last clear need it again only for other colours.
  for (int row = 0; row < kScreenRows; ++row) {
    if ((used_ >> row & 1) != 0 || colours_ != blank_colours_) rows_[row].Blank(colours_);
  }
  used_ = 0;
  blank_colours_ = colours_;
  for (HeldRow& held : held_) held.row = 0;
  changed_ = kAllRows;
  row_ = 1;
  column_ = 1;
  cells_ = nullptr;
}

void Screen::MarkAnswer() {
  std::int64_t row = row_;
  int column = column_;
  if (column > kScreenColumns) {
    ++row;
    column = 1;
  }
  CellsOf(row)->answers.set(column - 1);
  answer_row_ = row;
  answer_column_ = column;
  cells_ = nullptr;
}

void Screen::StartPage() {
  changed_ = 0;
  answer_row_ = 0;
  answer_column_ = 0;
}

void Screen::ForgetChanges() {
  changed_ = 0;
  cells_ = nullptr;
}

void Screen::ReleaseBeyond() {
  for (;;) {
    HeldRow* lowest = nullptr;
    for (HeldRow& held : held_) {
      if (held.row != 0 && (lowest == nullptr || held.row < lowest->row)) lowest = &held;
    }
    if (lowest == nullptr) break;
    const std::int64_t row = lowest->row;
    lowest->row = 0;
    beyond_(row, lowest->cells);
  }
  cells_ = nullptr;
}

ScreenRow* Screen::CellsOf(std::int64_t row) {
  if (row <= kScreenRows) {
    changed_ |= std::uint32_t{1} << (row - 1);
    used_ |= std::uint32_t{1} << (row - 1);
    return &rows_[row - 1];
  }
  // A free place, or else the one drawn on longest ago.
  HeldRow* place = &held_[0];
  for (HeldRow& held : held_) {
    if (held.row == row) {
      held.last_use = ++uses_;
      return &held.cells;
    }
    if (place->row != 0 && (held.row == 0 || held.last_use < place->last_use)) place = &held;
  }
  if (place->row != 0) {
    const std::int64_t gone = place->row;
    place->row = 0;
    beyond_(gone, place->cells);
  }
  place->row = row;
  place->last_use = ++uses_;
  place->cells.Blank(kStartColours);
  return &place->cells;
}

}  // namespace vornel
