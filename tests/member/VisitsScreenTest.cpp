// The site visits booked under the member's number: the rows, the empty and failed answers,
// and a member without a number.
#include "EmptyPicture.h"
#include "MemberListsFixture.h"
#include "core/gateway/GatewayAnswer.h"
#include "member/visits/MyQNBookTableViewCell.h"
#include "member/visits/MyQNBookViewController.h"

using nlohmann::json;
using testsupport::Reply;

namespace {

// The first visit is fully filled. The second has null visitor and time, which the first test
// expects to leave their lines empty.
const json kVisits = json::array({{{"PROJECT_NAME", "望京中心"},
                                   {"BESPEAK_VISITOR_NAME", "演示会员"},
                                   {"BESPEAK_TIME", "2026-12-20 10:00"},
                                   {"STATU_MEANING", "待确认"}},
                                  {{"PROJECT_NAME", "国贸大厦"},
                                   {"BESPEAK_VISITOR_NAME", nullptr},
                                   {"BESPEAK_TIME", nullptr},
                                   {"STATU_MEANING", "已取消"}}});

}  // namespace

// The page is kept as a member so that row() and pictureShown() reach its list.
class VisitsScreenTest : public MemberListsFixture {
protected:
    std::shared_ptr<MyQNBookViewController> open() {
        page = push(std::make_shared<MyQNBookViewController>());
        return page;
    }
    std::shared_ptr<MyQNBookTableViewCell> row(int at) {
        return std::dynamic_pointer_cast<MyQNBookTableViewCell>(
            page->list->table->cellForRowAtIndexPath({0, at}));
    }
    // The list's empty-state picture and its caption as the member sees them.
    ::testing::AssertionResult pictureShown() const {
        return testsupport::emptyPictureShown(*driver, *page->list->emptyPicture);
    }
    std::shared_ptr<MyQNBookViewController> page;
};

TEST_F(VisitsScreenTest, TheFirstShowAsksByTheMembersNumberAndListsEveryVisit) {
    gateway.onService("QN_APP_LOOK_HOUSE", Reply::envelope(kVisits));
    open();
    auto asked = gateway.lastRequest("QN_APP_LOOK_HOUSE");
    ASSERT_TRUE(asked);
    // The visit request goes to the gateway's open route. It asks by the signed-in phone from
    // MemberListsFixture's default record, with no current_page.
    EXPECT_EQ(asked->path, testsupport::FakeGateway::kOpenRoute);
    EXPECT_EQ(asked->json["bespeak_visitor_telephone"], "13800000000");
    EXPECT_FALSE(asked->json.contains("current_page"));
    EXPECT_EQ(driver->title(), "我的预约");
    ASSERT_EQ(page->list->table->numberOfRows(0), 2);
    EXPECT_EQ(row(0)->titleLable->text(), "望京中心");
    EXPECT_EQ(row(0)->nameLable->text(), "预约人: 演示会员");
    EXPECT_EQ(row(0)->timeLable->text(), "预约时间: 2026-12-20 10:00");
    EXPECT_EQ(row(0)->statuLable->text(), "待确认");
    // Null values leave their lines empty, caption and all.
    EXPECT_EQ(row(1)->nameLable->text(), "");
    EXPECT_EQ(row(1)->timeLable->text(), "");
    EXPECT_FALSE(pictureShown());
    EXPECT_FALSE(pulling(*page->list->table));
}

TEST_F(VisitsScreenTest, EveryAnswerEndsThePullAndAFailureKeepsTheRowsOverThePicture) {
    struct Case {
        std::string name;
        Reply reply;
        std::vector<std::string> alerts;
        bool picture;
    };
    const std::vector<Case> cases = {
        {"an empty list", Reply::envelope(json::array()), {}, false},
        {"null results", Reply::json({{"status", "Y"}, {"results", nullptr}}), {}, true},
        {"results not a list", Reply::envelope({{"PROJECT_NAME", "x"}}), {}, true},
        {"a refusal", Reply::failure("2001"), {GatewayAnswer::textForCode("2001")}, true},
        {"no answer", Reply::text("down", "text/plain", 500), {}, true},
    };
    for (const auto& c : cases) {
        // Each case starts from a loaded two-row list, then pulls to refresh with its own answer.
        gateway.onService("QN_APP_LOOK_HOUSE", Reply::envelope(kVisits));
        open();
        ASSERT_EQ(page->list->table->numberOfRows(0), 2) << c.name;
        gateway.onService("QN_APP_LOOK_HOUSE", c.reply);
        ASSERT_TRUE(driver->pullToRefresh("visitList").ok()) << c.name;
        EXPECT_EQ(alerts(), c.alerts) << c.name;
        EXPECT_FALSE(pulling(*page->list->table)) << c.name;
        EXPECT_EQ(bool(pictureShown()), c.picture) << c.name << "\n" << screen();
        // Only a valid empty list clears the rows, and it shows no picture. Null or non-list
        // results, a refusal and a 500 keep the two old rows with the picture shown over them.
        // Only the refusal raises an alert, with GatewayAnswer's text for its code.
        EXPECT_EQ(page->list->table->numberOfRows(0), c.name == "an empty list" ? 0 : 2) << c.name;
        navigation->popViewController(false);
        settle();
    }
}

TEST_F(VisitsScreenTest, WithoutANumberNothingIsAskedAndThePictureShows) {
    // A null, empty or blank phone means nothing is asked. The empty-state picture shows and the
    // pull indicator ends.
    for (const json& phone : {json(nullptr), json(""), json("  ")}) {
        // signIn replaces the whole user record, and clearRequests empties the log so that only
        // this open is counted.
        signIn({{"user_id", "10001"}, {"phone", phone}});
        gateway.clearRequests();
        open();
        EXPECT_TRUE(gateway.requestsFor("QN_APP_LOOK_HOUSE").empty()) << phone;
        EXPECT_TRUE(pictureShown()) << phone;
        EXPECT_FALSE(pulling(*page->list->table)) << phone;
        navigation->popViewController(false);
        settle();
    }
}

TEST_F(VisitsScreenTest, PullingUpAsksNothing) {
    gateway.onService("QN_APP_LOOK_HOUSE", Reply::envelope(kVisits));
    open();
    gateway.clearRequests();
    // Loading more asks the gateway for nothing, and the indicator still ends.
    ASSERT_TRUE(driver->loadMore("visitList").ok()) << screen();
    settle();
    EXPECT_EQ(gateway.requestCount(), 0u);
    EXPECT_FALSE(pulling(*page->list->table));
}
