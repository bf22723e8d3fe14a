/*
 * Halves the title's length, rounding down: 5 characters give 40 - 2 = 38.
 */
#include "news/page_rules.h"

namespace vornel {
namespace {

constexpr std::uint32_t kScreenCentre = kScreenColumns / 2;

}  // namespace

std::uint32_t TitleColumn(std::size_t length) {
  return kScreenCentre - static_cast<std::uint32_t>(length / 2);
}

}  // namespace vornel
