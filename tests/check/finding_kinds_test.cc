// The manual page's list of the kinds of finding is written by hand: it must say of
// each kind what the table says, in the table's order.
#include "check/finding_kinds.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace vornel {
namespace {

struct ManualEntry {
  std::string name;
  std::string heading;  // what the parentheses say: severity, and whether the fix mends it
  std::string meaning;  // the sentence after them, font requests and escapes left out
};

// The page's text without the roff escapes the list uses.
std::string Plain(std::string_view line) {
  for (const std::string_view request : {".I ", ".B ", ".BR ", ".IR "}) {
    if (line.starts_with(request)) {
      line.remove_prefix(request.size());
      break;
    }
  }
  std::string plain;
  for (std::size_t at = 0; at < line.size(); ++at) {
    if (line[at] == '\\' && at + 1 < line.size() && line[at + 1] == '-') continue;
    plain += line[at];
  }
  return plain;
}

// The entries of the section NAMES OF FINDINGS, each a .TP paragraph: ".B name", then
// "(heading) meaning", the meaning going on over the lines up to the next paragraph.
std::vector<ManualEntry> ReadManualList(std::istream& page) {
  std::vector<ManualEntry> entries;
  std::string line;
  bool inside = false;
  ManualEntry* entry = nullptr;
  while (std::getline(page, line)) {
    if (line.rfind(".SH ", 0) == 0) {
      if (inside) break;
      inside = line == ".SH NAMES OF FINDINGS";
      continue;
    }
    if (!inside) continue;
    if (line == ".TP") {
      entries.emplace_back();
      entry = &entries.back();
      continue;
    }
    if (line.rfind(".PP", 0) == 0) {
      entry = nullptr;
      continue;
    }
    if (entry == nullptr) continue;
    if (entry->name.empty()) {
      entry->name = Plain(line);
    } else if (entry->heading.empty() && line.front() == '(') {
      const std::size_t close = line.find(')');
      entry->heading = Plain(line.substr(1, close - 1));
      entry->meaning = close + 2 <= line.size() ? Plain(line.substr(close + 2)) : "";
    } else {
      if (!entry->meaning.empty()) entry->meaning += ' ';
      entry->meaning += Plain(line);
    }
  }
  return entries;
}

std::string HeadingOf(const FindingKindRow& row) {
  std::string heading = row.severity == Severity::kError     ? "error"
                        : row.severity == Severity::kWarning ? "warning"
                                                             : "note";
  if (row.severity_varies) heading += " or note";
  if (row.mends == Mends::kYes) heading += "; --fix mends it";
  return heading;
}

TEST(FindingKinds, TheManualListsEveryKindAsTheTableHasIt) {
  std::ifstream page(std::string(SOURCE_DIR) + "/doc/vornel-check.1.in");
#ifdef _WIN32
  if (!page) GTEST_SKIP() << "the source tree is not reachable from this host";
#endif
  ASSERT_TRUE(page) << SOURCE_DIR;
  const std::vector<ManualEntry> entries = ReadManualList(page);
  std::vector<std::string> listed, kinds;
  for (const ManualEntry& entry : entries) listed.push_back(entry.name);
  for (const FindingKindRow& row : kFindingKinds) kinds.emplace_back(row.name);
  ASSERT_EQ(listed, kinds);
  for (std::size_t i = 0; i < kFindingKindCount; ++i) {
    const FindingKindRow& row = kFindingKinds[i];
    EXPECT_EQ(entries[i].heading, HeadingOf(row)) << row.name;
    std::string meaning = row.meaning;
    meaning.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(meaning.front())));
    EXPECT_EQ(entries[i].meaning, meaning + ".") << row.name;
  }
}

}  // namespace
}  // namespace vornel
