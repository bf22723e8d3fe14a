// The wrap of one line on its own: page bytes in, pieces and what the line came to out.
#include "fix/line_wrapper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vornel {
namespace {

// Everything a wrapper hands on and says of one line.
struct Wrapped {
  std::vector<std::string> pieces;
  std::vector<std::pair<std::int64_t, char32_t>> lost;
  bool cut_failed = false;
  CutFailure failure = CutFailure::kNone;
  bool fits = false;
  bool dropped = false;
  bool double_slash = false;
  std::int64_t piece_count = 0;
  std::string hides[2];  // at page end, before mark-up: "at:quote:closed", or empty

  bool operator==(const Wrapped&) const = default;
};

void PrintTo(const Wrapped& line, std::ostream* out) {
  *out << line.piece_count << " pieces";
  for (const std::string& piece : line.pieces) *out << " \"" << piece << "\"";
  *out << (line.cut_failed ? " cut failed" : "") << " lost " << line.lost.size() << " hides "
       << line.hides[0] << "/" << line.hides[1];
}

class Recorder final : public PieceSink {
 public:
  void PieceBytes(std::string_view bytes) override { piece_ += bytes; }
  void PieceEnd() override {
    line_.pieces.push_back(piece_);
    piece_.clear();
  }
  void Lost(std::int64_t piece, char32_t code_point) override {
    line_.lost.emplace_back(piece, code_point);
  }
  // What the line came to, taken out of the recorder.
  Wrapped Take(const LineWrapper& wrapper) {
    Wrapped line = std::move(line_);
    line_ = Wrapped();
    line.cut_failed = wrapper.CutFailed();
    line.failure = wrapper.Failure();
    line.fits = wrapper.Fits();
    line.dropped = wrapper.Dropped();
    line.double_slash = wrapper.HoldsDoubleSlash();
    line.piece_count = wrapper.Pieces();
    for (int page_end = 0; page_end < 2; ++page_end) {
      const OpenBracket& bracket = wrapper.Hides(page_end == 0);
      if (bracket.found) {
        line.hides[page_end] = std::to_string(bracket.at) + ":" + std::string(bracket.Quote()) +
                               ":" + (bracket.closed ? "closed" : "open");
      }
    }
    return line;
  }

 private:
  std::string piece_;
  Wrapped line_;
};

// A byte at a time, the line in one run, or in runs of a few words' worth of bytes.
enum class Feed { kBytes, kRun, kShortRuns };
constexpr std::size_t kShortRun = 11;

// Wraps `line` (or hands it on whole, without `wrap`), a byte at a time or in one run.
// A "?" at `lost_at` stands for a character the page lacks.
Wrapped WrapWith(LineWrapper& wrapper, Recorder& recorder, const std::string& line, bool wrap,
                 Feed feed, std::size_t lost_at = std::string::npos) {
  wrapper.StartLine(wrap);
  for (std::size_t i = 0; i < line.size();) {
    if (i == lost_at) {
      wrapper.Lost(U'\u4E2D');
      wrapper.Put('?');
      ++i;
    } else if (feed == Feed::kBytes) {
      wrapper.Put(line[i++]);
    } else {
      std::size_t end = lost_at > i && lost_at < line.size() ? lost_at : line.size();
      if (feed == Feed::kShortRuns) end = std::min(end, i + kShortRun);
      wrapper.PutRun(std::string_view(line).substr(i, end - i));
      i = end;
    }
  }
  wrapper.EndLine();
  return recorder.Take(wrapper);
}

Wrapped Wrap(const std::string& line, bool wrap, Feed feed,
             std::size_t lost_at = std::string::npos) {
  Recorder recorder;
  LineWrapper wrapper(recorder);
  return WrapWith(wrapper, recorder, line, wrap, feed, lost_at);
}

std::string Words(std::size_t count) {
  std::string words;
  for (std::size_t i = 0; i < count; ++i) words += i % 2 == 0 ? "alpha " : "beta ";
  return words;
}

// Lines that take every path of the wrap: cuts at spaces and inside words, tokens the
// cut must not split, a "[" a cut would open, long runs of spaces, tabs, CRs, NULs,
// "//" (which no piece may start with) and lines that cannot be cut at all.
const std::vector<std::string>& Lines() {
  static const std::vector<std::string> lines = {
      "",
      "short line",
      std::string(kFixedLineWidth, 'a'),
      std::string(kFixedLineWidth + 1, 'a'),
      Words(30),
      Words(10) + "[yellow]" + Words(10) + "[white on blue]" + Words(10),
      std::string(60, 'x') + " [" + std::string(20, 'y') + "] " + Words(10),
      std::string(60, 'x') + " [" + Words(10),
      Words(5) + std::string(200, ' ') + Words(5),
      "ab" + std::string(kMaxSpaceRun - 1, ' ') + "c" + std::string(kMaxSpaceRun, ' ') + "d",
      // Control bytes that are text to the wrap, however near the bytes it watches.
      Words(4) + "\x01\x0B\x0C" + Words(12) + "\x7F\x1B" + Words(4),
      std::string(80, ' ') + "indented past a row",
      std::string(1, '\t') + Words(8) + "\t" + Words(8),
      std::string(40, '\r') + Words(20) + "\r\r",
      Words(8) + std::string(1, '\0') + Words(8),
      std::string(66, 'a') + " //" + Words(10),
      std::string(300, '/'),
      std::string(1, '[') + std::string(1200, 'z') + "] " + Words(20),
      std::string("[locate 3 4]") + std::string(90, 'q') + "[cls]",
      Words(2000),
  };
  return lines;
}

// Runs of spaces just short of, at and past the longest kept whole, after each number
// of bytes a word of eight can start them at.
const std::vector<std::string>& SpaceRuns() {
  static const std::vector<std::string> lines = [] {
    std::vector<std::string> runs;
    for (std::size_t lead = 1; lead <= 8; ++lead) {
      for (const std::size_t spaces : {kMaxSpaceRun - 1, kMaxSpaceRun, kMaxSpaceRun + 1}) {
        runs.push_back(std::string(lead, 'x') + std::string(spaces, ' ') + Words(12));
      }
    }
    return runs;
  }();
  return lines;
}

// The bytes that need only their place in the window go in all at once, the others one
// by one through the token reader: both must come to the same pieces.
TEST(LineWrapper, CutsARunAsItCutsItsBytesOneByOne) {
  std::vector<std::string> lines = Lines();
  lines.insert(lines.end(), SpaceRuns().begin(), SpaceRuns().end());
  for (const std::string& line : lines) {
    for (const bool wrap : {true, false}) {
      SCOPED_TRACE(testing::Message() << "wrap " << wrap << ": " << line.substr(0, 80));
      const Wrapped by_bytes = Wrap(line, wrap, Feed::kBytes);
      EXPECT_EQ(Wrap(line, wrap, Feed::kRun), by_bytes);
      EXPECT_EQ(Wrap(line, wrap, Feed::kShortRuns), by_bytes);
    }
  }
}

// Nothing of a line, however it ended, reaches into the next one.
TEST(LineWrapper, StartsEachLineAfreshWhateverTheLineBefore) {
  Recorder recorder;
  LineWrapper wrapper(recorder);
  for (const std::string& before : Lines()) {
    for (const std::string& line : Lines()) {
      for (const bool wrap : {true, false}) {
        WrapWith(wrapper, recorder, before, true, Feed::kRun, before.size() / 2);
        SCOPED_TRACE(testing::Message() << "wrap " << wrap << ": " << line.substr(0, 80)
                                        << " after " << before.substr(0, 80));
        EXPECT_EQ(WrapWith(wrapper, recorder, line, wrap, Feed::kRun),
                  Wrap(line, wrap, Feed::kRun));
      }
    }
  }
}

// A lost character is told of with the piece its "?" ended up in.
TEST(LineWrapper, TellsOfALostCharacterWithItsPiece) {
  // Cut at the space after 68 bytes; without it, inside the word just after them.
  const std::string line = std::string(kFixedLineWidth, 'a') + " " + std::string(20, 'b');
  const struct {
    std::size_t lost_at;
    bool wrap;
    std::int64_t piece;
    std::size_t first_piece;
  } cases[] = {
      {0, true, 0, kFixedLineWidth},
      {kFixedLineWidth - 1, true, 0, kFixedLineWidth},
      {kFixedLineWidth, true, 1, kFixedLineWidth},
      {kFixedLineWidth + 1, true, 1, kFixedLineWidth},
      {line.size() - 1, true, 1, kFixedLineWidth},
      {line.size() - 1, false, 0, line.size()},
  };
  for (const auto& row : cases) {
    for (const Feed feed : {Feed::kBytes, Feed::kRun}) {
      SCOPED_TRACE(testing::Message() << "lost at " << row.lost_at << ", wrap " << row.wrap);
      const Wrapped wrapped = Wrap(line, row.wrap, feed, row.lost_at);
      ASSERT_EQ(wrapped.pieces.size(), row.wrap ? 2u : 1u);
      EXPECT_EQ(wrapped.pieces[0].size(), row.first_piece);
      const std::vector<std::pair<std::int64_t, char32_t>> lost = {{row.piece, U'\u4E2D'}};
      EXPECT_EQ(wrapped.lost, lost);
    }
  }
}

// A "[" and `letters` letters after it, then `blanks` blanks.
std::string Open(std::size_t letters, std::size_t blanks = 0) {
  std::string text = "[";
  text.append(letters, 'b');
  text.append(blanks, ' ');
  return text;
}

// The parts one after another, put together without the temporaries GCC warns of.
std::string Concat(std::initializer_list<std::string_view> parts) {
  std::string text;
  for (const std::string_view part : parts) text.append(part);
  return text;
}

// The last piece ends with blanks to 69 characters only where a body line follows and
// callers saw its "[" as text; what follows is asked only then. Its text is at most 68
// characters: one of 69 is cut again, and the piece before the last gets the blank.
TEST(LineWrapper, EndsTheLastPieceWithBlanksOnlyBeforeABodyLine) {
  const std::string head(kFixedLineWidth, 'a');
  const struct {
    const char* name;
    std::string line;
    int page_end;  // what the query answers: 1, 0, or -1 for no query
    std::vector<std::string> pieces;
    bool hides;  // the "[" at character 70, before mark-up
    std::size_t padded;
    int asked;
  } cases[] = {
      {"67 before a body line", Concat({head, " ", Open(66)}), 0, {head, Open(66, 2)}, false, 1, 1},
      {"68 before a body line", Concat({head, " ", Open(67)}), 0, {head, Open(67, 1)}, false, 1, 1},
      {"69 before a body line",
       Concat({head, " ", Open(68)}),
       0,
       {head, Open(67, 1), "b"},
       false,
       1,
       0},
      {"68 before a page end", Concat({head, " ", Open(67)}), 1, {head, Open(67)}, true, 0, 1},
      {"68 with nothing to ask", Concat({head, " ", Open(67)}), -1, {head, Open(67)}, true, 0, 0},
      // In the line's second read, of 67 characters, the "[" was never text.
      {"seen by nobody",
       Concat({head, " b", Open(66)}),
       0,
       {head, Concat({"b", Open(66)})},
       false,
       0,
       0},
  };
  const std::string hidden = Concat({"70:", Open(39), ":open"});
  for (const auto& row : cases) {
    for (const Feed feed : {Feed::kBytes, Feed::kRun}) {
      SCOPED_TRACE(row.name);
      int asked = 0;
      auto page_end = [&] {
        ++asked;
        return row.page_end == 1;
      };
      Recorder recorder;
      LineWrapper wrapper(recorder);
      if (row.page_end >= 0) wrapper.SetPageEndQuery(page_end);
      const Wrapped wrapped = WrapWith(wrapper, recorder, row.line, true, feed);
      EXPECT_EQ(wrapped.pieces, row.pieces);
      EXPECT_EQ(wrapped.hides[1], row.hides ? hidden : "");
      EXPECT_EQ(wrapped.hides[0], "");
      EXPECT_EQ(wrapper.PaddedCount(), row.padded);
      EXPECT_EQ(asked, row.asked);
    }
  }
}

}  // namespace
}  // namespace vornel
