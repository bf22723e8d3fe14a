/*
 * Drives a TextWriter against real files and compares what arrives with what was written. The
 * table of cases fixes the translation rules: each LF goes out as CR LF and other bytes pass
 * unchanged. The next tests watch the file's size while the writer is still open, which shows when
 * the buffer is handed to the host. The error tests follow the two records of a failure, the
 * Failed() flag and the Error() code, which part ways at Close(). Contents are read back only
 * after Close(), since until then the last bytes may still sit in the buffer.
 */
#include "textio/text_writer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <functional>
#include <string>

#include "support/scratch_dir.h"

namespace vornel {
namespace {

// A writer on `name`, for the cases that need not know which name it took.
TextWriter CreateFile(const char* name) {
  // This buffer ends with the call, so a test that checks the name calls CreateTextFile with a
  // buffer of its own.
  char used_name[host::kMaxPath];
  return CreateTextFile(name, used_name);
}

using test_support::FileExists;
using test_support::ReadFile;
using test_support::ScratchDir;
using test_support::WriteFile;

struct WriteCase {
  const char* what;
  // Makes the calls under test but leaves Close() to the test body, which checks its result.
  std::function<void(TextWriter&)> writes;
  std::string bytes;
};

// GoogleTest finds this overload by its name and uses it in failure messages; without it the
// struct would be shown as raw bytes.
void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.what; }

class WrittenBytes : public testing::TestWithParam<WriteCase> {};

TEST_P(WrittenBytes, ReachTheFileAsTheRulesSay) {
  ScratchDir dir;
  {
    // The inner block ends the writer's life before the file is read back.
    TextWriter writer = CreateFile((dir / "out").c_str());
    GetParam().writes(writer);
    EXPECT_TRUE(writer.Close());
  }
  EXPECT_EQ(ReadFile(dir / "out"), GetParam().bytes);
}

// The lambda holds its own copy of the text, because it runs long after the argument is gone. The
// text arrives through a std::string built from a literal, so a NUL inside the literal would cut
// it short here, before the writer saw it.
std::function<void(TextWriter&)> Text(std::string text) {
  return [text](TextWriter& w) { w.WriteBytes(text); };
}

// Each `what` also becomes part of a test name, so it must be unique and hold only letters, digits
// and underscores. The cr_lf case shows that the writer does not look back: the LF of "\r\n" gets
// its own CR, giving "\r\r\n". The ctrl_z literals are split because "\x1Ab" would be read as one
// hex escape. In unsigned_wrapped, 40 - 41 in 32 bits is 4294967295, and it must print as that and
// not as -1.
INSTANTIATE_TEST_SUITE_P(
    TextOutput, WrittenBytes,
    testing::Values(
        WriteCase{.what = "lf_between", .writes = Text("a\nb"), .bytes = "a\r\nb"},
        WriteCase{.what = "lf_first", .writes = Text("\n"), .bytes = "\r\n"},
        WriteCase{.what = "two_lf", .writes = Text("\n\n"), .bytes = "\r\n\r\n"},
        WriteCase{.what = "cr_lf", .writes = Text("\r\n"), .bytes = "\r\r\n"},
        WriteCase{.what = "lone_cr", .writes = Text("\r"), .bytes = "\r"},
        WriteCase{.what = "bar_bytes",
                  .writes = Text("\xB0\xB1\xB2\xDB\xDB\xB2\xB1\xB0"),
                  .bytes = "\xB0\xB1\xB2\xDB\xDB\xB2\xB1\xB0"},
        WriteCase{.what = "ctrl_z",
                  .writes = Text("a\x1A"
                                 "b"),
                  .bytes = "a\x1A"
                           "b"},
        WriteCase{.what = "empty_and_null",
                  .writes = [](TextWriter& w) { w.WriteText("").WriteText(nullptr); },
                  .bytes = ""},
        WriteCase{.what = "text_stops_at_nul",
                  .writes = [](TextWriter& w) { w.WriteText("ab\0cd"); },
                  .bytes = "ab"},
        WriteCase{
            .what = "signed_0", .writes = [](TextWriter& w) { w.WriteSigned(0); }, .bytes = "0"},
        WriteCase{
            .what = "signed_3", .writes = [](TextWriter& w) { w.WriteSigned(3); }, .bytes = "3"},
        WriteCase{
            .what = "signed_40", .writes = [](TextWriter& w) { w.WriteSigned(40); }, .bytes = "40"},
        WriteCase{.what = "signed_minus_1",
                  .writes = [](TextWriter& w) { w.WriteSigned(-1); },
                  .bytes = "-1"},
        WriteCase{.what = "signed_min32",
                  .writes = [](TextWriter& w) { w.WriteSigned(INT32_MIN); },
                  .bytes = "-2147483648"},
        WriteCase{.what = "signed_max32",
                  .writes = [](TextWriter& w) { w.WriteSigned(INT32_MAX); },
                  .bytes = "2147483647"},
        WriteCase{.what = "signed_min64",
                  .writes = [](TextWriter& w) { w.WriteSigned(INT64_MIN); },
                  .bytes = "-9223372036854775808"},
        WriteCase{.what = "unsigned_0",
                  .writes = [](TextWriter& w) { w.WriteUnsigned(0); },
                  .bytes = "0"},
        WriteCase{.what = "unsigned_40",
                  .writes = [](TextWriter& w) { w.WriteUnsigned(40); },
                  .bytes = "40"},
        WriteCase{
            .what = "unsigned_wrapped",
            .writes = [](TextWriter& w) { w.WriteUnsigned(std::uint32_t{40} - std::uint32_t{41}); },
            .bytes = "4294967295"},
        WriteCase{.what = "unsigned_max64",
                  .writes = [](TextWriter& w) { w.WriteUnsigned(UINT64_MAX); },
                  .bytes = "18446744073709551615"},
        WriteCase{.what = "chain",
                  .writes = [](TextWriter& w) { w.WriteText("Error: ").WriteSigned(1).Flush(); },
                  .bytes = "Error: 1"},
        WriteCase{.what = "done", .writes = Text("\nDone!\n"), .bytes = "\r\nDone!\r\n"},
        WriteCase{.what = "line_with_line_end",
                  .writes = [](TextWriter& w) { w.WriteLine("[3]", "text\n"); },
                  .bytes = "[3]text\r\n"},
        WriteCase{.what = "line_without_line_end",
                  .writes = [](TextWriter& w) { w.WriteLine("[3]", "text"); },
                  .bytes = "[3]text"},
        WriteCase{.what = "line_of_a_line_end_only",
                  .writes = [](TextWriter& w) { w.WriteLine("", "\n"); },
                  .bytes = "\r\n"},
        WriteCase{.what = "line_of_a_head_only",
                  .writes = [](TextWriter& w) { w.WriteLine("[3]", ""); },
                  .bytes = "[3]"},
        WriteCase{.what = "lines_between_other_bytes",
                  .writes =
                      [](TextWriter& w) {
                        // WriteLine adds no line end of its own: "c\n" ends its row through its
                        // own LF, and the two that follow make two empty rows.
                        w.WriteBytes("a\nb").WriteLine("[3]", "c\n").WriteBytes("\n\n");
                        // "d" has no LF, so the "e\n" written next lands on the same row, as
                        // "[4]de".
                        w.WriteLine("[4]", "d").WriteText("e\n").WriteSigned(-5);
                      },
                  .bytes = "a\r\nb[3]c\r\n\r\n\r\n[4]de\r\n-5"}),
    [](const testing::TestParamInfo<WriteCase>& info) { return info.param.what; });

// Gives 0 for a missing file as well as for an empty one. It sees only what has been handed to the
// host, not what the writer still buffers.
std::size_t FileSize(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 ? static_cast<std::size_t>(info.st_size) : 0;
}

TEST(TextOutput, AFullBufferIsHandedOverOnlyWhenTheNextByteArrives) {
  ScratchDir dir;
  const std::string out = dir / "out";
  std::string bytes;
  // An LF at every index divisible by 7, starting with index 0. The total of 1500 must exceed
  // kBufferSize, or the slices below would run off the end.
  for (std::size_t i = 0; i < 1500; ++i) bytes += i % 7 == 0 ? '\n' : 'x';
  TextWriter writer = CreateFile(out.c_str());
  const std::string_view all = bytes;
  writer.WriteBytes(all.substr(0, TextWriter::kBufferSize));
  // The buffer is exactly full here, and still nothing has been written.
  EXPECT_EQ(FileSize(out), 0u);
  writer.WriteBytes(all.substr(TextWriter::kBufferSize, 1));
  // Counts the multiples of 7 below kBufferSize, rounding up because index 0 is one of them. With
  // 8 bytes it would be (8 + 6) / 7 = 2, for indexes 0 and 7.
  const std::size_t first_lfs = (TextWriter::kBufferSize + 6) / 7;
  // The buffer's capacity counts bytes before translation, so the file receives a full buffer plus
  // one CR for each LF in it. The byte that forced the hand-over is still held back.
  EXPECT_EQ(FileSize(out), TextWriter::kBufferSize + first_lfs);
  writer.WriteBytes(all.substr(TextWriter::kBufferSize + 1));
  EXPECT_TRUE(writer.Close());

  std::string expected;
  for (char c : bytes) expected += c == '\n' ? std::string("\r\n") : std::string(1, c);
  EXPECT_EQ(ReadFile(out), expected);
}

// A line written in one step must reach the host in the same writes as its bytes
// written one piece after the other, wherever the hand-over falls in it.
TEST(TextOutput, ALineIsHandedOverWhereItsBytesWouldBe) {
  ScratchDir dir;
  const std::string head = "[locate 12 6]";
  for (const std::string text : {"body", "body\n", "\n", ""}) {
    // Head and text take at most 13 + 5 = 18 bytes. Starting 20 short of a full buffer leaves room
    // for the whole line and the "!" after it; the later starts move the boundary through every
    // position in the line and just past it.
    for (std::size_t before = TextWriter::kBufferSize - 20; before <= TextWriter::kBufferSize + 2;
         ++before) {
      std::string lead;
      for (std::size_t i = 0; i < before; ++i) lead += i % 9 == 0 ? '\n' : 'x';
      const std::string by_line = dir / "by_line";
      const std::string by_pieces = dir / "by_pieces";
      TextWriter line_writer = CreateFile(by_line.c_str());
      TextWriter piece_writer = CreateFile(by_pieces.c_str());
      line_writer.WriteBytes(lead).WriteLine(head, text);
      piece_writer.WriteBytes(lead).WriteBytes(head).WriteBytes(text);
      ASSERT_EQ(FileSize(by_line), FileSize(by_pieces)) << before << " bytes before";
      // One more byte brings out a difference that equal sizes can hide: if one writer had a full
      // buffer and the other did not, only one would hand over now.
      line_writer.WriteBytes("!");
      piece_writer.WriteBytes("!");
      ASSERT_EQ(FileSize(by_line), FileSize(by_pieces)) << before << " bytes before, then one";
      EXPECT_TRUE(line_writer.Close());
      EXPECT_TRUE(piece_writer.Close());
      ASSERT_EQ(ReadFile(by_line), ReadFile(by_pieces)) << before << " bytes before";
    }
  }
}

TEST(TextOutput, ReplacesAnExistingFileWhateverItHeld) {
  ScratchDir dir;
  WriteFile(dir / "out", std::string(5000, 'x') + "\x1A");
  // No byte is written, so it is the creation itself that must empty the file.
  EXPECT_TRUE(CreateFile((dir / "out").c_str()).Close());
  EXPECT_EQ(ReadFile(dir / "out"), "");
}

// ---- Error paths ---------------------------------------------------------------

TEST(TextOutputErrors, FlushOfAnEmptyBufferMakesNoSystemWrite) {
  ScratchDir dir;
  WriteFile(dir / "read-only-handle", "");
  // Every write to a handle opened for reading fails, so a write would show.
  TextWriter writer(::open((dir / "read-only-handle").c_str(), O_RDONLY));
  // Had this tried even a write of the empty buffer, the handle would have refused it and set the
  // flag.
  writer.Flush();
  EXPECT_FALSE(writer.Failed());
  // The counterpart that gives the check above its meaning: with one byte buffered, the same
  // handle does fail.
  writer.WriteText("x").Flush();
  EXPECT_TRUE(writer.Failed());
}

TEST(TextOutputErrors, AFileThatCannotBeCreatedDropsEveryByteSilently) {
  ScratchDir dir;
  ::mkdir((dir / "in-the-way").c_str(), 0700);
  struct Case {
    std::string name;
    int error;
  };
  // A directory in the file's place and a missing parent fail with different codes, so a fixed
  // error value could not pass both.
  const Case cases[] = {
      {.name = dir / "in-the-way", .error = EISDIR},
      {.name = dir / "no-such-dir/out", .error = ENOENT},
  };
  for (const Case& c : cases) {
    const std::string& name = c.name;
    char used_name[host::kMaxPath];
    TextWriter writer = CreateTextFile(name.c_str(), used_name);
    EXPECT_TRUE(writer.Failed()) << name;
    EXPECT_EQ(writer.Error(), c.error) << name;
    // The name is filled in even though the open failed, so a caller can still report it.
    EXPECT_STREQ(used_name, name.c_str());
    writer.WriteText("dropped\n").WriteLine("[3]", "dropped\n").Flush();
    // With no target, Close() reports failure and leaves both the flag and the first error code as
    // they were.
    EXPECT_FALSE(writer.Close());
    EXPECT_TRUE(writer.Failed());
    EXPECT_EQ(writer.Error(), c.error) << "the first failure is the one kept";
  }
  // The failed creation must not have made the missing parent directory on its way.
  EXPECT_FALSE(FileExists(dir / "no-such-dir"));
}

TEST(TextOutputErrors, AFailedHandOverIsKnownBeforeCloseClearsTheFlag) {
  // On Linux this device opens normally and refuses every write with ENOSPC, so the failure comes
  // at the hand-over and not at the open.
  TextWriter writer = CreateFile("/dev/full");
  ASSERT_FALSE(writer.Failed());
  EXPECT_EQ(writer.Error(), 0);
  // One byte more than the buffer holds forces a hand-over inside WriteBytes, and that last byte
  // remains for Close() to try.
  writer.WriteBytes(std::string(TextWriter::kBufferSize + 1, 'x'));
  EXPECT_TRUE(writer.Failed());
  EXPECT_EQ(writer.Error(), ENOSPC);
  EXPECT_FALSE(writer.Close()) << "the last hand-over fails too";
  // After Close() the flag no longer tells whether the bytes arrived. A caller must use the result
  // of Close(), or Error(), which keeps the code.
  EXPECT_FALSE(writer.Failed()) << "a close that releases the handle clears the flag";
  EXPECT_EQ(writer.Error(), ENOSPC) << "but not the reason";
  EXPECT_FALSE(writer.Close());
  EXPECT_TRUE(writer.Failed()) << "a second close finds no target";
  writer.WriteText("late");
  EXPECT_TRUE(writer.Failed());
}

TEST(TextOutputErrors, BytesAfterCloseAreDroppedAndMarkTheWriterFailed) {
  ScratchDir dir;
  const std::string out = dir / "out";
  using Write = std::function<void(TextWriter&)>;
  // One entry for each way in that is checked: raw bytes, a whole line and a number.
  const Write late_writes[] = {
      [](TextWriter& w) { w.WriteBytes("late"); },
      [](TextWriter& w) { w.WriteLine("[3]", "late\n"); },
      [](TextWriter& w) { w.WriteUnsigned(7); },
  };
  for (const Write& late : late_writes) {
    // Creating the file anew each round empties it, so a stray byte from one late write cannot be
    // blamed on the next.
    TextWriter writer = CreateFile(out.c_str());
    writer.WriteText("kept\n");
    ASSERT_TRUE(writer.Close());
    // Shows that the flag was down after a good close, so the late write is what raises it.
    ASSERT_FALSE(writer.Failed());
    late(writer);
    EXPECT_TRUE(writer.Failed());
    EXPECT_FALSE(writer.Close());
    EXPECT_EQ(ReadFile(out), "kept\r\n");
  }
}

}  // namespace
}  // namespace vornel
