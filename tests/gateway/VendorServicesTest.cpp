/*
 * Checks the service-vendor list and detail services through the open route. vendorIds turns a
 * list answer into its navigation ids, in the order the gateway sent them. Filters by catalog,
 * city and feature narrow the list together. The values each filter accepts are taken from the
 * code tables and the cities list, which must agree with the vendor data. Each record must keep
 * every field, nulls included.
 */
#include "GatewayTestFixture.h"

namespace gateway::testing {
namespace {

class VendorServicesTest : public GatewayTest {
protected:
    using Ids = std::vector<std::string>;
    // A failed answer is only recorded, and the ids of whatever results holds are returned. The
    // check is EXPECT_EQ on a vector, so order and duplicates count.
    Ids vendorIds(const json& params) {
        json answer = open("QN_APP_SERVICE_VENDOR", params);
        EXPECT_EQ(answer["status"], "Y") << answer.dump();
        Ids ids;
        for (const json& vendor : answer["results"]) ids.push_back(vendor["navigation_id"]);
        return ids;
    }
};

TEST_F(VendorServicesTest, CategoryCityAndFilterNarrowTheList) {
    struct Case {
        const char* name;
        json params;
        Ids expected;
    };
    // "all" acts like a missing filter. A city selects its own vendors and the vendors of every
    // city, so V001, V007 and V008 appear for both cities. Filters combine as an intersection, and
    // an empty match is still status "Y".
    const Case cases[] = {
        {"no restriction",
         json::object(),
         {"V001", "V002", "V003", "V004", "V005", "V006", "V007", "V008"}},
        {"all, all, all",
         {{"services_catalog", "all"}, {"city_id", "all"}, {"services_filter", "all"}},
         {"V001", "V002", "V003", "V004", "V005", "V006", "V007", "V008"}},
        {"legal", {{"services_catalog", "LEGAL"}}, {"V001", "V005", "V008"}},
        {"shanghai, with the vendors of every city",
         {{"city_id", "310000"}},
         {"V001", "V002", "V004", "V007", "V008"}},
        {"legal in shanghai",
         {{"services_catalog", "LEGAL"}, {"city_id", "310000"}},
         {"V001", "V008"}},
        {"member discount", {{"services_filter", "DISCOUNT"}}, {"V001", "V003", "V007", "V008"}},
        {"paid online", {{"services_filter", "ONLINE_PAY"}}, {"V001", "V002", "V008"}},
        {"the city id as a number", {{"city_id", 440300}}, {"V001", "V004", "V006", "V007"}},
        {"nobody", {{"services_catalog", "HR"}, {"city_id", "310000"}}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(vendorIds(c.params), c.expected) << c.name;
}

TEST_F(VendorServicesTest, CitiesOfTheSiteServiceNameTheVendorsCities) {
    json cities = open("QN_APP_SITE_SERVICE")["results"];
    ASSERT_FALSE(cities.empty());
    for (const json& city : cities) {
        ASSERT_TRUE(city["city_name"].is_string());
        // Every city the site service names must have at least one vendor.
        EXPECT_FALSE(vendorIds({{"city_id", city["city_id"]}}).empty()) << city;
    }
    for (const char* kind : {"SERVICES_CATALOG", "SERVICES_CHOOSE"}) {
        json table = open("QN_APP_SET_VALUE", {{"dic_kind", kind}})["results"];
        ASSERT_FALSE(table.empty()) << kind;
        // Each code table feeds one filter: SERVICES_CATALOG's codes go to services_catalog, and
        // SERVICES_CHOOSE's codes go to services_filter.
        const char* key =
            std::string(kind) == "SERVICES_CATALOG" ? "services_catalog" : "services_filter";
        for (const json& row : table) {
            EXPECT_EQ(open("QN_APP_SERVICE_VENDOR", {{key, row["dic_code"]}})["status"], "Y")
                << row;
        }
    }
}

TEST_F(VendorServicesTest, RecordsKeepTheirNullsAndFlags) {
    json vendors = open("QN_APP_SERVICE_VENDOR")["results"];
    const char* keys[] = {"navigation_id",
                          "navigation_name",
                          "vendor_img_path",
                          "navigation_member_services_summary",
                          "bussiness_content",
                          "navigation_member_services_content",
                          "navigation_member_link_outside",
                          "payment_flag",
                          "member_flag"};
    for (const json& vendor : vendors) {
        // contains is true for a key whose value is null, so null fields must still be sent.
        for (const char* key : keys) EXPECT_TRUE(vendor.contains(key)) << key << vendor;
        EXPECT_TRUE(vendor["payment_flag"] == "Y" || vendor["payment_flag"] == "N");
        EXPECT_TRUE(vendor["member_flag"] == "Y" || vendor["member_flag"] == "N");
    }
    std::map<std::string, json> byId;
    for (const json& vendor : vendors) byId[vendor["navigation_id"]] = vendor;
    // Each vendor below lacks a different set of fields, so each field's null case is covered.
    EXPECT_TRUE(byId["V006"]["navigation_name"].is_null());
    EXPECT_TRUE(byId["V006"]["vendor_img_path"].is_null());
    EXPECT_EQ(byId["V006"]["navigation_member_link_outside"], "www.example.com/vendor");
    EXPECT_TRUE(byId["V005"]["navigation_member_link_outside"].is_null());
    EXPECT_TRUE(byId["V005"]["navigation_member_services_content"].is_null());
    EXPECT_TRUE(byId["V005"]["bussiness_content"].is_null());
    EXPECT_TRUE(byId["V007"]["navigation_member_services_summary"].is_null());
    auto logo = get(byId["V001"]["vendor_img_path"].get<std::string>());
    ASSERT_TRUE(logo);
    EXPECT_EQ(logo->status, 200);
}

TEST_F(VendorServicesTest, DetailAnswersTheVendor) {
    json answer = open("QN_APP_SERVICE_VENDOR_DETAIL", {{"navigation_id", "V001"}});
    ASSERT_EQ(answer["status"], "Y");
    EXPECT_EQ(answer["results"]["navigation_name"], "明德律师事务所");
    // An unknown id answers "2001", and a missing navigation_id answers "1005".
    EXPECT_EQ(open("QN_APP_SERVICE_VENDOR_DETAIL", {{"navigation_id", "V999"}})["errorCode"],
              "2001");
    EXPECT_EQ(open("QN_APP_SERVICE_VENDOR_DETAIL")["errorCode"], "1005");
}

TEST_F(VendorServicesTest, Refusals) {
    // A catalog or filter code not in its table answers "1005". An empty catalog is refused the
    // same way and is not taken as "all". An unknown city answers "2001".
    EXPECT_EQ(open("QN_APP_SERVICE_VENDOR", {{"services_catalog", "FOOD"}})["errorCode"], "1005");
    EXPECT_EQ(open("QN_APP_SERVICE_VENDOR", {{"services_filter", "CHEAP"}})["errorCode"], "1005");
    EXPECT_EQ(open("QN_APP_SERVICE_VENDOR", {{"services_catalog", ""}})["errorCode"], "1005");
    EXPECT_EQ(open("QN_APP_SERVICE_VENDOR", {{"city_id", "999999"}})["errorCode"], "2001");
}

}  // namespace
}  // namespace gateway::testing
