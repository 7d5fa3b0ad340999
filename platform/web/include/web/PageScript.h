#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace web {

// The few script statements an owner sends into a page, understood without a script engine:
//
//     document.getElementById("id").innerHTML = "text";   sets that element's content
//     document.title                                       answers the page's title
//
// with either kind of quote, blanks anywhere between the parts and statements separated by
// semicolons. A script is read whole before anything runs: one that does not parse (or holds
// anything else) changes nothing and answers "". Running stops at an element that does not
// exist, as a script error would. The answer is the last statement's value, as text.
class PageScript {
public:
    // Runs `script` on the page `html` (changed in place) whose title is `title`.
    static std::string run(std::string_view script, std::string& html, const std::string& title);

    // A script string literal starting at `pos` (at its opening quote), its escapes resolved;
    // `pos` moves past the closing quote. None when it is malformed or not closed.
    static std::optional<std::string> readStringLiteral(std::string_view text, size_t& pos);
};

}  // namespace web
