/*
 * Checks the gateway's site, city, price and code-table services by calling them over the open
 * route and comparing what they answer. Several tests walk from the cities list to each city's
 * sites and on to each site's description and price list, so the services must agree on ids and
 * names. Pictures named in any answer are fetched and must come back as PNG.
 */
#include <map>
#include <set>

#include "GatewayTestFixture.h"

namespace gateway::testing {
namespace {

class SiteServicesTest : public GatewayTest {
protected:
    // Failed calls are recorded, not stopped: the test goes on with whatever results holds.
    json results(const std::string& service, const json& params = json::object()) {
        json answer = open(service, params);
        EXPECT_EQ(answer["status"], "Y") << service << " " << answer.dump();
        return answer["results"];
    }
    // An ASSERT here returns from this helper only; the calling test keeps running.
    void expectPicture(const json& path) {
        ASSERT_TRUE(path.is_string()) << path;
        auto answer = get(path.get<std::string>());
        ASSERT_TRUE(answer) << path;
        EXPECT_EQ(answer->status, 200) << path;
        EXPECT_EQ(answer->get_header_value("Content-Type"), "image/png") << path;
    }
};

TEST_F(SiteServicesTest, CityAndSiteNamesAndIdsAgreeAcrossServices) {
    // (city id, city name, site id, site name) as each service tells it.
    using Key = std::tuple<std::string, std::string, std::string, std::string>;
    // The set is built from the project list, then compared with one built from the city walk. Any
    // name or id that differs, or any site only one service knows, makes the two sets unequal.
    std::set<Key> fromProjectList;
    for (const json& row : results("QN_APP_PROJECT_LIST")) {
        // Building a Key converts each field to a string, so a field that is not a JSON string
        // throws.
        fromProjectList.insert(
            Key(row["city_id"], row["city_name"], row["project_id"], row["project_name"]));
    }
    std::set<Key> fromCities;
    for (const json& city : results("QN_APP_SITE_SERVICE")) {
        for (const json& site : results("QN_APP_WHERE_WORK_LIST", {{"city_id", city["city_id"]}})) {
            EXPECT_EQ(site["city_name"], city["city_name"]);
            fromCities.insert(
                Key(city["city_id"], city["city_name"], site["project_id"], site["project_name"]));
            json description = results("QN_APP_WHERE_TOGO", {{"project_id", site["project_id"]}});
            EXPECT_EQ(description["project_name"], site["project_name"]);
            EXPECT_EQ(description["city_name"], city["city_name"]);
            EXPECT_EQ(description["local_coordinate"], site["local_coordinate"]);
        }
    }
    EXPECT_EQ(fromProjectList, fromCities);
}

TEST_F(SiteServicesTest, DemoWorldHasTheCasesTheScreensNeed) {
    std::map<std::string, int> sitesPerCity;
    int withoutPictures = 0;
    int withSeveralPictures = 0;
    // Pictures may be missing (null), or an array of any size; only null counts as missing.
    for (const json& row : results("QN_APP_PROJECT_LIST")) {
        ++sitesPerCity[row["city_name"]];
        const json& pictures = row["project_large_imgs"];
        if (pictures.is_null()) ++withoutPictures;
        if (pictures.is_array() && pictures.size() >= 2) ++withSeveralPictures;
    }
    // The counts of sites per city must include both a count of 1 and a count of 3.
    EXPECT_GE(sitesPerCity.size(), 3u);
    std::multiset<int> counts;
    for (const auto& [city, count] : sitesPerCity) counts.insert(count);
    EXPECT_TRUE(counts.count(1)) << "a city with a single site";
    EXPECT_TRUE(counts.count(3)) << "a city with three sites";
    EXPECT_EQ(withoutPictures, 1);
    EXPECT_GE(withSeveralPictures, 2);
}

TEST_F(SiteServicesTest, CoordinatesHaveATenCharacterLongitude) {
    for (const json& city : results("QN_APP_SITE_SERVICE")) {
        for (const json& site : results("QN_APP_WHERE_WORK_LIST", {{"city_id", city["city_id"]}})) {
            std::string coordinate = site["local_coordinate"];
            // At least 12 characters: 10 of longitude, one separator that is skipped, and one or
            // more of latitude. For "116.397128,39.916527", longitude reads "116.397128" and
            // latitude reads "39.916527".
            ASSERT_GE(coordinate.size(), 12u);
            double longitude = std::stod(coordinate.substr(0, 10));
            double latitude = std::stod(coordinate.substr(11));
            // Each value must fall within these bounds, which std::stod enforces only after the
            // text has parsed.
            EXPECT_GT(longitude, 73.0) << coordinate;
            EXPECT_LT(longitude, 136.0) << coordinate;
            EXPECT_GT(latitude, 3.0) << coordinate;
            EXPECT_LT(latitude, 54.0) << coordinate;
        }
    }
}

TEST_F(SiteServicesTest, SitesOfACityCarryPriceAndPriceType) {
    json sites = results("QN_APP_WHERE_WORK_LIST", {{"city_id", 110000}});  // a number works too
    ASSERT_EQ(sites.size(), 3u);
    const json& first = sites[0];
    EXPECT_EQ(first["project_id"], "P1101");
    // "988.00" is compared as a string, so the two decimals are part of what is checked.
    EXPECT_EQ(first["price"], "988.00");  // the lowest monthly price of its groups
    EXPECT_EQ(first["price_type"], "MONTH");
    for (const char* key :
         {"project_name", "img_path", "outdoor_pm", "indoor_pm", "project_location"}) {
        EXPECT_TRUE(first[key].is_string()) << key;
    }
    // The id is given as a string here and as a number above; both must select sites.
    json shenzhen = results("QN_APP_WHERE_WORK_LIST", {{"city_id", "440300"}});
    ASSERT_EQ(shenzhen.size(), 1u);
    EXPECT_TRUE(shenzhen[0]["img_path"].is_null());
}

TEST_F(SiteServicesTest, UnknownCityOrSiteAnswers2001) {
    // Each of these services answers "2001" when it is given an id or kind it does not know.
    EXPECT_EQ(open("QN_APP_WHERE_WORK_LIST", {{"city_id", "999999"}})["errorCode"], "2001");
    EXPECT_EQ(open("QN_APP_WHERE_TOGO", {{"project_id", "P0000"}})["errorCode"], "2001");
    EXPECT_EQ(open("QN_APP_PRICE_TYPE", {{"project_id", "P0000"}})["errorCode"], "2001");
    EXPECT_EQ(open("QN_APP_SET_VALUE", {{"dic_kind", "NO_SUCH_KIND"}})["errorCode"], "2001");
}

TEST_F(SiteServicesTest, SiteDescriptionHasTextPicturesAndCoordinate) {
    json site = results("QN_APP_WHERE_TOGO", {{"project_id", "P1101"}});
    EXPECT_FALSE(site["project_content"].get<std::string>().empty());
    ASSERT_TRUE(site["project_small_imgs"].is_array());
    for (const json& picture : site["project_small_imgs"]) expectPicture(picture["img_path"]);
    json bare = results("QN_APP_WHERE_TOGO", {{"project_id", "P4401"}});
    EXPECT_TRUE(bare["project_small_imgs"].is_null());
    EXPECT_TRUE(bare["img_path"].is_null());
}

TEST_F(SiteServicesTest, WeeklyPricesHaveDeskThenOfficeEntries) {
    json rows = results("QN_APP_PRICE_TYPE", {{"project_id", "P1101"}});
    // Floors come back in order, 3F then 5F, and each floor lists the desk type first and the
    // office type second.
    ASSERT_EQ(rows.size(), 2u);  // floors 3F and 5F
    const json& third = rows[0]["product_type_list"];
    ASSERT_EQ(third.size(), 2u);
    EXPECT_EQ(third[0]["product_type"], "OPEN_STATION");
    // 988.00 * 12 / 52 = 227.999…, which rounds to 228.00 at two decimals.
    EXPECT_EQ(third[0]["product_list"][0]["price"], "228.00");  // 988.00 a month * 12 / 52
    // A kind that a floor lacks keeps its entry, with a null product_list.
    EXPECT_TRUE(third[1]["product_list"].is_null());            // no office on 3F
    const json& fifth = rows[1]["product_type_list"];
    EXPECT_TRUE(fifth[0]["product_list"].is_null());
    EXPECT_EQ(fifth[1]["product_type"], "ROOM");
    // 6800.00 * 12 / 52 = 1569.2307…, which rounds to 1569.23.
    EXPECT_EQ(fifth[1]["product_list"][0]["price"], "1569.23");  // 6800.00 * 12 / 52
}

TEST_F(SiteServicesTest, CodeTablesOfEveryKindTheScreensAskFor) {
    for (const char* kind : {"PRICE_TYPE", "IDENTITY_TYPE", "INVOICE_TYPE", "BESPEAK_TIME",
                             "PAYMENT_SCHEDULE_STATUS", "SERVICES_CATALOG", "SERVICES_CHOOSE"}) {
        json rows = results("QN_APP_SET_VALUE", {{"dic_kind", kind}});
        ASSERT_FALSE(rows.empty()) << kind;
        for (const json& row : rows) {
            EXPECT_TRUE(row["dic_code"].is_string()) << kind;
            EXPECT_TRUE(row["dic_desc"].is_string()) << kind;
        }
    }
    json times = results("QN_APP_SET_VALUE", {{"dic_kind", "BESPEAK_TIME"}});
    // The codes must rise strictly as strings, so no two can repeat. The order is by bytes, so
    // "9:00" would sort after "10:00".
    for (std::size_t i = 1; i < times.size(); ++i) {
        EXPECT_LT(times[i - 1]["dic_code"].get<std::string>(),
                  times[i]["dic_code"].get<std::string>());
    }
    json priceTypes = results("QN_APP_SET_VALUE", {{"dic_kind", "PRICE_TYPE"}});
    std::set<std::string> codes;
    for (const json& row : priceTypes) codes.insert(row["dic_code"]);
    EXPECT_TRUE(codes.count("DAY") && codes.count("MONTH"));
}

TEST_F(SiteServicesTest, BannerAmenitiesAndSitePicturesAreServed) {
    json banners = results("QN_APP_TOP_IMG");
    ASSERT_GE(banners.size(), 2u);
    for (const json& row : banners) expectPicture(row["img_path"]);
    json amenities = results("QN_APP_5T_FACILITIES");
    ASSERT_FALSE(amenities.empty());
    for (const json& row : amenities) {
        EXPECT_TRUE(row["service_facility_name"].is_string());
        expectPicture(row["service_img_path"]);
    }
    for (const json& row : results("QN_APP_PROJECT_LIST")) {
        if (!row["project_large_imgs"].is_array()) continue;
        for (const json& picture : row["project_large_imgs"]) expectPicture(picture["img_path"]);
    }
}

TEST_F(SiteServicesTest, TheLocationScreensFindTheirCases) {
    // Characters, not bytes: the descriptions are Chinese.
    auto length = [](const std::string& text) {
        std::size_t count = 0;
        // Each byte that is not a UTF-8 continuation byte (10xxxxxx) starts a character. The three
        // bytes of one Chinese character therefore count as 1.
        for (unsigned char c : text) count += (c & 0xC0) != 0x80;
        return count;
    };
    std::set<std::string> priceCodes;
    for (const json& row : results("QN_APP_SET_VALUE", {{"dic_kind", "PRICE_TYPE"}})) {
        priceCodes.insert(row["dic_code"].get<std::string>());
    }
    // If no site is found, shortest stays at SIZE_MAX and the check below it fails.
    std::size_t longest = 0, shortest = SIZE_MAX;
    for (const json& city : results("QN_APP_SITE_SERVICE")) {
        for (const json& site : results("QN_APP_WHERE_WORK_LIST", {{"city_id", city["city_id"]}})) {
            EXPECT_TRUE(priceCodes.count(site["price_type"].get<std::string>())) << site.dump();
            json description = results("QN_APP_WHERE_TOGO", {{"project_id", site["project_id"]}});
            std::size_t size = length(description["project_content"].get<std::string>());
            longest = std::max(longest, size);
            shortest = std::min(shortest, size);
            // The price list has a desk entry and an office entry on every floor.
            for (const json& floor :
                 results("QN_APP_PRICE_TYPE", {{"project_id", site["project_id"]}})) {
                // Every floor of every site must list exactly two entries, a desk and an office.
                ASSERT_EQ(floor["product_type_list"].size(), 2u) << site["project_id"];
            }
        }
    }
    EXPECT_GT(longest, 150u) << "a description that unfolds over many lines";
    EXPECT_LT(shortest, 20u) << "a description of one line";
    // The number of amenities must be odd, so the last row of tiles holds one tile alone.
    EXPECT_EQ(results("QN_APP_5T_FACILITIES").size() % 2, 1u) << "an odd count: a tile alone";
}

}  // namespace
}  // namespace gateway::testing
