#include "textio/short_copy.h"

#include <gtest/gtest.h>

#include <string>

namespace vornel {
namespace {

// Every size from nothing to a few pieces, at every start within a piece: the run
// arrives whole, and the bytes around it stay as they were.
TEST(ShortCopy, CopiesTheRunAndNothingElse) {
  constexpr std::size_t kMargin = 20;
  for (std::size_t size = 0; size <= 160; ++size) {
    for (std::size_t offset = 0; offset < 16; ++offset) {
      std::string from(offset + size + kMargin, '\0');
      for (std::size_t i = 0; i < from.size(); ++i) from[i] = static_cast<char>('a' + i % 26);
      std::string to(kMargin + size + kMargin, '-');
      CopyShort(to.data() + kMargin, from.data() + offset, size);
      const std::string expected =
          std::string(kMargin, '-') + from.substr(offset, size) + std::string(kMargin, '-');
      ASSERT_EQ(to, expected) << size << " bytes from offset " << offset;
    }
  }
}

}  // namespace
}  // namespace vornel
