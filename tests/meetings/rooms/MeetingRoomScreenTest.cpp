/*
 * Drives MeetingRoomViewController, the room search, against a fake gateway. Opening asks for the
 * bookable date range, then for the chosen site's opening hours on the chosen date, and only then
 * searches available rooms from the first start still ahead of the clock. The tests cover the
 * alert when no sites are cached, a day with no start left, and empty or failing answers. They
 * also cover dropping an answer to a superseded search, clearing rooms while a site change is
 * applied, the login gate on a room tap, and a row's picture placeholder. SetUp installs default
 * answers that single tests override.
 */
#include "MeetingsScreenFixture.h"
#include "core/account/QNLoginViewController.h"
#include "core/cache/EmptyBookingText.h"
#include "core/widgets/NullDataView.h"
#include "meetings/rooms/MeetingRoomDetailViewController.h"
#include "meetings/rooms/MeetingRoomTableCell.h"
#include "meetings/rooms/MeetingRoomViewController.h"

using nlohmann::json;
using testsupport::RecordedRequest;
using testsupport::Reply;

namespace {

// A search result row. Pictures default to null, so the placeholder is what a row shows unless a
// test passes pictures.
json room(const char* id, const char* name, json pictures = nullptr) {
    return {{"conference_id", id},
            {"conference_name", name},
            {"conference_capacity", 10},
            {"price_desc", "¥100.00/小时"},
            {"conference_img_paths", pictures},
            {"project_id", "P1102"}};
}

}  // namespace

class MeetingRoomScreenTest : public MeetingsScreenFixture {
protected:
    void SetUp() override {
        MeetingsScreenFixture::SetUp();
        // Default answers are a two-week range, hours 09:00 to 18:00 and two rooms; a test that
        // changes one service keeps the others as set here.
        gateway.onService("QN_APP_BOOKTIME_SCOPE", Reply::envelope({{"start_date", "2026-03-10"},
                                                                    {"end_date", "2026-03-23"}}));
        hours("09:00", "18:00");
        gateway.onService(
            "QN_APP_CONFERENCE_AVAILABLE",
            Reply::envelope(json::array({room("M1", "长城厅"), room("M2", "黄山厅")})));
    }
    // A new hours answer applies only to requests made after this call, which is how a test gives
    // another day other hours.
    void hours(const char* opening, const char* closing) {
        gateway.onService("QN_APP_CONFERENCE_TIME",
                          Reply::envelope({{"conference_start_time", opening},
                                           {"conference_end_time", closing}}));
    }
    void open() {
        search = push(std::make_shared<MeetingRoomViewController>());
        settle();
    }
    // Reads a row's text from the form held by the header table.
    const std::string& row(ConferenceSearchForm::Row which) const {
        return search->headerTable->form().row(which);
    }
    // An absent list counts as zero rooms, so an unanswered search and an empty answer read the
    // same here; overlayShown tells them apart.
    size_t rooms() const {
        auto shown = search->conferenceAvailableArray();
        return shown ? shown->size() : 0;
    }
    // The overlay counts as shown only when it exists on the table and is not hidden.
    bool overlayShown() const {
        auto overlay = NullDataView::overlayOf(*search->meetingRoomTableView);
        return overlay && !overlay->isHidden();
    }
    std::vector<RecordedRequest> searches() const {
        return gateway.requestsFor("QN_APP_CONFERENCE_AVAILABLE");
    }

    std::shared_ptr<MeetingRoomViewController> search;
};

TEST_F(MeetingRoomScreenTest, OpeningAsksTheDatesThenTheHoursThenSearchesTheFirstStartToCome) {
    cacheSites();
    open();
    EXPECT_EQ(driver->title(), "会议室预订");
    // The range is asked with the meeting-room booking type. The hours go on the open route, with
    // the site and the first date of the range.
    EXPECT_EQ(gateway.lastRequest("QN_APP_BOOKTIME_SCOPE")->json["booktime_type"],
              "BOOK_RANGE_MEETING_ROOM");
    auto asked = gateway.lastRequest("QN_APP_CONFERENCE_TIME");
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->path, testsupport::FakeGateway::kOpenRoute);
    EXPECT_EQ(asked->json["project_id"], "P1102");
    EXPECT_EQ(asked->json["use_date"], "2026-03-10");
    // Exactly one search is made, after the hours arrive, and one hour is the default length.
    auto all = searches();
    ASSERT_EQ(all.size(), 1u);
    const json& sent = all[0].json;
    EXPECT_EQ(sent["project_id"], "P1102");
    EXPECT_EQ(sent["start_date"], "2026-03-10");
    EXPECT_EQ(sent["start_time"], "10:30") << "10:10 now: 09:00 to 10:00 are past";
    EXPECT_EQ(sent["hours"], "1");
    EXPECT_EQ(sent["user_id"], "") << "nobody signed in";
    for (const char* text : {"北京", "Quorin 国贸大厦", "2026-03-10", "10:30", "1小时", "长城厅",
                             "黄山厅", "10人会议室", "¥100.00/小时"}) {
        EXPECT_TRUE(shows(text)) << text << "\n" << screen();
    }
    EXPECT_EQ(rooms(), 2u);
    EXPECT_FALSE(overlayShown());
    EXPECT_TRUE(search->bookedButton->isHidden()) << "nothing shows the booked meetings";
    EXPECT_FALSE(shows(MeetingRoomViewController::kBookedKey));
}

TEST_F(MeetingRoomScreenTest, WithoutASiteListTheAlertTakesTheSearchAway) {
    // Sites are not cached here: the screen sends no request, and closing its only alert pops the
    // search off.
    open();
    auto shown = alert();
    ASSERT_TRUE(shown) << screen();
    EXPECT_EQ(shown->title, "数据错误");
    EXPECT_EQ(shown->message, "没有城市和门店数据，请返回首页");
    EXPECT_EQ(shown->buttons, std::vector<std::string>{"关闭"});
    EXPECT_EQ(gateway.requestCount(), 0u);
    ASSERT_TRUE(driver->answerAlert("关闭").ok());
    settle();
    EXPECT_EQ(navigation->topViewController(), root);
}

TEST_F(MeetingRoomScreenTest, NoStartLeftTodaySearchesNothingUntilAnotherDayIsChosen) {
    cacheSites();
    // At 17:01 the form offers no start for the day. The start row is empty, the hours read 0, no
    // search goes out and the empty-booking overlay shows.
    at(2026, 3, 10, 17, 1);
    open();
    EXPECT_TRUE(searches().empty());
    EXPECT_EQ(row(ConferenceSearchForm::StartRow), "");
    EXPECT_TRUE(shows("0小时")) << screen();
    EXPECT_TRUE(overlayShown());
    EXPECT_TRUE(shows(EmptyBookingText::kMeetingRoom)) << screen();

    // Tomorrow the site keeps other hours: they are asked again, and the search follows them.
    hours("10:00", "16:00");
    // Choosing another date asks for the hours again for that date; the first start then follows
    // the new opening, 10:00.
    tapRow("预约日期");
    pickDate("2026-03-11");
    auto asked = gateway.lastRequest("QN_APP_CONFERENCE_TIME");
    EXPECT_EQ(asked->json["use_date"], "2026-03-11");
    ASSERT_EQ(searches().size(), 1u);
    EXPECT_EQ(searches()[0].json["start_date"], "2026-03-11");
    EXPECT_EQ(searches()[0].json["start_time"], "10:00");
    EXPECT_EQ(rooms(), 2u);
    EXPECT_FALSE(overlayShown());
    EXPECT_FALSE(shows(EmptyBookingText::kMeetingRoom));
}

TEST_F(MeetingRoomScreenTest, EmptyOddAndRefusedAnswers) {
    cacheSites();
    // An empty list shows the overlay.
    gateway.onService("QN_APP_CONFERENCE_AVAILABLE", Reply::envelope(json::array()));
    open();
    EXPECT_EQ(rooms(), 0u);
    EXPECT_TRUE(overlayShown());

    struct Case {
        const char* name;
        Reply reply;
        size_t rooms;
        bool overlay;
        std::vector<std::string> alerts;
    };
    // Only a list counts as rooms. A non-list result shows the overlay like an empty list, while a
    // refusal and a transport error show none. Only the refusal alerts.
    const Case cases[] = {
        {"rooms", Reply::envelope(json::array({room("M1", "长城厅")})), 1, false, {}},
        // The rooms of the earlier start went with the change; nothing replaces them.
        {"refused", Reply::failure("1005"), 0, false, {"必填项为空或格式不正确"}},
        {"transport",
         Reply{.status = 502, .contentType = "text/plain", .body = "down"},
         0,
         false,
         {}},
        {"results not a list", Reply::envelope({{"rooms", 1}}), 0, true, {}},
    };
    // Each case picks a start not picked before, so every pick changes the form and sends a
    // search.
    const char* starts[] = {"11:00", "11:30", "12:00", "12:30"};
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        gateway.onService("QN_APP_CONFERENCE_AVAILABLE", c.reply);
        tapRow("起始时间");
        pick(starts[i]);
        EXPECT_EQ(drainAlerts(), c.alerts);
        EXPECT_EQ(rooms(), c.rooms);
        EXPECT_EQ(overlayShown(), c.overlay);
    }
}

TEST_F(MeetingRoomScreenTest, AnAnswerToAnEarlierSearchIsDropped) {
    cacheSites();
    HeldAnswer first;
    gateway.onService(
        "QN_APP_CONFERENCE_AVAILABLE", [wait = first.waiter()](const RecordedRequest& request) {
            // The first search, with the default one hour, is held; the later two-hour search is
            // answered at once.
            if (request.json["hours"] == "1") {
                wait();
                return Reply::envelope(json::array({room("M9", "旧的会议室")}));
            }
            return Reply::envelope(json::array({room("M1", "长城厅"), room("M2", "黄山厅")}));
        });
    // It is pushed without settling, so the held first search stays unanswered while the form is
    // changed.
    search = std::make_shared<MeetingRoomViewController>();
    navigation->pushViewController(search, false);
    ASSERT_TRUE(loop().runUntil([&] { return searches().size() == 1; }));

    // The member asks for two hours while the first search is on its way (the clock moves only
    // as far as the picker's slide).
    ASSERT_TRUE(driver->tapRow("使用时间").ok()) << screen();
    loop().advance(CustomPickerView::kSlideDuration);
    ASSERT_TRUE(driver->pick("2").ok()) << screen();
    ASSERT_TRUE(driver->tapText("确定").ok()) << screen();
    ASSERT_TRUE(loop().runUntil([&] { return rooms() == 2; }));
    // The first answer is released after the second has been shown; only the latest search's
    // answer may be applied.
    first.release();
    settle();
    EXPECT_EQ(rooms(), 2u) << "the older answer came last and counts for nothing";
    EXPECT_FALSE(shows("旧的会议室")) << screen();
}

// A change of site first asks the site's hours, then searches. Until the new rooms come the
// rooms of the site before are gone, so none of them can be booked with the new site; the room
// then tapped is booked with the search that listed it.
TEST_F(MeetingRoomScreenTest, WhileAChangeIsAppliedTheRoomsBeforeItAreGone) {
    cacheSites();
    signIn();
    HeldAnswer hours;
    gateway.onService(
        "QN_APP_CONFERENCE_TIME", [wait = hours.waiter()](const RecordedRequest& request) {
            // Only the new site's hours are held, so the screen waits between the site change and
            // its search.
            if (request.json["project_id"] == "P1101") wait();
            return Reply::envelope(
                {{"conference_start_time", "09:00"}, {"conference_end_time", "18:00"}});
        });
    gateway.onService("QN_APP_CONFERENCE_AVAILABLE", [](const RecordedRequest& request) {
        if (request.json["project_id"] == "P1101") {
            return Reply::envelope(json::array({room("W1", "望京厅")}));
        }
        return Reply::envelope(json::array({room("M1", "长城厅"), room("M2", "黄山厅")}));
    });
    gateway.onService("QN_APP_CONFERENCE_DETAILS", Reply::envelope(room("W1", "望京厅")));
    open();
    ASSERT_EQ(rooms(), 2u);

    ASSERT_TRUE(driver->tapRow("选择门店").ok()) << screen();
    loop().advance(CustomPickerView::kSlideDuration);
    ASSERT_TRUE(driver->pick("Quorin 望京中心").ok()) << screen();
    ASSERT_TRUE(driver->tapText("确定").ok()) << screen();
    ASSERT_TRUE(loop().runUntil([&] {
        auto asked = gateway.lastRequest("QN_APP_CONFERENCE_TIME");
        return asked && asked->json["project_id"] == "P1101";
    }));
    // The old rooms are cleared at the change itself, before any new answer.
    EXPECT_EQ(rooms(), 0u);
    EXPECT_EQ(search->meetingRoomTableView->numberOfRows(0), 0);
    EXPECT_FALSE(shows("黄山厅")) << screen();
    EXPECT_FALSE(overlayShown()) << "no answer yet that says there is no room";

    hours.release();
    settle();
    EXPECT_EQ(rooms(), 1u);
    // The tapped room carries the new site's id into the details request, and the detail screen's
    // first row names the new city and site.
    tapRow("望京厅");
    auto sent = gateway.lastRequest("QN_APP_CONFERENCE_DETAILS");
    ASSERT_TRUE(sent) << screen();
    EXPECT_EQ(sent->json["conference_id"], "W1");
    EXPECT_EQ(sent->json["project_id"], "P1101");
    auto detail = driver->topScreenAs<MeetingRoomDetailViewController>();
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->cellDetailTextArray()[0], "北京•Quorin 望京中心");
}

TEST_F(MeetingRoomScreenTest, ASiteOrCityChangeAsksThatSitesHoursBeforeSearching) {
    cacheSites();
    open();
    // The opening's requests are cleared, so the counts below cover only the changes.
    gateway.clearRequests();
    gateway.onService("QN_APP_CONFERENCE_TIME", [](const RecordedRequest& request) {
        // P3101, the site behind the second city, opens at 13:00, so its first start differs from
        // the first site's.
        bool lateSite = request.json["project_id"] == "P3101";
        return Reply::envelope({{"conference_start_time", lateSite ? "13:00" : "09:00"},
                                {"conference_end_time", "18:00"}});
    });
    tapRow("选择城市");
    pick("上海");
    EXPECT_EQ(gateway.lastRequest("QN_APP_CONFERENCE_TIME")->json["project_id"], "P3101");
    ASSERT_EQ(searches().size(), 1u) << "one search, after the hours";
    EXPECT_EQ(searches()[0].json["project_id"], "P3101");
    EXPECT_EQ(searches()[0].json["start_time"], "13:00") << "the new site's first start";
    EXPECT_EQ(ProjectListData::shareInstance().nowHomePageSelectedCityName(), "上海");

    // Failed hours still search, so the rooms shown are never another site's.
    gateway.onService("QN_APP_CONFERENCE_TIME", Reply::failure("9001"));
    // With the hours failing, picking the first city again still searches, using that city's first
    // site.
    tapRow("选择城市");
    pick("北京");
    EXPECT_TRUE(drainAlerts().empty()) << "only logged";
    ASSERT_EQ(searches().size(), 2u);
    EXPECT_EQ(searches()[1].json["project_id"], "P1101");
    EXPECT_EQ(row(ConferenceSearchForm::SiteRow), "Quorin 望京中心");

    // Picking the site already shown is not a change and sends no search.
    tapRow("选择门店");
    pick("Quorin 望京中心");
    EXPECT_EQ(searches().size(), 2u) << "the site shown: nothing changes";
}

TEST_F(MeetingRoomScreenTest, ARoomTapPassesTheLoginGateAndOpensTheRoomWithTheBooking) {
    cacheSites();
    gateway.onService("QN_APP_CONFERENCE_DETAILS", Reply::envelope(room("M2", "黄山厅")));
    open();
    // While signed out, the tap opens the login screen instead and requests no details.
    tapRow("黄山厅");
    EXPECT_TRUE(driver->topScreenAs<QNLoginViewController>()) << screen();
    EXPECT_FALSE(gateway.lastRequest("QN_APP_CONFERENCE_DETAILS"));
    navigation->popViewController(false);
    settle();

    signIn();
    // Three hours from the first start, 10:30, gives an end of 13:30 in the details request.
    tapRow("使用时间");
    pick("3");
    tapRow("黄山厅");
    auto detail = driver->topScreenAs<MeetingRoomDetailViewController>();
    ASSERT_TRUE(detail) << screen();
    auto sent = gateway.lastRequest("QN_APP_CONFERENCE_DETAILS");
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->path, testsupport::FakeGateway::kOauthRoute);
    EXPECT_EQ(sent->json["book_date"], "2026-03-10");
    EXPECT_EQ(sent->json["start_time"], "10:30");
    EXPECT_EQ(sent->json["end_time"], "13:30");
    EXPECT_EQ(sent->json["conference_id"], "M2");
    EXPECT_EQ(sent->json["project_id"], "P1102");
    EXPECT_EQ(detail->cellDetailTextArray(),
              (std::array<std::string, 4>{"北京•Quorin 国贸大厦", "2026-03-10", "10:30", "3"}));
    EXPECT_EQ(detail->priceDesc(), "¥100.00/小时");

    // Back on the search: the list and the form as they were.
    navigation->popViewController(false);
    // Going back keeps the listed rooms and the picked hours.
    settle();
    EXPECT_EQ(rooms(), 2u);
    EXPECT_EQ(row(ConferenceSearchForm::HoursRow), "3");
}

TEST_F(MeetingRoomScreenTest, ARowShowingARoomWithoutPicturesShowsThePlaceholder) {
    cacheSites();
    open();
    const std::string picture = "/static/rooms/m1.png";
    // The cell is built on its own, outside the table, so its image view can be checked directly.
    auto cell = std::make_shared<MeetingRoomTableCell>();
    auto placeholder = ui::Image::named(MeetingRoomTableCell::kPlaceholder);
    ASSERT_TRUE(placeholder);
    cell->setCellWithDictionary(
        room("M1", "长城厅", json::array({{{"conference_img_path", picture}}})));
    EXPECT_EQ(cell->conferenceImageView->imageUrl(), gateway.url(picture));
    // Null, an empty list and a text all count as no pictures. The image is cleared before each
    // case, so seeing the placeholder proves the cell set it. The empty URL means a picture of the
    // earlier room cannot arrive later.
    for (const json& none : {json(nullptr), json::array(), json("x")}) {
        cell->conferenceImageView->setImage(nullptr);
        cell->setCellWithDictionary(room("M2", "黄山厅", none));
        EXPECT_EQ(cell->conferenceImageView->image(), placeholder) << none;
        EXPECT_EQ(cell->conferenceImageView->imageUrl(), "") << "a late picture finds no taker";
    }
    EXPECT_EQ(cell->conferenceCapacityLabel->text(), "10人会议室");
}
