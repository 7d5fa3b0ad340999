// How a site's point is read from its "local_coordinate" text and converted for the map.
#include <gtest/gtest.h>

#include <cmath>

#include "core/map/BaiduMapConverter.h"
#include "core/map/LocalCoordinate.h"

using nlohmann::json;

// The text holds longitude first and latitude second, and mapPoint hands back the point already
// converted, so each axis moves by a few thousandths of a degree: 39.915 becomes 39.908658 and
// 116.404 becomes 116.397627. The 5e-7 tolerance holds the conversion to its sixth decimal.
TEST(BaiduMapConverterTest, TheGatewaysPointLandsWhereThePlatformsMapDrawsIt) {
    auto point = LocalCoordinate::mapPoint({{"local_coordinate", "116.404000,39.915000"}});
    ASSERT_TRUE(point);
    EXPECT_NEAR(point->latitude, 39.908658, 5e-7);
    EXPECT_NEAR(point->longitude, 116.397627, 5e-7);
    // The arithmetic on its own: double in, double out.
    double latitude = 0, longitude = 0;
    // bd09ToGcj02 takes latitude before longitude and writes its results through the two pointers,
    // so it can be checked without any text parsing: 39.99, 116.48 gives 39.984260, 116.473391.
    bd09ToGcj02(39.99, 116.48, &latitude, &longitude);
    EXPECT_NEAR(latitude, 39.984260, 5e-7);
    EXPECT_NEAR(longitude, 116.473391, 5e-7);
}

// Accepted texts split at the comma, whatever the digit count, sign or blank after the comma.
// Refused inputs are null, a missing key, a non-string value, no comma, an empty text, words,
// trailing letters, a longitude of 200, and a row that is an array rather than an object.
TEST(LocalCoordinateTest, TheTextGivesAPointOrNone) {
    struct Case {
        std::string name;
        json row;
        std::optional<ui::Coordinate> expected;
    };
    const std::vector<Case> cases = {
        {"the gateway's layout",
         {{"local_coordinate", "116.404000,39.915000"}},
         ui::Coordinate{39.915, 116.404}},
        {"a shorter longitude splits at its comma",
         {{"local_coordinate", "116.4040,39.9150"}},
         ui::Coordinate{39.915, 116.404}},
        {"a western, southern point",
         {{"local_coordinate", "-70.650000,-33.450000"}},
         ui::Coordinate{-33.45, -70.65}},
        {"blanks around the parts",
         {{"local_coordinate", "116.404000, 39.915000"}},
         ui::Coordinate{39.915, 116.404}},
        {"null", {{"local_coordinate", nullptr}}, std::nullopt},
        {"missing", json::object(), std::nullopt},
        {"a number, not a text", {{"local_coordinate", 116.404}}, std::nullopt},
        {"no separator", {{"local_coordinate", "116.404000"}}, std::nullopt},
        {"empty", {{"local_coordinate", ""}}, std::nullopt},
        {"words", {{"local_coordinate", "not,known"}}, std::nullopt},
        {"a number with words after it",
         {{"local_coordinate", "116.404000,39.9abc"}},
         std::nullopt},
        {"off the earth", {{"local_coordinate", "200.000000,39.915000"}}, std::nullopt},
        {"a row that is no object", json::array({"116.404000,39.915000"}), std::nullopt},
    };
    for (const auto& c : cases) {
        auto point = LocalCoordinate::read(c.row);
        // Presence is asserted first, so the first case that wrongly gives or withholds a point
        // stops the test with its name. Values are compared only when a point came back.
        ASSERT_EQ(point.has_value(), c.expected.has_value()) << c.name;
        if (!point) continue;
        // Read in single precision, as the gateway's own apps read it.
        EXPECT_NEAR(point->latitude, c.expected->latitude, 1e-5) << c.name;
        EXPECT_NEAR(point->longitude, c.expected->longitude, 1e-5) << c.name;
    }
}
