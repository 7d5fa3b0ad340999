// The page scripts the web view understands without a script engine, run on any page.
//
// Input: the script, then "\n--\n" the page and "\n--\n" its title.
#include "web/PageScript.h"
#include "FuzzChecks.h"
#include "FuzzTarget.h"
#include "web/HtmlText.h"

QUORIN_FUZZ_TARGET(PageScript) {
    auto cut = fuzz::parts(input, 3);
    std::string_view script = cut[0];
    std::string html(cut[1]);
    std::string title(cut[2]);
    std::string result = web::PageScript::run(script, html, title);
    if (!result.empty() && result != title) {
        fuzz::check(html.find(result) != std::string::npos, "what a script set is in the page");
    }
    web::HtmlText::parse(html);

    for (size_t quote = script.find_first_of("\"'"); quote != std::string_view::npos;
         quote = script.find_first_of("\"'", quote + 1)) {
        size_t pos = quote;
        auto literal = web::PageScript::readStringLiteral(script, pos);
        if (literal) {
            fuzz::check(pos > quote && pos <= script.size(), "a literal ends inside the script");
            if (fuzz::isUtf8(script)) fuzz::check(fuzz::isUtf8(*literal), "UTF-8 stays UTF-8");
        } else {
            fuzz::check(pos == quote, "a malformed literal moves nothing");
        }
    }
}
