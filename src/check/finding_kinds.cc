/*
 * Finds a kind's row by exact name, scanning the table in order.
 */
#include "check/finding_kinds.h"

namespace vornel {

bool FindKind(std::string_view name, FindingKind& kind) {
  for (std::size_t i = 0; i < kFindingKindCount; ++i) {
    if (name == kFindingKinds[i].name) {
      kind = FindingKind{static_cast<std::uint8_t>(i), kFindingKinds[i].severity};
      return true;
    }
  }
  // With no match, `kind` stays untouched.
  return false;
}

}  // namespace vornel
