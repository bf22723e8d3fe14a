// vornel-check --pictures run in a scratch directory: the names of the pictures, the
// pictures of pages gone removed and nothing else touched, the names widening past
// page 99, the directories refused, the command lines refused, and a picture that
// cannot be written leaving no part of itself behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/vornel_harness.h"
#include "support/run_program.h"
#include "support/scratch_dir.h"

namespace vornel {
namespace {

using namespace vornel::test_support;  // the harness's files and helpers

constexpr char kPictures[] = "pics";

// A news text of `pages` pages, each a title and one body line.
std::string News(int pages) {
  std::string news;
  for (int page = 1; page <= pages; ++page) {
    if (page > 1) news += "//\n";
    news += "Page " + std::to_string(page) + "\nThe news of page " + std::to_string(page) + "\n";
  }
  return news;
}

// The names in `directory`, in order; empty when it is missing.
std::set<std::string> Names(const std::string& directory) {
  std::set<std::string> names;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(directory, error)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

std::set<std::string> PageNames(int pages, int width) {
  std::set<std::string> names;
  for (int page = 1; page <= pages; ++page) {
    std::string number = std::to_string(page);
    names.insert("page-" + std::string(width - number.size(), '0') + number + ".ans");
  }
  return names;
}

// A board in a scratch directory, with a pictures directory beside its files.
class Board {
 public:
  explicit Board(const std::string& news) {
    WriteFile(dir / "Vornel.Ctl", kSettings);
    WriteFile(dir / "Vornel.Txt", news);
  }
  ProgramResult Run(std::vector<std::string> arguments = {"--pictures=pics"},
                    const char* program = VORNEL_CHECK_BINARY,
                    std::vector<std::string> environment = {}) const {
    RunOptions options;
    options.environment = std::move(environment);
    options.timeout_seconds = 120;
    return RunProgram(program, arguments, dir.path(), options);
  }
  std::string Pictures() const { return dir / kPictures; }

  ScratchDir dir;
};

// What a picture holds at its end: the SAUCE record, whose title names the page.
void ExpectPictureOf(const std::string& path, int page) {
  const std::string bytes = ReadFile(path);
  ASSERT_GE(bytes.size(), 129u) << path;
  EXPECT_EQ(bytes.substr(bytes.size() - 128, 7), "SAUCE00") << path;
  EXPECT_EQ(bytes.substr(bytes.size() - 121, 35).find("Page " + std::to_string(page) + " "), 0u)
      << path;
}

TEST(Pictures, NameEachPageAndPrintTheFindingsOfAPlainCheck) {
  const Board board(News(3) + "[bogus]\n");
  const ProgramResult plain = board.Run({});
  const ProgramResult run = board.Run();
  EXPECT_EQ(run.exit_status, plain.exit_status);
  EXPECT_EQ(run.standard_output, plain.standard_output);
  EXPECT_EQ(run.standard_error, plain.standard_error);
  EXPECT_EQ(Names(board.Pictures()), PageNames(3, 2));
  for (int page = 1; page <= 3; ++page) {
    ExpectPictureOf(board.Pictures() + "/" + *std::next(PageNames(3, 2).begin(), page - 1), page);
  }
}

TEST(Pictures, OfPagesGoneAreRemovedAndNothingElseIsTouched) {
  const Board board(News(2));
  std::filesystem::create_directory(board.Pictures());
  std::vector<std::string> kept = {"page-1.ans", "page-01.png", "notes.txt", "page-0x.ans",
                                   "page-03.ans.bak"};
  // Another letter case is another name only where the host keeps them apart.
  if (CannotStageCaseVariantsHere() == nullptr) kept.push_back("Page-03.ans");
  for (const std::string& name : kept) WriteFile(board.Pictures() + "/" + name, name);
  for (const char* gone : {"page-03.ans", "page-99.ans", "page-001.ans", "page-0002.ans"}) {
    WriteFile(board.Pictures() + "/" + gone, "old");
  }
  WriteFile(board.Pictures() + "/page-02.ans", "old");
  const ProgramResult run = board.Run();
  EXPECT_EQ(run.exit_status, 0) << run.standard_output << run.standard_error;
  std::set<std::string> expected = PageNames(2, 2);
  expected.insert(kept.begin(), kept.end());
  EXPECT_EQ(Names(board.Pictures()), expected);
  for (const std::string& name : kept) EXPECT_EQ(ReadFile(board.Pictures() + "/" + name), name);
  ExpectPictureOf(board.Pictures() + "/page-02.ans", 2);
}

// 99 pages keep two digits; from 100 on every name has three, and a run with fewer
// pages again goes back to two.
TEST(Pictures, NamesWidenPastPage99) {
  struct WidthCase {
    int pages;
    int width;
  };
  const Board board(News(1));
  WriteFile(board.dir / "Vornel.Txt", News(98));
  for (const WidthCase& c : {WidthCase{98, 2}, WidthCase{99, 2}, WidthCase{100, 3},
                             WidthCase{101, 3}, WidthCase{99, 2}}) {
    WriteFile(board.dir / "Vornel.Txt", News(c.pages));
    const ProgramResult run = board.Run();
    EXPECT_EQ(run.exit_status, 0) << c.pages << run.standard_output;
    EXPECT_EQ(Names(board.Pictures()), PageNames(c.pages, c.width)) << c.pages;
  }
  ExpectPictureOf(board.Pictures() + "/page-99.ans", 99);
}

TEST(Pictures, ANewsTextWithoutPagesWritesNoneAndSaysSo) {
  const Board board("");
  std::filesystem::create_directory(board.Pictures());
  WriteFile(board.Pictures() + "/page-01.ans", "old");
  const ProgramResult plain = board.Run({});
  const ProgramResult run = board.Run();
  EXPECT_EQ(run.exit_status, plain.exit_status);
  EXPECT_NE(
      run.standard_output.find("pics: note: the display has no page, so no picture is written"),
      std::string::npos)
      << run.standard_output;
  EXPECT_EQ(Names(board.Pictures()), std::set<std::string>{});
}

struct RefusedCase {
  const char* name;
  std::vector<std::string> arguments;
  std::string output;  // the start of standard output, or empty when it must be empty
  std::string error;   // the start of standard error
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class RefusedPictures : public testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedPictures, WriteNothingAndFail) {
  const RefusedCase& c = GetParam();
  const Board board(News(2));
  std::filesystem::create_directory(board.dir / "board");
  WriteFile(board.dir / "board/Vornel.Ctl", kSettings);
  WriteFile(board.dir / "board/Vornel.Txt", News(2));
  WriteFile(board.dir / "afile", "x");
  const std::set<std::string> before = Names(board.dir.path());
  const ProgramResult run = board.Run(c.arguments);
  EXPECT_EQ(run.exit_status, 2);
  EXPECT_EQ(run.standard_output.substr(0, c.output.size()), c.output) << run.standard_output;
  EXPECT_EQ(run.standard_error.substr(0, c.error.size()), c.error) << run.standard_error;
  EXPECT_EQ(Names(board.dir.path()), before);
  EXPECT_EQ(Names(board.dir / "board"), (std::set<std::string>{"Vornel.Ctl", "Vornel.Txt"}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedPictures,
    testing::Values(
        RefusedCase{
            "BoardDirectory", {"--pictures=."}, ".: error: is the board's own directory", ""},
        RefusedCase{"BoardDirectoryGiven",
                    {"--pictures=board/.", "board"},
                    "board/.: error: is the board's own directory",
                    ""},
        RefusedCase{"WithFix",
                    {"--pictures=pics", "--fix"},
                    "",
                    "vornel-check: --pictures does not go with --fix or --preview"},
        RefusedCase{"WithPreview",
                    {"--preview", "--pictures=pics"},
                    "",
                    "vornel-check: --pictures does not go with --fix or --preview"},
        RefusedCase{
            "NoDirectory", {"--pictures"}, "", "vornel-check: '--pictures' wants a directory"},
        RefusedCase{
            "EmptyDirectory", {"--pictures="}, "", "vornel-check: '--pictures=' wants a directory"},
        RefusedCase{"AFile",
                    {"--pictures=afile"},
                    "afile: error: cannot be made for the pictures",
                    "vornel-check: "}),
    [](const testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

// A directory in the place of page 2's picture: it cannot be put there, the other
// pages are written, and no temporary file is left.
TEST(Pictures, ThatCannotBePutInPlaceLeaveNothingAndTheOthersAreWritten) {
  const Board board(News(3));
  std::filesystem::create_directories(board.Pictures() + "/page-02.ans/inside");
  const ProgramResult run = board.Run();
  EXPECT_EQ(run.exit_status, 2);
  EXPECT_NE(run.standard_output.find("page-02.ans: error: cannot be written: it cannot be put in "
                                     "place, and none of it is left"),
            std::string::npos)
      << run.standard_output;
  EXPECT_EQ(Names(board.Pictures()),
            (std::set<std::string>{"page-01.ans", "page-02.ans", "page-03.ans"}));
  EXPECT_TRUE(std::filesystem::is_directory(board.Pictures() + "/page-02.ans"));
  ExpectPictureOf(board.Pictures() + "/page-03.ans", 3);
}

struct FaultCase {
  const char* name;
  std::string fault;
  std::string said;
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

class PictureFaults : public testing::TestWithParam<FaultCase> {};

// A step that fails keeps the old picture whole and leaves no temporary file.
TEST_P(PictureFaults, LeaveNoHalfWrittenFile) {
  const FaultCase& c = GetParam();
  if (std::string(VORNEL_CHECK_FAULT_TWIN).empty()) GTEST_SKIP() << "no fault twin on this host";
  const Board board(News(1));
  std::filesystem::create_directory(board.Pictures());
  WriteFile(board.Pictures() + "/page-01.ans", "old picture");
  const ProgramResult run = board.Run({"--pictures=pics"}, VORNEL_CHECK_FAULT_TWIN, {c.fault});
  EXPECT_EQ(run.exit_status, 2) << run.standard_error;
  EXPECT_NE(run.standard_output.find("pics/page-01.ans: error: " + c.said), std::string::npos)
      << run.standard_output;
  EXPECT_EQ(Names(board.Pictures()), std::set<std::string>{"page-01.ans"});
  EXPECT_EQ(ReadFile(board.Pictures() + "/page-01.ans"), "old picture");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PictureFaults,
    testing::Values(FaultCase{"DiskFull", "VORNEL_FAULT_DISK_FULL=1",
                              "cannot be written: writing it failed, and none of it is left"},
                    FaultCase{"TemporaryRefused", "VORNEL_FAULT_OPEN_ERROR=.page-01.ans.tmp:13",
                              "cannot be written: its temporary file cannot be made"}),
    [](const testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vornel
