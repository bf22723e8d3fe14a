// Reads Vornel.Ctl and Vornel.Txt exactly as the page builder does and reports what
// will turn out differently from what the sysop probably meant, without writing
// anything.
#ifndef VORNEL_NEWS_NEWS_CHECK_H_
#define VORNEL_NEWS_NEWS_CHECK_H_

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace vornel {

// Collects findings and prints each as "FILE:LINE: warning: TEXT" (or "note:"), or
// "FILE: error: TEXT" for a file that cannot be read, one per line.
class CheckReport {
 public:
  explicit CheckReport(std::FILE* out) : out_(out) {}
  CheckReport(const CheckReport&) = delete;
  CheckReport& operator=(const CheckReport&) = delete;

  void Warning(const std::string& file, std::int64_t line, const std::string& text);
  void Note(const std::string& file, std::int64_t line, const std::string& text);
  void Error(const std::string& file, const std::string& text);

  // Prints the findings collected so far, in the order of their lines.
  void PrintFindings();

  // Prints the closing summary line.
  void PrintSummary();

  // 0 with nothing to warn about, 1 with warnings, 2 when a file could not be read.
  int ExitStatus() const;

  // What the news text holds, as the display will show it.
  std::int64_t items = 0;
  std::int64_t body_lines = 0;

 private:
  struct Finding {
    std::string file;
    std::int64_t line;  // 0 for the file as a whole
    const char* kind;
    std::string text;
  };

  std::FILE* out_;
  std::vector<Finding> findings_;
  std::int64_t warnings_ = 0;
  std::int64_t notes_ = 0;
  std::int64_t errors_ = 0;
};

// Checks the settings file at `path`.
void CheckControlFile(const std::string& path, CheckReport& report);

// Checks the news text at `path`.
void CheckNewsText(const std::string& path, CheckReport& report);

}  // namespace vornel

#endif  // VORNEL_NEWS_NEWS_CHECK_H_
