// What vornel-check --fix does with the fixed text as it is made: nothing but the
// notes (a survey), the new file's bytes, or a unified diff against the old text.
#ifndef VORNEL_FIX_FIX_OUTPUTS_H_
#define VORNEL_FIX_FIX_OUTPUTS_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "check/check_report.h"
#include "fix/fix_listener.h"
#include "fix/fix_result.h"
#include "textio/host_replace.h"

namespace vornel {

// The characters of a line of the new text written as "?", told as one warning with
// their count and the first of them, once the line is done.
class LostCharacters {
 public:
  explicit LostCharacters(CheckReport& report) : report_(report) {}
  void Add(std::int64_t line, char32_t code_point);
  // Tells of the line's characters, if any.
  void Report();

 private:
  static constexpr std::int64_t kNamed = 3;

  CheckReport& report_;
  std::int64_t line_ = 0;
  std::int64_t count_ = 0;
  char32_t named_[kNamed] = {};
};

// Writes nothing: tells whether the fix would change anything and, given a report,
// says which lines it would leave as they are.
class Survey final : public FixListener {
 public:
  explicit Survey(CheckReport* report = nullptr) : report_(report) {}
  Survey(const Survey&) = delete;
  Survey& operator=(const Survey&) = delete;

  void Line(const LineChange&) override {}
  void NewBytes(std::string_view) override {}
  void Lost(std::int64_t, char32_t) override {}
  void Left(std::int64_t line, LeftReason reason) override;
  void Hides(std::int64_t line, const ShownBracket& hidden) override;

 private:
  CheckReport* report_;
};

// Writes the fixed text to the replacement as it comes, through a fixed buffer, and
// reports what it could not fix.
class Writing final : public FixListener {
 public:
  Writing(host::FileReplacement& file, CheckReport& report)
      : file_(file), report_(report), lost_(report) {}
  Writing(const Writing&) = delete;
  Writing& operator=(const Writing&) = delete;

  void Line(const LineChange&) override { lost_.Report(); }
  void NewBytes(std::string_view bytes) override;
  void Lost(std::int64_t line, char32_t code_point) override;
  void Left(std::int64_t line, LeftReason reason) override;
  void Hides(std::int64_t line, const ShownBracket& hidden) override;
  void Padded(std::int64_t line, std::int64_t bracket_at, std::string_view text) override;
  void Joined(std::int64_t line, std::string_view title, std::int64_t items_after) override;
  void LinesEnd() override { lost_.Report(); }

  // Hands the buffered bytes to the file. False when the file has failed.
  bool Flush();

 private:
  static constexpr std::size_t kBufferSize = std::size_t{16} * 1024;

  host::FileReplacement& file_;
  CheckReport& report_;
  LostCharacters lost_;
  char buffer_[kBufferSize];
  std::size_t count_ = 0;
};

// Prints the change as a unified diff: one hunk per changed line, without context. Its
// names and lines are the bytes themselves, not spelt for the terminal as the report
// is, so that patch can apply it.
class Diff final : public FixListener {
 public:
  Diff(const char* name, CheckReport& report) : name_(name), report_(report), lost_(report) {}
  Diff(const Diff&) = delete;
  Diff& operator=(const Diff&) = delete;

  bool OldLines() const override { return true; }

  void Line(const LineChange& change) override;
  void OldBytes(std::string_view bytes) override;
  void NewBytes(std::string_view bytes) override;
  void Lost(std::int64_t line, char32_t code_point) override;
  void Left(std::int64_t line, LeftReason reason) override;
  void Hides(std::int64_t line, const ShownBracket& hidden) override;
  void Padded(std::int64_t line, std::int64_t bracket_at, std::string_view text) override;
  void Joined(std::int64_t line, std::string_view title, std::int64_t items_after) override;

  // A last line without a line end stays open for the text's final Ctrl-Z, which
  // ends it in the file.
  void LinesEnd() override {
    lost_.Report();
    if (at_line_start_) EndHunk();
  }
  // Ends the diff, after the whole new text.
  void Finish() { EndHunk(); }

 private:
  void NoLineEnd();
  void EndHunk();

  const char* name_;
  CheckReport& report_;
  LostCharacters lost_;
  std::int64_t old_line_ = 0;  // of the line the findings are about
  bool started_ = false;
  bool in_hunk_ = false;
  bool new_started_ = false;
  bool at_line_start_ = true;
};

}  // namespace vornel

#endif  // VORNEL_FIX_FIX_OUTPUTS_H_
