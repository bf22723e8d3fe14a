// Vornel.Ctl under the fix: its lines are converted as the news text's are, never
// wrapped, and none may come out longer than a setting holds.
#ifndef VORNEL_FIX_SETTINGS_FIX_H_
#define VORNEL_FIX_SETTINGS_FIX_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "check/check_report.h"
#include "fix/fix_listener.h"
#include "fix/fix_outputs.h"
#include "news/display_settings.h"

namespace vornel {

// Writes nothing: finds the first line read as a setting that the fix would change
// and make longer than a setting holds, and passes the lines it would leave to a
// survey that notes them.
class SettingsSurvey final : public FixListener {
 public:
  explicit SettingsSurvey(CheckReport* report = nullptr) : notes_(report) {}
  SettingsSurvey(const SettingsSurvey&) = delete;
  SettingsSurvey& operator=(const SettingsSurvey&) = delete;

  void Line(const LineChange& change) override;
  void NewBytes(std::string_view bytes) override;
  void Lost(std::int64_t, char32_t) override {}
  void Left(std::int64_t line, LeftReason reason) override { notes_.Left(line, reason); }
  void Hides(std::int64_t line, const ShownBracket& hidden) override { notes_.Hides(line, hidden); }
  void LinesEnd() override { EndLine(); }

  // The line, from 1, that comes out too long; 0 when none does.
  std::int64_t TooLongLine() const { return too_long_line_; }
  // Its length as it would be written, CRs left out as vornel leaves them out.
  std::size_t TooLongLength() const { return too_long_length_; }

 private:
  void EndLine();

  Survey notes_;
  std::int64_t line_ = 0;
  bool changed_ = false;
  std::size_t length_ = 0;
  std::int64_t too_long_line_ = 0;
  std::size_t too_long_length_ = 0;
};

}  // namespace vornel

#endif  // VORNEL_FIX_SETTINGS_FIX_H_
