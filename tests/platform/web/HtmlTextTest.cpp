/*
 * Tests text extraction from HTML, character-reference decoding, UTF-8 repair, replacement of an
 * element's content by its id, a small page script runner, and web address parsing and resolution.
 * Most tests are tables of input and expected output run under SCOPED_TRACE. The helpers build
 * HtmlBlock values as kind, level and text. The PageScript cases hand a copy of a page to
 * PageScript::run, which may rewrite it, then read it back through HtmlText::parse, so both are
 * checked together.
 */
#include <gtest/gtest.h>

#include "web/HtmlText.h"
#include "web/PageScript.h"
#include "web/WebAddress.h"

using namespace web;

namespace {
// HtmlBlock is brace-initialised as kind, level and text; in these helpers level is 0 for every
// kind but Heading.
HtmlBlock para(std::string text) {
    return {HtmlBlockKind::Paragraph, 0, std::move(text)};
}
HtmlBlock heading(int level, std::string text) {
    return {HtmlBlockKind::Heading, level, std::move(text)};
}
HtmlBlock item(std::string text) {
    return {HtmlBlockKind::ListItem, 0, std::move(text)};
}
HtmlBlock pre(std::string text) {
    return {HtmlBlockKind::Preformatted, 0, std::move(text)};
}
}  // namespace

TEST(HtmlTextTest, PagesBecomeBlocksOfReadableText) {
    struct Case {
        std::string name;
        std::string html;
        std::vector<HtmlBlock> blocks;
    };
    // In these cases, "<li>c</ul>" shows an item ended by its list's close, and the table's second
    // row has no closing tag. A '<' not starting a tag stays text. A tag or comment left open at
    // the end is dropped, while earlier text is kept. The head yields no block. A newline right
    // after <pre> is dropped.
    const std::vector<Case> cases = {
        {"paragraphs", "<p>第一条</p><p>第二条</p>", {para("第一条"), para("第二条")}},
        {"blanks collapse", "<p>  a \n\t b  </p>", {para("a b")}},
        {"inline tags join their text",
         "<p>租赁<b>合同</b> <a href='/x'>条款</a></p>",
         {para("租赁合同 条款")}},
        {"a line break", "<p>one<br>two<br/>three</p>", {para("one\ntwo\nthree")}},
        {"headings and their level",
         "<h1>Title</h1><h3>Part</h3>text",
         {heading(1, "Title"), heading(3, "Part"), para("text")}},
        {"list items, even with a paragraph inside",
         "<ul><li>a</li><li><p>b</p></li><li>c</ul>",
         {item("a"), item("b"), item("c")}},
        {"table rows, cells apart",
         "<table><tr><td>租金</td><td>100</td></tr><tr><td>押金</td></tr>",
         {para("租金 100"), para("押金")}},
        {"scripts, styles and comments are not text",
         "<style>p{color:red}</style><script>if (a < b) alert('x')</script><!-- note "
         "--><p>seen</p>",
         {para("seen")}},
        {"the head gives only the title",
         "<html><head><title>T</title><meta charset=utf-8></head>"
         "<body>body</body></html>",
         {para("body")}},
        {"preformatted text keeps its blanks",
         "<pre>\n  a  b\n c</pre>after",
         {pre("  a  b\n c"), para("after")}},
        {"a lone '<' is text", "<p>1 < 2 and 3<4</p>", {para("1 < 2 and 3<4")}},
        {"a tag cut off at the end", "<p>kept</p><div class=\"x", {para("kept")}},
        {"an unclosed comment", "<p>kept</p><!-- lost", {para("kept")}},
        {"nothing", "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HtmlText::parse(c.html).blocks, c.blocks);
    }
    // The title's blanks and line break collapse to one space and its edges are trimmed. plainText
    // separates blocks with a blank line and marks the item with a bullet, even in an ordered
    // list.
    auto document = HtmlText::parse("<title> 租赁\n合同 </title><h2>一、</h2><ol><li>x</li></ol>");
    EXPECT_EQ(document.title, "租赁 合同");
    EXPECT_EQ(document.plainText(), "一、\n\n• x");
}

TEST(HtmlTextTest, CharacterReferencesAreDecoded) {
    struct Case {
        std::string in, out;
    };
    // An unknown name, a bare '&' and a name without its semicolon stay as written. Decimal and
    // hex with either x case decode. Zero, a surrogate and a value past the Unicode maximum give
    // the replacement character. The eleven-digit number and references with no digits stay as
    // written.
    const std::vector<Case> cases = {
        {"&amp;&lt;&gt;&quot;&apos;", "&<>\"'"},
        {"&#20013;&#x6587;&#X6587;", "中文文"},
        {"a&nbsp;b",
         "a\xC2\xA0"
         "b"},
        {"&copy; &hellip; &yen;", "© … ¥"},
        {"&unknown; & alone &amp", "&unknown; & alone &amp"},
        {"&#0; &#xD800; &#x110000; &#99999999999;",
         "\xEF\xBF\xBD \xEF\xBF\xBD \xEF\xBF\xBD &#99999999999;"},
        {"&#x;&#;", "&#x;&#;"},
    };
    for (const auto& c : cases) EXPECT_EQ(HtmlText::decodeEntities(c.in), c.out) << c.in;
    // The attribute's reference is not text. The decoded "<b>" is kept as characters, not taken as
    // a tag.
    EXPECT_EQ(HtmlText::parse("<p title='&amp;'>&lt;b&gt; is bold</p>").blocks,
              std::vector<HtmlBlock>{para("<b> is bold")});
}

TEST(HtmlTextTest, MalformedBytesBecomeReplacementCharacters) {
    const std::string replacement = "\xEF\xBF\xBD";
    EXPECT_EQ(HtmlText::validUtf8("中文 ok"), "中文 ok");
    EXPECT_EQ(HtmlText::validUtf8("a\xFF"
                                  "b"),
              "a" + replacement + "b");
    EXPECT_EQ(HtmlText::validUtf8("\xE4\xB8"), replacement + replacement);  // cut short
    EXPECT_EQ(HtmlText::validUtf8("\xC0\xAF"), replacement + replacement);  // overlong '/'
    // Three bytes give three replacements, one per rejected byte, like the two cases above.
    EXPECT_EQ(HtmlText::validUtf8("\xED\xA0\x80"), replacement + replacement + replacement);
    // plain() turns CRLF into LF, drops trailing blank lines, and returns the text as one
    // preformatted block.
    EXPECT_EQ(HtmlText::plain("line 1\r\nline 2\n\n").blocks,
              std::vector<HtmlBlock>{pre("line 1\nline 2")});
}

TEST(HtmlTextTest, AnElementsContentIsReplacedByItsId) {
    const std::string page =
        "<div id=\"outer\"><div id='reprotContent'>old <div>inner</div> text</div>tail</div>";
    // The nested div is counted, so the content runs to the element's own closing tag and the
    // outer div's tail stays.
    EXPECT_EQ(HtmlText::replaceElementContent(page, "reprotContent", "new"),
              "<div id=\"outer\"><div id='reprotContent'>new</div>tail</div>");
    // With no closing tag, everything after the opening tag is the content.
    EXPECT_EQ(HtmlText::replaceElementContent("<p id=x>a", "x", "b"), "<p id=x>b");
    // These calls test as false when the id is missing, when the element cannot hold content, when
    // the id differs in case, and when the only match is inside a comment or a script.
    EXPECT_FALSE(HtmlText::replaceElementContent(page, "missing", "new"));
    EXPECT_FALSE(HtmlText::replaceElementContent("<img id=x>", "x", "new"));
    EXPECT_FALSE(HtmlText::replaceElementContent("<p id=X>a</p>", "x", "new"));  // ids are exact
    // An id inside a comment or a script is no element.
    EXPECT_FALSE(HtmlText::replaceElementContent("<!-- <p id=x> --><script>'<p id=x>'</script>",
                                                 "x", "new"));
}

TEST(PageScriptTest, RunsOnlyTheStatementsItKnows) {
    const std::string page = "<title>合同</title><div id=\"reprotContent\">old</div>";
    struct Case {
        std::string name;
        std::string script;
        std::string result;
        std::string text;  // of the page afterwards
    };
    // The result is the value of the last statement: the assigned string, or the title passed to
    // run. In the escape case the result keeps the line break and the closing script tag, while
    // the page text shows the break collapsed to a space and the tag dropped as markup. Whenever a
    // statement fails, the result is empty and no assignment is applied, so the page keeps "old".
    const std::vector<Case> cases = {
        {"sets an element", "document.getElementById(\"reprotContent\").innerHTML = \"new\";",
         "new", "new"},
        {"single quotes and blanks",
         "  document . getElementById( 'reprotContent' ) . innerHTML='x'  ", "x", "x"},
        {"escaped quotes, backslashes and line breaks",
         R"(document.getElementById("reprotContent").innerHTML = "say \"hi\" \\ a\nb<\/script>";)",
         "say \"hi\" \\ a\nb</script>", "say \"hi\" \\ a b"},
        {"unicode escapes",
         R"(document.getElementById('reprotContent').innerHTML='\u4e2d\x41\u{1F600}\ud83d\ude00';)",
         "中A😀😀", "中A😀😀"},
        {"the title", "document.title", "合同", "old"},
        {"two statements on two lines",
         "document.getElementById('reprotContent').innerHTML='a'\ndocument.title", "合同", "a"},
        {"an unclosed string changes nothing",
         "document.getElementById('reprotContent').innerHTML = \"broken;", "", "old"},
        {"a raw line break in a string",
         "document.getElementById('reprotContent').innerHTML = 'a\nb'", "", "old"},
        {"anything else", "alert('x')", "", "old"},
        {"a later bad statement stops all",
         "document.getElementById('reprotContent').innerHTML='a'; window.close()", "", "old"},
        {"two statements on one line without a semicolon", "document.title document.title", "",
         "old"},
        {"a missing element", "document.getElementById('nope').innerHTML='a'", "", "old"},
        {"empty", "", "", "old"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case works on its own copy, since run may rewrite the page.
        std::string html = page;
        EXPECT_EQ(PageScript::run(c.script, html, "合同"), c.result);
        EXPECT_EQ(HtmlText::parse(html).plainText(), c.text);
    }
}

TEST(WebAddressTest, OnlyHttpAddressesWithAHostAreWebAddresses) {
    struct Case {
        std::string url;
        std::optional<std::string> parsed;
    };
    // Scheme and host are lowercased, and an empty path becomes "/", even before a query. Other
    // schemes, a missing host, user info, a blank, a line break, a relative path and an empty
    // string are all rejected.
    const std::vector<Case> cases = {
        {"http://127.0.0.1:8080/a?b=1#c", "http://127.0.0.1:8080/a?b=1#c"},
        {"HTTPS://Example.COM", "https://example.com/"},
        {"https://example.com?q=1", "https://example.com/?q=1"},
        {"ftp://example.com/", std::nullopt},
        {"javascript:alert(1)", std::nullopt},
        {"http:///path", std::nullopt},
        {"http://user:pw@example.com/", std::nullopt},
        {"http://exa mple.com/", std::nullopt},
        {"http://example.com/a\nb", std::nullopt},
        {"/relative", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        auto parsed = WebAddress::parse(c.url);
        // A rejected address compares as nullopt, an accepted one by its string form.
        EXPECT_EQ(parsed ? std::optional(parsed->toString()) : std::nullopt, c.parsed);
    }
}

TEST(WebAddressTest, ReferencesResolveAgainstAnAddress) {
    auto base = *WebAddress::parse("http://host:81/dir/page.html?x=1#top");
    struct Case {
        std::string reference;
        std::optional<std::string> resolved;
    };
    // A plain name replaces the last path segment. "//" keeps the base scheme but takes the new
    // host, without the base port. A query alone keeps the path and drops the fragment. A fragment
    // alone keeps the query. An empty reference gives the base unchanged, fragment included.
    const std::vector<Case> cases = {
        {"other.html", "http://host:81/dir/other.html"},
        {"/root", "http://host:81/root"},
        {"//cdn.example/p.png", "http://cdn.example/p.png"},
        {"https://elsewhere/", "https://elsewhere/"},
        {"?y=2", "http://host:81/dir/page.html?y=2"},
        {"#end", "http://host:81/dir/page.html?x=1#end"},
        {"", "http://host:81/dir/page.html?x=1#top"},
        {"ftp://x/", std::nullopt},
        {"a b", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reference);
        auto resolved = base.resolve(c.reference);
        EXPECT_EQ(resolved ? std::optional(resolved->toString()) : std::nullopt, c.resolved);
    }
    // Hosts compare without regard to case, while scheme and port must match.
    EXPECT_TRUE(base.sameOrigin(*WebAddress::parse("http://HOST:81/x")));
    EXPECT_FALSE(base.sameOrigin(*WebAddress::parse("https://host:81/x")));
    EXPECT_FALSE(base.sameOrigin(*WebAddress::parse("http://host:82/x")));
}
