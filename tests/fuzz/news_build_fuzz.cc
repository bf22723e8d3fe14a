// Builds the display from arbitrary settings and news and checks what must always
// hold: the build succeeds, Vornel.Mec ends with CR LF "[/end]", holds no LF
// without a CR before it, and holds one page head per news item; and the pieces of
// the news handed over a byte at a time, as the fix walks what it writes, are the
// reader's.
//
// Input: two bytes giving the length of Vornel.Ctl (little-endian), its bytes, then
// the bytes of Vornel.Txt.
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_files.h"
#include "news/news_control.h"
#include "news/news_pieces.h"
#include "news/status.h"
#include "news/streamed_pieces.h"

namespace {

using namespace vornel::fuzz;  // Require and the scratch files

constexpr std::string_view kPageHead = "[cls][repeatseq 1 left 255][right]";
constexpr std::size_t kPieceSize = 70;

// The number of news items, worked out from the raw bytes: CRs dropped, a final
// Ctrl-Z dropped, lines cut into 70-character pieces (a line that fills its last
// piece exactly leaves an empty piece behind), items opened by the piece after a
// separator.
std::size_t CountItems(std::string_view raw) {
  std::string text;
  for (std::size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] == '\r') continue;
    if (raw[i] == '\x1A' && i + 1 == raw.size()) continue;
    text += raw[i];
  }
  std::size_t items = 0;
  bool awaiting_title = true;
  auto take_piece = [&](std::string_view piece) {
    if (awaiting_title) {
      ++items;
      awaiting_title = false;
    } else if (piece.size() >= 2 && piece[0] == '/' && piece[1] == '/') {
      awaiting_title = true;
    }
  };
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    const bool ended = end != std::string::npos;
    const std::string_view line(text.data() + start, (ended ? end : text.size()) - start);
    if (line.empty()) take_piece(line);
    for (std::size_t at = 0; at < line.size(); at += kPieceSize) {
      take_piece(line.substr(at, kPieceSize));
    }
    if (ended && !line.empty() && line.size() % kPieceSize == 0) take_piece("");
    start = ended ? end + 1 : text.size();
  }
  return items;
}

// Walks the news text read from Vornel.Txt and handed over byte by byte (without the
// final Ctrl-Z, which the reader drops on disk) side by side.
void RequireStreamedPiecesAreRead(std::string_view news) {
  if (!news.empty() && news.back() == '\x1A') news.remove_suffix(1);
  vornel::NewsPieces read("Vornel.Txt");
  vornel::StreamedPieces streamed;
  const auto same = [&] {
    Require(read.Next() && read.Role() == streamed.LastRole() &&
            read.Text() == streamed.LastText());
  };
  for (const char byte : news) {
    if (streamed.Take(byte)) same();
  }
  if (streamed.End()) same();
  Require(!read.Next());
}

std::size_t Count(std::string_view haystack, std::string_view needle) {
  std::size_t count = 0;
  for (std::size_t at = haystack.find(needle); at != std::string_view::npos;
       at = haystack.find(needle, at + 1)) {
    ++count;
  }
  return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  EnterScratchDir();
  if (size < 2) return 0;

  const std::string_view input(reinterpret_cast<const char*>(data) + 2, size - 2);
  const std::size_t control_size = std::min<std::size_t>(data[0] | data[1] << 8, input.size());
  const std::string_view control = input.substr(0, control_size);
  const std::string_view news = input.substr(control_size);
  WriteFile("Vornel.Ctl", control);
  WriteFile("Vornel.Txt", news);

  RequireStreamedPiecesAreRead(news);

  vornel::NewsControl settings;
  Require(settings.BuildStyle1() == vornel::kStatusOk);

  const std::string pages = ReadFile("Vornel.Mec");
  constexpr std::string_view kTail = "\r\n[/end]";
  Require(pages.size() >= kTail.size() &&
          pages.compare(pages.size() - kTail.size(), kTail.size(), kTail) == 0);
  for (std::size_t at = pages.find('\n'); at != std::string::npos; at = pages.find('\n', at + 1)) {
    Require(at > 0 && pages[at - 1] == '\r');
  }
  // Mark-up in the input could spell a page head of its own.
  if (input.find("cls") == std::string_view::npos) {
    Require(Count(pages, kPageHead) == CountItems(news));
  }
  return 0;
}
