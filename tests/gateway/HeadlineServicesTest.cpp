/*
 * Checks the headline, hot-word and headline-search services through the open route. results
 * expects a "Y" status and hands back the results. search puts the word under hot_word_content as
 * given, so non-string and oversized words reach the server unchanged.
 */
#include "GatewayTestFixture.h"

namespace gateway::testing {
namespace {

class HeadlineServicesTest : public GatewayTest {
protected:
    json results(const json& answer) {
        // EXPECT rather than ASSERT: a refused answer is printed whole, and its results, likely
        // null, are still returned so the test continues.
        EXPECT_EQ(answer["status"], "Y") << answer.dump();
        return answer["results"];
    }
    json search(const json& word) {
        return open("QN_APP_HOT_SEARCH_LIST", {{"hot_word_content", word}});
    }
};

TEST_F(HeadlineServicesTest, HeadlinesLinkToServedPages) {
    json headlines = results(open("QN_APP_NEWS_HEADLINE"));
    ASSERT_EQ(headlines.size(), 6u);
    int withoutPicture = 0;
    int withoutSummary = 0;
    for (const json& headline : headlines) {
        EXPECT_TRUE(headline["headlines_title"].is_string());
        EXPECT_TRUE(headline["head_time"].is_string());
        std::string link = headline["headlines_link"];
        std::string base = server->baseAddress();
        // rfind at position 0 matches only a prefix; the path after the base address is then
        // fetched through the fixture's own client.
        ASSERT_EQ(link.rfind(base + "/static/", 0), 0u) << link;
        auto page = get(link.substr(base.size()));
        ASSERT_TRUE(page);
        EXPECT_EQ(page->status, 200) << link;
        EXPECT_EQ(page->get_header_value("Content-Type"), "text/html; charset=utf-8");
        if (headline["img_path"].is_null()) {
            ++withoutPicture;
        } else {
            // The image is fetched as a path on the test server.
            EXPECT_EQ(get(headline["img_path"].get<std::string>())->status, 200);
        }
        if (headline["headlines_summary"].is_null()) ++withoutSummary;
    }
    EXPECT_EQ(withoutPicture, 1);
    EXPECT_EQ(withoutSummary, 1);
    EXPECT_EQ(headlines[0]["head_time"], "2026-03-09 09:00");
}

TEST_F(HeadlineServicesTest, EveryHotWordFindsAHeadline) {
    json words = results(open("QN_APP_HOT_SEARCH"));
    ASSERT_EQ(words.size(), 6u);
    json all = results(open("QN_APP_NEWS_HEADLINE"));
    for (const json& word : words) {
        json found = results(search(word["hot_word_content"]));
        ASSERT_TRUE(found.is_array()) << word;
        EXPECT_FALSE(found.empty()) << word;
        for (const json& headline : found) {
            // Each search hit must equal, field for field, some headline in the full list.
            EXPECT_NE(std::find(all.begin(), all.end(), headline), all.end());
        }
    }
}

TEST_F(HeadlineServicesTest, SearchMatchesTitleAndSummaryInAnyCase) {
    // An upper-case word finds two headlines and a space-padded word finds one, so the search
    // ignores case and surrounding spaces.
    EXPECT_EQ(results(search("QUORIN")).size(), 2u);
    EXPECT_EQ(results(search("  望京  ")).size(), 1u);
    // No match and an empty word both give null results, not an empty array, while a missing word,
    // a number or a 101-character word gives 1005.
    EXPECT_TRUE(results(search("没有这个词")).is_null());
    EXPECT_TRUE(results(search("")).is_null());
    EXPECT_EQ(open("QN_APP_HOT_SEARCH_LIST")["errorCode"], "1005");
    EXPECT_EQ(search(42)["errorCode"], "1005");
    EXPECT_EQ(search(std::string(101, 'a'))["errorCode"], "1005");
}

}  // namespace
}  // namespace gateway::testing
