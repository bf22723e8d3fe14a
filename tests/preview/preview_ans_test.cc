// The preview's screen as an ANSI file: the bytes of each row, the cells an ANSI file
// cannot carry, and every field of the SAUCE record.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "preview/display_text.h"
#include "preview/preview_ans.h"
#include "preview/screen.h"

namespace vornel {
namespace {

using UncarriedCell = std::tuple<int, int, unsigned char>;

// Display text drawn on a screen and written as a picture.
struct Picture {
  // Every member is built before this body runs, so Note can append to `uncarried` although that
  // is declared last. Drawing has to come before the picture is written, because the picture is
  // taken from the screen as `text` left it.
  Picture(const std::string& text, const AnsDetails& details) {
    display.WriteBytes(text);
    // The result is copied into a string of its own, which the tests can then search and slice
    // without going back to `buffer`.
    bytes = std::string(
        DrawAnsPicture(screen, details, buffer, OnUncarriedByte::Member<&Picture::Note>(*this)));
  }
  // The screen and the display each take a handler, so both need one here, but no test in this
  // suite looks at what they report.
  void Beyond(std::int64_t, const ScreenRow&) {}
  void Unknown(std::string_view) {}
  void Note(int row, int column, unsigned char byte) { uncarried.emplace_back(row, column, byte); }
  // The bytes of row `row` (1 to 25), from its placing on.
  std::string Row(int row) const {
    // The bracket before the number keeps row 2 from matching inside the placing of row 12.
    const std::size_t start = bytes.find("\x1B[" + std::to_string(row) + ";1H");
    // Row 25 has no row after it and ends at the end-of-file mark. The first 0x1A is the right one
    // because a cell holding that byte is written as a blank.
    const std::size_t end = row == kScreenRows
                                ? bytes.find('\x1A')
                                : bytes.find("\x1B[" + std::to_string(row + 1) + ";1H");
    // A row that was never placed makes `start` npos, and substr then throws std::out_of_range. If
    // only the next placing is missing, the count is huge and the rest of the file comes back, so
    // the comparison fails.
    return bytes.substr(start, end - start);
  }
  // Returned by value, so the record outlives a temporary Picture, as in the tests that write
  // `Picture(...).Record()`.
  std::string Record() const { return bytes.substr(bytes.size() - kSauceSize); }

  // Must stay above `display`: members are initialised in the order of their declaration, and
  // `display` is given this screen.
  Screen screen{OnBeyondRow::Member<&Picture::Beyond>(*this)};
  DisplayText display{screen, OnUnknownToken::Member<&Picture::Unknown>(*this)};
  char buffer[kMaxAnsSize];
  std::string bytes;
  std::vector<UncarriedCell> uncarried;
};

// One full row of blanks; expectations with escapes in them cut it by the number of cells already
// drawn.
const std::string kBlanks(kScreenColumns, ' ');

// Fills `text` up to the 80 columns: "Hi" gets 78 blanks, and a text of exactly 80 gets none.
// Longer text makes substr throw. Escapes would count as columns, so `text` must hold drawn cells
// only.
std::string Padded(const std::string& text) { return text + kBlanks.substr(text.size()); }

// `row` counts from 1, and `uncarried` lists the row, column and byte of each cell reported over
// the whole picture, not just in that row. Left empty, it demands that no cell was reported.
struct RowCase {
  const char* name;
  std::string text;
  int row;
  std::string bytes;  // the row's, its placing included
  std::vector<UncarriedCell> uncarried = {};
};

// GoogleTest finds this by its argument's type and prints the name instead of the raw members with
// their escape bytes.
void PrintTo(const RowCase& c, std::ostream* os) { *os << c.name; }

class AnsRows : public testing::TestWithParam<RowCase> {};

TEST_P(AnsRows, CarryTheCellsOfTheScreen) {
  const RowCase& c = GetParam();
  const Picture picture(c.text, {});
  EXPECT_EQ(picture.Row(c.row), c.bytes);
  EXPECT_EQ(picture.uncarried, c.uncarried);
}

// The last argument turns each case's name into the test's name, so names must be unique and hold
// only letters and digits. In the expected escapes a bright foreground adds 1 and a bright
// background adds 5 to the plain colour: yellow is 1 with 33, light cyan behind text is 5 with 46.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnsRows,
    testing::Values(
        RowCase{"StartColours", "Hi", 1, "\x1B[1;1H\x1B[0;37;40m" + Padded("Hi")},
        // The colours of the row before go on: no escape where nothing changes.
        RowCase{"SecondRowKeepsColours", "a\nb", 2, "\x1B[2;1H" + Padded("b")},
        RowCase{"BrightForegroundIsBold", "[yellow]Y[blue]B", 1,
                "\x1B[1;1H\x1B[0;1;33;40mY\x1B[0;34;40mB\x1B[0;37;40m" + kBlanks.substr(2)},
        RowCase{"BrightBackgroundIsBlink", "[black on lightcyan]C", 1,
                "\x1B[1;1H\x1B[0;5;30;46mC\x1B[0;37;40m" + kBlanks.substr(1)},
        RowCase{"PcRedIsAnsiOne", "[red on brown]R", 1,
                "\x1B[1;1H\x1B[0;31;43mR\x1B[0;37;40m" + kBlanks.substr(1)},
        // The clear blanks every row in the colours then in effect, the last one too.
        RowCase{"ClearInBlue", "[white on blue][cls]", kScreenRows, "\x1B[25;1H" + kBlanks},
        RowCase{"ClearInBlueFirstRow", "[white on blue][cls]", 1,
                "\x1B[1;1H\x1B[0;1;37;44m" + kBlanks},
        // Column 80 is drawn and the next row is placed, with no line end between.
        RowCase{"FullRow", std::string(kScreenColumns, 'x') + "y", 1,
                "\x1B[1;1H\x1B[0;37;40m" + std::string(kScreenColumns, 'x')},
        RowCase{"FullRowWraps", std::string(kScreenColumns, 'x') + "y", 2,
                "\x1B[2;1H" + Padded("y")},
        RowCase{"EndOfFileMark",
                "a\x1A"
                "b",
                1,
                "\x1B[1;1H\x1B[0;37;40m" + Padded("a b"),
                {{1, 2, 0x1A}}},
        RowCase{"EscapeAndCarriageReturn",
                "\x1B\r",
                3 - 2,
                "\x1B[1;1H\x1B[0;37;40m" + kBlanks,
                {{1, 1, 0x1B}, {1, 2, 0x0D}}},
        // What runs past row 25 is not on the screen; row 25 keeps what was drawn there.
        RowCase{"PastRow25", "[locate 25 1]last\nbelow", kScreenRows,
                "\x1B[25;1H" + Padded("last")}),
    [](const testing::TestParamInfo<RowCase>& info) { return std::string(info.param.name); });

// Blank rows are placed too, so an empty text still has to give all 25 placings.
TEST(AnsPicture, EveryRowIsPlacedSoThePictureHasItsFullSize) {
  const Picture picture("", {});
  for (int row = 1; row <= kScreenRows; ++row) {
    EXPECT_NE(picture.bytes.find("\x1B[" + std::to_string(row) + ";1H"), std::string::npos) << row;
  }
  EXPECT_EQ(picture.bytes.find("\r"), std::string::npos);
  EXPECT_EQ(picture.bytes.find("\n"), std::string::npos);
}

// The costliest picture: no cell shares its colours with the one before, so each needs an escape
// of its own.
TEST(AnsPicture, ColoursChangingAtEveryCellStillFit) {
  std::string text;
  for (int cell = 0; cell < kScreenRows * kScreenColumns; ++cell) {
    // A row has an even number of cells, so each row starts with x and the row before it ended
    // with y. The first cell of row 25 therefore needs its escape as well.
    text += cell % 2 == 0 ? "[white on yellow]x" : "[black on lightgray]y";
  }
  const Picture picture(text, {});
  EXPECT_LE(picture.bytes.size(), kMaxAnsSize);
  // The placing takes 7 bytes, an x with its escape 15 and a y with its escape 11, so the row is 7
  // + 40 * 26 = 1047 bytes.
  EXPECT_EQ(picture.Row(kScreenRows).size(),
            std::string("\x1B[25;1H").size() + kScreenColumns / 2 *
                                                   (std::string("\x1B[0;1;5;37;43mx").size() +
                                                    std::string("\x1B[0;30;47my").size()));
}

// The record's fields, by their places in the last 128 bytes.
struct Sauce {
  // Each offset is the one before plus that field's size, ending at 106 + 22 = 128. `id` takes the
  // five letters and the two version digits together, and `info3_4` reads two 16-bit fields as one
  // number, since both are expected to be zero.
  explicit Sauce(const std::string& record)
      : id(record.substr(0, 7)),
        title(record.substr(7, 35)),
        author(record.substr(42, 20)),
        group(record.substr(62, 20)),
        date(record.substr(82, 8)),
        file_size(Little(record, 90, 4)),
        data_type(Little(record, 94, 1)),
        file_type(Little(record, 95, 1)),
        columns(Little(record, 96, 2)),
        rows(Little(record, 98, 2)),
        info3_4(Little(record, 100, 4)),
        comments(Little(record, 104, 1)),
        flags(Little(record, 105, 1)),
        font(record.substr(106, 22)) {}
  // Reads a little-endian number of at most four bytes, starting from its highest byte. For the
  // columns, 0x00 is taken first and then 0x50, which gives 80. The cast keeps bytes from 0x80 up
  // from being sign-extended into the higher bits.
  static std::uint32_t Little(const std::string& bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
      value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
  }
  std::string id, title, author, group, date;
  std::uint32_t file_size, data_type, file_type, columns, rows, info3_4, comments, flags;
  std::string font;
};

// The font is padded with NUL bytes, unlike the title, author and group, which are padded with
// blanks. A name longer than 22 would wrap the count round.
std::string Font(const std::string& name) { return name + std::string(22 - name.size(), '\0'); }

TEST(SauceRecord, HoldsTheSizeTypesAndBlanksOfEveryPicture) {
  const Picture picture("text", {"Title", CodePage::k437, 0});
  const Sauce sauce(picture.Record());
  EXPECT_EQ(sauce.id, "SAUCE00");
  EXPECT_EQ(sauce.author, std::string(20, ' '));
  EXPECT_EQ(sauce.group, std::string(20, ' '));
  // The size covers the picture alone, without the record and the single 0x1A before it. That
  // leaves no room for a comment block, in line with the comment count of 0.
  EXPECT_EQ(sauce.file_size, picture.bytes.size() - kSauceSize - 1);
  EXPECT_EQ(picture.bytes[sauce.file_size], '\x1A');
  EXPECT_EQ(sauce.data_type, 1u);
  EXPECT_EQ(sauce.file_type, 1u);
  EXPECT_EQ(sauce.columns, 80u);
  EXPECT_EQ(sauce.rows, 25u);
  EXPECT_EQ(sauce.info3_4, 0u);
  EXPECT_EQ(sauce.comments, 0u);
  // The mark after the picture is also the first 0x1A in the file, so a reader that stops at the
  // mark has seen the whole picture.
  EXPECT_EQ(picture.bytes.find('\x1A'), sauce.file_size);
}

struct TitleCase {
  const char* name;
  std::string title;
  std::string expected;  // unpadded
};

void PrintTo(const TitleCase& c, std::ostream* os) { *os << c.name; }

class SauceTitles : public testing::TestWithParam<TitleCase> {};

// `expected` may be at most 35 bytes long, or the count of blanks wraps round.
TEST_P(SauceTitles, AreTheDrawnTextCutAndPadded) {
  const TitleCase& c = GetParam();
  const Sauce sauce(Picture("", {c.title, CodePage::k437, 0}).Record());
  EXPECT_EQ(sauce.title, c.expected + std::string(35 - c.expected.size(), ' '));
}

// Title lengths 34, 35 and 36 stand either side of the field's size: one blank is added, none is,
// and the last byte is dropped. The literal with \x1A is split because the c after it would
// otherwise be read as a hex digit.
INSTANTIATE_TEST_SUITE_P(
    Cases, SauceTitles,
    testing::Values(TitleCase{"Plain", "News", "News"},
                    TitleCase{"MarkUpLeftOut", "[yellow]Big[white on blue] news", "Big news"},
                    TitleCase{"OpenBracketIsText", "a [b", "a [b"},
                    TitleCase{"PageBytesKept", "\x8E\x99\xE1", "\x8E\x99\xE1"},
                    TitleCase{"TabAndMarkAsBlanks",
                              "a\tb\x1A"
                              "c",
                              "a b c"},
                    TitleCase{"Cut34", std::string(34, 'a'), std::string(34, 'a')},
                    TitleCase{"Cut35", std::string(35, 'b'), std::string(35, 'b')},
                    TitleCase{"Cut36", std::string(36, 'c'), std::string(35, 'c')}),
    [](const testing::TestParamInfo<TitleCase>& info) { return std::string(info.param.name); });

// Seconds from the start of 1970 in UTC, negative before it.
struct DateCase {
  std::int64_t seconds;
  const char* date;
};

// Most times sit on either side of a midnight: 946684799 is the last second of 1999 and 946684800
// the first of 2000. February 2000 has a 29th, although the year ends a century. For -1 the day
// must be rounded down; cutting towards zero would give 19700101.
TEST(SauceRecord, DateIsTheUtcDayOfTheTime) {
  for (const DateCase& c :
       {DateCase{0, "19700101"}, DateCase{946684799, "19991231"}, DateCase{946684800, "20000101"},
        DateCase{951868799, "20000229"}, DateCase{951868800, "20000301"},
        DateCase{1799107199, "20270104"}, DateCase{-1, "19691231"}}) {
    EXPECT_EQ(Sauce(Picture("", {"", CodePage::k437, c.seconds}).Record()).date, c.date)
        << c.seconds;
  }
}

struct FontCase {
  CodePage page;
  const char* font;
};

// Code page 437 is the plain font name; the other pages add their number.
TEST(SauceRecord, FontNamesTheCodePage) {
  for (const FontCase& c :
       {FontCase{CodePage::k437, "IBM VGA"}, FontCase{CodePage::k737, "IBM VGA 737"},
        FontCase{CodePage::k866, "IBM VGA 866"}, FontCase{CodePage::k869, "IBM VGA 869"}}) {
    EXPECT_EQ(Sauce(Picture("", {"", c.page, 0}).Record()).font, Font(c.font)) << c.font;
  }
}

struct FlagCase {
  const char* text;
  std::uint32_t flags;
};

// iCE colours only where a bright background is drawn; the letters 8 pixels apart.
TEST(SauceRecord, FlagsSayIceColoursWhereABrightBackgroundIsUsed) {
  // The bit 0x02 is expected everywhere, and 0x01 joins it for a bright background only. Light
  // gray is not bright, a bright foreground does not count, and the yellow left by a clear does,
  // though no letter is drawn on it.
  for (const FlagCase& c :
       {FlagCase{"[white on blue]x", 0x02}, FlagCase{"[white on lightgray]x", 0x02},
        FlagCase{"[black on darkgray]x", 0x03}, FlagCase{"[white on yellow][cls]", 0x03},
        FlagCase{"[yellow on blue]x", 0x02}}) {
    EXPECT_EQ(Sauce(Picture(c.text, {}).Record()).flags, c.flags) << c.text;
  }
}

}  // namespace
}  // namespace vornel
