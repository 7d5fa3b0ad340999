/*
 * Checks the member-centre services against the fixture's three members: the days left of the
 * current stay, the entry record, a site's floor managers, the paged FAQ and the house-visit
 * bookings of a phone. SetUp signs all three in once. Each test reads answers through results(),
 * which expects status Y and hands back the results field. Floor-manager photos are fetched again
 * through expectServed, so a test also proves the gateway serves the paths it hands out.
 */
#include "GatewayTestFixture.h"

namespace gateway::testing {
namespace {

// 13800000000 stays at P1101 with every value known, 13900000002 at P1102 without phone and
// card, 13600000003 nowhere. The clock says 2026-03-10 14:40.
class MemberCentreServicesTest : public GatewayTest {
protected:
    // The base SetUp runs first so the server is up before signIn; an empty token for any of the
    // three members ends the test before its body runs.
    void SetUp() override {
        GatewayTest::SetUp();
        demo = signIn("13800000000");
        colleague = signIn("13900000002");
        loner = signIn("13600000003");
        ASSERT_FALSE(demo.empty() || colleague.empty() || loner.empty());
    }
    json results(const json& answer) {
        // An EXPECT rather than an ASSERT, so a refused answer is reported with its whole body and
        // the test still goes on.
        EXPECT_EQ(answer["status"], "Y") << answer.dump();
        return answer["results"];
    }
    void expectServed(const std::string& path, const std::string& contentType) {
        auto answer = get(path);
        // An ASSERT inside a void helper ends only this helper, so a missing answer skips the two
        // checks below but not the rest of the test.
        ASSERT_TRUE(answer) << path;
        EXPECT_EQ(answer->status, 200) << path;
        EXPECT_EQ(answer->get_header_value("Content-Type"), contentType) << path;
    }

    std::string demo;
    std::string colleague;
    std::string loner;
};

TEST_F(MemberCentreServicesTest, RentalDaysLeftAreThoseOfTheCurrentStay) {
    // 106 is the count of days from the clock's day to the record_end read in the next test. A
    // member with no stay gets a null day, not an error.
    EXPECT_EQ(results(oauth("QN_APP_RENT_TIP_INFO_QRY", json::object(), demo)),
              json({{"day", "106"}}));
    EXPECT_EQ(results(oauth("QN_APP_RENT_TIP_INFO_QRY", json::object(), colleague)),
              json({{"day", "20"}}));
    EXPECT_EQ(results(oauth("QN_APP_RENT_TIP_INFO_QRY", json::object(), loner)),
              json({{"day", nullptr}}));
}

TEST_F(MemberCentreServicesTest, EntryRecordWithValuesWithNullsOrNone) {
    // The token goes both in the body and in the header; the access test shows a body token that
    // differs from the header's is refused.
    json full = results(oauth("QN_APP_ENTER_RECORD_QRY", {{"oauth_token", demo}}, demo));
    EXPECT_EQ(full["record_begin"], "2025-12-25");
    EXPECT_EQ(full["record_end"], "2026-06-24");
    EXPECT_EQ(full["phone"], "13800000000");
    EXPECT_EQ(full["card_no"], "QN-1101-0451");
    EXPECT_EQ(full["project_id"], "P1101");

    json nulls = results(oauth("QN_APP_ENTER_RECORD_QRY", {{"oauth_token", colleague}}, colleague));
    EXPECT_EQ(nulls["project_id"], "P1102");
    EXPECT_TRUE(nulls["phone"].is_null());
    EXPECT_TRUE(nulls["card_no"].is_null());

    // Without a stay the whole results are null, rather than an object of nulls.
    EXPECT_TRUE(
        results(oauth("QN_APP_ENTER_RECORD_QRY", {{"oauth_token", loner}}, loner)).is_null());
}

TEST_F(MemberCentreServicesTest, FloorManagersOfTheEntryRecordsSite) {
    // The site comes from the member's entry record, which the previous test pins to P1101.
    std::string site =
        results(oauth("QN_APP_ENTER_RECORD_QRY", {{"oauth_token", demo}}, demo))["project_id"];
    json managers = results(open("QN_APP_FLOOR_MANAGER_QRY", {{"project_id", site}}));
    ASSERT_EQ(managers.size(), 3u);
    for (const json& manager : managers) {
        for (const char* key :
             {"manager_name", "manager_tel", "manager_email", "manager_photo", "floor_name"}) {
            // Each field may be JSON null but never missing or of another type. A photo, when
            // given, must be a path the gateway itself serves as PNG.
            EXPECT_TRUE(manager[key].is_string() || manager[key].is_null()) << key;
        }
        if (manager["manager_photo"].is_string())
            expectServed(manager["manager_photo"], "image/png");
    }
    // The site's third manager has no contact details at all.
    EXPECT_TRUE(managers[2]["manager_tel"].is_null());
    EXPECT_TRUE(managers[2]["manager_email"].is_null());
    EXPECT_TRUE(managers[2]["manager_photo"].is_null());

    // The other sites cover each shape of answer: one manager, an empty list, null results, and
    // 2001 for an unknown site. Leaving out project_id altogether is 1005.
    EXPECT_EQ(results(open("QN_APP_FLOOR_MANAGER_QRY", {{"project_id", "P1102"}})).size(), 1u);
    EXPECT_EQ(results(open("QN_APP_FLOOR_MANAGER_QRY", {{"project_id", "P3101"}})), json::array());
    EXPECT_TRUE(results(open("QN_APP_FLOOR_MANAGER_QRY", {{"project_id", "P1103"}})).is_null());
    EXPECT_EQ(open("QN_APP_FLOOR_MANAGER_QRY", {{"project_id", "P9999"}})["errorCode"], "2001");
    EXPECT_EQ(open("QN_APP_FLOOR_MANAGER_QRY")["errorCode"], "1005");
}

TEST_F(MemberCentreServicesTest, FaqPagesAreDecidedByTheGateway) {
    json first = results(open("QN_APP_FAQ"));
    // Pages hold ten, so the 14 questions split into 10 and 4 and a third page is an empty list. A
    // page that is not a number is 1005.
    ASSERT_EQ(first["faqs"].size(), 10u);
    EXPECT_TRUE(first["faqs"][0]["question"].is_string());
    EXPECT_TRUE(first["faqs"][0]["answer"].is_string());
    json second = results(open("QN_APP_FAQ", {{"current_page", "2"}}));
    ASSERT_EQ(second["faqs"].size(), 4u);
    EXPECT_NE(second["faqs"][0], first["faqs"][0]);
    // One answer runs over several lines.
    EXPECT_NE(second["faqs"][3]["answer"].get<std::string>().find('\n'), std::string::npos);
    EXPECT_EQ(results(open("QN_APP_FAQ", {{"current_page", "3"}}))["faqs"], json::array());
    EXPECT_EQ(open("QN_APP_FAQ", {{"current_page", "x"}})["errorCode"], "1005");
}

TEST_F(MemberCentreServicesTest, VisitsOfAPhoneNewestBookingFirst) {
    json seeded =
        results(open("QN_APP_LOOK_HOUSE", {{"bespeak_visitor_telephone", "13800000000"}}));
    // The phone has three seeded visits; the last has neither a time nor a visitor name.
    ASSERT_EQ(seeded.size(), 3u);
    EXPECT_EQ(seeded[0], json({{"PROJECT_NAME", "Quorin 国贸大厦"},
                               {"BESPEAK_VISITOR_NAME", "演示会员"},
                               {"BESPEAK_TIME", "2026-03-12 10:00"},
                               {"STATU_MEANING", "待确认"}}));
    EXPECT_TRUE(seeded[2]["BESPEAK_TIME"].is_null());
    EXPECT_TRUE(seeded[2]["BESPEAK_VISITOR_NAME"].is_null());

    json visit = {{"visitor_name", "演示会员"},
                  {"visitor_telephone", "13800000000"},
                  {"visitor_email", "demo@quorin.example"},
                  {"visit_project_id", "P1103"},
                  {"visit_date", "2026-03-11"},
                  {"visit_time", "10:30"}};
    // The new visit comes first although its time is earlier than the seeded head's, so the list
    // is ordered by when a booking was made, not by visit time. The site's name is joined in from
    // visit_project_id.
    ASSERT_EQ(open("QN_APP_PROJECT_VISIT", visit)["status"], "Y");
    json booked =
        results(open("QN_APP_LOOK_HOUSE", {{"bespeak_visitor_telephone", "13800000000"}}));
    ASSERT_EQ(booked.size(), 4u);
    EXPECT_EQ(booked[0]["PROJECT_NAME"], "Quorin 中关村");
    EXPECT_EQ(booked[0]["BESPEAK_TIME"], "2026-03-11 10:30");
    EXPECT_EQ(booked[0]["STATU_MEANING"], "待确认");

    EXPECT_EQ(results(open("QN_APP_LOOK_HOUSE", {{"bespeak_visitor_telephone", "13900000002"}})),
              json::array());
    // A phone one digit short, an empty one and a number instead of a string are all 1005.
    for (const json& phone : {json("1380000000"), json(""), json(13800000000LL)}) {
        EXPECT_EQ(open("QN_APP_LOOK_HOUSE", {{"bespeak_visitor_telephone", phone}})["errorCode"],
                  "1005")
            << phone;
    }
}

}  // namespace
}  // namespace gateway::testing
