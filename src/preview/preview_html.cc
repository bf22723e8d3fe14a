/*
 * Turns the calls a preview makes into one HTML document, written through the buffered PreviewOut.
 * Start has to come first, since it writes the head and the style rules, and Finish last, since it
 * closes the document and flushes. In between, open_ remembers which list, block of rows or
 * paragraph is still open, so that the next call continues it or closes it through Enter. PageEnd
 * keeps the page count and the first titles, from which Finish builds the contents.
 */
#include "preview/preview_html.h"

#include <cstdio>
#include <cstring>
#include <span>

#include "news/file_names.h"

namespace vornel {
namespace {

// The VGA text mode's palette, the colours a PC caller sees, by PC colour number.
constexpr std::string_view kPalette[16] = {
    "#000000", "#0000aa", "#00aa00", "#00aaaa", "#aa0000", "#aa00aa", "#aa5500", "#aaaaaa",
    "#555555", "#5555ff", "#55ff55", "#55ffff", "#ff5555", "#ff55ff", "#ffff55", "#ffffff"};

// The order numbers place a page's parts whatever order they are written in: findings that arrive
// before the heading still show below the rows. The style element stays open here, because Start
// adds the colour rules and then closes it.
constexpr std::string_view kHead =
    "<!DOCTYPE html>\n"
    "<html lang=\"en\">\n"
    "<head>\n"
    "<meta charset=\"utf-8\">\n"
    "<title>The news display as callers see it</title>\n"
    "<style>\n"
    "body{background:#1c1c1c;color:#ddd;font-family:sans-serif;margin:1em}\n"
    "a{color:#8cf}\n"
    ".page{display:flex;flex-direction:column;align-items:flex-start;margin:0 0 2em}\n"
    ".page h2{order:0;font-size:1.1em;margin:0 0 .4em}\n"
    "h2 small{font-weight:normal;color:#aaa}\n"
    "pre{order:1;margin:0;white-space:pre;font-family:\"DejaVu Sans Mono\",\"Cascadia Mono\","
    "Consolas,\"Liberation Mono\",\"Courier New\",monospace;font-size:16px;line-height:1.2;"
    "background:#000;color:#aaa}\n"
    "pre.screen{border:2px solid #444}\n"
    // A span as a box of its own fills its row's whole height, as a cell does, where a
    // run of text paints only its font's height: the rows touch at every width and zoom.
    "pre span{display:inline-block;vertical-align:top}\n"
    "pre.beyond{order:2;border:2px dashed #444;border-top:0}\n"
    "pre .where{background:#1c1c1c;color:#999;font-style:italic}\n"
    ".findings{order:3;font-family:monospace;margin:.5em 0;padding-left:1.2em}\n"
    ".unknown{order:4;margin:.2em 0}\n"
    ".answer,.nodisplay{order:5;margin:.2em 0}\n";

constexpr std::string_view kSpanClose = "</span>";
// "<span class="f15 b15">", the longest opening of a cell's colours.
constexpr std::size_t kMaxSpanOpen = 22;
// What one row of cells may take: each cell closing and opening colours and writing
// the longest glyph.
constexpr std::size_t kRowRoom =
    kScreenColumns * (kSpanClose.size() + kMaxSpanOpen + HtmlPreview::Glyphs::kRoom) +
    kSpanClose.size();
// Reserve can empty the buffer but not enlarge it, so a row asking for more than the buffer holds
// would be written past its end.
static_assert(kRowRoom <= PreviewOut::kMaxReserve);

char* Append(char* at, std::string_view text) {
  std::memcpy(at, text.data(), text.size());
  return at + text.size();
}

// A PC colour number, 0 to 15.
char* AppendColour(char* at, unsigned char colour) {
  // Colour 14 gives '1' then '4', colour 7 just '7'; a fixed '1' is enough as long as colours stay
  // below 20.
  if (colour >= 10) *at++ = '1';
  *at++ = static_cast<char>('0' + colour % 10);
  return at;
}

}  // namespace

HtmlPreview::HtmlPreview(PreviewOut& out)
    : out_(out), glyphs_([&out](unsigned char byte) {
        // The entity is tried first, so that ampersands, angle brackets and quotes in the cells
        // are not read as mark-up; other bytes take the glyph of the output's code page.
        const std::string_view entity = PreviewOut::HtmlEntity(byte);
        return entity.empty() ? out.PageGlyphTable().Text(byte) : entity;
      }) {}

void HtmlPreview::Start() {
  out_.Write(kHead);
  char rule[64];
  for (int colour = 0; colour < 16; ++colour) {
    const std::string_view value = kPalette[colour];
    // snprintf returns the full length even when it cuts, so the view is right only while a rule
    // fits: the longest, for colours 10 to 15, is 44 bytes of the 64.
    out_.Write(
        std::string_view(rule, static_cast<std::size_t>(std::snprintf(
                                   rule, sizeof rule, ".f%d{color:%.*s}.b%d{background:%.*s}\n",
                                   colour, static_cast<int>(value.size()), value.data(), colour,
                                   static_cast<int>(value.size()), value.data()))));
  }
  out_.Write(
      "</style>\n"
      "</head>\n"
      "<body>\n"
      "<h1>The news display as callers see it</h1>\n"
      "<p>Each page as it stands when the Y/N prompt waits, on an 80 by 25 screen. "
      "<a href=\"#contents\">Contents</a></p>\n");
}

void HtmlPreview::Enter(Open part, std::string_view opening) {
  // Findings that follow each other share one list, and rows likewise one block, as the opening is
  // written only on a change. Asking for kNothing with an empty opening just closes what is open.
  if (open_ == part) return;
  switch (open_) {
    case Open::kNothing:
      break;
    case Open::kFindings:
      out_.Write("</ul>\n");
      break;
    case Open::kRows:
      out_.Write("</pre>\n");
      break;
    case Open::kUnknown:
      out_.Write("</p>\n");
      break;
  }
  open_ = part;
  out_.Write(opening);
}

void HtmlPreview::ReportLine(std::string_view line) {
  Enter(Open::kFindings, "<ul class=\"findings\">\n");
  out_.Write("<li>").WriteReport(line, Escape::kHtml).Write("</li>\n");
}

void HtmlPreview::PageStart(const PreviewPage& page) {
  Enter(Open::kNothing, "");
  out_.Write("<section class=\"page\" id=\"page-").WriteNumber(page.number).Write("\">\n");
}

void HtmlPreview::Screen(const PreviewPage& page, const vornel::Screen& screen) {
  Enter(Open::kNothing, "");
  if (page.number == 0) {
    out_.Write("<h2>No pages <small>the display holds only its closing label</small></h2>\n");
  } else {
    out_.Write("<h2>Page ").WriteNumber(page.number).Write(": \xE2\x80\x9C");  // “
    out_.WritePc(page.title, Escape::kHtml).Write("\xE2\x80\x9D <small>");     // ”
    out_.Write(kNewsFileName).Write(" line ").WriteNumber(page.news_line);
    // Where the prompt's place is not known yet it is left out here; PageEnd gives it when
    // shown_early is set.
    if (page.answer_known) Answer(page);
    out_.Write("</small></h2>\n");
  }
  // No line end after the tag: a browser would drop it, the first row would not.
  out_.Write("<pre class=\"screen\">");
  for (int row = 1; row <= kScreenRows; ++row) {
    if (row > 1) out_.Write("\n");
    Row(screen.Row(row));
  }
  out_.Write("</pre>\n");
}

void HtmlPreview::Answer(const PreviewPage& page) {
  if (page.answer_row == 0) {
    if (page.number != 0) out_.Write(", no Y/N prompt");
    return;
  }
  out_.Write(", the answer goes to row ").WriteNumber(page.answer_row);
  out_.Write(", column ").WriteNumber(page.answer_column);
  if (page.answer_row > kScreenRows) out_.Write(", below the screen");
}

void HtmlPreview::BeyondRow(std::int64_t row, const ScreenRow& cells) {
  // This test must precede Enter, which sets open_ to kRows: the first row would otherwise get a
  // line end before its cells. LaterRow does the same, so both kinds of row can share one block.
  if (open_ == Open::kRows) out_.Write("\n");
  Enter(Open::kRows, "<pre class=\"beyond\">");
  Row(cells);
  out_.Write("<span class=\"where\"> row ").WriteNumber(row).Write(", below the screen</span>");
}

void HtmlPreview::LaterRow(int row, const ScreenRow& cells) {
  if (open_ == Open::kRows) out_.Write("\n");
  Enter(Open::kRows, "<pre class=\"beyond\">");
  Row(cells);
  out_.Write("<span class=\"where\"> row ").WriteNumber(row);
  out_.Write(", drawn after the rows above</span>");
}

void HtmlPreview::Unknown(std::string_view token, std::size_t length) {
  Enter(Open::kUnknown, "<p class=\"unknown\">Not drawn:");
  out_.Write(" <code>[").WritePc(token, Escape::kHtml);
  // A length beyond the token's own size means that only its start was handed over, which the
  // ellipsis shows.
  out_.Write(length > token.size() ? "\xE2\x80\xA6]</code>" : "]</code>");  // …
  if (token.find('[') != std::string_view::npos) {
    out_.Write(
        " (a \xE2\x80\x9C[\xE2\x80\x9D left open takes in the text up to the next "
        "\xE2\x80\x9C]\xE2\x80\x9D)");
  }
}

void HtmlPreview::PageEnd(const PreviewPage& page, bool shown_early) {
  Enter(Open::kNothing, "");
  if (shown_early) {
    out_.Write("<p class=\"answer\">Page ").WriteNumber(page.number).Write(" ends");
    Answer(page);
    out_.Write("</p>\n");
  }
  out_.Write("</section>\n");
  if (page.number == 0) return;
  // Finish takes this as the count of pages and links to each number up to it, so pages have to
  // come numbered 1, 2, 3 without gaps.
  pages_ = page.number;
  if (page.number <= kContentsTitles) {
    Title& title = titles_[page.number - 1];
    // Copied as PC bytes, cut to the array and without an ending NUL; length says how many count.
    // Finish turns them into glyphs.
    title.length = page.title.copy(title.text, sizeof title.text);
  }
}

void HtmlPreview::NoDisplay(std::string_view why) {
  Enter(Open::kNothing, "");
  out_.Write("<p class=\"nodisplay\">No display: ").Write(why).Write("</p>\n");
}

void HtmlPreview::Finish(bool tokens_dropped) {
  Enter(Open::kNothing, "");
  if (tokens_dropped) {
    out_.Write("<p>Not drawn: more distinct unknown tokens than are listed here</p>\n");
  }
  out_.Write("<nav id=\"contents\">\n<h2>Contents</h2>\n");
  if (pages_ == 0) out_.Write("<p>No pages.</p>\n");
  if (pages_ > 0) out_.Write("<ol>\n");
  // With 300 pages the list links 1 to 256 by title, and the paragraph after it links 257 to 300
  // by number.
  for (std::int64_t page = 1; page <= pages_ && page <= kContentsTitles; ++page) {
    const Title& title = titles_[page - 1];
    out_.Write("<li><a href=\"#page-").WriteNumber(page).Write("\">");
    out_.WritePc(std::string_view(title.text, title.length), Escape::kHtml).Write("</a></li>\n");
  }
  if (pages_ > 0) out_.Write("</ol>\n");
  if (pages_ > kContentsTitles) {
    out_.Write("<p>Pages ").WriteNumber(kContentsTitles + 1).Write(" on:");
    for (std::int64_t page = kContentsTitles + 1; page <= pages_; ++page) {
      out_.Write(" <a href=\"#page-").WriteNumber(page).Write("\">").WriteNumber(page);
      out_.Write("</a>");
    }
    out_.Write("</p>\n");
  }
  out_.Write("</nav>\n</body>\n</html>\n");
  out_.Flush();
}

void HtmlPreview::Row(const ScreenRow& cells) {
  // A row goes into the buffer in one piece: it is most of what the preview writes.
  char* at = out_.Reserve(kRowRoom);
  const std::span<const unsigned char> row(cells.glyphs);
  // Cells in the start colours get no span, as the block's own style draws them.
  unsigned char shown = kStartColours;
  for (int from = 0; from < kScreenColumns;) {
    const int to = cells.ShownRunEnd(from);
    const unsigned char colours = cells.Shown(from);
    // The old span closes before a new one opens, so spans do not nest. Ten cells in the start
    // colours, five in 14 on 1 and the rest in the start colours again give ten bare glyphs, a
    // span of classes f14 and b1 around five, then bare glyphs to the end.
    if (colours != shown) {
      if (shown != kStartColours) at = Append(at, kSpanClose);
      if (colours != kStartColours) {
        at = AppendColour(Append(at, "<span class=\"f"), Foreground(colours));
        at = Append(AppendColour(Append(at, " b"), Background(colours)), "\">");
      }
      shown = colours;
    }
    at = glyphs_.Append(at, row.subspan(from, to - from));
    from = to;
  }
  // A row ends with no span open, so the line end or the row label after it is not coloured.
  if (shown != kStartColours) at = Append(at, kSpanClose);
  out_.Commit(at);
}

}  // namespace vornel
