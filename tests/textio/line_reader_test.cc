/*
 * Feeds LineReader inputs with awkward line ends, lengths and control bytes, and checks the lines
 * delivered, what stays in the caller's buffer and which flags are set. A case's input is written
 * to a file in a fresh ScratchDir, read back through ReadLoop or SevenReads, and compared with the
 * expected lines or slots. The two helpers stand for two kinds of caller: one stops at the first
 * failed read, the other makes a fixed number of calls whatever happens. Shared rules run through
 * the cases: CRs vanish, a Ctrl-Z as the last byte of a regular file is dropped, and a full buffer
 * cuts a line without losing bytes. The last tests cover failed opens, failed reads and closing.
 */
#include "textio/line_reader.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "support/letters.h"
#include "support/scratch_dir.h"

namespace vornel {
namespace {

using test_support::ScratchDir;
using test_support::WriteFile;

using test_support::A;

// Text that no read can produce from the inputs below, to tell "left as it was".
constexpr char kUntouched[] = "untouched";

// What the page builder sees: read, and while usable, take the line and read again.
struct LoopResult {
  // Copied from the buffer as C strings, so a delivered line that holds a NUL appears here only up
  // to that NUL.
  std::vector<std::string> lines;
  bool last_line_at_end = false;  // the last line came with the end already met
  // The buffer as the call that ended the loop left it. It tells a call that met the end before
  // storing a byte, which leaves the buffer alone, from a call made after the end was already met,
  // which empties it.
  std::string after_failing_call;
  // This and the next field are taken once the loop is over; they describe the reader after the
  // failing call, not after the last good line.
  bool at_end = false;
  bool usable = true;
};

// Reads the whole of `path` with calls of `size`, which counts the terminating NUL, so a line
// holds at most size - 1 characters. The marker copied in first needs 10 bytes, so `size` must be
// at least 9.
LoopResult ReadLoop(const std::string& path, int size) {
  LoopResult result;
  std::vector<char> buffer(static_cast<std::size_t>(size) + 1, '\0');
  std::strcpy(buffer.data(), kUntouched);
  LineReader reader(path.c_str());
  // The state is tested after the read and before the buffer is used, so the text left by the
  // failing call never counts as a line. A cut line keeps the reader usable, unlike
  // std::istream::getline, which fails when the buffer fills up; otherwise the loop would stop at
  // the first long line.
  while (reader.ReadLine(buffer.data(), size, '\n').IsUsable()) {
    // Holds for lines with a NUL inside as well, because LineLength stops at the first NUL just as
    // strlen does.
    EXPECT_EQ(reader.LineLength(), std::strlen(buffer.data()));
    result.lines.emplace_back(buffer.data());
    // Overwritten on each turn, so the value that remains belongs to the last line; with no lines
    // it keeps its false.
    result.last_line_at_end = reader.AtEnd();
  }
  result.after_failing_call = buffer.data();
  result.at_end = reader.AtEnd();
  result.usable = reader.IsUsable();
  return result;
}

// One input and everything ReadLoop should report for it. For "abc\n" that is the line "abc", the
// end not yet met when it arrived, and "abc" still in the buffer after the failing call.
struct LoopCase {
  const char* name;
  // The literals used here convert up to their first NUL, so an input with a NUL inside has to be
  // built with an explicit length, as NulIsStoredLikeAnyOtherByte does.
  std::string input;
  std::vector<std::string> lines;
  // True when the last line was stopped by the end of the input and not by a line feed. A dropped
  // final Ctrl-Z does not count as text: "abc\x1A" gives true, "abc\n\x1A" gives false.
  bool last_line_at_end;
  // Follows from the other fields: kUntouched if no line was delivered, "" if the last line came
  // with the end already met, and otherwise the last line again, since the failing call stored
  // nothing over it.
  std::string after_failing_call;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name; without it a
// failure would show the raw bytes of the struct.
void PrintTo(const LoopCase& c, std::ostream* os) { *os << c.name; }

class NewsSizedReads : public testing::TestWithParam<LoopCase> {};

TEST_P(NewsSizedReads, DeliversLinesAndLeavesBufferAsTheRulesSay) {
  const LoopCase& c = GetParam();
  ScratchDir dir;
  WriteFile(dir / "in", c.input);
  // A size of 71 leaves room for 70 characters and the NUL, which is why the inputs cluster around
  // 69 and 70 characters.
  const LoopResult result = ReadLoop(dir / "in", 71);
  EXPECT_EQ(result.lines, c.lines);
  EXPECT_EQ(result.last_line_at_end, c.last_line_at_end);
  EXPECT_EQ(result.after_failing_call, c.after_failing_call);
  // Both flags are the same for every case: the loop must end because the input ended, whatever
  // the lines looked like.
  EXPECT_TRUE(result.at_end);
  EXPECT_FALSE(result.usable);
}

// The length cases turn on when the line feed is consumed. With 69 characters there is still room,
// so the line feed is read and dropped with the line. With 70 the buffer is full first, the line
// feed stays for the next call, and that call delivers an empty line. A CR takes no room: in 69
// characters, CR, "b", LF, the "b" is character seventy and an empty line follows. Literals are
// split after some \x escapes because a following letter such as "c" would be read as another hex
// digit.
INSTANTIATE_TEST_SUITE_P(LineInput, NewsSizedReads,
                         testing::Values(LoopCase{.name = "empty",
                                                  .input = "",
                                                  .lines = {},
                                                  .last_line_at_end = false,
                                                  .after_failing_call = kUntouched},
                                         LoopCase{.name = "no_line_end",
                                                  .input = "abc",
                                                  .lines = {"abc"},
                                                  .last_line_at_end = true,
                                                  .after_failing_call = ""},
                                         LoopCase{.name = "lf_at_the_end",
                                                  .input = "abc\n",
                                                  .lines = {"abc"},
                                                  .last_line_at_end = false,
                                                  .after_failing_call = "abc"},
                                         LoopCase{.name = "crlf_ends",
                                                  .input = "a\r\nb\r\n",
                                                  .lines = {"a", "b"},
                                                  .last_line_at_end = false,
                                                  .after_failing_call = "b"},
                                         LoopCase{.name = "sixty_nine_characters",
                                                  .input = A(69) + "\n",
                                                  .lines = {A(69)},
                                                  .last_line_at_end = false,
                                                  .after_failing_call = A(69)},
                                         LoopCase{.name = "seventy_characters_then_a_line",
                                                  .input = A(70) + "\nb\n",
                                                  .lines = {A(70), "", "b"},
                                                  .last_line_at_end = false,
                                                  .after_failing_call = "b"},
                                         LoopCase{.name = "seventy_characters_and_crlf",
                                                  .input = A(70) + "\r\n",
                                                  .lines = {A(70), ""},
                                                  .last_line_at_end = false,
                                                  .after_failing_call = ""},
                                         LoopCase{.name = "seventy_characters_without_line_end",
                                                  .input = A(70),
                                                  .lines = {A(70)},
                                                  .last_line_at_end = true,
                                                  .after_failing_call = ""},
                                         LoopCase{.name = "a_hundred_characters",
                                                  .input = A(100) + "\n",
                                                  .lines = {A(70), A(30)},
                                                  .last_line_at_end = false,
                                                  .after_failing_call = A(30)},
                                         LoopCase{.name = "a_hundred_and_fifty_characters",
                                                  .input = A(150) + "\n",
                                                  .lines = {A(70), A(70), A(10)},
                                                  .last_line_at_end = false,
                                                  .after_failing_call = A(10)},
                                         LoopCase{.name = "two_empty_lines",
                                                  .input = "\n\n",
                                                  .lines = {"", ""},
                                                  .last_line_at_end = false,
                                                  .after_failing_call = ""},
                                         LoopCase{.name = "lone_cr_inside",
                                                  .input = "ab\rcd\n",
                                                  .lines = {"abcd"},
                                                  .last_line_at_end = false,
                                                  .after_failing_call = "abcd"},
                                         LoopCase{.name = "cr_after_lf",
                                                  .input = "ab\n\rcd\n",
                                                  .lines = {"ab", "cd"},
                                                  .last_line_at_end = false,
                                                  .after_failing_call = "cd"},
                                         LoopCase{.name = "empty_crlf_line",
                                                  .input = "ab\r\n\r\ncd\n",
                                                  .lines = {"ab", "", "cd"},
                                                  .last_line_at_end = false,
                                                  .after_failing_call = "cd"},
                                         LoopCase{.name = "cr_at_the_end",
                                                  .input = "abc\r",
                                                  .lines = {"abc"},
                                                  .last_line_at_end = true,
                                                  .after_failing_call = ""},
                                         LoopCase{.name = "only_a_cr",
                                                  .input = "\r",
                                                  .lines = {},
                                                  .last_line_at_end = false,
                                                  .after_failing_call = kUntouched},
                                         LoopCase{.name = "ctrl_z_last_after_lf",
                                                  .input = "abc\n\x1A",
                                                  .lines = {"abc"},
                                                  .last_line_at_end = false,
                                                  .after_failing_call = "abc"},
                                         LoopCase{.name = "ctrl_z_last_without_lf",
                                                  .input = "abc\x1A",
                                                  .lines = {"abc"},
                                                  .last_line_at_end = true,
                                                  .after_failing_call = ""},
                                         LoopCase{.name = "only_a_ctrl_z",
                                                  .input = "\x1A",
                                                  .lines = {},
                                                  .last_line_at_end = false,
                                                  .after_failing_call = kUntouched},
                                         LoopCase{.name = "ctrl_z_inside",
                                                  .input = "ab\x1A"
                                                           "cd\n",
                                                  .lines = {"ab\x1A"
                                                            "cd"},
                                                  .last_line_at_end = false,
                                                  .after_failing_call = "ab\x1A"
                                                                        "cd"},
                                         LoopCase{.name = "ctrl_z_before_crlf",
                                                  .input = "abc\x1A\r\n",
                                                  .lines = {"abc\x1A"},
                                                  .last_line_at_end = false,
                                                  .after_failing_call = "abc\x1A"},
                                         LoopCase{.name = "two_ctrl_z_at_the_end",
                                                  .input = "abc\n\x1A\x1A",
                                                  .lines = {"abc", "\x1A"},
                                                  .last_line_at_end = true,
                                                  .after_failing_call = ""},
                                         LoopCase{.name = "pc_bytes",
                                                  .input = "\xB0\xDB\xFF\n",
                                                  .lines = {"\xB0\xDB\xFF"},
                                                  .last_line_at_end = false,
                                                  .after_failing_call = "\xB0\xDB\xFF"},
                                         LoopCase{.name = "leading_tab_and_space",
                                                  .input = "\t abc\n",
                                                  .lines = {"\t abc"},
                                                  .last_line_at_end = false,
                                                  .after_failing_call = "\t abc"},
                                         LoopCase{.name = "control_bytes",
                                                  .input = "a\x01"
                                                           "b\x1F"
                                                           "c\x1A"
                                                           "d\x7F\n",
                                                  .lines = {"a\x01"
                                                            "b\x1F"
                                                            "c\x1A"
                                                            "d\x7F"},
                                                  .last_line_at_end = false,
                                                  .after_failing_call = "a\x01"
                                                                        "b\x1F"
                                                                        "c\x1A"
                                                                        "d\x7F"},
                                         LoopCase{.name = "tab_as_character_seventy",
                                                  .input = A(69) + "\tbc\n",
                                                  .lines = {A(69) + "\t", "bc"},
                                                  .last_line_at_end = false,
                                                  .after_failing_call = "bc"},
                                         LoopCase{.name = "cr_at_seventy_then_two_letters",
                                                  .input = A(69) + "\rbc\n",
                                                  .lines = {A(69) + "b", "c"},
                                                  .last_line_at_end = false,
                                                  .after_failing_call = "c"},
                                         LoopCase{.name = "cr_at_seventy_then_one_letter",
                                                  .input = A(69) + "\rb\n",
                                                  .lines = {A(69) + "b", ""},
                                                  .last_line_at_end = false,
                                                  .after_failing_call = ""}),
                         [](const testing::TestParamInfo<LoopCase>& info) {
                           // The case name becomes part of the test name, so it must be unique
                           // within the suite and hold only letters, digits and underscores.
                           return info.param.name;
                         });

// Pins down the difference between the two counts: LineLength measures the C string, BytesStored
// what was really written before the terminator.
TEST(LineInput, NulIsStoredLikeAnyOtherByte) {
  ScratchDir dir;
  // The length of 4 is needed; without it the string would end at the NUL and the file would hold
  // only "a".
  WriteFile(dir / "in", std::string("a\0b\n", 4));
  char buffer[71];
  // Filling with 'x' makes it visible where the reader stops writing.
  std::memset(buffer, 'x', sizeof buffer);
  LineReader reader((dir / "in").c_str());
  ASSERT_TRUE(reader.ReadLine(buffer, 71, '\n').IsUsable());
  // The stored bytes are 'a', NUL and 'b', then the terminator at index 3 in place of the line
  // feed. Index 4 still holds 'x', so nothing was written past the terminator.
  EXPECT_EQ(std::string(buffer, 5), std::string("a\0b\0x", 5));
  EXPECT_EQ(reader.LineLength(), 1u) << "the text ends at the NUL";
  EXPECT_EQ(reader.BytesStored(), 3u) << "the bytes after it were stored all the same";
}

// What the control file reader sees: exactly seven calls, nothing tested between them.
std::vector<std::string> SevenReads(const std::string& path) {
  // A read size of 79 stores at most 78 characters and a NUL, so each slot has one byte to spare.
  char slots[7][80] = {};
  LineReader reader(path.c_str());
  // All slots are marked before the first read, so a call that leaves its slot alone can be told
  // from one that empties it.
  for (auto& slot : slots) std::strcpy(slot, kUntouched);
  // The result is ignored on purpose here: calls after the end still run, and what they do to
  // their slots is what the cases check.
  for (auto& slot : slots) reader.ReadLine(slot, 79, '\n');
  return std::vector<std::string>(std::begin(slots), std::end(slots));
}

// One input and the seven slots expected from it. The call that discovers the end with nothing to
// store leaves kUntouched, and the calls after it store "". After "L1\nL2\nL3\n" the fourth slot
// is therefore untouched and the last three are empty.
struct SevenCase {
  const char* name;
  std::string input;
  // Must list seven entries, one for each call, including those made after the end.
  std::vector<std::string> slots;
};

void PrintTo(const SevenCase& c, std::ostream* os) { *os << c.name; }

class SettingSizedReads : public testing::TestWithParam<SevenCase> {};

TEST_P(SettingSizedReads, FillsSevenSlots) {
  ScratchDir dir;
  WriteFile(dir / "in", GetParam().input);
  EXPECT_EQ(SevenReads(dir / "in"), GetParam().slots);
}

// Holds the six lines L2 to L7, to be put after a first line that the case supplies, which makes
// seven in all.
const std::string kSevenShortLines = "L2\nL3\nL4\nL5\nL6\nL7\n";

// A first line that fills its slot pushes the others along. With 78 characters the line feed is
// left for the second call, which delivers "", and with 100 the second call gets the other 22
// characters; either way L7 no longer fits into the seven calls. If L3 ends without a line feed,
// the third call already meets the end, so the fourth slot is "" and not kUntouched.
INSTANTIATE_TEST_SUITE_P(
    LineInput, SettingSizedReads,
    testing::Values(
        SevenCase{.name = "empty", .input = "", .slots = {kUntouched, "", "", "", "", "", ""}},
        SevenCase{.name = "one_line_without_end",
                  .input = "abc",
                  .slots = {"abc", "", "", "", "", "", ""}},
        SevenCase{.name = "three_lines",
                  .input = "L1\nL2\nL3\n",
                  .slots = {"L1", "L2", "L3", kUntouched, "", "", ""}},
        SevenCase{.name = "three_lines_without_end",
                  .input = "L1\nL2\nL3",
                  .slots = {"L1", "L2", "L3", "", "", "", ""}},
        SevenCase{.name = "seventy_eight_characters",
                  .input = std::string(78, 'A') + "\n" + kSevenShortLines,
                  .slots = {A(78), "", "L2", "L3", "L4", "L5", "L6"}},
        SevenCase{.name = "a_hundred_characters",
                  .input = A(100) + "\n" + kSevenShortLines,
                  .slots = {A(78), A(22), "L2", "L3", "L4", "L5", "L6"}},
        SevenCase{.name = "seventy_seven_characters_and_crlf",
                  .input = A(77) + "\r\nL2\r\nL3\r\nL4\r\nL5\r\nL6\r\nL7\r\n",
                  .slots = {A(77), "L2", "L3", "L4", "L5", "L6", "L7"}},
        SevenCase{.name = "nine_lines",
                  .input = "L1\n" + kSevenShortLines + "L8\nL9\n",
                  .slots = {"L1", "L2", "L3", "L4", "L5", "L6", "L7"}}),
    [](const testing::TestParamInfo<SevenCase>& info) { return info.param.name; });

// Where the host's blocks end must not change a single delivered byte: put a CR or a
// Ctrl-Z on and around each block edge and check that what arrives is the input
// with its CRs removed (and a final Ctrl-Z dropped), cut at its line feeds.
TEST(LineInput, BlockEdgesDoNotChangeTheResult) {
  // Ten bytes a line, so index 1019 and index 2039, the last bytes of the first two blocks of
  // 1020, are line feeds.
  const std::string pattern = "abcdefghi\n";
  // The inputs stop one byte short of the first or second block edge, exactly on it, and one and
  // two bytes past it. At 1021 the second block holds a single byte, so a Ctrl-Z there is final
  // although a full block came before it; at 1022 a Ctrl-Z at 1020 is text.
  for (std::size_t length : {1019, 1020, 1021, 1022, 2039, 2040, 2041, 2042}) {
    for (char special : {'\r', '\x1A'}) {
      for (std::size_t at : {std::size_t{1018}, std::size_t{1019}, std::size_t{1020},
                             std::size_t{2038}, std::size_t{2039}, std::size_t{2040}, length - 1}) {
        // The list of positions serves all lengths, so those beyond a short input are passed over.
        if (at >= length) continue;
        std::string input;
        while (input.size() < length) input += pattern;
        // Cuts the last line where the length demands, so most inputs end without a line feed.
        input.resize(length);
        // At 1019 or 2039 this replaces a line feed and joins two lines. The result has at most 19
        // characters, well below 70, so no cut adds a line end that `expected` lacks.
        input[at] = special;

        // Built byte by byte from the input with no notion of blocks, so it cannot share a mistake
        // made at a block edge.
        std::string expected;
        for (std::size_t i = 0; i < input.size(); ++i) {
          if (input[i] == '\r') continue;
          // A Ctrl-Z is dropped only as the very last byte of the file; the same byte at the end
          // of a block with more to come stays in the text.
          if (input[i] == '\x1A' && i == input.size() - 1) continue;
          expected += input[i];
        }

        ScratchDir dir;
        WriteFile(dir / "in", input);
        const LoopResult result = ReadLoop(dir / "in", 71);
        std::string joined;
        for (const std::string& line : result.lines) joined += line + "\n";
        // Every line was given a line feed when joined, but one stopped by the end of the input
        // had none, so that last one is taken off again. The flag is set only after a line was
        // delivered, so `joined` is not empty here.
        if (result.last_line_at_end) joined.pop_back();
        EXPECT_EQ(joined, expected)
            << "length " << length << ", byte " << static_cast<int>(special) << " at " << at;
      }
    }
  }
}

// Lines whose end, or whose NUL or Ctrl-Z, falls on the first block edge (byte 1020):
// `lines_before` lines "abcdefghi" come first, then `tail`.
struct EdgeCase {
  const char* what;
  // Each of these lines takes 10 bytes, so byte i of the tail lies at lines_before * 10 + i. With
  // 101 lines, tail byte 9 is at 1019, the last of the first block, and tail byte 10 opens the
  // second.
  std::size_t lines_before;
  // Tails with a NUL inside are built with an explicit length that counts it; when such a tail is
  // edited, the length has to change with it.
  std::string tail;
  // What the tail alone should deliver, cut at the first NUL of a line because ReadLoop collects C
  // strings: "abcd\0fghijkl\n" gives just "abcd", though the line runs on into the next block.
  std::vector<std::string> tail_lines;
  bool last_line_at_end;
};

void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.what; }

class BlockEdgeReads : public testing::TestWithParam<EdgeCase> {};

// Builds the input and the expected lines side by side, so that a failure in the filler lines
// shows up as well as one in the tail.
TEST_P(BlockEdgeReads, DeliverWhatTheInputSays) {
  const EdgeCase& c = GetParam();
  const std::string filler_line = "abcdefghi";
  std::string input;
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < c.lines_before; ++i) {
    input += filler_line + "\n";
    lines.push_back(filler_line);
  }
  input += c.tail;
  lines.insert(lines.end(), c.tail_lines.begin(), c.tail_lines.end());
  ScratchDir dir;
  WriteFile(dir / "in", input);
  const LoopResult result = ReadLoop(dir / "in", 71);
  EXPECT_EQ(result.lines, lines);
  EXPECT_EQ(result.last_line_at_end, c.last_line_at_end);
}

// 101 lines end at byte 1010, 95 at 950, 102 at 1020.
INSTANTIATE_TEST_SUITE_P(
    LineInput, BlockEdgeReads,
    testing::Values(EdgeCase{.what = "cr_last_of_block_lf_first_of_next",
                             .lines_before = 101,
                             .tail = "abcdefghi\r\nnext\n",
                             .tail_lines = {"abcdefghi", "next"},
                             .last_line_at_end = false},
                    EdgeCase{.what = "lone_cr_last_of_block",
                             .lines_before = 101,
                             .tail = "abcdefghi\rxy\n",
                             .tail_lines = {"abcdefghixy"},
                             .last_line_at_end = false},
                    EdgeCase{.what = "ctrl_z_at_1019_ends_the_file",
                             .lines_before = 101,
                             .tail = "abcdefghi\x1A",
                             .tail_lines = {"abcdefghi"},
                             .last_line_at_end = true},
                    EdgeCase{.what = "cr_before_the_final_ctrl_z_at_1019",
                             .lines_before = 101,
                             .tail = "abcdefgh\r\x1A",
                             .tail_lines = {"abcdefgh"},
                             .last_line_at_end = true},
                    EdgeCase{.what = "ctrl_z_at_1019_is_text",
                             .lines_before = 101,
                             .tail = "abcdefghi\x1Az\n",
                             .tail_lines = {"abcdefghi\x1Az"},
                             .last_line_at_end = false},
                    EdgeCase{.what = "ctrl_z_at_1020_ends_the_file",
                             .lines_before = 102,
                             .tail = "\x1A",
                             .tail_lines = {},
                             .last_line_at_end = false},
                    EdgeCase{.what = "ctrl_z_at_1020_is_text",
                             .lines_before = 102,
                             .tail = "\x1Az\n",
                             .tail_lines = {"\x1Az"},
                             .last_line_at_end = false},
                    EdgeCase{.what = "nul_at_1019",
                             .lines_before = 101,
                             .tail = std::string("abcdefghi\0tail\nnext\n", 20),
                             .tail_lines = {"abcdefghi", "next"},
                             .last_line_at_end = false},
                    EdgeCase{.what = "nul_at_1020",
                             .lines_before = 101,
                             .tail = std::string("abcdefghij\0tail\nnext\n", 21),
                             .tail_lines = {"abcdefghij", "next"},
                             .last_line_at_end = false},
                    EdgeCase{.what = "nul_in_the_block_before_the_line_goes_on",
                             .lines_before = 101,
                             .tail = std::string("abcd\0fghijkl\n", 13),
                             .tail_lines = {"abcd"},
                             .last_line_at_end = false},
                    EdgeCase{.what = "seventy_to_the_edge_then_cr_lf",
                             .lines_before = 95,
                             .tail = A(70) + "\r\nnext\n",
                             .tail_lines = {A(70), "", "next"},
                             .last_line_at_end = false},
                    EdgeCase{.what = "seventy_to_the_edge_then_lf",
                             .lines_before = 95,
                             .tail = A(70) + "\nnext\n",
                             .tail_lines = {A(70), "", "next"},
                             .last_line_at_end = false},
                    EdgeCase{.what = "seventy_to_the_edge_then_the_end",
                             .lines_before = 95,
                             .tail = A(70),
                             .tail_lines = {A(70)},
                             .last_line_at_end = true},
                    EdgeCase{.what = "seventy_across_the_edge",
                             .lines_before = 97,
                             .tail = A(70) + "\r\n",
                             .tail_lines = {A(70), ""},
                             .last_line_at_end = false}),
    [](const testing::TestParamInfo<EdgeCase>& info) { return info.param.what; });

// Once its CRs are removed, a block may have nothing left. That must send the reader on to the
// next block and not be taken for the end of the input, or "late" would be lost.
TEST(LineInput, BlocksOfNothingButCarriageReturnsDoNotEndTheInput) {
  ScratchDir dir;
  WriteFile(dir / "in", std::string(3 * LineReader::kBlockSize, '\r') + "late\n");
  EXPECT_EQ(ReadLoop(dir / "in", 71).lines, std::vector<std::string>{"late"});
}

// A regular file keeps a Ctrl-Z that has more text after it, as the ctrl_z_inside case shows; on a
// pipe the same byte stops the input where it stands, and "ef" and "gh" are never delivered.
TEST(LineInput, OnAPipeTheFirstCtrlZEndsTheInput) {
  ScratchDir dir;
  const std::string fifo = dir / "fifo";
  // The FIFO must exist before the fork, so that both processes find it under the same name.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // Opening a FIFO for writing blocks until some process opens it for reading, so the writer needs
  // a process of its own while this one reads.
  const pid_t writer = fork();
  ASSERT_GE(writer, 0);
  if (writer == 0) {
    // Split after the Ctrl-Z because "ef" would otherwise be read as more hex digits of the
    // escape.
    const std::string bytes =
        "ab\r\ncd\x1A"
        "ef\ngh\n";
    const int fd = open(fifo.c_str(), O_WRONLY);
    const bool ok =
        fd >= 0 && write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    // _exit leaves the child at once, without running exit handlers or flushing stdio buffers
    // copied from the test process.
    _exit(ok ? 0 : 1);
  }
  const LoopResult result = ReadLoop(fifo, 71);
  int status = 0;
  // Reaps the child after the read. Waiting before ReadLoop would hang, as the child cannot get
  // past its open until the FIFO has a reader.
  waitpid(writer, &status, 0);
  EXPECT_EQ(result.lines, (std::vector<std::string>{"ab", "cd"}));
  // The Ctrl-Z counts as the end itself, so "cd" arrives with the end already met, just as a last
  // line without a line feed does.
  EXPECT_TRUE(result.last_line_at_end);
}

TEST(LineInput, LongLinesAreCutWithoutLosingAByte) {
  ScratchDir dir;
  std::string input;
  // The letters run through the alphabet, so a piece that is repeated or out of place changes the
  // joined text.
  for (int i = 0; i < 5000; ++i) input += static_cast<char>('a' + i % 26);
  WriteFile(dir / "in", input + "\n");
  std::string joined;
  // The 5000 characters come as 71 lines of 70 and one of 30. The loop binds to a member of the
  // returned LoopResult, which keeps the whole temporary alive until the loop ends.
  for (const std::string& line : ReadLoop(dir / "in", 71).lines) {
    EXPECT_LE(line.size(), 70u);
    joined += line;
  }
  EXPECT_EQ(joined, input);
}

// ---- Error paths ---------------------------------------------------------------

TEST(LineInputErrors, AFileThatCannotBeOpenedIsNeverUsable) {
  ScratchDir dir;
  ::mkdir((dir / "a-directory").c_str(), 0700);
  // `present` separates a name with nothing behind it from one that exists but cannot be read; for
  // a failed open, ThereButUnreadable must agree with it.
  struct Case {
    std::string name;
    int error;
    bool present;
  };
  const Case cases[] = {
      {.name = dir / "missing", .error = ENOENT, .present = false},
      {.name = dir / "a-directory", .error = EISDIR, .present = true},
      {.name = "", .error = ENOENT, .present = false},
  };
  for (const Case& c : cases) {
    const std::string& name = c.name;
    LineReader reader(name.c_str());
    EXPECT_FALSE(reader.IsUsable()) << name;
    EXPECT_EQ(reader.OpenError(), c.error) << name;
    EXPECT_EQ(reader.Present(), c.present) << name;
    EXPECT_EQ(reader.ThereButUnreadable(), c.present) << name;
    EXPECT_STREQ(reader.FileName(), name.c_str());
    // On a reader that is unusable from the start, ReadLine empties the buffer, so the old text
    // cannot be mistaken for a line. This differs from a call that first meets the end or a read
    // error, which leaves the buffer alone.
    char buffer[8] = "stale";
    EXPECT_FALSE(reader.ReadLine(buffer, 8, '\n').IsUsable());
    EXPECT_STREQ(buffer, "");
    // No read took place, so the failed open shows in OpenError and not here.
    EXPECT_FALSE(reader.ReadFailed());
    // Closing a reader that never had a file must not make it usable; closing an open one does, as
    // AnEndedFileIsNotAReadError shows.
    reader.Close();
    EXPECT_FALSE(reader.IsUsable());
  }
  // There and opened: nothing to hide, even once the reads fail.
  LineReader opened("/proc/self/mem");
  ASSERT_TRUE(opened.IsUsable());
  char buffer[8];
  opened.ReadLine(buffer, 8, '\n');
  EXPECT_TRUE(opened.Present());
  EXPECT_FALSE(opened.ThereButUnreadable());
}

TEST(LineInputErrors, AHostReadErrorEndsTheInputAndIsRecorded) {
  // Opens as a regular file, then fails to read at offset 0.
  LineReader reader("/proc/self/mem");
  ASSERT_TRUE(reader.IsUsable());
  char buffer[71] = "kept";
  EXPECT_FALSE(reader.ReadLine(buffer, 71, '\n').IsUsable());
  // The reader was usable when the call began and nothing was stored, so the buffer is left alone,
  // as it is with an empty file.
  EXPECT_STREQ(buffer, "kept");
  // A read error sets the end flag too, so loops that wait for the end still stop; ReadFailed is
  // what tells the two apart.
  EXPECT_TRUE(reader.AtEnd());
  EXPECT_TRUE(reader.ReadFailed());
  EXPECT_EQ(reader.ReadError(), EIO);
  reader.Close();
  // The record of the error outlives the file, so a caller may close first and ask afterwards.
  EXPECT_TRUE(reader.ReadFailed());
}

TEST(LineInputErrors, AnEndedFileIsNotAReadError) {
  ScratchDir dir;
  WriteFile(dir / "in", "abc\n");
  LineReader reader((dir / "in").c_str());
  char buffer[71];
  // Runs to the end with an empty body, since only the state after the failing call matters here.
  while (reader.ReadLine(buffer, 71, '\n').IsUsable()) {
  }
  EXPECT_FALSE(reader.ReadFailed());
  EXPECT_EQ(reader.ReadError(), 0);
  reader.Close();
  // Usable here means only that no failure flag is set: the file is closed, yet the state left by
  // reaching the end has been wiped. Whether the input ended or failed therefore has to be asked
  // before closing, except for ReadFailed, which stays.
  EXPECT_TRUE(reader.IsUsable()) << "a close of an open file clears both flags";
  reader.Close();
  EXPECT_FALSE(reader.IsUsable()) << "a second close finds no file";
}

}  // namespace
}  // namespace vornel
