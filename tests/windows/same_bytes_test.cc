// Feeds the same inputs to the Linux build and the Windows build (run through Wine)
// and compares what each leaves behind byte for byte: Vornel.Mec, the console and
// the exit status of vornel, the report and exit status of vornel-check, for the news
// texts its previews in every form and its pictures, and the news text and backup
// --fix leaves.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/run_cases.h"
#include "app/vornel_harness.h"
#include "support/run_program.h"
#include "support/scratch_dir.h"

namespace vornel {
namespace {

using namespace vornel::test_support;  // the harness's files and the end-to-end table

struct Inputs {
  std::string name;
  FileState control;
  FileState news;
  FileState pages;
  std::vector<std::string> arguments;
  bool preview = false;  // vornel-check's previews are compared too
};

void PrintTo(const Inputs& c, std::ostream* os) { *os << c.name; }

// Every file of a fuzz corpus directory, each as its bytes.
std::vector<std::pair<std::string, std::string>> Corpus(const std::string& directory) {
  std::vector<std::pair<std::string, std::string>> files;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    files.emplace_back(entry.path().filename().string(), ReadFile(entry.path().string()));
  }
  return files;
}

std::vector<Inputs> AllInputs() {
  std::vector<Inputs> all;
  for (const RunCase& c : EndToEndRuns()) {
    all.push_back({std::string("run_") + c.name, c.control, c.news, c.pages, c.arguments});
  }
  all.push_back({"examples",
                 Bytes(ReadFile(EXAMPLES_DIR "/Vornel.Ctl")),
                 Bytes(ReadFile(EXAMPLES_DIR "/Vornel.Txt")),
                 Absent(),
                 {},
                 true});
  // Two length bytes (little-endian), the control file, then the news text.
  for (const auto& [name, bytes] : Corpus(FUZZ_CORPUS_DIR "/news_build")) {
    if (bytes.size() < 2) continue;
    const std::size_t length = static_cast<unsigned char>(bytes[0]) |
                               static_cast<std::size_t>(static_cast<unsigned char>(bytes[1])) << 8;
    const std::string rest = bytes.substr(2);
    all.push_back({"news_build_" + name,
                   Bytes(rest.substr(0, length)),
                   Bytes(rest.substr(std::min(length, rest.size()))),
                   Absent(),
                   {},
                   true});
  }
  // Line reader inputs serve as news text and as control file both.
  for (const auto& [name, bytes] : Corpus(FUZZ_CORPUS_DIR "/line_reader")) {
    all.push_back({"news_of_" + name, Bytes(kSettings), Bytes(bytes), Absent(), {}, true});
    all.push_back({"control_of_" + name, Bytes(bytes), Bytes(kExampleNews), Absent(), {}});
  }
  for (Inputs& inputs : all) {
    for (char& c : inputs.name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  }
  return all;
}

// What a program left behind, as the comparison sees it.
struct Trace {
  std::string console;
  int exit_status;
  std::string pages;
  std::string news;
  std::string backup;
  std::string pictures;  // each file of pics/ by name, with its bytes
  std::string control;
  std::string control_backup;
};

// The names and bytes of the files in `directory`, in the order of the names.
std::string DescribeAll(const std::string& directory) {
  std::set<std::string> names;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(directory, error)) {
    names.insert(entry.path().filename().string());
  }
  std::string all;
  for (const std::string& name : names)
    all += name + ": " + Describe(directory + "/" + name) + "\n";
  return all;
}

Trace RunIn(const Inputs& inputs, const std::string& program, bool through_wine,
            std::vector<std::string> arguments) {
  ScratchDir dir;
  StagedFiles files;
  files.StageRun(dir.path(), inputs.control, inputs.news, inputs.pages);
  // The pictures' record carries the day the text was written: the same for both.
  std::error_code error;
  std::filesystem::last_write_time(
      dir / "Vornel.Txt",
      std::filesystem::file_time_type::clock::now() - std::chrono::hours(24 * 400), error);
  RunOptions options;
  std::string launched = program;
  if (through_wine) {
    arguments.insert(arguments.begin(), program);
    launched = WINE_PROGRAM;
    options.environment = {"WINEPREFIX=" WINE_PREFIX};
  }
  const ProgramResult run = RunProgram(launched, arguments, dir.path(), options);
  return {run.standard_output,           run.exit_status,
          Describe(dir / "Vornel.Mec"),  Describe(dir / "Vornel.Txt"),
          Describe(dir / "Vornel.Txt~"), DescribeAll(dir / "pics"),
          Describe(dir / "Vornel.Ctl"),  Describe(dir / "Vornel.Ctl~")};
}

class SameBytes : public testing::TestWithParam<Inputs> {};

TEST_P(SameBytes, OnLinuxAndOnWindows) {
  const Inputs& inputs = GetParam();
  for (const auto& [linux_program, windows_program] :
       {std::pair{VORNEL_BINARY, WINDOWS_VORNEL_BINARY},
        std::pair{VORNEL_CHECK_BINARY, WINDOWS_VORNEL_CHECK_BINARY}}) {
    const Trace on_linux = RunIn(inputs, linux_program, false, inputs.arguments);
    const Trace on_windows = RunIn(inputs, windows_program, true, inputs.arguments);
    EXPECT_EQ(Escaped(on_windows.console), Escaped(on_linux.console)) << windows_program;
    EXPECT_EQ(on_windows.exit_status, on_linux.exit_status) << windows_program;
    EXPECT_EQ(Escaped(on_windows.pages), Escaped(on_linux.pages)) << windows_program;
  }
  if (!inputs.preview) return;
  for (const std::vector<std::string>& form :
       {std::vector<std::string>{"--preview", "--color=always"}, {"--preview=html"}}) {
    const Trace on_linux = RunIn(inputs, VORNEL_CHECK_BINARY, false, form);
    const Trace on_windows = RunIn(inputs, WINDOWS_VORNEL_CHECK_BINARY, true, form);
    EXPECT_EQ(Escaped(on_windows.console), Escaped(on_linux.console)) << form[0];
    EXPECT_EQ(on_windows.exit_status, on_linux.exit_status) << form[0];
  }
  const std::vector<std::string> pictures = {"--pictures=pics"};
  const Trace on_linux = RunIn(inputs, VORNEL_CHECK_BINARY, false, pictures);
  Trace on_windows = RunIn(inputs, WINDOWS_VORNEL_CHECK_BINARY, true, pictures);
  // The report names a picture with the host's own separator.
  for (std::size_t at; (at = on_windows.console.find("pics\\")) != std::string::npos;) {
    on_windows.console[at + 4] = '/';
  }
  EXPECT_EQ(Escaped(on_windows.console), Escaped(on_linux.console)) << pictures[0];
  EXPECT_EQ(on_windows.exit_status, on_linux.exit_status) << pictures[0];
  EXPECT_EQ(Escaped(on_windows.pictures), Escaped(on_linux.pictures)) << pictures[0];
  // The worked example has pages, so the comparison above saw pictures.
  if (inputs.name == "examples") {
    EXPECT_NE(on_linux.pictures.find("page-03.ans: "), std::string::npos);
  }
}

// News texts for --fix: the line reader's corpus, and text from a modern editor.
std::vector<Inputs> FixInputs() {
  std::vector<Inputs> all = {
      {"modern_editor",
       Bytes(kSettings),
       Bytes("\xEF\xBB\xBF\xE2\x80\x9C"
             "Caf\xC3\xA9\xE2\x80\x9D \xE2\x80\x94 news\r\n" +
             std::string(40, 'a') + " " + std::string(40, 'b') +
             " \xE2\x82\xAC"
             "5\r\n//\r\n" +
             "T\n[" + std::string(80, 'c') + "] x\n\x1A"),
       Absent(),
       {"--fix"}},
      // Settings in UTF-8 and in UTF-16, converted beside the news text.
      {"utf8_settings",
       Bytes(
           "S1\nS2\nS3\n[lightred]\xD0\x95\xD1\x89\xD1\x91 \xD0\xBD\xD0\xBE\xD0\xB2\xD0\xBE\xD1\x81"
           "\xD1\x82\xD0\xB8? caf\xC3\xA9\nS5\nS6\nS7\n"),
       Bytes("T\n\xD1\x8F\n//\n"),
       Absent(),
       {"--fix", "--codepage=866"}},
      {"utf16_settings",
       Bytes(std::string("\xFF\xFES\x001\x00\r\x00\n\x00\x15\x04\x49\x04?\x00\r\x00\n\x00", 20)),
       Bytes("T\nb\n//\n"),
       Absent(),
       {"--fix", "--codepage=866"}},
      // Mark-up the cut splits kept whole, and a "[" callers saw kept text by blanks.
      {"markup_kept_whole",
       Bytes("S1\nS2\n[yellow]\nMore? \nS5\nS6\nS7\n"),
       Bytes("T\nThe file areas moved to the new disk last weekend, thanks to all of "
             "[yellow]Dave[lightgreen] for the coffee.\nUse one of (, [, or { on the line "
             "below when you type commands at the board prompt.\n//\n"),
       Absent(),
       {"--fix"}},
      // PC text of 866 checked on 437: the page it reads as is named.
      {"wrong_page",
       Bytes(kSettings),
       Bytes("T\n\xE2\xA0\xAA\x2E \xE3\xA6\xA5 \xE1\xAE\xAD\n//\n"),
       Absent(),
       {}},
      // Short UTF-8 words and guillemets converted to 866; the Greek question mark to 737.
      {"short_words_to_866",
       Bytes(kSettings),
       Bytes("T\n\xC2\xAB\xD0\x9D\xD0\xBE\xD0\xB2\xD0\xBE\xD0\xB5\xC2\xBB "
             "\xD1\x82\xD0\xB0\xD0\xBA.\n//\n"),
       Absent(),
       {"--fix", "--codepage=866"}},
      {"greek_question_mark_to_737",
       Bytes(kSettings),
       Bytes("T\n\xCE\xA4\xCE\xB9\xCD\xBE\n//\n"),
       Absent(),
       {"--fix", "--codepage=737"}},
      // Findings of the kinds ignored are counted, not printed.
      {"ignored_kinds",
       Bytes(kSettings),
       Bytes("T\nName:\tSysop\n" + std::string(75, 'x') + "\n//\n"),
       Absent(),
       {"--ignore=tab-layout,long-line"}},
  };
  for (const auto& [name, bytes] : Corpus(FUZZ_CORPUS_DIR "/line_reader")) {
    all.push_back({"fix_" + name, Bytes(kSettings), Bytes(bytes), Absent(), {"--fix"}});
  }
  for (Inputs& inputs : all) {
    for (char& c : inputs.name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  }
  return all;
}

class SameFix : public testing::TestWithParam<Inputs> {};

TEST_P(SameFix, OnLinuxAndOnWindows) {
  const Inputs& inputs = GetParam();
  const Trace on_linux = RunIn(inputs, VORNEL_CHECK_BINARY, false, inputs.arguments);
  const Trace on_windows = RunIn(inputs, WINDOWS_VORNEL_CHECK_BINARY, true, inputs.arguments);
  EXPECT_EQ(Escaped(on_windows.console), Escaped(on_linux.console));
  EXPECT_EQ(on_windows.exit_status, on_linux.exit_status);
  EXPECT_EQ(Escaped(on_windows.news), Escaped(on_linux.news));
  EXPECT_EQ(Escaped(on_windows.backup), Escaped(on_linux.backup));
  EXPECT_EQ(Escaped(on_windows.control), Escaped(on_linux.control));
  EXPECT_EQ(Escaped(on_windows.control_backup), Escaped(on_linux.control_backup));
}

INSTANTIATE_TEST_SUITE_P(FixInputs, SameFix, testing::ValuesIn(FixInputs()),
                         [](const testing::TestParamInfo<Inputs>& info) {
                           return info.param.name;
                         });

INSTANTIATE_TEST_SUITE_P(AllInputs, SameBytes, testing::ValuesIn(AllInputs()),
                         [](const testing::TestParamInfo<Inputs>& info) {
                           return info.param.name;
                         });

}  // namespace
}  // namespace vornel
