// The kinds of finding vornel-check reports, each with the short name printed in
// brackets at the end of its line, the name --ignore takes. A kind is one row of
// kFindingKinds; a finding names its row with Kind("name"), checked as it compiles.
#ifndef VORNEL_CHECK_FINDING_KINDS_H_
#define VORNEL_CHECK_FINDING_KINDS_H_

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vornel {

enum class Severity { kError, kWarning, kNote };

// Whether the fix mends a finding of the kind: after --fix, each is gone, unless the
// fix said why it left that line.
enum class Mends { kNo, kYes };

struct FindingKindRow {
  const char* name;  // lower-case words joined by hyphens; never changed once released
  Severity severity;
  bool severity_varies;  // the severity above is the finding's worst
  Mends mends;
  const char* meaning;  // one line for the manual page
};

constexpr Severity kE = Severity::kError;
constexpr Severity kW = Severity::kWarning;
constexpr Severity kN = Severity::kNote;

// Every kind, in the order the manual page lists them.
inline constexpr FindingKindRow kFindingKinds[] = {
    // Vornel.Txt: where the cut at 70 characters falls.
    {"long-line", kN, false, Mends::kYes, "a body line goes on past 70 characters onto more rows"},
    {"line-end", kW, true, Mends::kYes,
     "a body line of 69 characters, or of 70 that ends the file, is followed by a line end"},
    {"empty-row", kW, true, Mends::kYes,
     "the line end after a body line of 70, 140, ... characters leaves an empty row"},
    {"item-ends-inside", kW, false, Mends::kYes,
     "a body line's text after a cut starts with \"//\" and closes the item"},
    {"title-inside", kW, false, Mends::kYes,
     "a body line's text after a \"//\" that the cut made a separator becomes a title"},
    {"long-title", kW, false, Mends::kNo, "a title goes on past 70 characters onto more rows"},
    {"title-line-end", kW, true, Mends::kNo,
     "a title of 69 characters, or of 70 that ends the file, is followed by a line end"},
    {"title-empty-row", kW, true, Mends::kNo,
     "the line end after a title or separator line of 70, 140, ... characters leaves an empty "
     "row"},
    {"title-ends-page", kW, false, Mends::kNo,
     "a title's text after the cut starts with \"//\" and ends the page"},
    {"long-separator", kW, false, Mends::kNo,
     "a separator line's text after the cut becomes the next page's title"},
    {"past-screen", kW, false, Mends::kNo, "an item runs past row 24 of the screen"},
    {"empty-title", kW, false, Mends::kNo, "an empty line is read as a title"},
    {"no-items", kW, false, Mends::kNo, "the news text holds no item"},
    {"last-item-open", kN, false, Mends::kNo, "no \"//\" closes the last item"},
    // Vornel.Txt and Vornel.Ctl: bytes.
    {"byte-order-mark", kW, false, Mends::kYes, "Vornel.Txt starts with a byte-order mark"},
    {"utf8-text", kW, false, Mends::kYes, "a line of Vornel.Txt is UTF-8"},
    {"settings-byte-order-mark", kW, false, Mends::kYes,
     "Vornel.Ctl starts with a byte-order mark"},
    {"utf8-settings", kW, false, Mends::kYes, "a line of Vornel.Ctl is UTF-8"},
    {"wrong-code-page", kW, false, Mends::kNo,
     "the text makes words in another code page than the one it is checked in"},
    {"replacement-character", kW, false, Mends::kNo,
     "a line holds U+FFFD, left by an editor that could not read the text"},
    {"undefined-byte", kW, false, Mends::kNo, "a byte the code page leaves undefined"},
    {"ctrl-z", kW, false, Mends::kNo, "a Ctrl-Z that is not the file's last byte"},
    {"lone-cr", kW, false, Mends::kNo, "a CR that no LF follows"},
    {"nul-byte", kW, false, Mends::kNo, "a NUL byte hides the text after it"},
    {"tab-past-edge", kW, false, Mends::kNo, "a tab carries a line past column 80"},
    {"tab-layout", kN, false, Mends::kNo, "a tab lines the text up differently than an editor"},
    // Mark-up.
    {"split-markup", kW, false, Mends::kYes,
     "the cut at 70 characters splits mark-up the display knows, so both parts show as text"},
    {"title-split-markup", kW, false, Mends::kNo,
     "the cut at 70 characters splits mark-up in a title, so both parts show as text"},
    {"open-bracket", kW, false, Mends::kNo,
     "a \"[\" with no \"]\" on its line hides the text up to the next \"]\""},
    {"unknown-token", kN, false, Mends::kNo, "mark-up the display does not know, shown as nothing"},
    {"slip", kW, false, Mends::kNo, "mark-up that looks like a known token misspelt"},
    {"colours-carry-over", kW, false, Mends::kNo, "colours a line sets stay on into later pages"},
    {"unseen-text", kW, false, Mends::kNo, "text drawn in the colour of its own background"},
    // Vornel.Ctl.
    {"empty-setting", kN, false, Mends::kNo, "a setting is empty"},
    {"no-question", kW, false, Mends::kNo, "the Y/N prompt shows no question"},
    {"short-settings", kW, true, Mends::kNo, "Vornel.Ctl has fewer than seven lines"},
    {"long-setting-line", kW, false, Mends::kNo, "a line of Vornel.Ctl is longer than a setting"},
    {"setting-bracket-shown", kW, false, Mends::kNo, "a setting's open \"[\" is drawn as text"},
    {"setting-swallows", kE, false, Mends::kNo,
     "a setting's open \"[\" swallows the mark-up after it on every page"},
    // What the fix did, or left.
    {"not-in-code-page", kW, false, Mends::kNo,
     "the fix wrote \"?\" for a character the code page lacks"},
    {"not-wrapped", kN, false, Mends::kNo, "the fix left a line as it was, and says why"},
    {"wrap-would-hide", kW, false, Mends::kNo,
     "the fix left a line whole, as a piece would hide text callers see"},
    {"items-joined", kN, false, Mends::kNo, "the fix's wrap made two items one"},
    {"bracket-kept-by-blanks", kN, false, Mends::kNo,
     "the fix ended a piece with blanks to 69 characters, so that its \"[\" stays text"},
    // The files themselves.
    {"utf16-text", kE, false, Mends::kYes, "Vornel.Txt is saved as UTF-16"},
    {"utf32-text", kE, false, Mends::kNo, "Vornel.Txt is saved as UTF-32"},
    {"utf16-settings", kE, false, Mends::kYes, "Vornel.Ctl is saved as UTF-16"},
    {"utf32-settings", kE, false, Mends::kNo, "Vornel.Ctl is saved as UTF-32"},
    {"no-news-text", kE, false, Mends::kNo, "Vornel.Txt is not there"},
    {"cannot-open", kE, false, Mends::kNo, "a file cannot be opened"},
    {"cannot-read", kE, false, Mends::kNo, "a file cannot be read to its end"},
    {"no-directory", kE, false, Mends::kNo, "DIRECTORY is missing or no directory"},
    {"fix-refused", kE, false, Mends::kNo, "the fix refused, and wrote nothing"},
    // The pictures.
    {"picture-failed", kE, false, Mends::kNo, "a picture cannot be written, renamed or removed"},
    {"picture-blank-byte", kN, false, Mends::kNo, "a picture draws a byte as a blank"},
    {"no-pictures", kN, false, Mends::kNo, "no picture is written"},
};

inline constexpr std::size_t kFindingKindCount = std::size(kFindingKinds);

// A row of kFindingKinds.
struct FindingKind {
  std::uint8_t index;
  Severity severity;  // the row's, unless As() chose another
  const FindingKindRow& Row() const { return kFindingKinds[index]; }
  // The same kind reported as `chosen`, for the kinds whose severity varies.
  constexpr FindingKind As(Severity chosen) const { return FindingKind{index, chosen}; }
};

// Not constexpr: reaching it while compiling a Kind() is the error that names a kind
// with no row.
void NoSuchFindingKind();

// The kind named `name`: true and `kind` set when a row has it, false otherwise.
constexpr bool FindKind(std::string_view name, FindingKind& kind) {
  for (std::size_t i = 0; i < kFindingKindCount; ++i) {
    if (name == kFindingKinds[i].name) {
      kind = FindingKind{static_cast<std::uint8_t>(i), kFindingKinds[i].severity};
      return true;
    }
  }
  return false;
}

// The kind named `name`; a name with no row fails to compile.
consteval FindingKind Kind(std::string_view name) {
  FindingKind kind{0, Severity::kError};
  if (!FindKind(name, kind)) NoSuchFindingKind();
  return kind;
}

using FindingKindSet = std::bitset<kFindingKindCount>;

}  // namespace vornel

#endif  // VORNEL_CHECK_FINDING_KINDS_H_
