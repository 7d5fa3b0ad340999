/*
 * Tests the booking services on the gateway's open and member routes. They cover bookable date
 * windows, product classes, rental groups let by the month or day, product lookup, price quotes
 * and site visits. The fixture's helpers fix the site, the stay and the visitor, so each test
 * varies only what it checks. groups asserts success before handing back the results, while price
 * and visit return the raw answer so refusal tests can read errorCode. All dates are judged
 * against the fixture's server clock, which one test moves with setLocalTime.
 */
#include <set>

#include "GatewayTestFixture.h"

namespace gateway::testing {
namespace {

class BookingServicesTest : public GatewayTest {
protected:
    // Queries the rental groups at a site over a fixed stay; temp chooses monthly ("N") or daily
    // ("Y") letting, as the two group tests show. A failed status is reported, but the test goes
    // on with whatever results holds.
    json groups(const std::string& temp, const std::string& site = "P1101") {
        json answer = open("QN_APP_ORDER_GROUP_QRY", {{"project_id", site},
                                                      {"checkin_date", "2026-03-11"},
                                                      {"checkout_date", "2026-04-10"},
                                                      {"temp", temp}});
        EXPECT_EQ(answer["status"], "Y") << answer.dump();
        return answer["results"];
    }
    // Sends the price query on the member route with the given token, so an empty or unknown token
    // can be tried. ids is a comma-separated list of workplace ids passed through unchanged, which
    // lets refusal cases send duplicates or empty entries.
    json price(const std::string& ids, const std::string& checkin, const std::string& checkout,
               const std::string& temp, const std::string& token) {
        return oauth("QN_APP_GWL_PRICE_QRY",
                     {{"workbench_id", ids},
                      {"checkin_date", checkin},
                      {"checkout_date", checkout},
                      {"temp", temp}},
                     token);
    }
    // Books a visit to one site for a fixed visitor, so visit tests vary only the day and the
    // time; the answer is returned unchecked.
    json visit(const std::string& date, const std::string& time) {
        return open("QN_APP_PROJECT_VISIT", {{"visitor_name", "张三"},
                                             {"visitor_telephone", "13800000000"},
                                             {"visitor_email", "zhangsan@quorin.example"},
                                             {"visit_project_id", "P1102"},
                                             {"visit_date", date},
                                             {"visit_time", time}});
    }
};

TEST_F(BookingServicesTest, BookableDatesFollowTheServerClock) {
    // The expected windows show desks bookable from the day after the clock's day for 90 days
    // inclusive, and meeting rooms from the clock's day itself for 14 days inclusive.
    json desks = open("QN_APP_BOOKTIME_SCOPE", {{"booktime_type", "BOOK_RANGE_ROOM_STATION"}});
    EXPECT_EQ(desks["results"], json({{"start_date", "2026-03-11"}, {"end_date", "2026-06-08"}}));
    json rooms = open("QN_APP_BOOKTIME_SCOPE", {{"booktime_type", "BOOK_RANGE_MEETING_ROOM"}});
    EXPECT_EQ(rooms["results"], json({{"start_date", "2026-03-10"}, {"end_date", "2026-03-23"}}));

    // Moving the clock to the last minute of the year makes the desk window start in the next
    // year, so the start follows the current clock rather than a fixed value.
    setLocalTime(2026, 12, 31, 23, 59);
    desks = open("QN_APP_BOOKTIME_SCOPE", {{"booktime_type", "BOOK_RANGE_ROOM_STATION"}});
    EXPECT_EQ(desks["results"]["start_date"], "2027-01-01");

    // An unknown booktime_type is refused with errorCode 1005.
    EXPECT_EQ(open("QN_APP_BOOKTIME_SCOPE", {{"booktime_type", "BOOK_RANGE_FOREVER"}})["errorCode"],
              "1005");
}

TEST_F(BookingServicesTest, ProductClassesNameEveryGroupType) {
    // Codes of both the large and the small classes go into one set, and every monthly group's
    // product_type must be found in it.
    std::set<std::string> codes;
    for (const char* service : {"QN_APP_PRODUCT_LARGE_CLASS", "QN_APP_PRODUCT_SMALL_CLASS"}) {
        json rows = open(service)["results"];
        ASSERT_FALSE(rows.empty()) << service;
        for (const json& row : rows) {
            EXPECT_TRUE(row["name"].is_string());
            codes.insert(row["code"]);
        }
    }
    for (const json& group : groups("N")) EXPECT_TRUE(codes.count(group["product_type"])) << group;
}

TEST_F(BookingServicesTest, MonthlyGroupsListFreeCodesAndAFullGroup) {
    json rows = groups("N");
    // There are three monthly groups. The first is an open-station group whose five listed free
    // codes match remained_num 5. The second has no final_price. The third is full, with
    // remained_num 0 and an empty code list.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]["product_type"], "OPEN_STATION");
    EXPECT_EQ(rows[0]["price"], "1200.00");
    EXPECT_EQ(rows[0]["final_price"], "988.00");
    EXPECT_EQ(rows[0]["price_type"], "MONTH");
    EXPECT_EQ(rows[0]["remained_num"], 5);
    EXPECT_EQ(rows[0]["product_codes"], "3F-A01,3F-A03,3F-A04,3F-A05,3F-A06");
    EXPECT_TRUE(rows[1]["final_price"].is_null());
    EXPECT_EQ(rows[1]["product_subtype"], "4");
    EXPECT_EQ(rows[2]["remained_num"], 0);
    EXPECT_EQ(rows[2]["product_codes"], "");
}

TEST_F(BookingServicesTest, DailyGroupsAreThoseLetByTheDay) {
    // Only one group is let by the day, at 80.00 with a final price of 68.00, the daily rate that
    // the price quote multiplies.
    json rows = groups("Y");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["price"], "80.00");
    EXPECT_EQ(rows[0]["final_price"], "68.00");
    EXPECT_EQ(rows[0]["price_type"], "DAY");
}

TEST_F(BookingServicesTest, GroupRefusals) {
    // A checkout before the checkin and then an impossible calendar day both give 1005. With valid
    // dates restored, an unknown site gives 2001. params is edited in place, so each step relies
    // on the edits before it.
    json params = {{"project_id", "P1101"},
                   {"checkin_date", "2026-03-11"},
                   {"checkout_date", "2026-03-10"},
                   {"temp", "N"}};
    EXPECT_EQ(open("QN_APP_ORDER_GROUP_QRY", params)["errorCode"], "1005");
    params["checkout_date"] = "2026-02-30";
    EXPECT_EQ(open("QN_APP_ORDER_GROUP_QRY", params)["errorCode"], "1005");
    params["checkout_date"] = "2026-04-10";
    params["project_id"] = "P9999";
    EXPECT_EQ(open("QN_APP_ORDER_GROUP_QRY", params)["errorCode"], "2001");
}

TEST_F(BookingServicesTest, ProductInfoAcceptsEveryShapeOfProductInfo) {
    json list = json::array({{{"project_id", "P1101"}, {"product_code", "3F-A01"}}});
    json scanned = json::array({{{"pid", "P1101"}, {"did", "3F-A01"}, {"opr", "R"}}});
    // Four shapes of product_info are sent. Two are arrays, one of project_id/product_code objects
    // and one of scanned pid/did/opr codes. The other two are the same arrays sent as JSON
    // strings, one indented and one compact. All four must resolve to the same desk.
    const json shapes[] = {list, scanned, json(list.dump(2)), json(scanned.dump())};
    for (const json& shape : shapes) {
        // A same-day stay with temp Y gives the daily price 80.00 rather than the monthly one.
        json answer = open("QN_APP_PRODUCT_INFO_QRY", {{"checkin_date", "2026-03-10"},
                                                       {"checkout_date", "2026-03-10"},
                                                       {"product_info", shape},
                                                       {"temp", "Y"}});
        ASSERT_EQ(answer["status"], "Y") << shape;
        const json& product = answer["results"][0]["product_list"][0];
        EXPECT_EQ(product["product_code"], "3F-A01");
        EXPECT_EQ(product["product_id"], "W110101");
        EXPECT_EQ(product["project_name"], "Quorin 望京中心");
        EXPECT_EQ(product["floor_name"], "3F");
        EXPECT_EQ(product["product_name"], "开放式工位 3F-A01");
        EXPECT_EQ(product["price"], "80.00");
    }
}

TEST_F(BookingServicesTest, ProductInfoGroupsBySiteAndKeepsOrder) {
    // Entries from two sites are interleaved. The results group them by site in order of first
    // appearance, and products keep their request order within a site.
    json info = json::array({{{"project_id", "P1101"}, {"product_code", "5F-R01"}},
                             {{"project_id", "P4401"}, {"product_code", "6F-A01"}},
                             {{"project_id", "P1101"}, {"product_code", "3F-A03"}}});
    json answer = open("QN_APP_PRODUCT_INFO_QRY", {{"checkin_date", "2026-03-11"},
                                                   {"checkout_date", "2026-04-10"},
                                                   {"product_info", info},
                                                   {"temp", "N"}});
    ASSERT_EQ(answer["status"], "Y");
    const json& sites = answer["results"];
    ASSERT_EQ(sites.size(), 2u);
    EXPECT_EQ(sites[0]["project_id"], "P1101");
    ASSERT_EQ(sites[0]["product_list"].size(), 2u);
    const json& office = sites[0]["product_list"][0];
    EXPECT_EQ(office["product_code"], "5F-R01");
    // The office row has no final_price but carries a deposit. Its site returns small image paths
    // as an array, while the other site leaves them null.
    EXPECT_TRUE(office["final_price"].is_null());
    EXPECT_EQ(office["deposit"], "6800.00");
    EXPECT_TRUE(office["workbench_small_paths"].is_array());
    EXPECT_EQ(sites[0]["product_list"][1]["product_code"], "3F-A03");
    EXPECT_TRUE(sites[1]["product_list"][0]["workbench_small_paths"].is_null());

    // One unknown product code among known ones makes the whole query fail with 2001; this request
    // sends only product_info.
    info.push_back({{"project_id", "P1101"}, {"product_code", "9F-Z99"}});
    EXPECT_EQ(open("QN_APP_PRODUCT_INFO_QRY", {{"product_info", info}})["errorCode"], "2001");
}

TEST_F(BookingServicesTest, PriceAddsRentForTheMonthsAndTheDeposits) {
    std::string token = signIn();
    // 3 months: 988.00 + 6800.00 a month, deposits 1200.00 + 6800.00.
    json answer = price("W110101,R110101", "2026-03-11", "2026-06-10", "N", token);
    ASSERT_EQ(answer["status"], "Y") << answer.dump();
    // Worked: 3 × (988.00 + 6800.00) = 23364.00 of rent, and adding the two deposits gives
    // 23364.00 + 8000.00 = 31364.00.
    EXPECT_EQ(answer["results"]["standard_amount"], "23364.00");
    EXPECT_EQ(answer["results"]["total_price"], "31364.00");
    EXPECT_EQ(answer["results"]["lease_count"], 3);

    // 3 days of a desk at 68.00, no deposit by the day.
    answer = price("W110101", "2026-03-11", "2026-03-13", "Y", token);
    // Both the checkin and the checkout day count, so three days × 68.00 = 204.00.
    EXPECT_EQ(answer["results"]["standard_amount"], "204.00");
    EXPECT_EQ(answer["results"]["total_price"], "204.00");

    // Month ends: 31 January to the end of February is one month.
    answer = price("W110101", "2027-01-31", "2027-02-28", "N", token);
    EXPECT_EQ(answer["results"]["lease_count"], 1);
    EXPECT_EQ(answer["results"]["standard_amount"], "988.00");
}

TEST_F(BookingServicesTest, PriceRefusals) {
    std::string token = signIn();
    // Each case names itself for the failure message and expects one errorCode; all cases use the
    // same three-month stay.
    struct Case {
        const char* name;
        const char* ids;
        const char* temp;
        const char* errorCode;
    };
    // An unknown id gives 2001 and a taken desk gives 2002. An office by the day, a repeated id
    // and an empty list entry each give 1005.
    const Case cases[] = {
        {"unknown workplace", "W110101,X000000", "N", "2001"},
        {"workplace taken", "W110102", "N", "2002"},
        {"office by the day", "R110101", "Y", "1005"},
        {"a workplace twice", "W110101,W110101", "N", "1005"},
        {"empty entry", "W110101,,R110101", "N", "1005"},
    };
    for (const Case& c : cases) {
        json answer = price(c.ids, "2026-03-11", "2026-06-10", c.temp, token);
        EXPECT_EQ(answer["errorCode"], c.errorCode) << c.name;
    }
    // The price is for members only: no token, a token nobody was given, or the open route.
    EXPECT_EQ(price("W110101", "2026-03-11", "2026-06-10", "N", "")["errorCode"], "1001");
    // Appending a character yields a token that was never issued.
    EXPECT_EQ(price("W110101", "2026-03-11", "2026-06-10", "N", token + "x")["errorCode"], "1001");
    // Posting the price service to the open route, which carries no token, is refused with the
    // same 1001.
    EXPECT_EQ(parse(post(kOpenRoute, request("QN_APP_GWL_PRICE_QRY", {{"workbench_id", "W110101"}})
                                         .dump()))["errorCode"],
              "1001");
}

TEST_F(BookingServicesTest, VisitIsBookedForAnOfferedTimeNotYetPast) {
    // A later slot on the clock's own day is accepted and answered with a text, and an early slot
    // on the next day is accepted too.
    json answer = visit("2026-03-10", "15:00");
    ASSERT_EQ(answer["status"], "Y") << answer.dump();
    EXPECT_TRUE(answer["results"].is_string());
    EXPECT_EQ(visit("2026-03-11", "09:00")["status"], "Y");
}

TEST_F(BookingServicesTest, VisitRefusals) {
    // Three time refusals give 1005: a slot already past on the clock's day, a past day, and a
    // time that is not among the offered slots.
    EXPECT_EQ(visit("2026-03-10", "14:30")["errorCode"], "1005") << "already past today";
    EXPECT_EQ(visit("2026-03-09", "15:00")["errorCode"], "1005") << "yesterday";
    EXPECT_EQ(visit("2026-03-11", "15:15")["errorCode"], "1005") << "not an offered time";
    // Each later step restores the previously bad field before spoiling the next, so every request
    // fails for one reason only. The spoiled fields are a ten-digit phone, an email domain without
    // a dot, and then an unknown site, which gives 2001.
    json params = {{"visitor_name", "张三"},
                   {"visitor_telephone", "1380000000"},
                   {"visitor_email", "zhang@quorin.example"},
                   {"visit_project_id", "P1102"},
                   {"visit_date", "2026-03-11"},
                   {"visit_time", "10:00"}};
    EXPECT_EQ(open("QN_APP_PROJECT_VISIT", params)["errorCode"], "1005") << "phone";
    params["visitor_telephone"] = "13800000000";
    params["visitor_email"] = "zhang@quorin";
    EXPECT_EQ(open("QN_APP_PROJECT_VISIT", params)["errorCode"], "1005") << "email";
    params["visitor_email"] = "zhang@quorin.example";
    params["visit_project_id"] = "P0000";
    EXPECT_EQ(open("QN_APP_PROJECT_VISIT", params)["errorCode"], "2001") << "site";
}

}  // namespace
}  // namespace gateway::testing
