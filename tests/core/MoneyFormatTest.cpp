/*
 * Checks how money is formatted. shortest turns a JSON amount, given as text or as a number, into
 * its shortest decimal: it drops trailing zeros and leading zeros and turns "-0.00" into "0".
 * twoPlaces renders an integer count of cents with exactly two decimals.
 */
#include <gtest/gtest.h>

#include "core/util/MoneyFormat.h"

using nlohmann::json;

// Amounts keep every digit the gateway sent; only trailing zeros go.
TEST(MoneyFormatTest, ShortestKeepsEveryDigitSent) {
    const std::pair<json, const char*> cases[] = {
        {"2500.00", "2500"},
        {"1999.50", "1999.5"},
        {"12345.67", "12345.67"},
        {"131072.01", "131072.01"},
        {"0.00", "0"},
        {"0.05", "0.05"},
        {"-12.30", "-12.3"},
        {"-0.00", "0"},
        {"007.10", "7.1"},
        {2500, "2500"},
        {1999.5, "1999.5"},
        {131072.01, "131072.01"},
        {"1800", "1800"},
        {"0", "0"},
    };
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(MoneyFormat::shortest(value), expected) << value.dump();
    }
    // A comma decimal, a currency sign, an empty text, null, a bool and an array each give
    // nullopt.
    for (const json& notAnAmount :
         {json("12,00"), json("¥12"), json(""), json(nullptr), json(true), json::array()}) {
        EXPECT_EQ(MoneyFormat::shortest(notAnAmount), std::nullopt) << notAnAmount.dump();
    }
}

TEST(MoneyFormatTest, TwoPlacesFromCents) {
    EXPECT_EQ(MoneyFormat::twoPlaces(123400), "1234.00");
    EXPECT_EQ(MoneyFormat::twoPlaces(13107201), "131072.01");
    EXPECT_EQ(MoneyFormat::twoPlaces(5), "0.05");
    EXPECT_EQ(MoneyFormat::twoPlaces(-5), "-0.05");
    EXPECT_EQ(MoneyFormat::twoPlaces(0), "0.00");
    // INT64_MIN cents splits into 92233720368547758 units and 08 cents, so even the most negative
    // value formats.
    EXPECT_EQ(MoneyFormat::twoPlaces(INT64_MIN), "-92233720368547758.08");
}
