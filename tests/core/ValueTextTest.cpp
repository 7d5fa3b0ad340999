/*
 * Checks that Json::labelText turns each kind of JSON value into the one text a label shows, and
 * that ValueText::format fills each "%@" mark with its argument in order.
 */
#include <gtest/gtest.h>

#include "core/util/ValueText.h"
#include "foundation/Json.h"

using nlohmann::json;

TEST(ValueTextTest, OneTextFormForEveryValue) {
    // Strings pass through unchanged, even "null". Whole numbers print without ".0" (350.0 gives
    // "350"), and large ones print without an exponent (1e21 gives 22 digits). Null, arrays and
    // objects all give empty text.
    const std::pair<json, const char*> cases[] = {
        {"2016-03-01 09:30", "2016-03-01 09:30"},
        {"", ""},
        {"null", "null"},
        {350, "350"},
        {-4, "-4"},
        {350.0, "350"},
        {350.5, "350.5"},
        {0.1, "0.1"},
        {12345678.9, "12345678.9"},
        {1e21, "1000000000000000000000"},
        {json(nullptr), ""},
        {json::array({1}), ""},
        {json::object(), ""},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(foundation::Json::labelText(value), expected) << value.dump();

    // The keyed form gives empty text for a null value, a missing key or a record that is not an
    // object.
    json record = {{"order_people", 3}, {"invoice", nullptr}};
    EXPECT_EQ(foundation::Json::labelText(record, "order_people"), "3");
    EXPECT_EQ(foundation::Json::labelText(record, "invoice"), "");
    EXPECT_EQ(foundation::Json::labelText(record, "missing"), "");
    EXPECT_EQ(foundation::Json::labelText(json("text"), "key"), "");
}

TEST(ValueTextTest, FormatFillsEachMarkInTurn) {
    EXPECT_EQ(ValueText::format("%@ %@", {"订单号", "A1"}), "订单号 A1");
    EXPECT_EQ(ValueText::format("￥%@", {"350.5"}), "￥350.5");
    // Marks with no argument left become empty ("%@/%@-%@" with two arguments gives "a/b-"). Extra
    // arguments are dropped, and a "%" that is not part of a mark stays.
    EXPECT_EQ(ValueText::format("%@/%@-%@", {"a", "b"}), "a/b-");
    EXPECT_EQ(ValueText::format("no marks", {"x"}), "no marks");
    EXPECT_EQ(ValueText::format("%@%", {"5"}), "5%");
    EXPECT_EQ(ValueText::format("", {}), "");
}
