#include "check/utf8_to_cp437.h"

#include <cstdint>

namespace vornel {
namespace {

constexpr unsigned char kFirstHighByte = 0x80;
// FF is a second no-break space in the code page; a plain space is what a caller sees.
constexpr unsigned char kLastHighByte = 0xFE;
constexpr char32_t kFirstPrintable = 0x20;
constexpr char32_t kLastPrintable = 0x7E;

// The characters at bytes 80 to FE, in byte order.
constexpr char16_t kHighCharacters[kLastHighByte - kFirstHighByte + 1] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 88
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  // 98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // A8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // C8
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // D8
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // E0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // E8
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0,          // F8
};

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

Cp437Text ToCp437(char32_t code_point) {
  if (code_point >= kFirstPrintable && code_point <= kLastPrintable) {
    const char ascii = static_cast<char>(code_point);
    return Text(std::string_view(&ascii, 1), true);
  }
  for (std::size_t i = 0; i < sizeof kHighCharacters / sizeof kHighCharacters[0]; ++i) {
    if (kHighCharacters[i] == code_point) {
      const char byte = static_cast<char>(kFirstHighByte + i);
      return Text(std::string_view(&byte, 1), true);
    }
  }
  for (const PlainForm& form : kPlainForms) {
    if (form.code_point == code_point) return Text(form.text, true);
  }
  return Text("?", false);
}

}  // namespace vornel
