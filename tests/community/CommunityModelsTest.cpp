// The plain classes behind the community screens.
#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "community/common/GatewayList.h"
#include "community/events/AMapNavigationUrl.h"
#include "community/events/EventsCarousel.h"
#include "community/headlines/HotWordLayout.h"
#include "community/repair/RepairPageScript.h"
#include "community/share/LinkShare.h"
#include "foundation/UrlEncoding.h"
#include "web/PageScript.h"

using nlohmann::json;

TEST(EventsCarouselTest, StepsRoundTheListAndNeverReadsPastIt) {
    EventsCarousel empty;
    // An empty carousel gives no index for any of its three positions.
    EXPECT_FALSE(empty.centre());
    EXPECT_FALSE(empty.left());
    EXPECT_FALSE(empty.right());
    empty.settle(0, 320);  // nothing to step through, and no division by its size
    EXPECT_EQ(empty.currentIndex(), 0u);

    EventsCarousel one;
    one.setPictures({"a"});
    one.settle(0, 320);
    // With a single picture, all three positions show index 0.
    EXPECT_EQ(one.centre(), 0u);
    EXPECT_EQ(one.left(), 0u);
    EXPECT_EQ(one.right(), 0u);

    EventsCarousel two;
    two.setPictures({"a", "b"});
    EXPECT_EQ(two.left(), 1u) << "with two events both neighbours show the other one";
    EXPECT_EQ(two.right(), 1u);

    EventsCarousel three;
    three.setPictures({"a", "b", "c"});
    // `offset` is the scroll position handed to settle with a page width of 320: 0 is the left
    // page, 320 the middle one and 640 the right one.
    struct Step {
        double offset;
        size_t centre, left, right;
    };
    // Left from the first shows the last; right from the last shows the first; the middle page
    // stays.
    for (const Step& s : {Step{0, 2, 1, 0}, Step{640, 0, 2, 1}, Step{640, 1, 0, 2},
                          Step{320, 1, 0, 2}, Step{640, 2, 1, 0}, Step{640, 0, 2, 1}}) {
        // Traced from index 0: offset 0 steps left and wraps to 2; 640 steps right from 2 and
        // wraps to 0; 640 again gives 1; 320 keeps 1; then 640 gives 2 and another 640 wraps to 0.
        three.settle(s.offset, 320);
        EXPECT_EQ(three.centre(), s.centre) << s.offset;
        EXPECT_EQ(three.left(), s.left);
        EXPECT_EQ(three.right(), s.right);
    }
    three.setPictures({"x"});
    EXPECT_EQ(three.currentIndex(), 0u) << "a new list starts from its first event";
}

TEST(AMapNavigationUrlTest, EachValueIsEscapedSoAPlaceCannotChangeTheQuery) {
    std::string url = AMapNavigationUrl::build("望京 SOHO&lat=0#x=1", 39.990012, 116.480015);
    EXPECT_EQ(url,
              "iosamap://navi?sourceApplication=QuorinApp"
              "&backScheme=%E6%9C%9B%E4%BA%AC%20SOHO%26lat%3D0%23x%3D1"
              "&poiname=%E7%BB%88%E7%82%B9&lat=39.990012&lon=116.480015&dev=1&style=2");
    // Read back, the query has exactly its own seven keys.
    std::string query = url.substr(url.find('?') + 1);
    // Six '&' separators plus one make seven pairs; an unescaped '&' in the place name would raise
    // the count.
    int pairs = 1;
    for (char c : query) pairs += c == '&';
    EXPECT_EQ(pairs, 7);
    // Unescaping the backScheme value gives the place name back byte for byte.
    EXPECT_EQ(
        foundation::UrlEncoding::percentUnescape("%E6%9C%9B%E4%BA%AC%20SOHO%26lat%3D0%23x%3D1"),
        "望京 SOHO&lat=0#x=1");
    // An empty place name still leaves the backScheme key in the query, with an empty value.
    EXPECT_NE(AMapNavigationUrl::build("", 0, 0).find("&backScheme=&"), std::string::npos);
}

TEST(RepairPageScriptTest, GatewayTextEntersThePageAsTextAndCannotBreakTheScript) {
    struct Case {
        const char* what;
        std::string text;
        std::string shown;  // what the element holds afterwards
    };
    const Case cases[] = {
        {"plain", "望京中心 3F 打印机", "望京中心 3F 打印机"},
        {"markup", "<b onclick=\"x()\">A&B</b>",
         "&lt;b onclick=&quot;x()&quot;&gt;A&amp;B&lt;/b&gt;"},
        {"quotes", "a\"b'c", "a&quot;b&#39;c"},
        {"backslash and break", "a\\b\nc", "a\\b\nc"},
        {"a script end", "</script><script>alert(1)</script>",
         "&lt;/script&gt;&lt;script&gt;alert(1)&lt;/script&gt;"},
        {"line and paragraph separators",
         "a\xE2\x80\xA8"
         "b\xE2\x80\xA9"
         "c",
         "a\xE2\x80\xA8"
         "b\xE2\x80\xA9"
         "c"},
    };
    // Each case runs the script against a fresh copy of the page, so one case cannot leave text
    // behind for the next.
    for (const Case& c : cases) {
        std::string html = "<p><span id=\"reprotContent\"></span></p>";
        web::PageScript::run(RepairPageScript::setContentScript(c.text), html, "");
        EXPECT_EQ(html, "<p><span id=\"reprotContent\">" + c.shown + "</span></p>") << c.what;
    }
    // U+2028 and U+2029 end a line in a script as a line feed does: escaped in the literal.
    // A cut-off sequence at the end stays as it is.
    EXPECT_EQ(RepairPageScript::quoteForScript("a\xE2\x80\xA8"
                                               "b\xE2\x80\xA9"
                                               "c\xE2\x80"),
              "\"a\\u2028b\\u2029c\xE2\x80\"");
    // The fields are joined by single spaces, so the null floor leaves an empty middle: "望京中心", ""
    // and "12" give two spaces before the number.
    EXPECT_EQ(RepairPageScript::productLine(
                  {{"project_name", "望京中心"}, {"floor_name", nullptr}, {"product_name", 12}}),
              "望京中心  12")
        << "a null field leaves its place empty, a number shows as text";
}

// At width 320 each frame is 62.5 wide, 30 high and 10 apart: 20 + 4 × 62.5 + 3 × 10 = 300 leaves
// a margin of 20 on each side, so x steps by 72.5, and the second row sits at y 100 below the
// first at 50.
TEST(HotWordLayoutTest, FourToARowAndNoMoreThanEightWords) {
    auto six = HotWordLayout::frames(6, 320);
    ASSERT_EQ(six.size(), 6u);
    const double xs[] = {20, 92.5, 165, 237.5, 20, 92.5};
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_DOUBLE_EQ(six[i].x(), xs[i]) << i;
        EXPECT_DOUBLE_EQ(six[i].y(), i < 4 ? 50 : 100) << i;
        EXPECT_DOUBLE_EQ(six[i].width(), 62.5);
        EXPECT_DOUBLE_EQ(six[i].height(), 30);
    }
    EXPECT_TRUE(HotWordLayout::frames(0, 320).empty());
    EXPECT_EQ(HotWordLayout::frames(9, 320).size(), 8u) << "nine words show the first eight";
    EXPECT_EQ(HotWordLayout::frames(40, 414).size(), 8u);
}

// The array itself comes back only when every element is an object, and an empty array qualifies;
// a null pointer, a non-array, an object or any non-object element gives nothing.
TEST(GatewayListTest, AListCountsOnlyWhenEveryEntryIsARecord) {
    json good = json::array({{{"a", 1}}, json::object()});
    EXPECT_EQ(GatewayList::objects(&good), good);
    json empty = json::array();
    EXPECT_EQ(GatewayList::objects(&empty), empty);
    for (json bad : {json(), json("text"), json(3), json::object(), json::array({1}),
                     json::array({json::object(), json()})}) {
        EXPECT_FALSE(GatewayList::objects(&bad)) << bad.dump();
    }
    EXPECT_FALSE(GatewayList::objects(nullptr));
}

// The fixture provides the gateway whose base URL a relative event page is appended to.
class LinkShareTest : public CoreFixture {};

TEST_F(LinkShareTest, OnlyWebPagesAreSharedWithTheirTextsAsTheyCome) {
    json event = {{"activty_name", "创业沙龙"},
                  {"description", nullptr},
                  {"activty_url", "/static/events/A1001.html?t=%E6%B4%BB"}};
    auto share = LinkShare::forEvent(event, WeChatScene::Timeline);
    ASSERT_TRUE(share);
    EXPECT_EQ(share->message.title, "创业沙龙");
    EXPECT_EQ(share->message.description, "") << "null shows as empty";
    EXPECT_EQ(share->message.webpageUrl,
              gateway.baseUrl() + "/static/events/A1001.html?t=%E6%B4%BB")
        << "the path is appended as the gateway sends it";
    EXPECT_EQ(share->scene, WeChatScene::Timeline);
    EXPECT_FALSE(share->textOnly);
    // No thumbnail is attached to the message.
    EXPECT_FALSE(share->message.thumbImage);

    EXPECT_FALSE(LinkShare::forEvent({{"activty_name", "x"}}, WeChatScene::Session)) << "no page";
    json headline = {{"headlines_title", "t"},
                     {"headlines_summary", 3},
                     {"headlines_link", "https://news.example/1"}};
    // A number in the summary is shown as its text.
    auto shared = LinkShare::forHeadline(headline, WeChatScene::Session);
    ASSERT_TRUE(shared);
    EXPECT_EQ(shared->message.description, "3");
    EXPECT_EQ(shared->message.webpageUrl, "https://news.example/1");
    // The https link above is shared; each of these four is refused.
    for (const char* link : {"javascript:alert(1)", "file:///etc/passwd", "ftp://x/y", ""}) {
        headline["headlines_link"] = link;
        EXPECT_FALSE(LinkShare::forHeadline(headline, WeChatScene::Session)) << link;
    }
}
