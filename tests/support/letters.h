// Lines of a given length, for the cases around the 69-, 70- and 78-character cuts.
#ifndef VORNEL_TESTS_SUPPORT_LETTERS_H_
#define VORNEL_TESTS_SUPPORT_LETTERS_H_

#include <cstddef>
#include <string>

namespace vornel::test_support {

// `count` letters A.
inline std::string A(std::size_t count) { return std::string(count, 'A'); }

}  // namespace vornel::test_support

#endif  // VORNEL_TESTS_SUPPORT_LETTERS_H_
