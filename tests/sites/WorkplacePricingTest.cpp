/*
 * Tests the workplace pricing helpers. They build the price query from the rows shown, read a
 * price answer into exact cents, and keep a request counter so that only the newest of overlapping
 * price requests changes the state. Tokens from begin are checked with isLatest when an answer
 * arrives.
 */
#include <gtest/gtest.h>

#include "core/cache/StationProductType.h"
#include "sites/WorkplacePricing.h"

using nlohmann::json;
using State = WorkplacePricing::State;

TEST(WorkplacePricingTest, ThePriceRequestNamesEveryWorkplaceWithAnId) {
    const json dates = {{"checkin_date", "2026-03-11"}, {"checkout_date", "2026-06-10"}};
    // Only rows with a non-null product_id count, and a number id is written as its digits, so the
    // ids join to "p1,3".
    std::vector<json> rows = {{{"product_id", "p1"}},
                              {{"product_id", nullptr}},
                              {{"product_code", "x"}},
                              {{"product_id", 3}}};
    auto parameters = WorkplacePricing::priceQueryParameters(rows, dates, OfficeRoom);
    ASSERT_TRUE(parameters);
    EXPECT_EQ(*parameters, json({{"workbench_id", "p1,3"},
                                 {"checkin_date", "2026-03-11"},
                                 {"checkout_date", "2026-06-10"},
                                 {"temp", "N"}}));
    // The temp flag follows the booked class: Y for TempOffice and N for OfficeRoom.
    EXPECT_EQ((*WorkplacePricing::priceQueryParameters(rows, dates, TempOffice))["temp"], "Y");
    // With no row naming an id there is nothing to price, and no request is built.
    EXPECT_EQ(WorkplacePricing::priceQueryParameters({rows[1], rows[2]}, dates, OfficeRoom),
              std::nullopt);
}

TEST(WorkplacePricingTest, APriceNeedsBothAmountsReadExactly) {
    auto price =
        WorkplacePricing::read({{"total_price", "131072.01"}, {"standard_amount", "120000.00"}});
    ASSERT_TRUE(price);
    EXPECT_EQ(price->totalText, "131072.01");
    // The cents are exact: 131072.01 gives 13107201 with no rounding error.
    EXPECT_EQ(price->totalCents, 13107201);
    EXPECT_EQ(price->standardAmount, 120000.0);
    auto number = WorkplacePricing::read({{"total_price", 204}, {"standard_amount", 204}});
    ASSERT_TRUE(number);
    EXPECT_EQ(number->totalText, "204");
    EXPECT_EQ(number->totalCents, 20400);

    // Each refused answer lacks an amount, has one that is null, not a number or an array, or is
    // not an object at all.
    const json refused[] = {
        {{"total_price", "204.00"}},
        {{"standard_amount", "204.00"}},
        {{"total_price", "204.00"}, {"standard_amount", nullptr}},
        {{"total_price", "二百"}, {"standard_amount", "204.00"}},
        {{"total_price", json::array()}, {"standard_amount", "204.00"}},
        json("204.00"),
    };
    for (const auto& results : refused) {
        EXPECT_EQ(WorkplacePricing::read(results), std::nullopt) << results.dump();
    }
}

TEST(WorkplacePricingTest, OnlyTheLatestRequestCounts) {
    WorkplacePricing pricing;
    EXPECT_EQ(pricing.state(), State::NotAsked);
    uint64_t first = pricing.begin();
    uint64_t second = pricing.begin();
    // Each begin supersedes the one before, so only the newest token is latest.
    EXPECT_FALSE(pricing.isLatest(first));
    EXPECT_TRUE(pricing.isLatest(second));
    EXPECT_EQ(pricing.state(), State::Pending);

    pricing.priced({"100.00", 10000, 100});
    EXPECT_EQ(pricing.state(), State::Priced);
    // An answer, whether priced or failed, closes the token, so a late duplicate is not taken.
    EXPECT_FALSE(pricing.isLatest(second)) << "answered already";

    uint64_t third = pricing.begin();
    pricing.failed();
    EXPECT_EQ(pricing.state(), State::Failed);
    EXPECT_EQ(pricing.price(), std::nullopt) << "a failed re-price leaves no total to hand on";
    EXPECT_FALSE(pricing.isLatest(third));

    uint64_t fourth = pricing.begin();
    // forget drops the pending request and returns the state to NotAsked.
    pricing.forget();
    EXPECT_FALSE(pricing.isLatest(fourth));
    EXPECT_EQ(pricing.state(), State::NotAsked);
}
