// Copies of what a test runs as another user, where that user can reach them.
#ifndef VORNEL_TESTS_SUPPORT_REACHABLE_COPY_H_
#define VORNEL_TESTS_SUPPORT_REACHABLE_COPY_H_

#include <string>

namespace vornel::test_support {

// The path of an executable copy of the file at `path`, in a directory of its own that
// every user can enter: the build tree may sit in a checkout only its owner can enter
// (a home directory of mode 700), and a test that drops to `nobody` must still run
// what it built. One copy per path and process, removed at exit.
std::string ReachableCopy(const std::string& path);

}  // namespace vornel::test_support

#endif  // VORNEL_TESTS_SUPPORT_REACHABLE_COPY_H_
