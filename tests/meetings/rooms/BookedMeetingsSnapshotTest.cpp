// The booked meetings, drawn as a person sees them on a small and a large phone (only a hidden bar
// button opens them, so no script reaches them): one framed box per meeting with its picture, and
// the overlay over the whole screen when the list cannot be read. SnapshotFixture.h says where
// the pictures go.
#include "ScreenFixture.h"
#include "SnapshotFixture.h"
#include "core/cache/BookStationShareData.h"
#include "core/cache/StationProductType.h"
#include "core/login/QNLoginStatus.h"
#include "meetings/rooms/MyConferenceViewController.h"

using nlohmann::json;
using testsupport::imageBytes;
using testsupport::near;
using testsupport::Reply;

class BookedMeetingsSnapshotTest : public SnapshotFixture<ScreenFixture> {
protected:
    void SetUp() override {
        SnapshotFixture::SetUp();
        gateway.onPath("/img/m.png", Reply::text(imageBytes("img-picture-1@2x.png"), "image/png"));
        QNRequestManager::sharedManager().setAccessToken("token-1");
        QNLoginStatus::sharedInstance().setUserInfo(json{{"user_id", 10001}});
        BookStationShareData::shareInstance().setStationProductType(MeetingRoom);
    }
    render::Snapshot show(const std::string& scene) {
        push(std::make_shared<MyConferenceViewController>());
        return draw(*window, scene);
    }
};

TEST_P(BookedMeetingsSnapshotTest, OneFramedBoxPerMeeting) {
    auto meeting = [](const char* room, json picture, const char* start, const char* end) {
        return json{{"conference_name", room},    {"conference_img_path", picture},
                    {"book_date", "2026-03-11"},  {"conference_start_time", start},
                    {"conference_end_time", end}, {"order_header_id", "OH1"},
                    {"conference_id", "M110201"}};
    };
    gateway.onService(
        "QN_APP_MY_CONFERENCE",
        Reply::envelope(json::array({meeting("国贸大会议室", "/img/m.png", "10:00", "12:00"),
                                     meeting("黄山厅", nullptr, "15:00", "17:00")})));
    auto frame = show("booked-meetings");
    // The box's grey border at its left edge, white inside it; the second box below the first.
    EXPECT_TRUE(near(frame.pixelAtPoint(onScreen(10.5, 30)), ui::Color::gray(194.0 / 255)));
    EXPECT_TRUE(near(frame.pixelAtPoint(onScreen(width() - 15, 30)), ui::Color::white()));
    EXPECT_TRUE(near(frame.pixelAtPoint(onScreen(10.5, 90)), ui::Color::gray(194.0 / 255)));
}

TEST_P(BookedMeetingsSnapshotTest, AListThatCannotBeReadIsTheOverlayOverTheWholeScreen) {
    gateway.onService("QN_APP_MY_CONFERENCE", Reply::envelope(json::object()));
    auto frame = show("booked-meetings-unread");
    EXPECT_TRUE(near(frame.pixelAtPoint(onScreen(10.5, 30)), ui::Color::white()));
}

INSTANTIATE_TEST_SUITE_P(Phones, BookedMeetingsSnapshotTest, testsupport::phones(),
                         testsupport::PhoneName());
