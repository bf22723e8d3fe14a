// The conversion of one line to a PC code page: UTF-8 in, the page's bytes out.
#include "fix/line_converter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "fix/line_wrapper.h"

namespace vornel {
namespace {

// The one piece of an unwrapped line, and the characters lost in it.
class Recorder final : public PieceSink {
 public:
  void PieceBytes(std::string_view bytes) override { bytes_ += bytes; }
  void PieceEnd() override { ++pieces_; }
  void Lost(std::int64_t piece, char32_t code_point) override {
    EXPECT_EQ(piece, 0);
    lost_.push_back(code_point);
  }
  std::string bytes_;
  std::vector<char32_t> lost_;
  int pieces_ = 0;
};

struct Converted {
  std::string bytes;
  std::vector<char32_t> lost;
  std::int64_t converted = 0;
  bool utf8 = false;
};

// A byte at a time without `by_run`; with it, in two runs, the first `split` bytes long.
Converted Convert(std::string_view line, bool convert, CodePage page, bool by_run,
                  std::size_t split = 0) {
  Recorder recorder;
  LineWrapper wrapper(recorder);
  LineConverter converter(wrapper);
  converter.SetAmbiguousIsUtf8(true);
  // A line before it, cut short inside a sequence, must leave nothing behind.
  converter.StartLine(true, CodePage::k437);
  wrapper.StartLine(false);
  converter.TakeRun("e\xE2\x82");
  converter.StartLine(convert, page);
  wrapper.StartLine(false);
  recorder = Recorder();
  if (by_run) {
    converter.TakeRun(line.substr(0, split));
    converter.TakeRun(line.substr(split));
  } else {
    for (const char byte : line) converter.Take(static_cast<unsigned char>(byte));
  }
  converter.EndLine();
  wrapper.EndLine();
  EXPECT_EQ(recorder.pieces_, 1);
  return {recorder.bytes_, recorder.lost_, converter.Converted(), converter.LooksLikeUtf8()};
}

TEST(LineConverter, WritesEachCharacterAsThePageHoldsIt) {
  const struct {
    const char* name;
    std::string_view in;
    bool convert;
    CodePage page;
    std::string_view out;
    std::vector<char32_t> lost;
    std::int64_t converted;
    bool utf8;
  } cases[] = {
      {"ascii", "plain [cls] text", true, CodePage::k437, "plain [cls] text", {}, 0, false},
      {"composed", "caf\xC3\xA9!", true, CodePage::k437, "caf\x82!", {}, 1, true},
      {"decomposed", "cafe\xCC\x81!", true, CodePage::k437, "caf\x82!", {}, 1, true},
      {"two marks", "u\xCC\x88\xCC\x81", true, CodePage::k437, "\x81?", {U'\u0301'}, 2, true},
      {"first mark", "a\xCC\x80.", true, CodePage::k437, "\x85.", {}, 1, true},
      {"last before the marks", "a\xCB\x87.", true, CodePage::k437, "a?.", {U'\u02C7'}, 1, true},
      {"first pair", "a\xC2\xA3.", true, CodePage::k437, "a\x9C.", {}, 1, true},
      {"pair lead broken",
       "ab\xC3"
       "c",
       true,
       CodePage::k437,
       "ab\xC3"
       "c",
       {},
       0,
       false},
      {"mark alone", "\xCC\x81x", true, CodePage::k437, "?x", {U'\u0301'}, 1, true},
      {"lacking",
       "a\xE4\xB8\xAD"
       "b",
       true,
       CodePage::k437,
       "a?b",
       {U'\u4E2D'},
       1,
       true},
      {"plain form", "\xE2\x80\x9Cq\xE2\x80\x9D", true, CodePage::k437, "\"q\"", {}, 2, true},
      {"other page", "\xC3\x80", true, CodePage::k850, "\xB7", {}, 1, true},
      {"lacked there", "\xC3\x80", true, CodePage::k437, "?", {U'\u00C0'}, 1, true},
      {"cut short", "a\xE2\x82", true, CodePage::k437, "a\xE2\x82", {}, 0, false},
      {"broken", "\xC3(\xC3\xA9", true, CodePage::k437, "\xC3(\x82", {}, 1, false},
      {"not converted", "caf\xC3\xA9", false, CodePage::k437, "caf\xC3\xA9", {}, 0, false},
  };
  for (const auto& row : cases) {
    // Byte by byte, then in two runs split at each byte.
    for (std::size_t feed = 0; feed <= row.in.size() + 1; ++feed) {
      const bool by_run = feed > 0;
      SCOPED_TRACE(testing::Message()
                   << row.name << (by_run ? " split at " : " byte by byte") << feed - 1);
      const Converted converted = Convert(row.in, row.convert, row.page, by_run, feed - 1);
      EXPECT_EQ(converted.bytes, row.out);
      EXPECT_EQ(converted.lost, row.lost);
      EXPECT_EQ(converted.converted, row.converted);
      if (row.convert) {
        EXPECT_EQ(converted.utf8, row.utf8);
      }
    }
  }
}

// One converter writes each line on that line's page, whatever pages and characters
// the lines before it had, a character the page lacks lost every time it comes.
TEST(LineConverter, WritesEachLineOnItsOwnPage) {
  const struct {
    CodePage page;
    std::string_view in;
    std::string_view out;
    std::vector<char32_t> lost;
  } lines[] = {
      {CodePage::k437, "\xC3\xA9 \xC3\x80\xC2\xA0.", "\x82 ? .", {U'\u00C0'}},
      {CodePage::k437, "\xC3\x80\xC3\xA9", "?\x82", {U'\u00C0'}},
      {CodePage::k850, "\xC3\xA9 \xC3\x80", "\x82 \xB7", {}},
      {CodePage::k866, "\xC3\xA9 \xD0\x96", "? \x86", {U'\u00E9'}},
      {CodePage::k437, "\xC3\xA9 \xD0\x96", "\x82 ?", {U'\u0416'}},
      {CodePage::k866, "\xD0\x96\xC3\xA9", "\x86?", {U'\u00E9'}},
  };
  Recorder recorder;
  LineWrapper wrapper(recorder);
  LineConverter converter(wrapper);
  for (const auto& line : lines) {
    SCOPED_TRACE(testing::Message() << CodePageNumber(line.page) << ": " << line.in);
    recorder = Recorder();
    converter.StartLine(true, line.page);
    wrapper.StartLine(false);
    converter.TakeRun(line.in);
    converter.EndLine();
    wrapper.EndLine();
    EXPECT_EQ(recorder.bytes_, line.out);
    EXPECT_EQ(recorder.lost_, line.lost);
  }
}

}  // namespace
}  // namespace vornel
