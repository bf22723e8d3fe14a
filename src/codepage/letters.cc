// Which code points are letters, and what decomposed text composes to: look-up
// structures the compiler builds from the generated Unicode tables.
#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>

#include "codepage/code_page.h"
#include "unicode_tables_internal.h"

namespace vornel {
namespace {

namespace tables = unicode_tables;

constexpr char32_t kBmpEnd = 0x10000;
constexpr unsigned kWordBits = 64;
constexpr std::uint64_t kAllBits = ~std::uint64_t{0};

constexpr bool RangesAscendApart() {
  for (std::size_t i = 0; i < std::size(tables::kLetterRanges); ++i) {
    const tables::LetterRange& range = tables::kLetterRanges[i];
    if (range.first > range.last) return false;
    if (i > 0 && tables::kLetterRanges[i - 1].last + 1 >= range.first) return false;
  }
  return true;
}
static_assert(RangesAscendApart());

// Letters of the BMP one bit each: 8 KiB, so that the common question, a character of
// some script's text, is one load. Beyond the BMP, asked seldom, a binary search of the
// generated ranges answers.
using LetterBits = std::array<std::uint64_t, kBmpEnd / kWordBits>;

constexpr LetterBits BuildLetterBits() {
  LetterBits bits{};
  for (const tables::LetterRange& range : tables::kLetterRanges) {
    const std::uint32_t first = range.first;
    if (first >= kBmpEnd) break;
    const std::uint32_t last = std::min<std::uint32_t>(range.last, kBmpEnd - 1);
    for (std::uint32_t word = first / kWordBits; word <= last / kWordBits; ++word) {
      const std::uint32_t low = std::max(first, word * kWordBits) % kWordBits;
      const std::uint32_t high = std::min(last, word * kWordBits + kWordBits - 1) % kWordBits;
      bits[word] |= (kAllBits >> (kWordBits - 1 - (high - low))) << low;
    }
  }
  return bits;
}

constinit const LetterBits kLetterBits = BuildLetterBits();

// Compositions. Some 140 pairs of a dozen marks (from U+0300 to U+0328) and about sixty
// bases below U+0460: the base picks a row, the mark a column, and the cell holds what
// the two compose to, 0 where they compose to nothing. Row and column 0 are empty and
// stand for every base and mark of no pair, so a look-up is three loads after two range
// tests, in about 3 KiB; a sorted list of the pairs would need a binary search per
// mark. The bounds follow the generated table, whatever Unicode version it is from.
constexpr char32_t kFirstMark =
    std::min_element(std::begin(tables::kCompositions), std::end(tables::kCompositions),
                     [](const auto& a, const auto& b) { return a.mark < b.mark; }) -> mark;
static_assert(kFirstMark >= kFirstComposingMark);
constexpr char32_t kMarkEnd =
    1 + std::max_element(std::begin(tables::kCompositions), std::end(tables::kCompositions),
                         [](const auto& a, const auto& b) { return a.mark < b.mark; }) -> mark;
constexpr char32_t kBaseEnd =
    1 + std::max_element(std::begin(tables::kCompositions), std::end(tables::kCompositions),
                         [](const auto& a, const auto& b) { return a.base < b.base; }) -> base;

// How many different values `part` takes over the compositions, all below `end`.
template <char32_t end, typename Part>
constexpr std::size_t CountDistinct(Part part) {
  std::array<bool, end> seen{};
  std::size_t count = 0;
  for (const tables::Composition& composition : tables::kCompositions) {
    bool& was_seen = seen[part(composition)];
    count += was_seen ? 0 : 1;
    was_seen = true;
  }
  return count;
}

constexpr std::size_t kRows =
    1 + CountDistinct<kBaseEnd>([](const tables::Composition& c) { return c.base; });
constexpr std::size_t kColumns =
    1 + CountDistinct<kMarkEnd - kFirstMark>(
            [](const tables::Composition& c) { return c.mark - kFirstMark; });
static_assert(kRows <= 256 && kColumns <= 256, "a row's or column's number must fit a byte");

struct CompositionIndex {
  std::array<std::uint8_t, kBaseEnd> row_of{};
  std::array<std::uint8_t, kMarkEnd - kFirstMark> column_of{};
  std::array<std::array<char16_t, kColumns>, kRows> composed{};
};

constexpr CompositionIndex BuildCompositionIndex() {
  CompositionIndex index;
  std::uint8_t rows = 1;
  std::uint8_t columns = 1;
  for (const tables::Composition& composition : tables::kCompositions) {
    std::uint8_t& row = index.row_of[composition.base];
    if (row == 0) row = rows++;
    std::uint8_t& column = index.column_of[composition.mark - kFirstMark];
    if (column == 0) column = columns++;
    index.composed[row][column] = composition.composed;
  }
  return index;
}

constinit const CompositionIndex kCompositionIndex = BuildCompositionIndex();

}  // namespace

bool IsLetter(char32_t code_point) {
  if (code_point < kBmpEnd)
    return (kLetterBits[code_point / kWordBits] >> code_point % kWordBits) & 1;
  const auto* const first = std::begin(tables::kLetterRanges);
  const auto* const after = std::upper_bound(
      first, std::end(tables::kLetterRanges), code_point,
      [](char32_t value, const tables::LetterRange& range) { return value < range.first; });
  return after != first && code_point <= std::prev(after)->last;
}

std::optional<char32_t> Compose(char32_t base, char32_t mark) {
  if (base >= kBaseEnd || mark < kFirstMark || mark >= kMarkEnd) return std::nullopt;
  const std::uint8_t row = kCompositionIndex.row_of[base];
  const std::uint8_t column = kCompositionIndex.column_of[mark - kFirstMark];
  const char16_t composed = kCompositionIndex.composed[row][column];
  if (composed == 0) return std::nullopt;
  return char32_t{composed};
}

bool ComposesWithSomeBase(char32_t mark) {
  return mark >= kFirstMark && mark < kMarkEnd &&
         kCompositionIndex.column_of[mark - kFirstMark] != 0;
}

}  // namespace vornel
