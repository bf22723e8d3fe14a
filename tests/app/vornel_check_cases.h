// The table vornel-check is run on, one row per case: the two files as staged, and the
// whole report, exit status and standard error it must give. The rows stand in the
// vornel_check_*_test.cc files, one file to a subject; the one test that runs them
// stands in vornel_check_cases.cc.
#ifndef VORNEL_TESTS_APP_VORNEL_CHECK_CASES_H_
#define VORNEL_TESTS_APP_VORNEL_CHECK_CASES_H_

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "app/vornel_harness.h"

namespace vornel::test_support {

inline const std::string kNews = "T\nb\n//\n";
// Settings as a sysop writes them: colours only, but for the question of the Y/N prompt.
inline const std::string kColours =
    "[lightblue]\n[yellow]\n[lightgreen]\n[lightcyan]\nMore news? [yellow]\n[white]\n[white]\n";

struct CheckCase {
  const char* name;
  FileState control;
  FileState news;
  std::string report;
  int exit_status;
  // "{dir}" stands for the absolute path of the directory checked.
  std::string standard_error = "";
  const char* control_name = "Vornel.Ctl";
  const char* news_name = "Vornel.Txt";
};

inline void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

// Stages a row's files in a fresh directory, runs vornel-check there and compares its
// report, status and standard error, and that it left the directory as it was.
class Checks : public testing::TestWithParam<CheckCase> {};

}  // namespace vornel::test_support

#endif  // VORNEL_TESTS_APP_VORNEL_CHECK_CASES_H_
