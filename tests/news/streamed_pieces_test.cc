// The pieces of a text handed over a byte at a time must be the ones the reader reads
// from the file: the same roles and texts in the same order, around every cut.
#include "news/streamed_pieces.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "news/news_pieces.h"
#include "news/reader_texts.h"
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

// The pieces of `text` handed over as the fix hands them: without a final Ctrl-Z,
// which the reader drops from a disk file and the fix writes apart, after the pieces.
std::vector<Piece> Streamed(std::string text) {
  if (!text.empty() && text.back() == '\x1A') text.pop_back();
  StreamedPieces streamed;
  std::vector<Piece> pieces;
  const auto keep = [&] {
    pieces.push_back({streamed.LastRole(), std::string(streamed.LastText())});
  };
  for (const char byte : text) {
    if (streamed.Take(byte)) keep();
  }
  if (streamed.End()) keep();
  return pieces;
}

TEST(StreamedPieces, AreTheReadersPieces) {
  for (const std::string& text : test_support::ReaderTexts()) {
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
