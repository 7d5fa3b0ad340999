/*
 * Drives MyConferenceViewController, the signed-in member's list of booked meetings, against a
 * fake gateway, and tests its MyConferenceTableCell on its own. SetUp signs in and sets the shared
 * product type to meeting room before each test. The tests check the request and the boxed rows,
 * and that a reused cell drops the previous booking's picture. They also check which answers show
 * the empty overlay, and that the search screen's hidden booked button leads into this list.
 */
#include "MeetingsScreenFixture.h"
#include "core/cache/EmptyBookingText.h"
#include "core/widgets/NullDataView.h"
#include "meetings/rooms/MeetingRoomViewController.h"
#include "meetings/rooms/MyConferenceTableCell.h"
#include "meetings/rooms/MyConferenceViewController.h"

using nlohmann::json;
using testsupport::Reply;

namespace {

// One booking; only the picture varies between tests, null included.
json meeting(json picture) {
    return {{"order_header_id", "OH1"},      {"conference_id", "M110101"},
            {"conference_name", "长城厅"},   {"conference_img_path", picture},
            {"book_date", "2016-05-20"},     {"conference_start_time", "09:30"},
            {"conference_end_time", "11:30"}};
}

}  // namespace

class MyConferenceScreenTest : public MeetingsScreenFixture {
protected:
    void SetUp() override {
        MeetingsScreenFixture::SetUp();
        signIn();
        BookStationShareData::shareInstance().setStationProductType(MeetingRoom);
    }
    void open() {
        list = push(std::make_shared<MyConferenceViewController>());
        settle();
    }
    bool overlayShown() const {
        // The overlay is looked up on the controller's view, not on a table as on the search
        // screen.
        auto overlay = NullDataView::overlayOf(*list->view());
        return overlay && !overlay->isHidden();
    }

    std::shared_ptr<MyConferenceViewController> list;
};

TEST_F(MyConferenceScreenTest, TheMembersBookingsOneBoxEach) {
    gateway.onService(
        "QN_APP_MY_CONFERENCE",
        Reply::envelope(json::array({meeting("/static/rooms/m1.png"), meeting(nullptr)})));
    open();
    EXPECT_EQ(driver->title(), "我的会议");
    auto sent = gateway.lastRequest("QN_APP_MY_CONFERENCE");
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->path, testsupport::FakeGateway::kOauthRoute);
    EXPECT_EQ(sent->json["user_id"], "10001") << "written as text";
    EXPECT_EQ(list->myConferenceList().size(), 2u);
    EXPECT_TRUE(shows("地点：长城厅")) << screen();
    // The time line joins the booking date with its start and end times.
    EXPECT_TRUE(shows("时间: 2016-05-20 09:30 - 11:30")) << screen();
    EXPECT_FALSE(overlayShown());

    auto first = std::dynamic_pointer_cast<MyConferenceTableCell>(
        list->myConferenceTable->cellForRowAtIndexPath({0, 0}));
    auto second = std::dynamic_pointer_cast<MyConferenceTableCell>(
        list->myConferenceTable->cellForRowAtIndexPath({0, 1}));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->conferenceImageView->imageUrl(), gateway.url("/static/rooms/m1.png"));
    EXPECT_EQ(second->conferenceImageView->imageUrl(), "") << "as the layout has it";
    // A row with a null picture gets the placeholder image.
    EXPECT_EQ(second->conferenceImageView->image(),
              ui::Image::named(MyConferenceTableCell::kPlaceholder));
    // Each booking sits in its own box, 10 in from the row's top-left corner, 300 wide and 40
    // high, with corners rounded by 5.
    EXPECT_EQ(first->cellBox->frame(), ui::Rect(10, 10, 300, 40));
    EXPECT_EQ(first->cellBox->cornerRadius(), 5);
}

// A row is reused for another booking: every picture and text is the new booking's, also
// when it has no picture of its own, and a late picture of the booking before finds no taker.
TEST_F(MyConferenceScreenTest, AReusedRowForgetsThePictureOfTheBookingBefore) {
    // The cell is loaded on its own. Each case first shows a booking with a picture, so the next
    // booking must clear it.
    auto cell = MyConferenceTableCell::load();
    json river = meeting("/static/rooms/river.png");
    river["conference_name"] = "江景会议室";
    cell->setDataWithDictionary(river);
    EXPECT_EQ(cell->conferenceImageView->imageUrl(), gateway.url("/static/rooms/river.png"));
    // Null and a number both count as no picture.
    for (const json& none : {json(nullptr), json(7)}) {
        json huangshan = meeting(none);
        huangshan["conference_name"] = "黄山厅";
        cell->setDataWithDictionary(river);
        cell->setDataWithDictionary(huangshan);
        EXPECT_EQ(cell->conferenceImageView->imageUrl(), "") << none;
        EXPECT_EQ(cell->conferenceImageView->image(),
                  ui::Image::named(MyConferenceTableCell::kPlaceholder))
            << none;
        EXPECT_EQ(cell->conferencePlaceLabel->text(), "地点：黄山厅");
    }
    // A booking without the key at all must clear the picture in the same way.
    json missing = meeting(nullptr);
    missing.erase("conference_img_path");
    cell->setDataWithDictionary(river);
    cell->setDataWithDictionary(missing);
    EXPECT_EQ(cell->conferenceImageView->imageUrl(), "");
    settle();
}

TEST_F(MyConferenceScreenTest, AnEmptyListIsAnEmptyTableAndEveryFailureTheOverlay) {
    struct Case {
        const char* name;
        Reply reply;
        bool overlay;
        size_t alerts;
    };
    // An empty list is a successful answer and shows a plain empty table. A refusal alerts once
    // and, like an object result or a transport error, shows the overlay.
    const Case cases[] = {
        {"empty", Reply::envelope(json::array()), false, 0},
        {"refused", Reply::failure("1001"), true, 1},
        {"results not a list", Reply::envelope(json::object()), true, 0},
        {"transport", Reply{.status = 502, .contentType = "text/plain", .body = "down"}, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gateway.onService("QN_APP_MY_CONFERENCE", c.reply);
        open();
        EXPECT_EQ(drainAlerts().size(), c.alerts);
        EXPECT_TRUE(list->myConferenceList().empty());
        EXPECT_EQ(overlayShown(), c.overlay);
        EXPECT_EQ(shows(EmptyBookingText::kMeetingRoom), c.overlay) << screen();
        if (c.overlay) {
            // The overlay covers the whole view.
            EXPECT_EQ(NullDataView::overlayOf(*list->view())->frame(), list->view()->bounds());
        }
        navigation->popToRootViewController(false);
        settle();
    }
}

TEST_F(MyConferenceScreenTest, OnlyTheHiddenBookedButtonOfTheSearchLeadsHere) {
    cacheSites();
    // The range request is refused and the bookings answer is an empty list, so only the button's
    // navigation matters here.
    gateway.onService("QN_APP_BOOKTIME_SCOPE", Reply::failure("9001"));
    gateway.onService("QN_APP_MY_CONFERENCE", Reply::envelope(json::array()));
    auto search = push(std::make_shared<MeetingRoomViewController>());
    EXPECT_TRUE(search->bookedButton->isHidden());
    // The button is hidden, so its action is called directly; it must push the bookings list.
    search->selectHasBookedButton();
    settle();
    EXPECT_TRUE(driver->topScreenAs<MyConferenceViewController>()) << screen();
}
