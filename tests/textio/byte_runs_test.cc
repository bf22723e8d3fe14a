// The word-at-a-time searches: each stops at the first byte it is after wherever that
// stands in a word, never at a byte it is not after, and at the end when there is none.
#include "textio/byte_runs.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace vornel {
namespace {

// Every position from the first word to past the second, and a text with none.
constexpr std::size_t kLength = 19;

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

// Holds `skip` to each case's byte at every position, with a byte that stops it two
// places later: a second stop must not hide the first.
void ExpectStops(const char* (*skip)(const char*, const char*),
                 std::initializer_list<StopCase> cases, char later) {
  for (const StopCase& c : cases) {
    for (std::size_t at = 0; at < kLength; ++at) {
      std::string text(kLength, 'a');
      text[at] = static_cast<char>(c.byte);
      if (at + 2 < kLength) text[at + 2] = later;
      const std::size_t expected = c.stops ? at : at + 2 < kLength ? at + 2 : kLength;
      const auto skipped =
          static_cast<std::size_t>(skip(text.data(), text.data() + text.size()) - text.data());
      EXPECT_EQ(skipped, expected) << "byte " << int{c.byte} << " at " << at;
    }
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
  EXPECT_EQ(SkipFrom(std::string(kLength, '~')), kLength);
  EXPECT_EQ(SkipFrom(""), 0U);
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
  for (const Case& c : cases) {
    for (std::size_t at = 0; at < kLength; ++at) {
      std::string text(kLength, 'a');
      text[at] = c.byte;
      const std::size_t expected = c.stops ? at : kLength;
      EXPECT_EQ(FindIn(text), expected) << "byte " << int{c.byte} << " at " << at;
    }
  }
  EXPECT_EQ(FindIn("ab\tc[d\n"), 2U);
  EXPECT_EQ(FindIn(""), 0U);
}

}  // namespace
}  // namespace vornel
