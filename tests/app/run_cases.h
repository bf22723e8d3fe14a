// The end-to-end table: files in, console, exit status and Vornel.Mec out. The
// suite checks each row against the Linux build, and the cross-host comparison
// feeds the same inputs to both builds.
#ifndef VORNEL_TESTS_APP_RUN_CASES_H_
#define VORNEL_TESTS_APP_RUN_CASES_H_

#include <ostream>
#include <string>
#include <vector>

#include "app/vornel_harness.h"

namespace vornel::test_support {

struct RunCase {
  const char* name;
  FileState control;
  FileState news;
  FileState pages;
  std::vector<std::string> arguments = {};
  RunOutcome expected;
};

// Names a row in test output.
inline void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }

std::vector<RunCase> EndToEndRuns();

}  // namespace vornel::test_support

#endif  // VORNEL_TESTS_APP_RUN_CASES_H_
