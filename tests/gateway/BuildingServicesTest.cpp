/*
 * Tests the building services on the member route: opening doors from a scanned code, reporting
 * repairs, describing a scanned product for the repair form, and serving the repair page. SetUp
 * signs in three accounts whose stays differ and keeps each token by account; every door and
 * repair call picks one of them. The repair helper starts from one valid report by the first
 * account and overlays the fields a case changes.
 */
#include "GatewayTestFixture.h"

namespace gateway::testing {
namespace {

// 13800000000 stays at P1101, 13900000002 at P1102, 13600000003 nowhere. Doors are named by
// the printed code {"pid": site, "did": door, "opr": "O_D"}.
class BuildingServicesTest : public GatewayTest {
protected:
    // Signs in each account before any test; an empty token aborts the setup, so no case runs with
    // a missing login.
    void SetUp() override {
        GatewayTest::SetUp();
        for (const char* account : {"13800000000", "13900000002", "13600000003"}) {
            tokens[account] = signIn(account);
            ASSERT_FALSE(tokens[account].empty()) << account;
        }
    }
    json repair(const json& change = json::object()) {
        json params = {{"city_id", "110000"},
                       {"project_id", "P1101"},
                       {"user_id", "10001"},
                       {"repair_context", "3F 打印机卡纸"}};
        // Each changed key is overlaid on the defaults. A null value is stored as null, not
        // removed, so the "no site" case sends project_id as null.
        for (const auto& [key, value] : change.items()) params[key] = value;
        return oauth("QN_APP_REPAIR_RECORD", params, tokens["13800000000"]);
    }
    // Tokens by account; reading an account never signed in would insert an empty token.
    std::map<std::string, std::string> tokens;
};

TEST_F(BuildingServicesTest, DoorsOpenForMembersStayingAtTheirSite) {
    struct Case {
        const char* account;
        json site;
        json door;
        const char* errorCode;  // empty: opens
    };
    // Members open doors only at the site they stay at, and never the staff door; a wrong site or
    // no stay gives 3001. An unknown door or site gives 2001, numeric ids included, and missing or
    // malformed ids give 1005.
    const Case cases[] = {
        {"13800000000", "P1101", "D01", ""},
        {"13800000000", "P1101", "D03", ""},
        {"13900000002", "P1102", "D01", ""},
        {"13800000000", "P1101", "D09", "3001"},  // kept for staff
        {"13800000000", "P1102", "D01", "3001"},  // staying elsewhere
        {"13600000003", "P1101", "D01", "3001"},  // staying nowhere
        {"13800000000", "P1101", "D77", "2001"},
        {"13800000000", "P9999", "D01", "2001"},
        {"13800000000", 12, 3, "2001"},  // values as the code's JSON carries them
        {"13800000000", "P1101", nullptr, "1005"},
        {"13800000000", nullptr, "D01", "1005"},
        {"13800000000", "P1101", json::array(), "1005"},
    };
    for (const Case& c : cases) {
        json params = json::object();
        // A null site or door leaves the key out of the request entirely, while an empty array is
        // sent as a value; both are refused with 1005.
        if (!c.site.is_null()) params["project_id"] = c.site;
        if (!c.door.is_null()) params["door_id"] = c.door;
        json answer = oauth("QN_APP_SCANNER_OPEN_DOOR", params, tokens[c.account]);
        std::string what = std::string(c.account) + " " + params.dump();
        // An empty expected code means the door must open with a text result; otherwise the answer
        // must be a refusal carrying that code.
        if (*c.errorCode == '\0') {
            EXPECT_EQ(answer["status"], "Y") << what;
            EXPECT_TRUE(answer["results"].is_string()) << what;
        } else {
            EXPECT_EQ(answer["status"], "N") << what;
            EXPECT_EQ(answer["errorCode"], c.errorCode) << what;
        }
    }
}

TEST_F(BuildingServicesTest, RepairReportIsAcknowledgedWithItsNumber) {
    json first = repair();
    ASSERT_EQ(first["status"], "Y");
    // Reports are numbered in sequence, so the second report gets the four-digit serial one above
    // the first.
    std::string text = first["results"];
    EXPECT_NE(text.find("R20260310-0001"), std::string::npos) << text;
    EXPECT_NE(repair()["results"].get<std::string>().find("R20260310-0002"), std::string::npos);
    // Any member may report a fault at any site.
    json elsewhere = oauth("QN_APP_REPAIR_RECORD",
                           {{"city_id", "310000"},
                            {"project_id", "P3101"},
                            {"user_id", 10003},
                            {"repair_context", "空调不制冷"}},
                           tokens["13600000003"]);
    EXPECT_EQ(elsewhere["status"], "Y");
}

TEST_F(BuildingServicesTest, RepairRefusals) {
    struct Case {
        const char* name;
        json change;
        const char* errorCode;
    };
    // Each case changes one field of the valid report: empty or whitespace-only text, or text of
    // 2001 characters. Other cases send a null site, a user id other than the caller's (1001), or
    // a city or site that does not match (2001).
    const Case cases[] = {
        {"empty text", {{"repair_context", ""}}, "1005"},
        {"blank text", {{"repair_context", " \n "}}, "1005"},
        {"text too long", {{"repair_context", std::string(2001, 'x')}}, "1005"},
        {"no site", {{"project_id", nullptr}}, "1005"},
        {"someone else's user id", {{"user_id", "10002"}}, "1001"},
        {"unknown city", {{"city_id", "999999"}}, "2001"},
        {"site of another city", {{"city_id", "310000"}}, "2001"},
        {"unknown site", {{"project_id", "P9999"}}, "2001"},
    };
    for (const Case& c : cases) {
        json answer = repair(c.change);
        EXPECT_EQ(answer["status"], "N") << c.name;
        EXPECT_EQ(answer["errorCode"], c.errorCode) << c.name;
    }
}

TEST_F(BuildingServicesTest, ScannedProductIsDescribedForTheRepairForm) {
    // The repair form sends the scanned code as it is, with today's dates and "temp" "Y".
    json scanned = {{"pid", "P1101"}, {"did", "5F-R02"}, {"opr", "R"}, {"note", "printer"}};
    // The scanned code carries an extra note key that must not stop the lookup; the office
    // resolves to its site's name and floor.
    json answer = open("QN_APP_PRODUCT_INFO_QRY", {{"checkin_date", "2026-03-10"},
                                                   {"checkout_date", "2026-03-10"},
                                                   {"product_info", json::array({scanned})},
                                                   {"temp", "Y"}});
    ASSERT_EQ(answer["status"], "Y") << answer.dump();
    const json& product = answer["results"][0]["product_list"][0];
    EXPECT_EQ(product["project_name"], "Quorin 望京中心");
    EXPECT_EQ(product["floor_name"], "5F");
    EXPECT_TRUE(product["product_name"].is_string());

    json unknown = {{"pid", "P1101"}, {"did", "NOPE"}, {"opr", "R"}};
    // An unknown door code in a scanned entry gives 2001.
    EXPECT_EQ(open("QN_APP_PRODUCT_INFO_QRY", {{"checkin_date", "2026-03-10"},
                                               {"checkout_date", "2026-03-10"},
                                               {"product_info", json::array({unknown})},
                                               {"temp", "Y"}})["errorCode"],
              "2001");
}

TEST_F(BuildingServicesTest, RepairPageHasTheElementForTheDescription) {
    auto page = get("/static/pages/repair.html");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    // The test searches the raw HTML text for the id of the description element.
    EXPECT_NE(page->body.find("id=\"reprotContent\""), std::string::npos);
}

}  // namespace
}  // namespace gateway::testing
