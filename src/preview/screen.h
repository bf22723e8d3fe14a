// A caller's screen: 25 rows of 80 cells, a cursor and the colours of the text that
// follows, with what lands below the last row kept apart, row by row. The preview
// draws the display on it.
#ifndef VORNEL_PREVIEW_SCREEN_H_
#define VORNEL_PREVIEW_SCREEN_H_

#include <algorithm>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "news/display_tokens.h"
#include "news/page_rules.h"
#include "textio/function_ref.h"

namespace vornel {

inline constexpr int kScreenRows = 25;

// The sixteen PC colours, as the screen numbers them.
enum PcColour : unsigned char { kBlack = 0, kLightGray = 7, kWhite = 15 };

// A colour pair: the foreground in the low four bits, the background in the high four.
inline constexpr unsigned char ColourPair(unsigned char foreground, unsigned char background) {
  return static_cast<unsigned char>((foreground & 0x0F) | (background & 0x0F) << 4);
}
inline constexpr unsigned char Foreground(unsigned char pair) { return pair & 0x0F; }
inline constexpr unsigned char Background(unsigned char pair) { return pair >> 4; }
// Light gray on black, as the screen starts.
inline constexpr unsigned char kStartColours = ColourPair(kStartForeground, kStartBackground);

// One cell, gathered from the arrays of its row.
struct Cell {
  unsigned char glyph = ' ';  // a PC code page byte
  unsigned char colours = kStartColours;
  bool answer = false;  // where a [menu] waits for the caller's key

  bool operator==(const Cell&) const = default;
};

// A row of cells, its glyphs, colours and answer marks each held apart: a run of text
// is drawn, and a row written out, a piece at a time rather than a cell at a time.
struct ScreenRow {
  unsigned char glyphs[kScreenColumns];  // PC code page bytes
  unsigned char colours[kScreenColumns];
  std::bitset<kScreenColumns> answers;  // where a [menu] waits for the caller's key

  // Blank in the colours the screen starts with.
  ScreenRow() { Blank(kStartColours); }

  void Blank(unsigned char blank_colours) {
    std::memset(glyphs, ' ', sizeof glyphs);
    std::memset(colours, blank_colours, sizeof colours);
    answers.reset();
  }
  // The cell at `index`, from 0.
  Cell At(int index) const { return Cell{glyphs[index], colours[index], answers[index]}; }
  // The colours the cell at `index` shows in colour: the answer's cell in reverse.
  unsigned char Shown(int index) const {
    const unsigned char pair = colours[index];
    return answers[index] ? ColourPair(Background(pair), Foreground(pair)) : pair;
  }
  // Where the cells from `index` on stop showing the colours of the one at `index`.
  int ShownRunEnd(int index) const;
};

// Takes the rows below the screen that the screen lets go of: row `row`, past the
// last, was drawn on and is no longer held.
using OnBeyondRow = FunctionRef<void(std::int64_t row, const ScreenRow& cells)>;

class Screen {
 public:
  // Rows below the screen held at once; drawing on one more lets go of the one drawn
  // on longest ago, so memory stays the same however long a page runs.
  static constexpr int kHeldBeyond = 8;
  // Row and column numbers are taken up to what a [locate] can say.
  static constexpr std::int64_t kMaxPosition = TokenMeaning::kMaxPosition;

  explicit Screen(OnBeyondRow beyond) : beyond_(beyond) {}
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

  // Draws each glyph of `run` at the cursor in the current colours, moving the cursor
  // right. Past column 80, the cursor waits beyond the edge: the next glyph goes to
  // column 1 of the next row.
  void DrawRun(std::string_view run) {
    while (!run.empty()) {
      if (column_ > kScreenColumns) NewLine();
      if (cells_ == nullptr) cells_ = CellsOf(row_);
      const std::size_t room = static_cast<std::size_t>(kScreenColumns + 1 - column_);
      const std::size_t drawn = std::min(room, run.size());
      std::memcpy(cells_->glyphs + (column_ - 1), run.data(), drawn);
      std::memset(cells_->colours + (column_ - 1), colours_, drawn);
      column_ += static_cast<int>(drawn);
      run.remove_prefix(drawn);
    }
  }
  // Column 1 of the next row; once only when the cursor waits beyond the edge.
  void NewLine() {
    ++row_;
    column_ = 1;
    cells_ = nullptr;
  }
  // To the next tab stop: columns 9, 17, ..., 73, then beyond the edge.
  void Tab();
  // Column 1 of the cursor's row.
  void ColumnOne() { column_ = 1; }
  // One column right, as far as beyond the edge.
  void Right();
  // Puts the cursor at `row`, `column`: below 1 counts as 1, a column past 80 as 80,
  // a row past 25 is below the screen.
  void Locate(std::int64_t row, std::int64_t column);
  // Blanks the screen in the current colours, lets go of the rows below it unlisted
  // and puts the cursor at row 1, column 1.
  void Clear();
  void SetColours(unsigned char colours) { colours_ = colours; }
  unsigned char Colours() const { return colours_; }
  // Marks the cell where the next glyph would go as the one the answer goes to.
  void MarkAnswer();

  // Starts a page: no answer marked, no row changed.
  void StartPage();
  // Row `row` of the screen, from 1 to 25.
  const ScreenRow& Row(int row) const { return rows_[row - 1]; }
  // Hands the rows below the screen still held to `beyond`, by row number.
  void ReleaseBeyond();
  // True when something was drawn on row `row` (1 to 25) since the last Clear: else
  // it is blank in the colours of that Clear.
  bool Used(int row) const { return (used_ >> (row - 1) & 1) != 0; }
  // True when something was drawn on row `row` (1 to 25) since the last StartPage or
  // ForgetChanges.
  bool Changed(int row) const { return (changed_ >> (row - 1) & 1) != 0; }
  void ForgetChanges();

  bool HasAnswer() const { return answer_row_ != 0; }
  std::int64_t AnswerRow() const { return answer_row_; }
  int AnswerColumn() const { return answer_column_; }

 private:
  struct HeldRow {
    std::int64_t row = 0;  // 0 for a free place
    std::uint64_t last_use = 0;
    ScreenRow cells;
  };

  // The cells of `row`, taking a place below the screen for it when needed.
  ScreenRow* CellsOf(std::int64_t row);

  const OnBeyondRow beyond_;
  ScreenRow rows_[kScreenRows];
  HeldRow held_[kHeldBeyond];
  std::uint64_t uses_ = 0;
  std::int64_t row_ = 1;
  int column_ = 1;  // kScreenColumns + 1 beyond the edge
  // The cells of the cursor's row, once looked up.
  ScreenRow* cells_ = nullptr;
  unsigned char colours_ = kStartColours;
  std::uint32_t changed_ = 0;
  std::uint32_t used_ = ~std::uint32_t{0};
  unsigned char blank_colours_ = kStartColours;
  std::int64_t answer_row_ = 0;
  int answer_column_ = 0;
};

}  // namespace vornel

#endif  // VORNEL_PREVIEW_SCREEN_H_
