/*
 * Tests the event list, sign-up and my-events services against the seeded events described above
 * the fixture, as a member of the demo company and a colleague. Lists and my-events go through
 * open, sign-up through oauth with the member's token. Pictures and pages named in an event row
 * are fetched back from the server to check their content types. Sign-ups are then read back
 * through my-events, so a refused sign-up is shown to have taken no place.
 */
#include "GatewayTestFixture.h"

namespace gateway::testing {
namespace {

// A1001 is open, A1002 full (13800000000 has a place), A1003 has no limit and few values,
// A0901 is over (13800000000 took part). The clock says 2026-03-10.
class EventServicesTest : public GatewayTest {
protected:
    void SetUp() override {
        GatewayTest::SetUp();
        demo = signIn("13800000000");
        colleague = signIn("13900000002");
        ASSERT_FALSE(demo.empty() || colleague.empty());
    }
    // On a failed answer the mismatch is recorded and whatever results holds is still returned, so
    // the later checks fail with their own messages.
    json results(const json& answer) {
        EXPECT_EQ(answer["status"], "Y") << answer.dump();
        return answer["results"];
    }
    std::vector<std::string> ids(const json& events) {
        std::vector<std::string> out;
        // The id sits under the key activty_id, spelled as the service spells it.
        for (const json& event : events) out.push_back(event["activty_id"]);
        return out;
    }
    // The carousel's and detail page's sign-up body.
    json signUp(const std::string& token, const std::string& eventId) {
        // The telephone and name are the same for every caller; the token decides who signs up, as
        // the loner case in the refusals test shows.
        return oauth("QN_APP_5T_ACT_APPLY",
                     {{"oauth_token", token},
                      {"apply_name", "北京星河互动科技有限公司"},
                      {"apply_telephone", "13900000002"},
                      {"apply_num", "1"},
                      {"apply_5t_id", eventId}},
                     token);
    }
    json myEvents(const std::string& phone) {
        return results(open("QN_APP_ACTIVITY_ADD", {{"participant_phone", phone}}));
    }
    void expectServed(const std::string& address, const std::string& contentType) {
        std::string prefix = server->baseAddress();
        // Addresses come either full, starting with the server's base address, or as server paths;
        // the prefix is cut off when present, so base + "/static/a.png" becomes "/static/a.png"
        // for get.
        std::string path = address.rfind(prefix, 0) == 0 ? address.substr(prefix.size()) : address;
        auto answer = get(path);
        ASSERT_TRUE(answer) << address;
        EXPECT_EQ(answer->status, 200) << address;
        EXPECT_EQ(answer->get_header_value("Content-Type"), contentType) << address;
    }

    std::string demo;
    std::string colleague;
};

TEST_F(EventServicesTest, UpcomingAndAllEventsWithServedPicturesAndPages) {
    json upcoming = results(open("QN_APP_5T_ACT_LIST"));
    // Upcoming events are A1001 to A1003 in order; the full list adds the finished A0901 last.
    EXPECT_EQ(ids(upcoming), (std::vector<std::string>{"A1001", "A1002", "A1003"}));
    EXPECT_EQ(ids(results(open("QN_APP_5T_ACT_ALL_LIST"))),
              (std::vector<std::string>{"A1001", "A1002", "A1003", "A0901"}));

    const json& first = upcoming[0];
    EXPECT_EQ(first["activty_start_date"], "2026-03-15 19:00");
    // The picture is a full address; the page and the detail pictures are server paths.
    std::string picture = first["activty_img_path"];
    // rfind from position 0 only matches at the start, so this is a prefix test.
    EXPECT_EQ(picture.rfind(server->baseAddress() + "/static/", 0), 0u) << picture;
    expectServed(picture, "image/png");
    expectServed(first["activty_url"], "text/html; charset=utf-8");
    ASSERT_EQ(first["details_img_path"].size(), 3u);
    for (const json& path : first["details_img_path"]) expectServed(path, "image/png");
    std::string coordinate = first["local_coordinate"];
    // The comma at index 10 means the longitude text has exactly ten characters; the seed refuses
    // a shorter one.
    EXPECT_EQ(coordinate[10], ',');

    // A1003 sends null for its sub name, description and detail pictures, while its name is still
    // a string.
    const json& sparse = upcoming[2];
    for (const char* key : {"activty_sub_name", "description", "details_img_path"}) {
        EXPECT_TRUE(sparse[key].is_null()) << key;
    }
    EXPECT_TRUE(sparse["activty_name"].is_string());
}

TEST_F(EventServicesTest, SignUpTakesAPlaceOnceAndShowsInMyEvents) {
    // The demo member's events come as A0901 then A1002; the colleague starts with none.
    EXPECT_EQ(ids(myEvents("13800000000")), (std::vector<std::string>{"A0901", "A1002"}));
    EXPECT_EQ(myEvents("13900000002"), json::array());

    json answer = signUp(colleague, "A1001");
    ASSERT_EQ(answer["status"], "Y");
    EXPECT_TRUE(answer["results"].is_string());
    // A second sign-up to the same event answers 3003; the A1001 entry in my events equals the row
    // the upcoming list shows.
    EXPECT_EQ(signUp(colleague, "A1001")["errorCode"], "3003");
    ASSERT_EQ(signUp(colleague, "A1003")["status"], "Y");
    json mine = myEvents("13900000002");
    EXPECT_EQ(ids(mine), (std::vector<std::string>{"A1003", "A1001"}));
    EXPECT_EQ(mine[1], results(open("QN_APP_5T_ACT_LIST"))[0]);
}

TEST_F(EventServicesTest, SignUpRefusals) {
    struct Case {
        const char* name;
        json params;
        const char* errorCode;
    };
    const Case cases[] = {
        {"full event", {{"apply_5t_id", "A1002"}, {"apply_num", "1"}}, "3002"},
        {"event over", {{"apply_5t_id", "A0901"}, {"apply_num", "1"}}, "3002"},
        {"unknown event", {{"apply_5t_id", "A9999"}, {"apply_num", "1"}}, "2001"},
        {"no event", {{"apply_num", "1"}}, "1005"},
        {"two places", {{"apply_5t_id", "A1001"}, {"apply_num", "2"}}, "1005"},
        {"name a number", {{"apply_5t_id", "A1001"}, {"apply_name", 7}}, "1005"},
    };
    for (const Case& c : cases) {
        json answer = oauth("QN_APP_5T_ACT_APPLY", c.params, colleague);
        EXPECT_EQ(answer["status"], "N") << c.name;
        EXPECT_EQ(answer["errorCode"], c.errorCode) << c.name;
    }
    EXPECT_EQ(signUp(demo, "A1002")["errorCode"], "3003") << "has a place already";
    // None of the refused sign-ups took a place for the colleague.
    EXPECT_EQ(myEvents("13900000002"), json::array());
    // A member without a company sends no name; the token says who signs up.
    std::string loner = signIn("13600000003");
    json withoutCompany = {
        {"apply_telephone", "13600000003"}, {"apply_num", "1"}, {"apply_5t_id", "A1001"}};
    EXPECT_EQ(oauth("QN_APP_5T_ACT_APPLY", withoutCompany, loner)["status"], "Y");
    EXPECT_EQ(ids(myEvents("13600000003")), (std::vector<std::string>{"A1001"}));
}

TEST_F(EventServicesTest, MyEventsAsksForAPhoneNumber) {
    EXPECT_EQ(myEvents("13700000009"), json::array());
    // An unknown phone gives an empty list, while an empty, three-digit or null phone answers
    // 1005.
    for (const json& phone : {json(""), json("138"), json(nullptr)}) {
        EXPECT_EQ(open("QN_APP_ACTIVITY_ADD", {{"participant_phone", phone}})["errorCode"], "1005")
            << phone;
    }
}

}  // namespace
}  // namespace gateway::testing
