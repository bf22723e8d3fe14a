/*
 * Writes the preview as lines of text for a terminal, the rows framed by box sides and, when
 * colour_ is set, coloured by escapes. Row puts out the frame and the cells but no line end, so
 * that Screen can end the line and BeyondRow and LaterRow can add a label first. Nothing stays
 * open between the calls, and Finish flushes what PreviewOut still holds.
 */
#include "preview/preview_text.h"

#include <cstdio>
#include <cstring>
#include <span>

#include "news/file_names.h"
#include "preview/ansi_colour.h"

namespace vornel {
namespace {

constexpr std::string_view kBoxSide = "\xE2\x94\x82";  // │
constexpr std::string_view kColoursOff = "\x1B[0m";
// The longest escape that sets both colours: ESC [ 0 ; 97 ; 107 m.
constexpr std::size_t kMaxColourEscape = 12;
constexpr std::size_t kGlyphRoom = PreviewOut::Glyphs::kRoom;
// Sized for a colour change at every cell. Row takes it in one Reserve, which does not enlarge the
// buffer, so it has to stay within kMaxReserve.
constexpr std::size_t kRowRoom =
    2 * kBoxSide.size() + kScreenColumns * (kGlyphRoom + kMaxColourEscape) + kColoursOff.size();
constexpr int kAnsiForeground = 30;
constexpr int kAnsiBrightForeground = 90;
constexpr int kAnsiBackground = 40;
constexpr int kAnsiBrightBackground = 100;
// Equal to no byte value, so the first cells of a row set their colours whatever they are.
constexpr int kNoColours = -1;
constexpr std::string_view kBlankRow =
    "\xE2\x94\x82                                        "
    "                                        \xE2\x94\x82\n";
static_assert(kBlankRow.size() == 2 * kBoxSide.size() + kScreenColumns + 1);

char* Append(char* at, std::string_view text) {
  std::memcpy(at, text.data(), text.size());
  return at + text.size();
}

// Hue 1 gives 31 or, when bright, 91 as a foreground, and 41 or 101 as a background.
int AnsiColour(unsigned char colour, int base, int bright_base) {
  return (IsBrightColour(colour) ? bright_base : base) + AnsiHue(colour);
}

}  // namespace

void TextPreview::ReportLine(std::string_view line) {
  out_.WriteReport(line, Escape::kNone).Write("\n");
}

void TextPreview::Screen(const PreviewPage& page, const vornel::Screen& screen) {
  if (page.number == 0) {
    out_.Write("No pages: the display holds only its closing label");
  } else {
    out_.Write("Page ").WriteNumber(page.number).Write(": \"");
    out_.WritePc(page.title, Escape::kNone).Write("\" (").Write(kNewsFileName).Write(" line ");
    out_.WriteNumber(page.news_line).Write(")");
  }
  if (page.answer_known) Answer(page);
  out_.Write("\n");
  for (int row = 1; row <= kScreenRows; ++row) {
    // Without colour an unused row is just blanks, so the ready line serves; with colour its cells
    // still need their escapes.
    if (!colour_ && !screen.Used(row)) {
      out_.Write(kBlankRow);
    } else {
      Row(screen.Row(row));
      out_.Write("\n");
    }
  }
}

void TextPreview::Answer(const PreviewPage& page) {
  if (page.answer_row == 0) {
    out_.Write(page.number == 0 ? "" : ", no Y/N prompt");
    return;
  }
  out_.Write(", the answer goes to row ").WriteNumber(page.answer_row);
  out_.Write(", column ").WriteNumber(page.answer_column);
  if (page.answer_row > kScreenRows) out_.Write(", below the screen");
}

void TextPreview::BeyondRow(std::int64_t row, const ScreenRow& cells) {
  Row(cells);
  out_.Write(" row ").WriteNumber(row).Write(", below the screen\n");
}

void TextPreview::LaterRow(int row, const ScreenRow& cells) {
  Row(cells);
  out_.Write(" row ").WriteNumber(row).Write(", drawn after the rows above\n");
}

void TextPreview::Unknown(std::string_view token, std::size_t length) {
  out_.Write("Not drawn: [").WritePc(token, Escape::kNone);
  out_.Write(length > token.size() ? "\xE2\x80\xA6]" : "]");  // …
  if (token.find('[') != std::string_view::npos) {
    out_.Write(" (a \"[\" left open takes in the text up to the next \"]\")");
  }
  out_.Write("\n");
}

void TextPreview::PageEnd(const PreviewPage& page, bool shown_early) {
  if (shown_early) {
    out_.Write("Page ").WriteNumber(page.number).Write(" ends");
    Answer(page);
    out_.Write("\n");
  }
  // The empty line parts the page from what follows, also for page 0.
  out_.Write("\n");
}

void TextPreview::NoDisplay(std::string_view why) {
  out_.Write("No display: ").Write(why).Write("\n\n");
}

void TextPreview::Finish(bool tokens_dropped) {
  if (tokens_dropped) {
    out_.Write("Not drawn: more distinct unknown tokens than are listed here\n");
  }
  out_.Flush();
}

void TextPreview::Row(const ScreenRow& cells) {
  const PreviewOut::Glyphs& glyphs = out_.PageGlyphTable();
  const std::span<const unsigned char> row(cells.glyphs);
  char* at = Append(out_.Reserve(kRowRoom), kBoxSide);
  if (colour_) {
    int shown = kNoColours;
    for (int from = 0; from < kScreenColumns;) {
      const int to = cells.ShownRunEnd(from);
      if (cells.Shown(from) != shown) {
        shown = cells.Shown(from);
        const auto pair = static_cast<unsigned char>(shown);
        // The leading 0 clears earlier attributes. The longest escape written here is 11 bytes;
        // the size passed leaves a place for snprintf's NUL, which the returned length leaves out,
        // so the next glyph overwrites it.
        at += std::snprintf(at, kMaxColourEscape + 1, "\x1B[0;%d;%dm",
                            AnsiColour(Foreground(pair), kAnsiForeground, kAnsiBrightForeground),
                            AnsiColour(Background(pair), kAnsiBackground, kAnsiBrightBackground));
      }
      at = glyphs.Append(at, row.subspan(from, to - from));
      from = to;
    }
    // Colours go off before the right side, so the frame and a label after it keep the terminal's
    // own.
    at = Append(at, kColoursOff);
  } else {
    at = glyphs.Append(at, row);
  }
  out_.Commit(Append(at, kBoxSide));
}

}  // namespace vornel
