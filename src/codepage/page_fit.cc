/*
 * Tallies, for each code page, how many of a file's first lines it makes words of, and names
 * another page when the chosen one fails on more than half. PcLine gathers the counts and narrows
 * the languages; Find only reads them.
 */
#include "codepage/page_fit.h"

#include "codepage/text_reading.h"

namespace vornel {

void PageFit::PcLine(std::string_view bytes, std::int64_t line) {
  if (lines_ == kLinesRead) return;
  ++lines_;
  for (std::size_t i = 0; i < kCodePageCount; ++i) {
    const CodePage page = kCodePages[i];
    if (!PageMakesText(bytes, page)) {
      if (page == chosen_ && first_broken_ == 0) first_broken_ = line;
      continue;
    }
    ++makes_text_[i];
    for (const char byte : bytes) {
      if (static_cast<unsigned char>(byte) < 0x80) continue;
      ++letters_[i];
      const std::optional<char32_t> letter = CharacterOf(page, static_cast<unsigned char>(byte));
      if (letter) languages_[i] = languages_[i].And(LanguagesOf(*letter));
    }
  }
}

std::optional<PageFit::Better> PageFit::Find() const {
  // PcLine counts by position in kCodePages, so a page's enum value must equal that position.
  const auto index = [](CodePage page) { return static_cast<std::size_t>(page); };
  // Of 10 lines, 5 keep the chosen page; with 4, another page needs at least 6.
  if (lines_ == 0 || makes_text_[index(chosen_)] * 2 >= lines_) return std::nullopt;
  std::optional<CodePage> best;
  for (const CodePage page : kCodePagesByUse) {
    if (!best || makes_text_[index(page)] > makes_text_[index(*best)]) best = page;
  }
  if (*best == chosen_ || makes_text_[index(*best)] * 2 <= lines_ ||
      letters_[index(*best)] < kFewestLetters) {
    return std::nullopt;
  }
  return Better{*best, languages_[index(*best)].First(), first_broken_};
}

}  // namespace vornel
