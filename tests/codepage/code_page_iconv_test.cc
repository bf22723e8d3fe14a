// The code page tables against the C library's iconv, the reference they were
// generated from: every byte of every page, and real text in each page's languages.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "codepage/code_page.h"
#include "support/run_program.h"
#include "support/scratch_dir.h"

namespace vornel {
namespace {

using test_support::Escaped;

// Why this host cannot ask iconv, or nullptr when it can.
const char* CannotAskIconv() {
  if (std::string(ICONV_PROGRAM).empty()) return "no iconv on this host";
  if (!test_support::FileExists(ICONV_PROGRAM)) return "iconv has gone since the build";
  return nullptr;
}

std::string Charset(CodePage page) { return "CP" + std::to_string(CodePageNumber(page)); }

// What iconv writes for `bytes` with `arguments`, or nothing when it fails.
std::optional<std::string> Iconv(const std::vector<std::string>& arguments,
                                 const std::string& bytes) {
  const test_support::ScratchDir scratch;
  test_support::WriteFile(scratch / "in", bytes);
  std::vector<std::string> with_input = arguments;
  with_input.push_back(scratch / "in");
  const test_support::ProgramResult result =
      test_support::RunProgram(ICONV_PROGRAM, with_input, scratch.path());
  EXPECT_EQ(result.standard_error, "");
  if (result.exit_status != 0) return std::nullopt;
  return result.standard_output;
}

std::vector<char32_t> FromUtf32Le(const std::string& bytes) {
  std::vector<char32_t> code_points;
  for (std::size_t i = 0; i + 4 <= bytes.size(); i += 4) {
    char32_t code_point = 0;
    for (std::size_t k = 4; k-- > 0;) {
      code_point = code_point << 8 | static_cast<unsigned char>(bytes[i + k]);
    }
    code_points.push_back(code_point);
  }
  return code_points;
}

TEST(CodePageIconv, EveryByteOfEveryPageIsWhatIconvReads) {
  if (const char* reason = CannotAskIconv()) GTEST_SKIP() << reason;
  for (const CodePage page : kCodePages) {
    // The lower half at once: iconv defines all of it.
    std::string lower;
    for (unsigned byte = 0; byte < 0x80; ++byte) lower.push_back(static_cast<char>(byte));
    const auto read_lower = Iconv({"-f", Charset(page), "-t", "UTF-32LE"}, lower);
    ASSERT_TRUE(read_lower) << Charset(page);
    const std::vector<char32_t> lower_points = FromUtf32Le(*read_lower);
    ASSERT_EQ(lower_points.size(), 0x80u) << Charset(page);
    for (unsigned byte = 0; byte < 0x80; ++byte) {
      EXPECT_EQ(CharacterOf(page, static_cast<unsigned char>(byte)), lower_points[byte])
          << Charset(page) << " byte " << byte;
    }
    // The upper half a byte to a line, undefined bytes dropped (-c): an empty line is a
    // byte iconv does not define.
    std::string upper;
    for (unsigned byte = 0x80; byte < 0x100; ++byte) {
      upper.push_back(static_cast<char>(byte));
      upper.push_back('\n');
    }
    const auto read_upper = Iconv({"-c", "-f", Charset(page), "-t", "UTF-32LE"}, upper);
    ASSERT_TRUE(read_upper) << Charset(page);
    std::vector<std::vector<char32_t>> lines(1);
    for (const char32_t code_point : FromUtf32Le(*read_upper)) {
      if (code_point == U'\n') {
        lines.emplace_back();
      } else {
        lines.back().push_back(code_point);
      }
    }
    ASSERT_EQ(lines.size(), 0x81u) << Charset(page);
    for (unsigned byte = 0x80; byte < 0x100; ++byte) {
      const std::vector<char32_t>& line = lines[byte - 0x80];
      ASSERT_LE(line.size(), 1u) << Charset(page) << " byte " << byte;
      const std::optional<char32_t> expected =
          line.empty() ? std::nullopt : std::optional<char32_t>(line[0]);
      EXPECT_EQ(CharacterOf(page, static_cast<unsigned char>(byte)), expected)
          << Charset(page) << " byte " << byte;
    }
  }
}

// The code points of well-formed UTF-8 text, as the test's rows are.
std::vector<char32_t> FromUtf8(const std::string& text) {
  std::vector<char32_t> code_points;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t code_point = length == 1 ? lead : lead & (0x7Fu >> length);
    for (std::size_t k = 1; k < length; ++k) {
      code_point = code_point << 6 | (static_cast<unsigned char>(text[i + k]) & 0x3Fu);
    }
    code_points.push_back(code_point);
    i += length;
  }
  return code_points;
}

// Lines in the languages each page serves: every character has its byte on the page,
// and the bytes are the ones iconv writes.
TEST(CodePageIconv, TextInEachPagesLanguagesIsWhatIconvWrites) {
  const struct {
    CodePage page;
    const char* text;
  } kRows[] = {
      {CodePage::k437, "Grüße aus Köln, Müller & Söhne"},                  // German
      {CodePage::k850, "Grüße aus Köln, Müller & Söhne"},                  //
      {CodePage::k850, "¿Qué año? ¡Olé! Ángel, Íñigo, Óscar, Úrsula"},     // Spanish
      {CodePage::k850, "À l'été, Noël à Évreux: ça, où, Ô Ç È"},           // French
      {CodePage::k863, "À l'été, Noël à Québec: ça, où, È Ê Ë"},           //
      {CodePage::k860, "São João: ação, coração, Ã Õ Ç Á"},                // Portuguese
      {CodePage::k850, "São João: ação, coração, Ã Õ Ç Á"},                //
      {CodePage::k852, "Příliš žluťoučký kůň úpěl ďábelské ódy"},          // Czech
      {CodePage::k852, "Zażółć gęślą jaźń, ŁÓDŹ, Świętokrzyskie"},         // Polish
      {CodePage::k857, "Işık ğüşöç, İstanbul, ĞÜŞÖÇ ı"},                   // Turkish
      {CodePage::k866, "Съешь же ещё этих мягких французских булок, ЁЖ"},  // Russian
      {CodePage::k855, "Съешь же ещё этих мягких французских булок, ЁЖ"},  //
      {CodePage::k737, "Καλημέρα κόσμε, ΆΈΉΊΌΎΏ ϊϋ"},                      // Greek
      {CodePage::k869, "Καλημέρα κόσμε, ΐΰ ΆΈΉΊΌΎΏ"},                      //
      {CodePage::k862, "שלום עולם, ץףךםן"},                                // Hebrew
      {CodePage::k861, "Þórður og Ýmir á Íslandi, Ð Æ"},                   // Icelandic
      {CodePage::k865, "Blåbærsyltetøy, ÆØÅ æøå"},                         // Nordic
  };
  for (const auto& row : kRows) {
    std::string ours;
    for (const char32_t code_point : FromUtf8(row.text)) {
      const auto byte = ByteOf(row.page, code_point);
      ASSERT_TRUE(byte) << Charset(row.page) << " lacks U+" << std::hex
                        << static_cast<unsigned long>(code_point) << " of " << row.text;
      ours.push_back(static_cast<char>(*byte));
    }
    EXPECT_NE(ours, row.text) << "a row with nothing beyond ASCII";
    if (const char* reason = CannotAskIconv()) GTEST_SKIP() << reason;
    const auto theirs = Iconv({"-f", "UTF-8", "-t", Charset(row.page)}, row.text);
    ASSERT_TRUE(theirs) << Charset(row.page) << " " << row.text;
    EXPECT_EQ(Escaped(ours), Escaped(*theirs)) << Charset(row.page) << " " << row.text;
  }
}

}  // namespace
}  // namespace vornel
