// The fix reads the news text's lines itself, from the end of the byte-order marks to
// a final Ctrl-Z; each line must hold the bytes the reader takes from that line of the
// file, whatever the cuts, CRs, NULs and Ctrl-Zs in it.
#include "fix/line_source.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fix/text_shape.h"
#include "news/news_pieces.h"
#include "news/reader_texts.h"
#include "support/scratch_dir.h"
#include "textio/host_file.h"

namespace vornel {
namespace {

using test_support::ScratchDir;
using test_support::WriteFile;

// Each line of the file as the reader takes it: its pieces joined, with the bytes
// from a NUL on, which the reader takes from the line but never writes.
std::vector<std::string> ReaderLines(const std::string& path) {
  NewsPieces news(path.c_str());
  std::vector<std::string> lines;
  std::string line;
  bool open = false;
  while (news.Next()) {
    for (std::size_t i = 0; i < news.BytesRead(); ++i) line += news.ByteRead(i);
    open = true;
    if (news.EndsLine()) {
      lines.push_back(line);
      line.clear();
      open = false;
    }
  }
  if (open) lines.push_back(line);
  return lines;
}

// Each line as the fix reads it: the start apart, as it tells a separator by it, then
// the rest; the CRs the reader drops dropped, and no line where LineStart finds none.
std::vector<std::string> FixLines(const std::string& path) {
  const host::OpenedFile file = host::OpenForReading(path.c_str());
  if (file.handle == host::kNoHandle) return {"cannot open"};
  const TextShape shape = MeasureText(file.handle, false);
  LineSource source(file.handle, shape.ContentBegin(), shape.ContentEnd());
  std::vector<std::string> lines;
  while (!source.AtEnd()) {
    LineStart start;
    start.Read(source);
    if (!start.IsLine()) break;
    std::string line;
    start.Replay([&line](char byte) { line += byte; });
    if (!start.Ended()) {
      for (int byte; (byte = source.Next()) != kNoByte;) line += static_cast<char>(byte);
    }
    line.erase(std::remove(line.begin(), line.end(), '\r'), line.end());
    lines.push_back(line);
  }
  host::Close(file.handle);
  return lines;
}

TEST(LineSource, ReadsTheReadersLines) {
  for (const std::string& text : test_support::ReaderTexts()) {
    ScratchDir dir;
    WriteFile(dir / "Vornel.Txt", text);
    EXPECT_EQ(FixLines(dir / "Vornel.Txt"), ReaderLines(dir / "Vornel.Txt"))
        << testing::PrintToString(text);
  }
}

}  // namespace
}  // namespace vornel
