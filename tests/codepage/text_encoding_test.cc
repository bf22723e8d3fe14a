// How a file was saved, told from its mark or from the bytes around its line feeds;
// the answer must not depend on how the bytes arrive.
#include "codepage/text_encoding.h"

#include <gtest/gtest.h>

#include <string>

namespace vornel {
namespace {

// One input for the detector and the answer it must give, whatever the block size.
struct DetectCase {
  const char* name;
  // A std::string, since most inputs hold NULs: a case with one needs the s suffix below, or the
  // literal would end at its first NUL.
  std::string bytes;
  TextEncoding expected;
};

// GoogleTest finds this by argument type and prints the case's name in place of its raw bytes.
void PrintTo(const DetectCase& c, std::ostream* os) { *os << c.name; }

class Detection : public testing::TestWithParam<DetectCase> {};

TEST_P(Detection, TellsTheEncodingInBlocksOfAnySize) {
  const DetectCase& c = GetParam();
  // The whole input at once, then single bytes, then threes, which part a line feed from its 00:
  // "T\0\n\0b" comes as T 00 0A and 00 b. The + 1 keeps the step above zero for the empty input.
  for (const std::size_t block : {c.bytes.size() + 1, std::size_t{1}, std::size_t{3}}) {
    EncodingDetector detector;
    // Feeding stops once the detector has decided, so its result must hold without the rest. The
    // empty input never reaches Take, and a fresh detector must answer kBytes.
    for (std::size_t at = 0; at < c.bytes.size() && !detector.Decided(); at += block) {
      detector.Take(c.bytes.data() + at, std::min(block, c.bytes.size() - at));
    }
    EXPECT_EQ(detector.Result(), c.expected) << "in blocks of " << block;
  }
}

using enum TextEncoding;
using namespace std::string_literals;

// FF FE also opens the UTF-32 mark FF FE 00 00, so two bytes alone can't settle the answer;
// mark_alone ends right there and must still be UTF-16. The case names become test names: letters,
// digits and underscores, each used once.
INSTANTIATE_TEST_SUITE_P(
    TextEncodings, Detection,
    testing::Values(
        DetectCase{"plain_text", "T\nb\n//\n", kBytes}, DetectCase{"empty", "", kBytes},
        DetectCase{"utf8_with_its_mark", "\xEF\xBB\xBFT\n", kBytes},
        DetectCase{"little_endian_mark", "\xFF\xFET\0\n\0"s, kUtf16LittleEndian},
        DetectCase{"big_endian_mark", "\xFE\xFF\0T\0\n"s, kUtf16BigEndian},
        DetectCase{"mark_alone", "\xFF\xFE", kUtf16LittleEndian},
        DetectCase{"little_endian_mark_of_odd_length", "\xFF\xFET\0\n"s, kUtf16LittleEndian},
        DetectCase{"utf32_little_endian_mark", "\xFF\xFE\0\0T\0\0\0"s, kUtf32LittleEndian},
        DetectCase{"utf32_big_endian_mark", "\0\0\xFE\xFF\0\0\0T"s, kUtf32BigEndian},
        DetectCase{"little_endian_without_mark", "T\0\r\0\n\0b\0\n\0"s, kUtf16LittleEndian},
        DetectCase{"big_endian_without_mark", "\0T\0\r\0\n\0b\0\n"s, kUtf16BigEndian},
        // The edges of the rule without a mark.
        DetectCase{"odd_length_with_0a_00", "T\0\n\0b"s, kBytes},
        DetectCase{"one_0a_without_its_00", "T\0\n\0b\0\nb"s, kBytes},
        DetectCase{"a_later_0a_at_an_odd_offset", "T\0\n\0b\n"s, kBytes},
        DetectCase{"0a_00_at_an_odd_offset", "T\n\0b"s, kBytes},
        DetectCase{"00_0a_with_the_0a_at_an_even_offset", "T\0\nb"s, kBytes},
        DetectCase{"0a_the_last_byte", "T\0b\n"s, kBytes},
        DetectCase{"nuls_but_no_line_feed", "T\0b\0"s, kBytes},
        DetectCase{"cyrillic_little_endian", "\x1D\x04\x3E\x04\n\0"s, kUtf16LittleEndian}),
    [](const testing::TestParamInfo<DetectCase>& info) { return info.param.name; });

// Code points on both sides of each change of length, such as 7F and 80. Worked: 41D is 10000
// 011101 in bits, giving D0 9D.
TEST(Utf8Encoding, WritesEachLengthOfSequence) {
  const struct {
    char32_t code_point;
    std::string bytes;
  } cases[] = {{U'\n', "\n"},
               {0x7F, "\x7F"},
               {0x80, "\xC2\x80"},
               {0x41D, "\xD0\x9D"},
               {0x7FF, "\xDF\xBF"},
               {0x800, "\xE0\xA0\x80"},
               {0xFFFD, "\xEF\xBF\xBD"},
               {0x10000, "\xF0\x90\x80\x80"},
               {0x1F600, "\xF0\x9F\x98\x80"},
               {0x10FFFF, "\xF4\x8F\xBF\xBF"}};
  for (const auto& c : cases) {
    // Four bytes hold the longest sequence; the returned length bounds the string, so no
    // terminator is needed.
    char out[4];
    EXPECT_EQ(std::string(out, EncodeUtf8(c.code_point, out)), c.bytes)
        << static_cast<unsigned>(c.code_point);
  }
}

}  // namespace
}  // namespace vornel
