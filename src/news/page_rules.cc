#include "news/page_rules.h"

#include <cstring>

#include "textio/text_format.h"

namespace vornel {
namespace {

constexpr std::uint32_t kScreenCentre = 40;

}  // namespace

std::size_t ApplyLineLengthRule(char* line) {
  const void* nul = std::memchr(line, '\0', kNewsReadSize - 1);
  std::size_t length = nul == nullptr
                           ? kNewsReadSize - 1
                           : static_cast<std::size_t>(static_cast<const char*>(nul) - line);
  if (length >= kLineFeedAfterLength) {
    line[length++] = kLineFeed;
    line[length] = '\0';
  }
  return length;
}

std::uint32_t TitleColumn(std::size_t length) {
  return kScreenCentre - static_cast<std::uint32_t>(length / 2);
}

}  // namespace vornel
