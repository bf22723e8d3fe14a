// The dry run's diff is for the sysop to read and to apply: applied by patch to the
// text on disk, it must give what --fix writes, byte for byte. Texts of each script
// with the page that holds its letters, mixed with PC box drawing, UTF-8 box drawing,
// mark-up, tabs, CR LF and lines long enough to wrap.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "app/vornel_harness.h"
#include "support/run_program.h"
#include "support/scratch_dir.h"

namespace vornel {
namespace {

using namespace vornel::test_support;  // the harness's files and helpers

// Words of a script in UTF-8, one of them decomposed, and the page that has them all.
struct Script {
  const char* page;
  std::vector<std::string_view> words;
};

const Script kScripts[] = {
    {"437",
     {"Gr\xC3\xBC\xC3\x9F"
      "e",
      "na\xC3\xAFve", "caf\xC3\xA9",
      "\xC3\x91"
      "and\xC3\xBA",
      "Ju\xCC\x88rgen"}},
    {"850",
     {"a\xC3\xB1"
      "adir",
      "\xC3\x80 bient\xC3\xB4t", "A\xC3\xA7\xC3\xA3o", "\xC2\xBFQu\xC3\xA9?", "\xC3\x9Alcera",
      "Jo\xCC\x88rg"}},
    {"852",
     {"\xC4\x8D"
      "e\xC5\xA1tina",
      "\xC5\x81\xC3\xB3"
      "d\xC5\xBA",
      "\xC5\xBC\xC3\xB3\xC5\x82w",
      "p\xC5\x99\xC3\xAD"
      "li\xC5\xA1",
      "u\xCC\x81sme\xCC\x8Cv"}},
    {"866",
     {"\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82", "\xD1\x91\xD0\xBB\xD0\xBA\xD0\xB0",
      "\xD0\x96\xD0\xB8\xD0\xB7\xD0\xBD\xD1\x8C", "\xD0\xB5\xCC\x88\xD0\xB6"}},
    {"737",
     {"\xCE\x95\xCE\xBB\xCE\xBB\xCE\xB7\xCE\xBD\xCE\xB9\xCE\xBA\xCE\xAC",
      "\xCF\x8E\xCF\x81\xCE\xB1", "\xCE\xA3\xCE\xB1\xCF\x82", "\xCE\xB1\xCC\x81\xCE\xBB\xCF\x82"}},
};

// What every script's text is mixed with.
constexpr std::string_view kShared[] = {
    " ",
    " ",
    " ",
    "  ",
    "\t",
    "\n",
    "\n",
    "\r\n",
    "[",
    "]",
    "//",
    "\xC4\xC4\xC4",
    "\xB3",
    "\xC9\xCD\xBB",
    "\xE2\x94\x80\xE2\x94\x90",
    "\xE2\x82\xAC",
    "\xE2\x80\x9Cquoted\xE2\x80\x9D",
    "[yellow on blue]",
    "word",
    "a-rather-long-word-to-wrap-at",
};

// A text of `script` from `random`: 120 pieces, every other one a word, after a title.
std::string Text(const Script& script, std::mt19937& random) {
  std::string text = "Title " + std::string(script.words[0]) + "\n";
  for (int i = 0; i < 120; ++i) {
    const std::uint32_t pick = random();
    text +=
        i % 2 == 0 ? script.words[pick % script.words.size()] : kShared[pick % std::size(kShared)];
  }
  return text + "\n";
}

// The first `patch` on the search path, or empty.
std::string PatchProgram() {
  const char* path = std::getenv("PATH");
  std::string_view dirs = path == nullptr ? "" : path;
  while (!dirs.empty()) {
    const std::size_t end = std::min(dirs.find(':'), dirs.size());
    const std::filesystem::path candidate = std::filesystem::path(dirs.substr(0, end)) / "patch";
    std::error_code error;
    if (!dirs.substr(0, end).empty() && std::filesystem::is_regular_file(candidate, error)) {
      return candidate.string();
    }
    dirs.remove_prefix(std::min(end + 1, dirs.size()));
  }
  return "";
}

TEST(FixDryRun, DiffAppliedByPatchGivesTheFixedText) {
  if (HOST_IS_WINDOWS) GTEST_SKIP() << "patch is not part of the Windows host";
  const std::string patch = PatchProgram();
  if (patch.empty()) GTEST_SKIP() << "no patch program on PATH (scripts/install-deps test)";
  std::mt19937 random(31);
  const RunOptions bounded = {.timeout_seconds = 20};
  for (const Script& script : kScripts) {
    for (int sample = 0; sample < 4; ++sample) {
      const std::string news = Text(script, random);
      const std::string page = std::string("--codepage=") + script.page;
      SCOPED_TRACE(page + " " + Escaped(news));

      ScratchDir fixed;
      StagedFiles fixed_files;
      fixed_files.StageRun(fixed.path(), Bytes(kSettings), Bytes(news), Absent());
      const ProgramResult fix =
          RunProgram(VORNEL_CHECK_BINARY, {"--fix", page}, fixed.path(), bounded);
      ASSERT_TRUE(fix.exit_status == 0 || fix.exit_status == 1) << fix.standard_error;
      const std::string fixed_text = ReadFile(fixed / "Vornel.Txt");
      ASSERT_NE(fixed_text, news) << "every sample holds letters to convert";

      ScratchDir patched;
      StagedFiles patched_files;
      patched_files.StageRun(patched.path(), Bytes(kSettings), Bytes(news), Absent());
      const ProgramResult dry_run =
          RunProgram(VORNEL_CHECK_BINARY, {"--fix", "--dry-run", page}, patched.path(), bounded);
      ASSERT_EQ(dry_run.exit_status, 1) << dry_run.standard_error;
      ASSERT_EQ(ReadFile(patched / "Vornel.Txt"), news) << "the dry run writes nothing";
      WriteFile(patched / "fix.diff", dry_run.standard_output);
      const ProgramResult applied = RunProgram(
          patch, {"--quiet", "--no-backup-if-mismatch", "-i", "fix.diff"}, patched.path(), bounded);
      ASSERT_EQ(applied.exit_status, 0) << applied.standard_output << applied.standard_error;
      EXPECT_EQ(Escaped(ReadFile(patched / "Vornel.Txt")), Escaped(fixed_text));
    }
  }
}

}  // namespace
}  // namespace vornel
