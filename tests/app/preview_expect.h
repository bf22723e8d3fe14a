// The preview's text form spelt out for the tests: a page's heading, its 25 rows
// between box lines, the lines after them.
#ifndef VORNEL_TESTS_APP_PREVIEW_EXPECT_H_
#define VORNEL_TESTS_APP_PREVIEW_EXPECT_H_

#include <map>
#include <string>
#include <vector>

namespace vornel::test_support {

// Settings that draw nothing but colours, and a prompt of 11 characters: the example's.
inline const std::string kColourSettings =
    "[lightblue]\n[yellow]\n[lightgreen]\n[lightcyan]\nMore news? [yellow]\n[white]\n[white]\n";

inline const std::string kFullBlock = "\u2588";

inline std::string Blocks(int count) {
  std::string blocks;
  for (int i = 0; i < count; ++i) blocks += kFullBlock;
  return blocks;
}

// The characters of UTF-8 `text`, one string each.
inline std::vector<std::string> Characters(const std::string& text) {
  std::vector<std::string> characters;
  for (const char byte : text) {
    if ((static_cast<unsigned char>(byte) & 0xC0) == 0x80) {
      characters.back() += byte;
    } else {
      characters.emplace_back(1, byte);
    }
  }
  return characters;
}

// Row 1 of a page whose first setting draws nothing: the bar from column 2 to 79 and
// the title over it from `column` on.
inline std::string TitleOverBar(const std::string& title, int column) {
  std::vector<std::string> cells =
      Characters(" \u2591\u2592\u2593" + Blocks(72) + "\u2593\u2592\u2591");
  const std::vector<std::string> letters = Characters(title);
  for (std::size_t i = 0; i < letters.size(); ++i) cells[column - 1 + i] = letters[i];
  std::string row;
  for (const std::string& cell : cells) row += cell;
  return row;
}

// A row as printed: UTF-8 `cells` filled out to 80 characters with blanks, between
// box lines.
inline std::string Row(const std::string& cells) {
  const std::size_t blanks = 80 - Characters(cells).size();
  return "\u2502" + cells + std::string(blanks, ' ') + "\u2502";
}

// A page as printed: `heading`, the 25 rows (those not in `rows` blank), `after`, and
// the blank line that ends it.
inline std::string Page(const std::string& heading, const std::map<int, std::string>& rows,
                        const std::vector<std::string>& after = {}) {
  std::string page = heading + "\n";
  for (int row = 1; row <= 25; ++row) {
    const auto found = rows.find(row);
    page += Row(found == rows.end() ? "" : found->second) + "\n";
  }
  for (const std::string& line : after) page += line + "\n";
  return page + "\n";
}

}  // namespace vornel::test_support

#endif  // VORNEL_TESTS_APP_PREVIEW_EXPECT_H_
