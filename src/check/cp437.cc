#include "check/cp437.h"

namespace vornel {
namespace {

// A glyph from the UTF-8 bytes of its literal.
template <std::size_t kLiteralSize>
constexpr Utf8Glyph G(const char (&utf8)[kLiteralSize]) {
  static_assert(kLiteralSize >= 2 && kLiteralSize <= 4);
  Utf8Glyph glyph{{}, static_cast<unsigned char>(kLiteralSize - 1)};
  for (std::size_t i = 0; i + 1 < kLiteralSize; ++i) glyph.bytes[i] = utf8[i];
  return glyph;
}

}  // namespace

// Four bytes a line; the comment gives the first byte and the glyphs (· for a blank).
constinit const Utf8Glyph kCp437Glyphs[256] = {
    G(" "),
    G("\xE2\x98\xBA"),
    G("\xE2\x98\xBB"),
    G("\xE2\x99\xA5"),  // 00 · ☺ ☻ ♥
    G("\xE2\x99\xA6"),
    G("\xE2\x99\xA3"),
    G("\xE2\x99\xA0"),
    G("\xE2\x80\xA2"),  // 04 ♦ ♣ ♠ •
    G("\xE2\x97\x98"),
    G("\xE2\x97\x8B"),
    G("\xE2\x97\x99"),
    G("\xE2\x99\x82"),  // 08 ◘ ○ ◙ ♂
    G("\xE2\x99\x80"),
    G("\xE2\x99\xAA"),
    G("\xE2\x99\xAB"),
    G("\xE2\x98\xBC"),  // 0C ♀ ♪ ♫ ☼
    G("\xE2\x96\xBA"),
    G("\xE2\x97\x84"),
    G("\xE2\x86\x95"),
    G("\xE2\x80\xBC"),  // 10 ► ◄ ↕ ‼
    G("\xC2\xB6"),
    G("\xC2\xA7"),
    G("\xE2\x96\xAC"),
    G("\xE2\x86\xA8"),  // 14 ¶ § ▬ ↨
    G("\xE2\x86\x91"),
    G("\xE2\x86\x93"),
    G("\xE2\x86\x92"),
    G("\xE2\x86\x90"),  // 18 ↑ ↓ → ←
    G("\xE2\x88\x9F"),
    G("\xE2\x86\x94"),
    G("\xE2\x96\xB2"),
    G("\xE2\x96\xBC"),  // 1C ∟ ↔ ▲ ▼
    G(" "),
    G("!"),
    G("\""),
    G("#"),  // 20 · ! " #
    G("$"),
    G("%"),
    G("&"),
    G("'"),  // 24 $ % & '
    G("("),
    G(")"),
    G("*"),
    G("+"),  // 28 ( ) * +
    G(","),
    G("-"),
    G("."),
    G("/"),  // 2C , - . /
    G("0"),
    G("1"),
    G("2"),
    G("3"),  // 30 0 1 2 3
    G("4"),
    G("5"),
    G("6"),
    G("7"),  // 34 4 5 6 7
    G("8"),
    G("9"),
    G(":"),
    G(";"),  // 38 8 9 : ;
    G("<"),
    G("="),
    G(">"),
    G("?"),  // 3C < = > ?
    G("@"),
    G("A"),
    G("B"),
    G("C"),  // 40 @ A B C
    G("D"),
    G("E"),
    G("F"),
    G("G"),  // 44 D E F G
    G("H"),
    G("I"),
    G("J"),
    G("K"),  // 48 H I J K
    G("L"),
    G("M"),
    G("N"),
    G("O"),  // 4C L M N O
    G("P"),
    G("Q"),
    G("R"),
    G("S"),  // 50 P Q R S
    G("T"),
    G("U"),
    G("V"),
    G("W"),  // 54 T U V W
    G("X"),
    G("Y"),
    G("Z"),
    G("["),  // 58 X Y Z [
    G("\\"),
    G("]"),
    G("^"),
    G("_"),  // 5C \ ] ^ _
    G("`"),
    G("a"),
    G("b"),
    G("c"),  // 60 ` a b c
    G("d"),
    G("e"),
    G("f"),
    G("g"),  // 64 d e f g
    G("h"),
    G("i"),
    G("j"),
    G("k"),  // 68 h i j k
    G("l"),
    G("m"),
    G("n"),
    G("o"),  // 6C l m n o
    G("p"),
    G("q"),
    G("r"),
    G("s"),  // 70 p q r s
    G("t"),
    G("u"),
    G("v"),
    G("w"),  // 74 t u v w
    G("x"),
    G("y"),
    G("z"),
    G("{"),  // 78 x y z {
    G("|"),
    G("}"),
    G("~"),
    G("\xE2\x8C\x82"),  // 7C | } ~ ⌂
    G("\xC3\x87"),
    G("\xC3\xBC"),
    G("\xC3\xA9"),
    G("\xC3\xA2"),  // 80 Ç ü é â
    G("\xC3\xA4"),
    G("\xC3\xA0"),
    G("\xC3\xA5"),
    G("\xC3\xA7"),  // 84 ä à å ç
    G("\xC3\xAA"),
    G("\xC3\xAB"),
    G("\xC3\xA8"),
    G("\xC3\xAF"),  // 88 ê ë è ï
    G("\xC3\xAE"),
    G("\xC3\xAC"),
    G("\xC3\x84"),
    G("\xC3\x85"),  // 8C î ì Ä Å
    G("\xC3\x89"),
    G("\xC3\xA6"),
    G("\xC3\x86"),
    G("\xC3\xB4"),  // 90 É æ Æ ô
    G("\xC3\xB6"),
    G("\xC3\xB2"),
    G("\xC3\xBB"),
    G("\xC3\xB9"),  // 94 ö ò û ù
    G("\xC3\xBF"),
    G("\xC3\x96"),
    G("\xC3\x9C"),
    G("\xC2\xA2"),  // 98 ÿ Ö Ü ¢
    G("\xC2\xA3"),
    G("\xC2\xA5"),
    G("\xE2\x82\xA7"),
    G("\xC6\x92"),  // 9C £ ¥ ₧ ƒ
    G("\xC3\xA1"),
    G("\xC3\xAD"),
    G("\xC3\xB3"),
    G("\xC3\xBA"),  // A0 á í ó ú
    G("\xC3\xB1"),
    G("\xC3\x91"),
    G("\xC2\xAA"),
    G("\xC2\xBA"),  // A4 ñ Ñ ª º
    G("\xC2\xBF"),
    G("\xE2\x8C\x90"),
    G("\xC2\xAC"),
    G("\xC2\xBD"),  // A8 ¿ ⌐ ¬ ½
    G("\xC2\xBC"),
    G("\xC2\xA1"),
    G("\xC2\xAB"),
    G("\xC2\xBB"),  // AC ¼ ¡ « »
    G("\xE2\x96\x91"),
    G("\xE2\x96\x92"),
    G("\xE2\x96\x93"),
    G("\xE2\x94\x82"),  // B0 ░ ▒ ▓ │
    G("\xE2\x94\xA4"),
    G("\xE2\x95\xA1"),
    G("\xE2\x95\xA2"),
    G("\xE2\x95\x96"),  // B4 ┤ ╡ ╢ ╖
    G("\xE2\x95\x95"),
    G("\xE2\x95\xA3"),
    G("\xE2\x95\x91"),
    G("\xE2\x95\x97"),  // B8 ╕ ╣ ║ ╗
    G("\xE2\x95\x9D"),
    G("\xE2\x95\x9C"),
    G("\xE2\x95\x9B"),
    G("\xE2\x94\x90"),  // BC ╝ ╜ ╛ ┐
    G("\xE2\x94\x94"),
    G("\xE2\x94\xB4"),
    G("\xE2\x94\xAC"),
    G("\xE2\x94\x9C"),  // C0 └ ┴ ┬ ├
    G("\xE2\x94\x80"),
    G("\xE2\x94\xBC"),
    G("\xE2\x95\x9E"),
    G("\xE2\x95\x9F"),  // C4 ─ ┼ ╞ ╟
    G("\xE2\x95\x9A"),
    G("\xE2\x95\x94"),
    G("\xE2\x95\xA9"),
    G("\xE2\x95\xA6"),  // C8 ╚ ╔ ╩ ╦
    G("\xE2\x95\xA0"),
    G("\xE2\x95\x90"),
    G("\xE2\x95\xAC"),
    G("\xE2\x95\xA7"),  // CC ╠ ═ ╬ ╧
    G("\xE2\x95\xA8"),
    G("\xE2\x95\xA4"),
    G("\xE2\x95\xA5"),
    G("\xE2\x95\x99"),  // D0 ╨ ╤ ╥ ╙
    G("\xE2\x95\x98"),
    G("\xE2\x95\x92"),
    G("\xE2\x95\x93"),
    G("\xE2\x95\xAB"),  // D4 ╘ ╒ ╓ ╫
    G("\xE2\x95\xAA"),
    G("\xE2\x94\x98"),
    G("\xE2\x94\x8C"),
    G("\xE2\x96\x88"),  // D8 ╪ ┘ ┌ █
    G("\xE2\x96\x84"),
    G("\xE2\x96\x8C"),
    G("\xE2\x96\x90"),
    G("\xE2\x96\x80"),  // DC ▄ ▌ ▐ ▀
    G("\xCE\xB1"),
    G("\xC3\x9F"),
    G("\xCE\x93"),
    G("\xCF\x80"),  // E0 α ß Γ π
    G("\xCE\xA3"),
    G("\xCF\x83"),
    G("\xC2\xB5"),
    G("\xCF\x84"),  // E4 Σ σ µ τ
    G("\xCE\xA6"),
    G("\xCE\x98"),
    G("\xCE\xA9"),
    G("\xCE\xB4"),  // E8 Φ Θ Ω δ
    G("\xE2\x88\x9E"),
    G("\xCF\x86"),
    G("\xCE\xB5"),
    G("\xE2\x88\xA9"),  // EC ∞ φ ε ∩
    G("\xE2\x89\xA1"),
    G("\xC2\xB1"),
    G("\xE2\x89\xA5"),
    G("\xE2\x89\xA4"),  // F0 ≡ ± ≥ ≤
    G("\xE2\x8C\xA0"),
    G("\xE2\x8C\xA1"),
    G("\xC3\xB7"),
    G("\xE2\x89\x88"),  // F4 ⌠ ⌡ ÷ ≈
    G("\xC2\xB0"),
    G("\xE2\x88\x99"),
    G("\xC2\xB7"),
    G("\xE2\x88\x9A"),  // F8 ° ∙ · √
    G("\xE2\x81\xBF"),
    G("\xC2\xB2"),
    G("\xE2\x96\xA0"),
    G("\xC2\xA0"),  // FC ⁿ ² ■ ·
};

}  // namespace vornel
