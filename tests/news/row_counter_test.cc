#include "news/row_counter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace vornel {
namespace {

TEST(RowCounter, KeepsTheNumberAndItsDigitsTogether) {
  RowCounter rows({"S3", "[locate "}, " 6]", 2);
  EXPECT_EQ(rows.Text(), "S3[locate 2 6]");
  // Every carry up to four digits, and the text around the digits moving with them.
  for (std::int64_t row = 3; row <= 10'001; ++row) {
    rows.Next();
    ASSERT_EQ(rows.Row(), row);
    ASSERT_EQ(rows.Text(), "S3[locate " + std::to_string(row) + " 6]");
  }
  rows.Restart(2);
  EXPECT_EQ(rows.Row(), 2);
  EXPECT_EQ(rows.Text(), "S3[locate 2 6]");
  rows.Next();
  EXPECT_EQ(rows.Text(), "S3[locate 3 6]");
}

TEST(RowCounter, CutsAFrameThatDoesNotFit) {
  const std::string long_piece(RowCounter::kMaxFrame + 10, 'a');
  RowCounter rows({long_piece, "[locate "}, long_piece, 0);
  rows.Next();
  const std::string frame(RowCounter::kMaxFrame, 'a');
  EXPECT_EQ(rows.Text(), frame + "1" + frame);
}

}  // namespace
}  // namespace vornel
