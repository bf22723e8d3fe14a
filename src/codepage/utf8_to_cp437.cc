#include "codepage/utf8_to_cp437.h"

#include <cstdint>
#include <optional>

namespace vornel {
namespace {

// The pages keep a second no-break space at FF; a plain space is what a caller sees.
constexpr char32_t kNoBreakSpace = 0x00A0;

// Characters a modern editor puts in for plain ones, and the plain ones.
struct PlainForm {
  char32_t code_point;
  const char* text;
};
constexpr PlainForm kPlainForms[] = {
    {0x00A0, " "},   {0x2007, " "},  {0x202F, " "},                   // no-break spaces
    {0x2018, "'"},   {0x2019, "'"},  {0x201A, "'"},  {0x201B, "'"},   // single quotes
    {0x201C, "\""},  {0x201D, "\""}, {0x201E, "\""}, {0x201F, "\""},  // double quotes
    {0x2010, "-"},   {0x2011, "-"},  {0x2012, "-"},  {0x2013, "-"},   // hyphens, dashes
    {0x2014, "-"},   {0x2015, "-"},  {0x2212, "-"},                   // and the minus
    {0x2026, "..."}, {0x2022, "*"},  {0x2192, "->"}, {0x2190, "<-"},
};

Cp437Text Text(std::string_view text, bool kept) {
  Cp437Text result;
  result.length = text.copy(result.bytes, Cp437Text::kMaxLength);
  result.kept = kept;
  return result;
}

}  // namespace

Cp437Text ToCodePage(CodePage page, char32_t code_point) {
  if (code_point != kNoBreakSpace) {
    if (const std::optional<unsigned char> byte = ByteOf(page, code_point)) {
      const char written = static_cast<char>(*byte);
      return Text(std::string_view(&written, 1), true);
    }
  }
  for (const PlainForm& form : kPlainForms) {
    if (form.code_point == code_point) return Text(form.text, true);
  }
  return Text("?", false);
}

}  // namespace vornel
