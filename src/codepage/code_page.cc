#include "codepage/code_page.h"

#include <array>
#include <cstdint>
#include <iterator>

#include "code_page_tables_internal.h"
#include "codepage/cp437.h"

namespace vornel {
namespace {

namespace tables = code_page_tables;

constexpr unsigned kFirstUpperByte = 0x80;
constexpr std::size_t kUpperHalfSize = 128;
constexpr char32_t kFirstPrintable = 0x20;
constexpr char32_t kLastPrintable = 0x7E;
constexpr char32_t kReplacementCharacter = 0xFFFD;
constexpr char32_t kBmpEnd = 0x10000;
// Every page's number has this many digits.
constexpr std::size_t kPageNumberDigits = 3;

static_assert(std::size(tables::kPageNumbers) == kCodePageCount);
static_assert(std::size(tables::kUpperHalves) == kCodePageCount);
static_assert(std::size(tables::kUpperHalves[0]) == kUpperHalfSize);

// The enumerators name the pages the generated tables hold, in their order.
constexpr bool EnumeratorsNameTheirPages() {
  constexpr struct {
    CodePage page;
    int number;
  } kNamed[] = {{CodePage::k437, 437}, {CodePage::k737, 737}, {CodePage::k850, 850},
                {CodePage::k852, 852}, {CodePage::k855, 855}, {CodePage::k857, 857},
                {CodePage::k860, 860}, {CodePage::k861, 861}, {CodePage::k862, 862},
                {CodePage::k863, 863}, {CodePage::k865, 865}, {CodePage::k866, 866},
                {CodePage::k869, 869}};
  for (std::size_t i = 0; i < std::size(kNamed); ++i) {
    if (kNamed[i].page != kCodePages[i]) return false;
    if (tables::kPageNumbers[i] != kNamed[i].number) return false;
  }
  return std::size(kNamed) == kCodePageCount;
}
static_assert(EnumeratorsNameTheirPages());

// A value outside the enumeration reads as the default page rather than past a table.
constexpr std::size_t Index(CodePage page) {
  const auto index = static_cast<std::size_t>(page);
  return index < kCodePageCount ? index : static_cast<std::size_t>(kDefaultCodePage);
}

// Byte for character. The pages write some 500 characters in all, in about twenty
// blocks of 64 code points of the BMP (ASCII, Latin-1 and Latin Extended-A, Greek,
// Cyrillic, Hebrew, a few signs, box drawing). A two-level table answers in two loads
// and no search: the character's block picks a row, and each page's row holds the
// byte of every code point of the block, 0 where the page has none. Row 0 is empty and
// stands for every block no page writes in, so the only branch is the BMP test. That
// is some 20 KiB for all pages, built by the compiler from the generated upper halves;
// a sorted list per page would cost a binary search per character, and a flat table of
// the BMP per page 832 KiB.
constexpr unsigned kBlockBits = 6;
constexpr std::size_t kBlockSize = std::size_t{1} << kBlockBits;
constexpr std::size_t kBmpBlocks = kBmpEnd >> kBlockBits;

// Calls `visit(page, byte, character)` for every byte that some page writes for a
// character: printable ASCII and the defined upper halves.
template <typename Visit>
constexpr void ForEachWrittenByte(Visit visit) {
  for (std::size_t page = 0; page < kCodePageCount; ++page) {
    for (char32_t ascii = kFirstPrintable; ascii <= kLastPrintable; ++ascii) {
      visit(page, static_cast<unsigned char>(ascii), ascii);
    }
    for (std::size_t offset = 0; offset < kUpperHalfSize; ++offset) {
      const char16_t character = tables::kUpperHalves[page][offset];
      if (character == tables::kUndef) continue;
      visit(page, static_cast<unsigned char>(kFirstUpperByte + offset), char32_t{character});
    }
  }
}

constexpr std::size_t CountWrittenBlocks() {
  std::array<bool, kBmpBlocks> written{};
  ForEachWrittenByte([&](std::size_t, unsigned char, char32_t character) {
    written[character >> kBlockBits] = true;
  });
  std::size_t count = 0;
  for (const bool block : written) count += block ? 1 : 0;
  return count;
}

constexpr std::size_t kRows = 1 + CountWrittenBlocks();
static_assert(kRows <= 256, "a row's number must fit in a byte");

struct ReverseIndex {
  std::array<std::uint8_t, kBmpBlocks> row_of{};
  std::array<std::array<std::array<unsigned char, kBlockSize>, kRows>, kCodePageCount> bytes{};
};

constexpr ReverseIndex BuildReverseIndex() {
  ReverseIndex index;
  std::size_t rows = 1;
  ForEachWrittenByte([&](std::size_t page, unsigned char byte, char32_t character) {
    std::uint8_t& row = index.row_of[character >> kBlockBits];
    if (row == 0) row = static_cast<std::uint8_t>(rows++);
    index.bytes[page][row][character & (kBlockSize - 1)] = byte;
  });
  return index;
}

constinit const ReverseIndex kReverseIndex = BuildReverseIndex();

}  // namespace

int CodePageNumber(CodePage page) { return tables::kPageNumbers[Index(page)]; }

bool ParseCodePage(std::string_view text, CodePage& page) {
  if (text.size() != kPageNumberDigits) return false;
  int number = 0;
  for (const char digit : text) {
    if (digit < '0' || digit > '9') return false;
    number = number * 10 + (digit - '0');
  }
  for (std::size_t index = 0; index < kCodePageCount; ++index) {
    if (tables::kPageNumbers[index] == number) {
      page = kCodePages[index];
      return true;
    }
  }
  return false;
}

std::optional<char32_t> CharacterOf(CodePage page, unsigned char byte) {
  if (byte < kFirstUpperByte) return char32_t{byte};
  const char16_t character = tables::kUpperHalves[Index(page)][byte - kFirstUpperByte];
  if (character == tables::kUndef) return std::nullopt;
  return char32_t{character};
}

std::optional<unsigned char> ByteOf(CodePage page, char32_t character) {
  if (character >= kBmpEnd) return std::nullopt;
  const std::uint8_t row = kReverseIndex.row_of[character >> kBlockBits];
  const unsigned char byte = kReverseIndex.bytes[Index(page)][row][character & (kBlockSize - 1)];
  if (byte == 0) return std::nullopt;
  return byte;
}

char32_t DrawnCharacter(CodePage page, unsigned char byte) {
  if (byte < kFirstUpperByte) return Cp437CodePoint(byte);
  return CharacterOf(page, byte).value_or(kReplacementCharacter);
}

}  // namespace vornel
