// The fix of text saved as UTF-16: decoded block by block, it must come out byte for
// byte as the fix of the same text saved as UTF-8; and what cannot be decoded is
// refused before anything is handed on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fix/fix_text.h"
#include "fix/utf16_source.h"
#include "support/letters.h"
#include "support/scratch_dir.h"

namespace vornel {
namespace {

using test_support::A;
using test_support::ScratchDir;
using test_support::WriteFile;

// Everything a fix hands over, in one string, to compare two fixes whole.
struct Heard : FixListener {
  std::string text;
  std::string events;

  void Line(const LineChange& change) override {
    events += "line " + std::to_string(change.old_line) + ">" + std::to_string(change.new_line) +
              "x" + std::to_string(change.pieces) + (change.changed ? "c " : " ");
  }
  void NewBytes(std::string_view bytes) override { text += bytes; }
  void OldBytes(std::string_view bytes) override { events += "old[" + std::string(bytes) + "]"; }
  void Lost(std::int64_t line, char32_t code_point) override {
    events += "lost " + std::to_string(line) + ":" + std::to_string(code_point) + " ";
  }
  void Left(std::int64_t line, LeftReason reason) override {
    events += "left " + std::to_string(line) + ":" + std::to_string(static_cast<int>(reason));
  }
  bool OldLines() const override { return true; }
};

// The code points of well-formed UTF-8, as UTF-16 bytes in the order asked for.
std::string Utf16(const std::string& utf8, bool big_endian) {
  std::string out;
  const auto unit = [&](char32_t value) {
    const char high = static_cast<char>(value >> 8);
    const char low = static_cast<char>(value & 0xFF);
    out += big_endian ? std::string{high, low} : std::string{low, high};
  };
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t code_point = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
      code_point = code_point << 6 | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    }
    i += length;
    if (code_point >= 0x10000) {
      unit(0xD800 + ((code_point - 0x10000) >> 10));
      unit(0xDC00 + ((code_point - 0x10000) & 0x3FF));
    } else {
      unit(code_point);
    }
  }
  return out;
}

struct Outcome {
  FixResult result;
  Heard heard;
};

void Fix(const std::string& bytes, CodePage page, Outcome& outcome) {
  ScratchDir dir;
  WriteFile(dir / "Vornel.Txt", bytes);
  outcome.result = FixNewsText((dir / "Vornel.Txt").c_str(), outcome.heard, page);
}

struct TwinCase {
  const char* name;
  std::string utf8;  // the text saved as UTF-8, mark included when it has one
  CodePage page = kDefaultCodePage;
};

void PrintTo(const TwinCase& c, std::ostream* os) { *os << c.name; }

class Utf8Twin : public testing::TestWithParam<TwinCase> {};

TEST_P(Utf8Twin, FixesToTheSameBytes) {
  const TwinCase& c = GetParam();
  Outcome twin;
  Fix(c.utf8, c.page, twin);
  ASSERT_EQ(twin.result.status, FixStatus::kDone);
  const std::string mark = "\xEF\xBB\xBF";
  const bool marked = c.utf8.starts_with(mark);
  for (const bool big_endian : {false, true}) {
    for (const bool with_mark : {true, false}) {
      std::string bytes = Utf16(c.utf8, big_endian);
      // Without a mark only a text whose every line feed is a unit's low byte is UTF-16.
      if (!with_mark) {
        if (marked) bytes.erase(0, 2);
        if (big_endian || c.utf8.find('\n') == std::string::npos) continue;
      } else if (!marked) {
        bytes.insert(0, big_endian ? "\xFE\xFF" : "\xFF\xFE");
      }
      Outcome wide;
      Fix(bytes, c.page, wide);
      SCOPED_TRACE((big_endian ? "big-endian" : "little-endian") +
                   std::string(with_mark ? ", marked" : ""));
      ASSERT_EQ(wide.result.status, FixStatus::kDone);
      EXPECT_EQ(wide.heard.text, twin.heard.text);
      EXPECT_EQ(wide.result.encoding,
                big_endian ? TextEncoding::kUtf16BigEndian : TextEncoding::kUtf16LittleEndian);
      EXPECT_TRUE(wide.result.summary.Changes()) << "text saved as UTF-16 always changes";
      EXPECT_EQ(wide.result.summary.converted, twin.result.summary.converted);
      EXPECT_EQ(wide.result.summary.lost, twin.result.summary.lost);
      // The old lines of a dry run are the decoded text, mark and all.
      const bool same_mark = with_mark == marked;
      if (same_mark) {
        EXPECT_EQ(wide.heard.events, twin.heard.events);
      }
    }
  }
}

// Long enough that units, pairs and line ends fall on every side of a decoded block.
std::string Astral(int lines) {
  std::string text = "T\n";
  for (int i = 0; i < lines; ++i) {
    text += std::string(static_cast<std::size_t>(i % 7), 'a') + "caf\xC3\xA9 \xF0\x9F\x98\x80 " +
            A(static_cast<std::size_t>(60 + i % 13)) + "\r\n";
  }
  return text + "//\n";
}

INSTANTIATE_TEST_SUITE_P(
    NewsFix, Utf8Twin,
    testing::Values(
        TwinCase{.name = "ascii_only", .utf8 = "T\nb\n//\n"},
        TwinCase{.name = "wrapped", .utf8 = "T\n" + A(60) + " bbbbbbbbbb\n//\n"},
        TwinCase{.name = "marked_with_crlf", .utf8 = "\xEF\xBB\xBFT\r\ncaf\xC3\xA9\r\n//\r\n"},
        TwinCase{.name = "cyrillic_on_866",
                 .utf8 = "\xD0\x9D\xD0\xBE\xD0\xB2\xD0\xBE\xD1\x81\xD1\x82\xD0\xB8\n\xD0\x9F\xD1"
                         "\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 BBS\n//\n",
                 .page = CodePage::k866},
        TwinCase{.name = "euro_written_as_a_question_mark", .utf8 = "T\n5\xE2\x82\xAC\n//\n"},
        TwinCase{.name = "final_ctrl_z", .utf8 = "T\n" + A(100) + "\n\x1A"},
        TwinCase{.name = "last_line_without_end", .utf8 = "T\nb\n" + A(100)},
        TwinCase{.name = "pairs_across_blocks", .utf8 = Astral(400)}),
    [](const testing::TestParamInfo<TwinCase>& info) { return info.param.name; });

struct RefusalCase {
  const char* name;
  std::string bytes;
  FixStatus status;
  std::int64_t line = 0;
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class Utf16Refusals : public testing::TestWithParam<RefusalCase> {};

TEST_P(Utf16Refusals, HandOnNothing) {
  const RefusalCase& c = GetParam();
  Outcome outcome;
  Fix(c.bytes, kDefaultCodePage, outcome);
  EXPECT_EQ(outcome.result.status, c.status);
  EXPECT_EQ(outcome.result.line, c.line);
  EXPECT_EQ(outcome.heard.text, "");
  EXPECT_EQ(outcome.heard.events, "");
}

using namespace std::string_literals;
const std::string kMarked = "\xFF\xFE"s + "T\0\n\0b\0\n\0"s;

INSTANTIATE_TEST_SUITE_P(
    NewsFix, Utf16Refusals,
    testing::Values(
        RefusalCase{"odd_length", kMarked + "/", FixStatus::kOddLength},
        RefusalCase{"high_surrogate_at_the_end", kMarked + "\x3D\xD8"s,
                    FixStatus::kUnpairedSurrogate, 3},
        RefusalCase{"high_surrogate_before_a_letter", kMarked + "\x3D\xD8x\0\n\0"s,
                    FixStatus::kUnpairedSurrogate, 3},
        RefusalCase{"low_surrogate_alone", "\xFF\xFE"s + "T\0\n\0\x00\xDC\n\0"s,
                    FixStatus::kUnpairedSurrogate, 2},
        RefusalCase{"utf32_little_endian", "\xFF\xFE\0\0T\0\0\0\n\0\0\0"s, FixStatus::kUtf32},
        RefusalCase{"utf32_big_endian", "\0\0\xFE\xFF\0\0\0T\0\0\0\n"s, FixStatus::kUtf32}),
    [](const testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

// The decoder on its own: units and pairs cut by the end of a block wait for the next.
TEST(Utf16Decoding, KeepsACutPairForTheNextBlock) {
  const std::string bytes = "a\0\x3D\xD8\x00\xDEz\0"s;  // a, U+1F600, z
  const auto* raw = reinterpret_cast<const unsigned char*>(bytes.data());
  for (std::size_t cut = 0; cut <= bytes.size(); ++cut) {
    Utf16Decoder decoder(TextEncoding::kUtf16LittleEndian);
    char out[Utf16Decoder::Room(16)];
    std::size_t used = 0;
    std::string decoded(out, decoder.Decode(raw, cut, false, out, used));
    const std::size_t first = used;
    decoded.append(out, decoder.Decode(raw + first, bytes.size() - first, true, out, used));
    EXPECT_EQ(decoded, "a\xF0\x9F\x98\x80z") << "cut at " << cut;
    EXPECT_EQ(first + used, bytes.size());
    EXPECT_EQ(decoder.unpaired, 0);
  }
}

}  // namespace
}  // namespace vornel
