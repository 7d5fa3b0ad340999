// The marketplace's request rules: the code lists led by "all", the choices, the rule that turns
// the chosen codes into the vendor request's parameters, numbered requests and which answers
// keep or clear the rows shown.
#include <gtest/gtest.h>

#include "meetings/market/ServiceVendorQuery.h"

using nlohmann::json;
using Kind = ServiceVendorQuery::Kind;

namespace {

const json kCities = json::array(
    {{{"city_id", "110000"}, {"city_name", "北京"}}, {{"city_id", 310000}, {"city_name", "上海"}}});
const json kCategories = json::array({{{"dic_code", "LEGAL"}, {"dic_desc", "法律服务"}}});
const json kFilters = json::array({{{"dic_code", "DISCOUNT"}, {"dic_desc", "会员优惠"}}});

}  // namespace

TEST(ServiceVendorQueryTest, ListsAreLedByTheAllRowAndStartAtAll) {
    ServiceVendorQuery query;
    EXPECT_FALSE(query.isLoaded(Kind::City));
    EXPECT_FALSE(query.code(Kind::City));
    query.takeList(Kind::City, kCities);
    ASSERT_EQ(query.list(Kind::City).size(), 3u);
    EXPECT_EQ(query.list(Kind::City)[0],
              (json{{"city_code", "all"}, {"city_id", "all"}, {"city_name", "所有"}}));
    EXPECT_EQ(*query.code(Kind::City), "all");
    query.takeList(Kind::Category, json::array());
    EXPECT_EQ(query.list(Kind::Category),
              json::array({{{"dic_code", "all"}, {"dic_desc", "所有"}}}))
        << "an empty list still counts as loaded, with its all row";
    EXPECT_TRUE(query.isLoaded(Kind::Category));
}

TEST(ServiceVendorQueryTest, ChoosingARowTakesItsCodeAsSent) {
    ServiceVendorQuery query;
    query.takeList(Kind::City, kCities);
    EXPECT_EQ(query.choose(Kind::City, 2), "上海");
    EXPECT_EQ(*query.code(Kind::City), 310000) << "a number goes back as a number";
    EXPECT_FALSE(query.choose(Kind::City, 3)) << "no such row";
    EXPECT_EQ(*query.code(Kind::City), 310000) << "unchanged";
    EXPECT_FALSE(query.choose(Kind::Filter, 0)) << "a list that never came";
    // A row without a code restricts nothing, and its missing text shows empty.
    query.takeList(Kind::Category, json::array({{{"dic_desc", nullptr}}}));
    EXPECT_EQ(query.choose(Kind::Category, 1), "");
    EXPECT_EQ(query.beginVendorRequest().parameters, (json{{"city_id", 310000}}));
}

TEST(ServiceVendorQueryTest, OnlyLoadedListsWithAChoiceOtherThanAllTakePart) {
    struct Case {
        const char* name;
        bool categories, cities, filters;
        json expected;
    };
    // The choices made in every loaded list: LEGAL, 北京, DISCOUNT.
    const Case cases[] = {
        {"cities only", false, true, false, {{"city_id", "110000"}}},
        {"categories and cities",
         true,
         true,
         false,
         {{"services_catalog", "LEGAL"}, {"city_id", "110000"}}},
        {"all three",
         true,
         true,
         true,
         {{"services_catalog", "LEGAL"}, {"city_id", "110000"}, {"services_filter", "DISCOUNT"}}},
        {"no list: the earlier parameters (none)", false, false, false, json()},
        {"filters without categories: the earlier parameters",
         false,
         true,
         true,
         {{"city_id", "110000"}}},
    };
    for (const Case& c : cases) {
        ServiceVendorQuery query;
        if (c.cities) {
            query.takeList(Kind::City, kCities);
            query.choose(Kind::City, 1);
        }
        // Cities first, as the chain asks them, so an odd mix keeps what the cities sent.
        if (c.cities) query.beginVendorRequest();
        if (c.categories) {
            query.takeList(Kind::Category, kCategories);
            query.choose(Kind::Category, 1);
        }
        if (c.filters) {
            query.takeList(Kind::Filter, kFilters);
            query.choose(Kind::Filter, 1);
        }
        auto request = query.beginVendorRequest();
        EXPECT_EQ(request.parameters, c.expected) << c.name;
        EXPECT_EQ(query.allParam(), c.expected) << c.name;
    }
}

TEST(ServiceVendorQueryTest, AllEverywhereSendsNoParametersOfItsOwn) {
    ServiceVendorQuery query;
    query.takeList(Kind::City, kCities);
    query.takeList(Kind::Category, kCategories);
    query.takeList(Kind::Filter, kFilters);
    EXPECT_TRUE(query.beginVendorRequest().parameters.is_null());
    query.choose(Kind::City, 1);
    EXPECT_EQ(query.beginVendorRequest().parameters, (json{{"city_id", "110000"}}));
    query.choose(Kind::City, 0);
    EXPECT_TRUE(query.beginVendorRequest().parameters.is_null()) << "所有 again";
}

TEST(ServiceVendorQueryTest, OnlyTheNewestRequestCounts) {
    ServiceVendorQuery query;
    query.takeList(Kind::City, kCities);
    auto first = query.beginVendorRequest();
    auto second = query.beginVendorRequest();
    EXPECT_FALSE(query.isLatest(first));
    EXPECT_TRUE(query.isLatest(second));
    EXPECT_LT(first.number, second.number);
}

TEST(ServiceVendorQueryTest, ARefusalKeepsOnlyRowsOfTheSameChoice) {
    const json vendors = json::array({{{"navigation_id", "V001"}}});
    ServiceVendorQuery query;
    query.takeList(Kind::City, kCities);
    auto all = query.beginVendorRequest();
    query.takeVendors(all, vendors);

    // The same choice asked again (a pull) and refused: the rows stay.
    EXPECT_FALSE(query.refused(query.beginVendorRequest()));
    EXPECT_EQ(query.dataSource(), vendors);

    // Another city refused: the rows of all cities would stand under 北京.
    query.choose(Kind::City, 1);
    EXPECT_TRUE(query.refused(query.beginVendorRequest()));
    EXPECT_TRUE(query.dataSource().empty());

    // Nothing shown: a refusal has nothing to keep.
    query.choose(Kind::City, 0);
    EXPECT_TRUE(query.refused(query.beginVendorRequest()));

    // Results that are no list count as none.
    auto odd = query.beginVendorRequest();
    query.takeVendors(odd, json::object());
    EXPECT_EQ(query.dataSource(), json::array());
}
