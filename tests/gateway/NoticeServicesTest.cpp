/*
 * Checks the member notice list and notice removal for three members with 23, two and no notices.
 * messages() asks for the first page as the reload does, with no paging keys, and for later pages
 * as load-more does, with current_page and a page_size of ten. remove() always acts as the demo
 * member. Together the tests show the paging, that each member sees only their own notices, and
 * that a removal shifts the later pages.
 */
#include <set>

#include "GatewayTestFixture.h"

namespace gateway::testing {
namespace {

// 13800000000 has 23 notices, 13900000002 two and 13600000003 none.
class NoticeServicesTest : public GatewayTest {
protected:
    void SetUp() override {
        GatewayTest::SetUp();
        demo = signIn("13800000000");
        ASSERT_FALSE(demo.empty());
    }
    // A first page as the reload asks for it, or a further page as the load-more does.
    json messages(const std::string& token, const std::string& userId, int page = 1) {
        json params = {{"user_id", userId}, {"oauth_token", token}};
        // Page 1 is sent without paging keys, so the gateway's default must be the first ten.
        if (page > 1) {
            params["current_page"] = std::to_string(page);
            params["page_size"] = "10";
        }
        json answer = oauth("QN_APP_MESSAGE_LIST", params, token);
        EXPECT_EQ(answer["status"], "Y") << answer.dump();
        return answer["results"]["messages"];
    }
    json remove(const std::string& messageId) {
        return oauth("QN_APP_MESSAGE_REMOVE",
                     {{"user_id", "10001"}, {"oauth_token", demo}, {"message_id", messageId}},
                     demo);
    }

    std::string demo;
};

TEST_F(NoticeServicesTest, PagesOfTenNewestFirstWithNullTitlesAndTimes) {
    std::vector<json> all;
    for (int page = 1; page <= 4; ++page) {
        json rows = messages(demo, "10001", page);
        // 23 notices at ten a page give 10, 10 and 3 rows, then an empty fourth page.
        EXPECT_EQ(rows.size(), page <= 2 ? 10u : page == 3 ? 3u : 0u) << page;
        for (const json& row : rows) all.push_back(row);
    }
    ASSERT_EQ(all.size(), 23u);
    // Newest first, so the first row holds the latest time. Titles and times may be null, but
    // content never is.
    EXPECT_EQ(all[0]["message_time"], "2026-03-10 09:00");
    std::set<std::string> ids;
    int nullTitles = 0;
    int nullTimes = 0;
    for (const json& row : all) {
        ids.insert(row["message_id"].get<std::string>());
        EXPECT_TRUE(row["message_content"].is_string());
        if (row["message_title"].is_null()) ++nullTitles;
        if (row["message_time"].is_null()) ++nullTimes;
    }
    EXPECT_EQ(ids.size(), 23u);
    EXPECT_GE(nullTitles, 1);
    EXPECT_GE(nullTimes, 1);
    // The same page asked again is the same page.
    EXPECT_EQ(messages(demo, "10001", 2), messages(demo, "10001", 2));
}

TEST_F(NoticeServicesTest, EachMemberSeesOnlyTheirOwn) {
    std::string colleague = signIn("13900000002");
    std::string loner = signIn("13600000003");
    EXPECT_EQ(messages(colleague, "10002").size(), 2u);
    EXPECT_EQ(messages(loner, "10003"), json::array());
    // Asking for another member's notices with one's own token is 1001. A user_id that is not a
    // number, or page 0, is 1005.
    EXPECT_EQ(oauth("QN_APP_MESSAGE_LIST", {{"user_id", "10002"}}, demo)["errorCode"], "1001");
    EXPECT_EQ(oauth("QN_APP_MESSAGE_LIST", {{"user_id", "ten"}}, demo)["errorCode"], "1005");
    EXPECT_EQ(oauth("QN_APP_MESSAGE_LIST", {{"user_id", "10001"}, {"current_page", "0"}},
                    demo)["errorCode"],
              "1005");
}

TEST_F(NoticeServicesTest, RemovedNoticeLeavesTheLaterLists) {
    json first = messages(demo, "10001");
    std::string removed = first[0]["message_id"];
    json answer = remove(removed);
    ASSERT_EQ(answer["status"], "Y");
    EXPECT_TRUE(answer["results"].is_string());
    json after = messages(demo, "10001");
    EXPECT_EQ(after[0], first[1]);
    // The rows of later pages move up by one.
    EXPECT_EQ(messages(demo, "10001", 3).size(), 2u);
    // Removing the same notice again is 2001, as for an unknown one.
    EXPECT_EQ(remove(removed)["errorCode"], "2001");
}

TEST_F(NoticeServicesTest, RemovalRefusals) {
    // Another member's notice is refused exactly like an unknown one, and the check at the end
    // shows it is still there.
    EXPECT_EQ(remove("N201")["errorCode"], "2001") << "another member's notice";
    EXPECT_EQ(remove("N999")["errorCode"], "2001");
    EXPECT_EQ(oauth("QN_APP_MESSAGE_REMOVE", {{"user_id", "10001"}}, demo)["errorCode"], "1005");
    EXPECT_EQ(oauth("QN_APP_MESSAGE_REMOVE", {{"user_id", "10002"}, {"message_id", "N201"}},
                    demo)["errorCode"],
              "1001");
    std::string colleague = signIn("13900000002");
    EXPECT_EQ(messages(colleague, "10002").size(), 2u);
}

}  // namespace
}  // namespace gateway::testing
