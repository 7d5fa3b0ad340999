// The web view's reading of a page as text: tags, entities, blocks and bytes that are not
// UTF-8, from any page the network brings.
//
// Input: the page, then optionally "\n--\n" an element's id and "\n--\n" the content it gets.
#include "web/HtmlText.h"
#include "FuzzChecks.h"
#include "FuzzTarget.h"

namespace {

using web::HtmlText;

void checkDocument(const web::HtmlDocument& document) {
    fuzz::check(fuzz::isUtf8(document.title), "a title is UTF-8");
    for (const auto& block : document.blocks) {
        fuzz::check(fuzz::isUtf8(block.text), "a block's text is UTF-8");
        if (block.kind == web::HtmlBlockKind::Heading) {
            fuzz::check(block.level >= 1 && block.level <= 6, "headings are of level 1 to 6");
        }
    }
    fuzz::check(fuzz::isUtf8(document.plainText()), "the page's text is UTF-8");
}

}  // namespace

QUORIN_FUZZ_TARGET(HtmlText) {
    auto cut = fuzz::parts(input, 3);
    std::string_view html = cut[0];
    checkDocument(HtmlText::parse(html));
    checkDocument(HtmlText::plain(html));

    std::string valid = HtmlText::validUtf8(html);
    fuzz::check(fuzz::isUtf8(valid), "valid UTF-8 is UTF-8");
    fuzz::check(HtmlText::validUtf8(valid) == valid, "valid UTF-8 stays as it is");
    if (fuzz::isUtf8(html)) fuzz::check(valid == html, "UTF-8 passes unchanged");
    fuzz::check(fuzz::isUtf8(HtmlText::decodeEntities(valid)), "decoded entities are UTF-8");

    if (auto changed = HtmlText::replaceElementContent(html, cut[1], cut[2])) {
        fuzz::check(changed->find(cut[2]) != std::string::npos, "the new content is in the page");
        checkDocument(HtmlText::parse(*changed));
    }
}
