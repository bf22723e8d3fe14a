// The word-at-a-time searches: each stops at the first byte it is after wherever that
// stands in a word, never at a byte it is not after, and at the end when there is none.
#include "textio/byte_runs.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace vornel {
namespace {

// Lengths about one word and two, where fewer bytes than a word are left and the
// search looks again at the word that ends with them, and about the length from which
// FindAnyOf leaves the search to the C library.
constexpr std::size_t kLengths[] = {1, 7, 8, 9, 15, 16, 17, 19, 31, 32, 33, 70};
// Bytes on both sides of the text searched, which a search must never reach.
constexpr std::size_t kFence = 8;

using Search = const char* (*)(const char*, const char*);

// Where `search` stops in `text`, which stands between bytes `fence` that stop it too.
std::size_t SearchFenced(Search search, const std::string& text, char fence) {
  const std::string buffer = std::string(kFence, fence) + text + std::string(kFence, fence);
  const char* const begin = buffer.data() + kFence;
  return static_cast<std::size_t>(search(begin, begin + text.size()) - begin);
}

std::size_t SkipFrom(const std::string& text) {
  return static_cast<std::size_t>(SkipPrintableAscii(text.data(), text.data() + text.size()) -
                                  text.data());
}

std::size_t FindIn(const std::string& text) {
  return static_cast<std::size_t>(
      FindAnyOf<'[', '\n', '\t'>(text.data(), text.data() + text.size()) - text.data());
}

struct StopCase {
  unsigned char byte;
  bool stops;
};

// Holds `search` to each case's byte at every position of texts of every length, with
// a byte `later` that stops it too two places after it (a second stop must not hide
// the first) and around the text.
void ExpectStops(Search search, std::initializer_list<StopCase> cases, char later) {
  for (const std::size_t length : kLengths) {
    for (const StopCase& c : cases) {
      for (std::size_t at = 0; at < length; ++at) {
        std::string text(length, 'a');
        text[at] = static_cast<char>(c.byte);
        if (at + 2 < length) text[at + 2] = later;
        const std::size_t expected = c.stops ? at : at + 2 < length ? at + 2 : length;
        EXPECT_EQ(SearchFenced(search, text, later), expected)
            << "byte " << int{c.byte} << " at " << at << " of " << length;
      }
    }
    EXPECT_EQ(SearchFenced(search, std::string(length, 'a'), later), length);
  }
}

TEST(SkipPrintableAscii, StopsAtTheFirstControlOrHighByte) {
  // Both edges of the printable range: 1F 20, 7F 80, and the extremes.
  ExpectStops(SkipPrintableAscii,
              {{0x00, true},
               {0x0A, true},
               {0x1F, true},
               {0x20, false},
               {0x7E, false},
               {0x7F, false},
               {0x80, true},
               {0xFF, true}},
              '\x01');
  EXPECT_EQ(SkipFrom(std::string(19, '~')), 19U);
  EXPECT_EQ(SkipFrom(""), 0U);
}

TEST(SkipVisibleAscii, StopsAtTheFirstControlDeleteOrHighByte) {
  // Both edges of the visible range, 1F 20 and 7E 7F 80, and the extremes; 7E and FF are
  // DEL but for one bit.
  ExpectStops(SkipVisibleAscii,
              {{0x00, true},
               {0x1F, true},
               {0x20, false},
               {0x7E, false},
               {0x7F, true},
               {0x80, true},
               {0xFF, true}},
              '\x7F');
}

TEST(SkipToControl, StopsAtTheFirstControlByte) {
  // Both edges of the control range, and high bytes, which a borrow must not mark.
  ExpectStops(SkipToControl,
              {{0x00, true},
               {0x0A, true},
               {0x1F, true},
               {0x20, false},
               {0x7F, false},
               {0x80, false},
               {0xA0, false},
               {0xFF, false}},
              '\x0D');
}

TEST(SkipAscii, StopsAtTheFirstHighByte) {
  // Both edges of the high range, and control bytes, which are ASCII.
  ExpectStops(SkipAscii, {{0x00, false}, {0x0A, false}, {0x7F, false}, {0x80, true}, {0xFF, true}},
              '\xC3');
}

TEST(FindAnyOf, StopsAtTheFirstOfTheBytesAskedFor) {
  struct Case {
    char byte;
    bool stops;
  };
  // The bytes asked for and their neighbours, which a search by words must not mistake.
  const Case cases[] = {{'[', true},   {'\n', true},    {'\t', true},    {'Z', false},
                        {'\\', false}, {'\x0B', false}, {'\x08', false}, {'\xDB', false}};
  const Search find = FindAnyOf<'[', '\n', '\t'>;
  for (const std::size_t length : kLengths) {
    for (const Case& c : cases) {
      for (std::size_t at = 0; at < length; ++at) {
        std::string text(length, 'a');
        text[at] = c.byte;
        const std::size_t expected = c.stops ? at : length;
        EXPECT_EQ(SearchFenced(find, text, '\t'), expected)
            << "byte " << int{c.byte} << " at " << at << " of " << length;
      }
    }
  }
  EXPECT_EQ(FindIn("ab\tc[d\n"), 2U);
  EXPECT_EQ(FindIn(""), 0U);
}

}  // namespace
}  // namespace vornel
