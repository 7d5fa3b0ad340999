#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace web {

enum class HtmlBlockKind { Paragraph, Heading, ListItem, Preformatted };

// One block of readable text: a paragraph, a heading (level 1-6), a list item or a
// preformatted run whose blanks and line breaks are kept.
struct HtmlBlock {
    HtmlBlockKind kind = HtmlBlockKind::Paragraph;
    int level = 0;
    std::string text;
    bool operator==(const HtmlBlock&) const = default;
};

// A page reduced to what a reader sees of its text.
struct HtmlDocument {
    std::string title;
    std::vector<HtmlBlock> blocks;

    // The blocks one after another, a blank line between them.
    std::string plainText() const;
};

// Reads HTML as text, without a script engine or styles: tags are dropped, block elements
// (paragraphs, headings, list items, table rows, divisions) start new blocks, <br> breaks a
// line, runs of blanks become one, scripts, styles and comments are skipped, and character
// references (&amp;, &#20013;, &#x4E2D;, the common named ones) are decoded. Any input is
// read to the end without failing; bytes that are not UTF-8 become U+FFFD.
class HtmlText {
public:
    static HtmlDocument parse(std::string_view html);
    // A text shown as it is (a text/plain answer): one preformatted block.
    static HtmlDocument plain(std::string_view text);
    static std::string decodeEntities(std::string_view text);
    // Valid UTF-8, each malformed byte replaced by U+FFFD.
    static std::string validUtf8(std::string_view text);

    // The page with the content of the element whose id is `id` replaced by `innerHtml`; none
    // when no such element exists or it cannot hold content.
    static std::optional<std::string> replaceElementContent(std::string_view html,
                                                            std::string_view id,
                                                            std::string_view innerHtml);
};

}  // namespace web
