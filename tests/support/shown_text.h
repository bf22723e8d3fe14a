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

// Empty when each page of `after` shows every glyph of the same page of `before`, in
// the same order; else says where it does not.
std::string MissingFrom(const std::vector<std::string>& before,
                        const std::vector<std::string>& after);

// Empty when each page of `after` shows every glyph of the same page of `before` at
// least as often, in any order; else says which it does not.
std::string NotAsOftenIn(const std::vector<std::string>& before,
                         const std::vector<std::string>& after);

}  // namespace vornel::test_support

#endif  // VORNEL_TESTS_SUPPORT_SHOWN_TEXT_H_
