// What callers are shown of a news text, drawn by the screen model from the pages
// vornel writes: for each page, the glyphs on its rows in reading order, blanks left
// out. A fix must leave every glyph shown before on its page, in order.
#ifndef VORNEL_TESTS_SUPPORT_SHOWN_TEXT_H_
#define VORNEL_TESTS_SUPPORT_SHOWN_TEXT_H_

#include <string>
#include <vector>

namespace vornel::test_support {

// The glyphs shown of the news text in the file `path`, page by page, with `setting3`
// written ahead of each body line and the other settings empty.
std::vector<std::string> ShownPages(const std::string& path, const std::string& setting3);

// What a page of a fixed text must still show of the glyphs its page showed before.
enum class PageKeeps {
  kInOrder,  // every one, in the same order
  kAsOften,  // every one, at least as often, in any order
  kNothing,  // nothing that can be held to
};

// Empty when each page of `after` keeps the glyphs of the same page of `before` as
// `keeps` says for it, in order where `keeps` names no rule; else says where it does not.
std::string NotKept(const std::vector<std::string>& before, const std::vector<std::string>& after,
                    const std::vector<PageKeeps>& keeps);

// Empty when each page of `after` shows every glyph of the same page of `before`, in
// the same order; else says where it does not.
inline std::string MissingFrom(const std::vector<std::string>& before,
                               const std::vector<std::string>& after) {
  return NotKept(before, after, {});
}

}  // namespace vornel::test_support

#endif  // VORNEL_TESTS_SUPPORT_SHOWN_TEXT_H_
