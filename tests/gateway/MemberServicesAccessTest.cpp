/*
 * Checks which services the gateway guards. Each listed member service answers 1001 on the open
 * route, with no header token, with an unknown header token, and when the body's oauth_token
 * differs from the header's. The open services answer status Y without any member.
 */
#include "GatewayTestFixture.h"

namespace gateway::testing {
namespace {

class MemberServicesAccessTest : public GatewayTest {};

// The member centre's and community's services that need a member answer 1001 without one,
// and with a body token that is not the header's.
TEST_F(MemberServicesAccessTest, ServicesForMembersNeedTheirToken) {
    const char* services[] = {
        "QN_APP_RENT_TIP_INFO_QRY", "QN_APP_MEMBER_INFO",      "QN_APP_MEMBER_REMOVE",
        "QN_APP_MEMBER_ADD_CHANGE", "QN_APP_ENTER_RECORD_QRY", "QN_APP_MESSAGE_LIST",
        "QN_APP_MESSAGE_REMOVE",    "QN_APP_5T_ACT_APPLY",     "QN_APP_SCANNER_OPEN_DOOR",
        "QN_APP_REPAIR_RECORD",
    };
    // A real token is needed so the last check shows the body token is compared even when the
    // header token is valid.
    std::string token = signIn();
    ASSERT_FALSE(token.empty());
    for (const char* service : services) {
        json params = {{"user_id", "10001"}};
        EXPECT_EQ(open(service, params)["errorCode"], "1001") << service << " on the open route";
        EXPECT_EQ(oauth(service, params, "")["errorCode"], "1001") << service << " without token";
        EXPECT_EQ(oauth(service, params, "not-a-token")["errorCode"], "1001") << service;
        // Set only after the three calls above, so those run with user_id alone.
        params["oauth_token"] = "another";
        EXPECT_EQ(oauth(service, params, token)["errorCode"], "1001") << service << " body token";
    }
}

// What the app asks on the open route answers without a member.
TEST_F(MemberServicesAccessTest, OpenServicesAnswerWithoutAMember) {
    const std::pair<const char*, json> services[] = {
        {"QN_APP_FLOOR_MANAGER_QRY", {{"project_id", "P1101"}}},
        {"QN_APP_FAQ", json::object()},
        {"QN_APP_LOOK_HOUSE", {{"bespeak_visitor_telephone", "13800000000"}}},
        {"QN_APP_ACTIVITY_ADD", {{"participant_phone", "13800000000"}}},
        {"QN_APP_5T_ACT_LIST", json::object()},
        {"QN_APP_5T_ACT_ALL_LIST", json::object()},
        {"QN_APP_NEWS_HEADLINE", json::object()},
        {"QN_APP_HOT_SEARCH", json::object()},
        {"QN_APP_HOT_SEARCH_LIST", {{"hot_word_content", "会议室"}}},
    };
    // Each service is sent with its own params, and only status Y is checked, not the results.
    for (const auto& [service, params] : services) {
        EXPECT_EQ(open(service, params)["status"], "Y") << service;
    }
}

}  // namespace
}  // namespace gateway::testing
