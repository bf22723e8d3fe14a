// The pieces of a text handed over a byte at a time must be the ones the reader reads
// from the file: the same roles and texts in the same order, around every cut.
#include "news/streamed_pieces.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "news/news_pieces.h"
#include "support/letters.h"
#include "support/scratch_dir.h"

namespace vornel {
namespace {

using test_support::A;

struct Piece {
  LineRole role;
  std::string text;
  // Both members must match, so the right text under the wrong role still fails.
  bool operator==(const Piece&) const = default;
};

void PrintTo(const Piece& piece, std::ostream* os) {
  *os << static_cast<int>(piece.role) << ":\"" << piece.text << "\"";
}

// The expected side: the text goes through a real file, and each piece is copied out before Next()
// is called again.
std::vector<Piece> Read(const std::string& text) {
  // Declared before the reader, so the directory is destroyed after it.
  test_support::ScratchDir dir;
  test_support::WriteFile(dir / "Vornel.Txt", text);
  NewsPieces news((dir / "Vornel.Txt").c_str());
  std::vector<Piece> pieces;
  while (news.Next()) pieces.push_back({news.Role(), std::string(news.Text())});
  return pieces;
}

std::vector<Piece> Streamed(const std::string& text) {
  StreamedPieces streamed;
  std::vector<Piece> pieces;
  // Copies the piece at once, while it is still the last one; a later byte may complete another.
  const auto keep = [&] {
    pieces.push_back({streamed.LastRole(), std::string(streamed.LastText())});
  };
  for (const char byte : text) {
    if (streamed.Take(byte)) keep();
  }
  // Without a closing line feed, as in "T\nb\n//", only the end of the text shows that the last
  // piece is whole, so End() has to be asked as well.
  if (streamed.End()) keep();
  return pieces;
}

TEST(StreamedPieces, AreTheReadersPieces) {
  using namespace std::string_literals;
  // The s suffix keeps a NUL inside a literal: without it "T\0" would become the one-character
  // string "T".
  const std::string kTexts[] = {
      "",
      "\n",
      "\r",
      "T\nb\n//\nU\n",
      "T\nb\n//",
      A(69) + "\n" + A(70) + "\n" + A(71) + "\n" + A(140) + "\n" + A(141) + "\n",
      A(70),
      A(70) + "\r\r",
      A(70) + "\r\n",
      "T\nb\n//" + A(68) + "\nb\n//" + A(69) + "\nb\n//" + A(67) + "\nb\n",
      "T\n" + A(68) + "b//c\nd\n",
      "T\nb\n" + std::string(1000, '\r') + "//\n" + A(75) + "\n",
      "T\nb\n/\r\r/\nU\nb\n/\r\n/\n",
      "T\r\nb\r\r\n\r/\r/x\r\nU",
      "T\nb\n/\0/\nc\n//\0x\nU\n"s,
      "T\0"s + A(80) + "\n" + std::string(140, '\0') + "\n",
      "\r\r\r\nb\n//\r\r\r",
  };
  for (const std::string& text : kTexts) {
    EXPECT_EQ(Streamed(text), Read(text)) << testing::PrintToString(text);
  }
}

// First is a title, and so is the line after each of the two separators, which gives three titles
// and two separators.
TEST(StreamedPieces, TellTheTitleOfTheOpenItemAndCountTitlesAndSeparators) {
  StreamedPieces pieces;
  for (const char byte : "First\nb\n//" + A(68) + "Second\nc\n//\nThird\n") pieces.Take(byte);
  EXPECT_EQ(pieces.Title(), "Third");
  EXPECT_EQ(pieces.Titles(), 3);
  EXPECT_EQ(pieces.Separators(), 2);
  EXPECT_FALSE(pieces.AwaitingTitle());

  // The counts start again with an item already open, so "b" is no title. The separator after it
  // ends that item, and a title is awaited although none has been counted.
  pieces.Restart(true);
  for (const char byte : std::string_view("b\n//x\n")) pieces.Take(byte);
  EXPECT_EQ(pieces.Titles(), 0) << "a restart inside an item opens none";
  EXPECT_EQ(pieces.Separators(), 1);
  EXPECT_TRUE(pieces.AwaitingTitle());
}

}  // namespace
}  // namespace vornel
