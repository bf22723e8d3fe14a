// vornel-check: shows the sysop what the news display will do before callers see it.
// Reads Vornel.Ctl and Vornel.Txt in the current directory, or in the one directory
// given, exactly as vornel reads them, and writes nothing.
#include <cstdio>
#include <cstring>
#include <string>

#include "news/file_names.h"
#include "news/news_check.h"
#include "textio/host_file.h"

namespace {

constexpr int kUsageStatus = 2;

void PrintUsage(std::FILE* out) {
  std::fputs(
      "Usage: vornel-check [DIRECTORY]\n"
      "Check Vornel.Ctl and Vornel.Txt in DIRECTORY (the current directory by default)\n"
      "and report what the news display will show differently from what was probably\n"
      "meant. Nothing is written.\n"
      "\n"
      "      --help     display this help and exit\n"
      "      --version  output version information and exit\n"
      "\n"
      "Exit status: 0 nothing to warn about, 1 warnings, 2 a file cannot be read.\n",
      out);
}

}  // namespace

int main(int argc, char** argv) {
  // The report reads the same on every host: LF line ends, byte for byte.
  vornel::host::UseBinaryStandardStreams();
  std::string directory;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0) {
      PrintUsage(stdout);
      return 0;
    }
    if (std::strcmp(argv[i], "--version") == 0) {
      std::puts("vornel-check (Vornel) " VORNEL_VERSION);
      return 0;
    }
    if (argv[i][0] == '-' && argv[i][1] != '\0' && std::strcmp(argv[i], "--") != 0) {
      std::fprintf(stderr, "vornel-check: unknown option '%s'\n", argv[i]);
      PrintUsage(stderr);
      return kUsageStatus;
    }
    if (std::strcmp(argv[i], "--") == 0 && i + 1 < argc) ++i;
    if (!directory.empty()) {
      std::fputs("vornel-check: more than one directory given\n", stderr);
      PrintUsage(stderr);
      return kUsageStatus;
    }
    directory = argv[i];
  }
  const std::string prefix =
      directory.empty() || directory.back() == '/' ? directory : directory + "/";

  vornel::CheckReport report(stdout);
  vornel::CheckControlFile(prefix + vornel::kControlFileName, report);
  report.PrintFindings();
  vornel::CheckNewsText(prefix + vornel::kNewsFileName, report);
  report.PrintFindings();
  report.PrintSummary();
  return report.ExitStatus();
}
