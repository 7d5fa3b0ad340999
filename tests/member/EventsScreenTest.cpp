// The member's own events: asked by the member's number, shown as cards, each opening the
// event's page (a layer above, made by its class name) without the sign-up.
#include "EmptyPicture.h"
#include "MemberListsFixture.h"
#include "core/shell/EventDetailScreen.h"
#include "member/events/MyQNActivityTableViewCell.h"
#include "member/events/MyQNActivityViewController.h"

using nlohmann::json;
using testsupport::Reply;

namespace {

// Tests the member's own events list. The screen asks QN_APP_ACTIVITY_ADD on the open route with
// the member's phone as participant_phone and shows each event as a card. kEvents pairs one full
// event with one whose location and start date are null, so both a filled card and a caption-only
// card appear. SetUp registers a local EventsDetailViewController under
// EventDetailScreen::kClassName, so a tapped card lands on a page whose received record and string
// the test can read back.
const json kEvents = json::array({{{"activty_id", "A1002"},
                                   {"activty_name", "创业者沙龙"},
                                   {"activty_location", "望京中心 3F"},
                                   {"activty_start_date", "2026-12-20 14:00"}},
                                  {{"activty_id", "A0901"},
                                   {"activty_name", "开放日"},
                                   {"activty_location", nullptr},
                                   {"activty_start_date", nullptr}}});

// Stands in for the event page of the community layer: it keeps what it was handed.
class EventsDetailViewController : public ui::ViewController, public EventDetailScreen {
public:
    void setMyDict(json event) override { myDict = std::move(event); }
    void setMyString(std::string text) override { myString = std::move(text); }
    json myDict;
    std::string myString;
};

}  // namespace

class EventsScreenTest : public MemberListsFixture {
protected:
    void SetUp() override {
        MemberListsFixture::SetUp();
        // The factory is registered after the fixture's own setup, so it is in place before any
        // test opens the list.
        ui::ControllerRegistry::shared().registerController(EventDetailScreen::kClassName, [] {
            return std::make_shared<EventsDetailViewController>();
        });
    }
    std::shared_ptr<MyQNActivityViewController> open() {
        page = push(std::make_shared<MyQNActivityViewController>());
        return page;
    }
    // Reads row at of section 0 and yields null if that cell is not an event card.
    std::shared_ptr<MyQNActivityTableViewCell> card(int at) {
        return std::dynamic_pointer_cast<MyQNActivityTableViewCell>(
            page->list->table->cellForRowAtIndexPath({0, at}));
    }
    // The list's empty-state picture and its caption as the member sees them.
    ::testing::AssertionResult pictureShown() const {
        return testsupport::emptyPictureShown(*driver, *page->list->emptyPicture);
    }
    std::shared_ptr<MyQNActivityViewController> page;
};

TEST_F(EventsScreenTest, TheMembersEventsShowAndACardOpensItsPageWithoutTheSignUp) {
    gateway.onService("QN_APP_ACTIVITY_ADD", Reply::envelope(kEvents));
    open();
    auto asked = gateway.lastRequest("QN_APP_ACTIVITY_ADD");
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->path, testsupport::FakeGateway::kOpenRoute);
    // The phone must match the signed-in member's number; without a number nothing is asked (see
    // the last test).
    EXPECT_EQ(asked->json["participant_phone"], "13800000000");
    EXPECT_EQ(driver->title(), "我的活动");
    ASSERT_EQ(page->list->table->numberOfRows(0), 2);
    EXPECT_EQ(card(0)->titleLable->text(), "创业者沙龙");
    EXPECT_EQ(card(0)->locationLable->text(), "活动地点：望京中心 3F");
    EXPECT_EQ(card(0)->timeLable->text(), "活动时间：2026-12-20 14:00");
    // Null values leave just the captions, as on the enter-record row.
    EXPECT_EQ(card(1)->locationLable->text(), "活动地点：");
    EXPECT_EQ(card(1)->timeLable->text(), "活动时间：");
    EXPECT_TRUE(shows("已报名"));
    EXPECT_FALSE(pulling(*page->list->table));

    tapRow("开放日");
    auto detail = std::dynamic_pointer_cast<EventsDetailViewController>(topScreen());
    ASSERT_TRUE(detail) << screen();
    // The detail receives the tapped event's own record and the string "activity", and nothing
    // else is checked to be handed on.
    EXPECT_EQ(detail->myDict, kEvents[1]);
    EXPECT_EQ(detail->myString, "activity");
}

TEST_F(EventsScreenTest, EveryAnswerEndsThePullAndFailuresKeepTheRows) {
    struct Case {
        std::string name;
        Reply reply;
        std::vector<std::string> alerts;
        bool picture;
        int rows;
    };
    // Each case starts from the two events and then pulls. An empty list clears the rows with no
    // picture. Null results and a refusal keep both rows but show the picture, and the refusal
    // alerts only its raw code. A 500 keeps the rows with neither picture nor alert.
    const std::vector<Case> cases = {
        {"an empty list", Reply::envelope(json::array()), {}, false, 0},
        {"null results", Reply::json({{"status", "Y"}, {"results", nullptr}}), {}, true, 2},
        {"a refusal, its raw code", Reply::failure("1005"), {"1005"}, true, 2},
        {"no answer", Reply::text("down", "text/plain", 500), {}, false, 2},
    };
    for (const auto& c : cases) {
        gateway.onService("QN_APP_ACTIVITY_ADD", Reply::envelope(kEvents));
        open();
        gateway.onService("QN_APP_ACTIVITY_ADD", c.reply);
        ASSERT_TRUE(driver->pullToRefresh("eventList").ok()) << c.name;
        EXPECT_EQ(alerts(), c.alerts) << c.name;
        // The AssertionResult is made a bool so the comparison is a plain equality, and the screen
        // dump explains any mismatch.
        EXPECT_EQ(bool(pictureShown()), c.picture) << c.name << "\n" << screen();
        EXPECT_EQ(page->list->table->numberOfRows(0), c.rows) << c.name;
        EXPECT_FALSE(pulling(*page->list->table)) << c.name;
        navigation->popViewController(false);
        settle();
    }
}

TEST_F(EventsScreenTest, WithoutANumberNothingIsAskedAndPullingUpNeverAsks) {
    // A record with only a user_id has no phone, so the list must not ask at all.
    signIn({{"user_id", "10001"}});
    open();
    EXPECT_EQ(gateway.requestCount(), 0u);
    EXPECT_TRUE(pictureShown());
    // Loading more must also send nothing and still end the indicator.
    ASSERT_TRUE(driver->loadMore("eventList").ok()) << screen();
    settle();
    EXPECT_EQ(gateway.requestCount(), 0u);
    EXPECT_FALSE(pulling(*page->list->table));
}
