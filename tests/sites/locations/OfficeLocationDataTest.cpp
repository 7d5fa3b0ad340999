// The office-locations list without its screen: what a row shows of a site, and which site
// answers the list takes.
#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "sites/locations/OfficeLocationList.h"
#include "sites/locations/OfficeLocationRow.h"

using nlohmann::json;

namespace {

// Two price types, each pairing a code with the description the badge text ends with.
const json kPriceTypes = json::array(
    {{{"dic_code", "DAY"}, {"dic_desc", "天"}}, {{"dic_code", "MONTH"}, {"dic_desc", "月"}}});

}  // namespace

// The badge text is the currency sign, the price as sent, a slash and the matching type's
// description. A price of 0, or one that is not a number, keeps that text but hides the badge.
TEST(OfficeLocationRowTest, ThePriceBadgeNamesThePriceAndItsTypeOrHides) {
    struct Case {
        std::string name;
        json site;
        json priceTypes;
        std::string text;
        bool hidden;
    };
    // When no type matches, or the types are empty or not an array, the text is empty and the
    // badge hidden. With duplicate codes the last match wins.
    const std::vector<Case> cases = {
        {"a monthly price",
         {{"price", 1200}, {"price_type", "MONTH"}},
         kPriceTypes,
         "\uFFE51200/\u6708",
         false},
        {"a price as text",
         {{"price", "988.00"}, {"price_type", "DAY"}},
         kPriceTypes,
         "\uFFE5988.00/\u5929",
         false},
        {"a price of 0 hides the badge",
         {{"price", 0}, {"price_type", "MONTH"}},
         kPriceTypes,
         "\uFFE50/\u6708",
         true},
        {"a price that is no number hides it",
         {{"price", "面议"}, {"price_type", "MONTH"}},
         kPriceTypes,
         "\uFFE5面议/\u6708",
         true},
        {"no matching type: no text, hidden",
         {{"price", 1200}, {"price_type", "WEEK"}},
         kPriceTypes,
         "",
         true},
        {"a later match overwrites an earlier one",
         {{"price", 5}, {"price_type", "DAY"}},
         json::array({{{"dic_code", "DAY"}, {"dic_desc", "日"}},
                      {{"dic_code", "DAY"}, {"dic_desc", "天"}}}),
         "\uFFE55/\u5929",
         false},
        {"no price types", {{"price", 1200}, {"price_type", "MONTH"}}, json::array(), "", true},
        {"price types of another kind",
         {{"price", 1200}, {"price_type", "MONTH"}},
         "MONTH",
         "",
         true},
    };
    for (const auto& c : cases) {
        auto row = OfficeLocationRow::make(c.site, c.priceTypes);
        EXPECT_EQ(row.priceText, c.text) << c.name;
        EXPECT_EQ(row.priceHidden, c.hidden) << c.name;
    }
}

// Pictures come from the gateway host, so this one starts the core against a fake gateway.
class OfficeLocationRowPictureTest : public CoreFixture {};

// Null or missing fields become empty strings.
TEST_F(OfficeLocationRowPictureTest, NullNamesAndPicturesShowAsEmptyNeverAsAWord) {
    auto bare = OfficeLocationRow::make(
        {{"project_name", nullptr}, {"img_path", nullptr}, {"outdoor_pm", nullptr}}, kPriceTypes);
    EXPECT_EQ(bare.name, "");
    EXPECT_EQ(bare.imageUrl, "");
    EXPECT_EQ(bare.outdoorPm, "");
    EXPECT_EQ(bare.indoorPm, "");
    auto pictured = OfficeLocationRow::make(
        {{"img_path", "/static/sites/p1101-cover.png"}, {"outdoor_pm", 42}}, kPriceTypes);
    // The image path is joined to the gateway's address, and the number 42 is written as its
    // digits.
    EXPECT_EQ(pictured.imageUrl, gateway.url("/static/sites/p1101-cover.png"));
    EXPECT_EQ(pictured.outdoorPm, "42");
}

TEST(OfficeLocationListTest, OnlyTheNewestSiteRequestsOutcomeReplacesTheSitesAndTheirCity) {
    OfficeLocationList list;
    // A city without a name lists as an empty item, and a city id sent as a number stays a number.
    list.setCities(json::array({{{"city_name", "北京"}, {"city_id", "110000"}},
                                {{"city_name", "上海"}, {"city_id", 310000}},
                                {{"city_id", "440300"}}}));
    EXPECT_EQ(list.yourItems(), (std::vector<std::string>{"北京", "上海", ""}));
    // Each beginSitesRequest supersedes the one before, so Beijing's token is stale once Shanghai
    // is asked.
    auto beijing = list.beginSitesRequest(0);
    auto shanghai = list.beginSitesRequest(1);
    ASSERT_TRUE(beijing && shanghai);
    EXPECT_EQ(shanghai->cityId, 310000);
    EXPECT_TRUE(list.isLoadingSites());
    EXPECT_EQ(list.chosenCityName(), "北京") << "the city shown until its sites come";
    EXPECT_FALSE(list.isCurrent(*beijing)) << "a city no longer asked for";
    EXPECT_TRUE(list.isCurrent(*shanghai));
    const json sites = json::array({{{"project_name", "陆家嘴"}}});
    // Finishing the current request replaces the sites and the chosen city. Loading stays on while
    // the stale request is still out.
    EXPECT_TRUE(list.finishSitesRequest(*shanghai, sites));
    EXPECT_EQ(list.chosenCityName(), "上海");
    EXPECT_EQ(list.siteCount(), 1);
    EXPECT_TRUE(list.isLoadingSites()) << "Beijing's answer is still out";
    // A stale answer is refused and changes nothing, but it still counts as finished, so loading
    // ends.
    EXPECT_FALSE(list.finishSitesRequest(*beijing, json::array()));
    EXPECT_FALSE(list.isLoadingSites());
    EXPECT_EQ(list.chosenCityName(), "上海");
    EXPECT_EQ(list.siteCount(), 1);
    // The same city asked again supersedes the earlier request too.
    auto again = list.beginSitesRequest(1);
    EXPECT_FALSE(list.isCurrent(*shanghai));
    EXPECT_TRUE(list.isCurrent(*again));
    // An index outside the city list starts no request.
    EXPECT_FALSE(list.beginSitesRequest(3)) << "no city there";
    EXPECT_FALSE(list.beginSitesRequest(-1));
    // An answer that is not a list is accepted as no sites.
    EXPECT_TRUE(list.finishSitesRequest(*again, "not a list"));
    EXPECT_EQ(list.siteCount(), 0);
}
