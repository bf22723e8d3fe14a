/*
 * Stages the files of a run, composes the text it should produce, and compares that text with what
 * the run left. StageRun comes before the program starts and ExpectOutcome after it ends, both
 * taking the same control and news states. The comparison rests on the two Describe overloads, one
 * reading the disk and the other a FileState, which must spell each kind of entry identically.
 * Expected pages are written with bare line feeds and "{bar}", and OnDisk turns them into file
 * bytes.
 */
#include "app/vornel_harness.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/scratch_dir.h"

namespace vornel::test_support {

void StagedFiles::StageRun(const std::string& directory, const FileState& control,
                           const FileState& news, const FileState& pages,
                           const std::vector<OtherFile>& others) {
  Stage(directory + "/Vornel.Ctl", control);
  Stage(directory + "/Vornel.Txt", news);
  Stage(directory + "/Vornel.Mec", pages);
  for (const OtherFile& other : others) Stage(directory + "/" + other.name, other.before);
}

// A negative `rows` or zero `errors` drops that part, while zero warnings or notes are still
// printed. Summary(2, 3, 1, 0) gives "vornel-check: 2 items, 3 body lines, 1 warning, 0 notes".
std::string Summary(int items, int body_lines, int warnings, int notes, int rows, int errors) {
  auto count = [](int value, const std::string& noun) {
    return std::to_string(value) + " " + noun + (value == 1 ? "" : "s");
  };
  return "vornel-check: " + count(items, "item") + ", " + count(body_lines, "body line") +
         (rows < 0 ? "" : " on " + count(rows, "row")) + ", " +
         (errors == 0 ? "" : count(errors, "error") + ", ") + count(warnings, "warning") + ", " +
         count(notes, "note") + "\n";
}

std::string Mendable(int count, const std::string& summary) {
  // Cuts the last character whatever it is, so `summary` must end in its newline, as Summary's
  // result does.
  return summary.substr(0, summary.size() - 1) + "; " + std::to_string(count) +
         " of them --fix can mend\n";
}

std::string WithDirectory(const std::string& text, const std::string& directory) {
  // The program finds its directory without links, as the host reports it.
  std::error_code error;
  const std::filesystem::path real = std::filesystem::canonical(directory, error);
  const std::string shown = error ? directory : real.string();
  std::string result = text;
  const std::string marker = "{dir}";
  // Searching resumes after the inserted path, so a directory whose own name holds "{dir}" is not
  // expanded again and the loop ends.
  for (std::size_t at = result.find(marker); at != std::string::npos;
       at = result.find(marker, at + shown.size())) {
    result.replace(at, marker.size(), shown);
  }
  return result;
}

const char* CannotStageRunHere(const FileState& control, const FileState& news,
                               const FileState& pages) {
  for (const FileState* state : {&control, &news, &pages}) {
    if (const char* reason = CannotStageHere(*state)) return reason;
  }
  return nullptr;
}

void ExpectOutcome(const ProgramResult& run, const std::string& directory, const FileState& control,
                   const FileState& news, const RunOutcome& expected,
                   const std::vector<OtherFile>& others) {
  EXPECT_EQ(run.signal, 0);
  EXPECT_EQ(run.exit_status, expected.exit_status);
  EXPECT_EQ(Escaped(run.standard_output), Escaped(expected.standard_output));
  // InHostTerms goes first because it looks for "{dir}" to place the separator; WithDirectory then
  // removes that marker.
  EXPECT_EQ(Escaped(run.standard_error),
            Escaped(WithDirectory(InHostTerms(expected.standard_error), directory)));
  EXPECT_EQ(Escaped(Describe(directory + "/Vornel.Mec")), Escaped(expected.pages_after));
  EXPECT_EQ(Describe(directory + "/Vornel.Ctl"), Describe(control))
      << "the control file is only read";
  EXPECT_EQ(Describe(directory + "/Vornel.Txt"), Describe(news)) << "the news text is only read";
  for (const OtherFile& other : others) {
    EXPECT_EQ(Escaped(Describe(directory + "/" + other.name)), Escaped(other.after)) << other.name;
  }
}

std::string Describe(const std::string& path) {
  namespace fs = std::filesystem;
  std::string target;
  // Links are tested before anything else, so one to a directory or a missing target is still
  // described as a link.
  if (ReadLinkHere(path, target)) return "<link to " + target + ">";
  std::error_code error;
  const fs::file_status status = fs::symlink_status(path, error);
  // A status query that fails for another reason also counts as absent.
  if (error || !fs::exists(status)) return "<absent>";
  if (fs::is_directory(status)) return "<directory>";
  // Must precede ReadFile, as opening a FIFO for reading can block until a writer comes.
  if (fs::is_fifo(status)) return "<fifo>";
  return ReadFile(path);
}

// A FIFO's bytes are left out, so only its kind is compared.
std::string Describe(const FileState& state) {
  switch (state.kind) {
    case FileState::kAbsent:
      return "<absent>";
    case FileState::kBytes:
      return state.value;
    case FileState::kDirectory:
      return "<directory>";
    case FileState::kLink:
      return "<link to " + state.value + ">";
    case FileState::kFifo:
      return "<fifo>";
  }
  return "";
}

// Bars are expanded before line ends, so the bar's own newline gets its CR too. Input must not
// already hold CR LF, which would become CR CR LF.
std::string OnDisk(const std::string& text) {
  const std::string bar = "\xB0\xB1\xB2" + std::string(72, '\xDB') + "\xB2\xB1\xB0\n";
  std::string expanded;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text.compare(i, 5, "{bar}") == 0) {
      expanded += bar;
      // With the loop's own increment this skips the five characters of "{bar}".
      i += 4;
    } else {
      expanded += text[i];
    }
  }
  std::string crlf;
  crlf.reserve(expanded.size() + expanded.size() / 8);
  for (char c : expanded) {
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  return crlf;
}

// The result still holds "{bar}" and needs OnDisk before it is compared with a file.
std::string Head(int column, const std::string& title) {
  return "[cls][repeatseq 1 left 255][right]S1{bar}S2[locate 1 " + std::to_string(column) + "]" +
         title + "[white]";
}

std::string Body(long long row, const std::string& text) {
  return "S3[locate " + std::to_string(row) + " 6]" + text;
}

// The title columns match centring on 80: (80 - 7) / 2 + 1 = 37 for "Welcome", and 35 for the 11
// letters of "Second item".
std::string ExamplePages() {
  return OnDisk(
      "[cls][repeatseq 1 left 255][right]SET1{bar}"
      "SET2[locate 1 37]Welcome[white]SET3[locate 3 6]The file area is open again."
      "SET3[locate 4 6]Please report problems.\n"
      "\n"
      "SET4SET5[menu]YN|\n"
      "[choice]N [goto end]\n"
      "[cls][repeatseq 1 left 255][right]SET1{bar}"
      "SET2[locate 1 35]Second item[white]SET3[locate 3 6]Short body.\n"
      "[/end]");
}

}  // namespace vornel::test_support
