/*
 * Drives the events carousel and the event detail page through the test gateway, with the member
 * signed in and a recording WeChat API installed. EventsTest answers the all-events service with
 * an empty list in SetUp, so each test only chooses the list service's reply through open().
 * event(n) builds a full record whose id, name, picture and page all follow n, so expectations can
 * be rebuilt with picture(n) and gateway.url. The carousel tests cover paging, empty and failed
 * lists, the sign-up confirmation and its request, sharing, and hiding the bars. EventDetailTest
 * adds openDetail, which pushes a detail page for a record, to check sections, the map point and
 * navigation link, which event ids are accepted, and null fields.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "CommunityTestSupport.h"
#include "RecordingWeChatApi.h"
#include "community/events/EventsDetailCells.h"
#include "community/events/EventsDetailViewController.h"
#include "community/events/EventsViewController.h"
#include "core/account/QNLoginViewController.h"
#include "core/map/BaiduMapConverter.h"
#include "ui/Application.h"

using nlohmann::json;
using testsupport::Reply;

class EventsTest : public CommunityFixture {
protected:
    // CommunityFixture::SetUp signs the member in first, then the WeChat API is replaced. Because
    // the all-events service already has a reply here, every opened carousel gets an answer for
    // it; one test later swaps in a refusal to count the alerts that both lists raise.
    void SetUp() override {
        CommunityFixture::SetUp();
        // The sharing test relies on this API reporting WeChat as missing until its installed flag
        // is set.
        wechat = std::make_shared<testsupport::RecordingWeChatApi>();
        WeChatApi::setCurrent(wechat);
        gateway.onService(EventsViewController::kAllListService, Reply::envelope(json::array()));
    }
    // The list reply must be registered before the push, since the screen asks for its list as its
    // view loads. Calling open again replaces the earlier reply.
    std::shared_ptr<EventsViewController> open(Reply list) {
        gateway.onService(EventsViewController::kListService, list);
        return push(std::make_shared<EventsViewController>());
    }
    // The pictures of the three pages, left to right.
    static std::vector<std::string> pages(const EventsViewController& screen) {
        return {screen.leftImageView->imageUrl(), screen.centerImageView->imageUrl(),
                screen.rightImageView->imageUrl()};
    }
    // An event's picture is on the fake gateway, on loopback, as every address a test loads.
    std::string picture(int n) const {
        return gateway.url("/static/events/A100" + std::to_string(n) + ".png");
    }
    json event(int n) const {
        // n is appended to "A100", so ids read A1001, A1002 and so on only while n is a single
        // digit; event(12) would give A10012.
        std::string id = "A100" + std::to_string(n);
        return {{"activty_id", id},
                {"activty_name", "活动" + std::to_string(n)},
                {"activty_sub_name", nullptr},
                {"activty_img_path", picture(n)},
                {"description", "介绍"},
                {"activty_location", "望京 SOHO T1"},
                {"activty_start_date", "2026-12-20 14:00"},
                {"local_coordinate", "116.480015,39.996433"},
                {"details_img_path", json::array({"/static/events/a.png", "/static/events/b.png"})},
                {"activty_url", "/static/events/" + id + ".html"}};
    }
    // Numbered from 1, so events(3) holds A1001, A1002 and A1003, in that order.
    json events(int count) const {
        json list = json::array();
        for (int i = 1; i <= count; ++i) list.push_back(event(i));
        return list;
    }
    // Kept so tests can set installed and read back the messages that were sent.
    std::shared_ptr<testsupport::RecordingWeChatApi> wechat;
};

TEST_F(EventsTest, TheCarouselStepsEndlesslyAndTheBottomBarActsOnTheEventInTheMiddle) {
    auto screen = open(Reply::envelope(events(3)));
    EXPECT_EQ(driver->title(), "Quorin活动");
    // With three events the middle page shows the first, and its neighbours are the last and the
    // second. The scroll view rests one 320-point page in.
    EXPECT_EQ(pages(*screen), (std::vector<std::string>{picture(3), picture(1), picture(2)}));
    EXPECT_FALSE(screen->leftArrow->isHidden());
    EXPECT_EQ(screen->eventsScrollView->contentOffset().x, 320);

    // The left arrow moves one event back. From event 1 it wraps to event 3 and the pages become
    // [2, 3, 1], while the scroll view is put back on its middle page.
    tapView(std::static_pointer_cast<ui::View>(screen->leftArrow));
    EXPECT_EQ(pages(*screen), (std::vector<std::string>{picture(2), picture(3), picture(1)}))
        << "left of the first is the last";
    EXPECT_EQ(screen->eventsScrollView->contentOffset().x, 320) << "back on the middle page";
    // Each left swipe moves forward one event. From index 2 (event 3), the first swipe wraps to 0
    // and the second lands on 1.
    ASSERT_TRUE(driver->swipe(driver::SwipeDirection::Left, screen->eventsScrollView).ok());
    settle();
    ASSERT_TRUE(driver->swipe(driver::SwipeDirection::Left, screen->eventsScrollView).ok());
    settle();
    EXPECT_EQ(screen->carousel.currentIndex(), 1u) << "right of the last is the first, then on";

    // The details button acts on the middle event, index 1, so the detail page must carry A1002.
    tap("查看详情");
    auto detail = std::dynamic_pointer_cast<EventsDetailViewController>(topScreen());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->myDict["activty_id"], "A1002");
    ASSERT_TRUE(driver->goBack().ok());
    settle();
    // The list is requested three times: once as the view loads, and once on each of the two
    // appearances, the first showing and the return from the detail page.
    EXPECT_EQ(screen->carousel.currentIndex(), 0u) << "coming back lays the carousel out afresh";
    EXPECT_EQ(gateway.requestsFor(EventsViewController::kListService).size(), 3u)
        << "asked when the view loads and each time it is shown";
}

TEST_F(EventsTest, WithOneEventThereAreNoArrowsAndWithNoneThePictureStandsInForTheBar) {
    auto one = open(Reply::envelope(events(1)));
    EXPECT_TRUE(one->leftArrow->isHidden());
    EXPECT_TRUE(one->rightArrow->isHidden());
    // A single event makes one 320-point page with nothing to scroll to. The picture goes in
    // singleImageView and the bottom bar stays visible.
    EXPECT_EQ(one->eventsScrollView->contentSize().width, 320);
    ASSERT_TRUE(one->singleImageView);
    EXPECT_EQ(one->singleImageView->imageUrl(), picture(1));
    EXPECT_EQ(one->toolBarView->alpha(), 1);

    struct Case {
        const char* what;
        Reply list;
        // The alert messages the case expects, in the order they were raised.
        std::vector<std::string> alerts;
    };
    // Only the refusal raises alerts: its code appears twice. A null or empty result, a non-object
    // entry, and a failed transfer all leave the screen silently empty.
    const Case cases[] = {
        {"results null", Reply::envelope(nullptr), {}},
        {"results empty", Reply::envelope(json::array()), {}},
        {"an event that is no record", Reply::envelope(json::array({"A1001"})), {}},
        {"refused", Reply::failure("2001"), {"2001", "2001"}},
        {"a transfer that failed", Reply::empty(500), {}},
    };
    for (const Case& c : cases) {
        // Pops without animation so each case opens a fresh carousel on a bare stack.
        navigation->popToRootViewController(false);
        settle();
        auto screen = open(c.list);
        EXPECT_EQ(drainAlerts(), c.alerts)
            << c.what << ": the raw code, for the load's request and the appearance's";
        // With no usable event the background picture shows and the bottom bar is faded out.
        EXPECT_EQ(screen->myBGImageView->alpha(), 1) << c.what;
        EXPECT_EQ(screen->toolBarView->alpha(), 0) << c.what;
        EXPECT_FALSE(screen->currentEvent()) << c.what;
        // Nothing to act on: the detail page opens empty and signing up says why not.
        screen->signUpRequest();
        EXPECT_EQ(drainAlerts(), std::vector<std::string>{"数据出错,无法报名"}) << c.what;
    }
    gateway.onService(EventsViewController::kAllListService, Reply::failure("9001"));
    open(Reply::failure("2001"));
    // Two services, each refused once on load and once on appearance, make 2 × 2 = 4 alerts.
    EXPECT_EQ(drainAlerts().size(), 4u) << "both lists refused, on load and on appearance";
}

TEST_F(EventsTest, SigningUpAsksFirstAndSendsTheEventUnderTheMembersAccount) {
    auto screen = open(Reply::envelope(events(2)));
    gateway.onService("QN_APP_5T_ACT_APPLY", Reply::envelope("报名成功，期待您的到来"));
    // With two events the middle page shows event 1, so the sign-up below must carry A1001.
    tapView(std::static_pointer_cast<ui::View>(
        screen->toolBarView->viewWithTag(EventsViewController::kSignUpTag)));
    // The confirmation has an empty title, which is why the line starts with " | ".
    ASSERT_EQ(alertLine(), " | 确定要报名参加此活动吗？ | [取消] [确定]");
    ASSERT_TRUE(driver->answerAlert("取消").ok());
    settle();
    // Cancelling the confirmation sends nothing.
    EXPECT_FALSE(gateway.lastRequest("QN_APP_5T_ACT_APPLY"));

    // Calls the bar's handler directly with the control tagged 101; answering 确定 to the
    // confirmation it raises sends the request.
    screen->selectedBottomToolBarButton(
        *std::static_pointer_cast<ui::Control>(screen->toolBarView->viewWithTag(101)));
    settle();
    ASSERT_TRUE(driver->answerAlert("确定").ok());
    settle();
    auto request = gateway.lastRequest("QN_APP_5T_ACT_APPLY");
    ASSERT_TRUE(request);
    // The request goes through the gateway's OAuth route. apply_num is the text "1" and not a
    // number, and the name and telephone come from the company name and phone that signIn stored.
    EXPECT_EQ(request->path, testsupport::FakeGateway::kOauthRoute);
    EXPECT_EQ(request->json["apply_5t_id"], "A1001");
    EXPECT_EQ(request->json["apply_num"], "1");
    EXPECT_EQ(request->json["apply_name"], "星河互动");
    EXPECT_EQ(request->json["apply_telephone"], "13800000000");
    EXPECT_EQ(request->json["oauth_token"], kToken);
    // The text in the reply's results becomes the alert's message.
    EXPECT_EQ(alertLine(), " | 报名成功，期待您的到来 | [确定]");
    ASSERT_TRUE(driver->answerAlert("确定").ok());

    // Accepted without words, or with something that is no text: it still says so.
    for (const json& results : {json(), json(42), json::object()}) {
        gateway.onService("QN_APP_5T_ACT_APPLY", Reply::envelope(results));
        screen->selectedBottomToolBarButton(
            *std::static_pointer_cast<ui::Control>(screen->toolBarView->viewWithTag(101)));
        settle();
        ASSERT_TRUE(driver->answerAlert("确定").ok());
        settle();
        EXPECT_EQ(alertLine(), " | 报名成功 | [确定]") << results.dump();
        ASSERT_TRUE(driver->answerAlert("确定").ok());
        settle();
    }

    // After logout the same handler opens the login screen in place of the confirmation.
    QNLoginStatus::sharedInstance().logout();
    screen->selectedBottomToolBarButton(
        *std::static_pointer_cast<ui::Control>(screen->toolBarView->viewWithTag(101)));
    settle();
    EXPECT_TRUE(std::dynamic_pointer_cast<QNLoginViewController>(topScreen()));
    EXPECT_FALSE(alert()) << "a signed-out member lands on the login screen without an alert";
}

TEST_F(EventsTest, SharingTheEventInTheMiddleNeedsWeChatAndKeepsThePanelOpen) {
    auto screen = open(Reply::envelope(events(2)));
    auto share = std::static_pointer_cast<ui::Control>(
        screen->toolBarView->viewWithTag(EventsViewController::kShareTag));
    // Without WeChat the only effect is this alert; the panel does not move.
    screen->selectedBottomToolBarButton(*share);
    EXPECT_EQ(drainAlerts(), std::vector<std::string>{"您还没安装微信，不支持分享功能"});

    wechat->installed = true;
    ui::Rect resting = screen->shareView()->frame();
    // At rest the panel's top sits at 568 − 64 = 504, the bottom edge of the view under the bars,
    // so it is out of sight.
    EXPECT_EQ(resting.y(), 568 - 64);
    screen->selectedBottomToolBarButton(*share);
    settle();
    // Once opened, the panel rises by exactly its own height.
    EXPECT_EQ(screen->shareView()->frame().y(), 568 - 64 - resting.height());
    // The panel's two buttons send to the timeline and to a chat, in the order they are tapped.
    ASSERT_TRUE(driver->tapText("pengyouquan").ok());
    tap("haoyou");
    ASSERT_EQ(wechat->sent.size(), 2u);
    EXPECT_EQ(wechat->sent[0].scene, WeChatScene::Timeline);
    EXPECT_EQ(wechat->sent[1].scene, WeChatScene::Session);
    EXPECT_EQ(wechat->sent[0].message.title, "活动1");
    // The record's relative page path is resolved against the gateway's address.
    EXPECT_EQ(wechat->sent[0].message.webpageUrl, gateway.url("/static/events/A1001.html"));
    EXPECT_EQ(screen->shareView()->frame().y(), 568 - 64 - resting.height()) << "still open";
    tapView(
        std::static_pointer_cast<ui::View>(screen->shareView()->viewWithTag(ShareView::kCloseTag)));
    // Closing moves the panel to 568, lower than its resting place of 504.
    EXPECT_EQ(screen->shareView()->frame().y(), 568);
}

TEST_F(EventsTest, ATapHidesTheBarsAndTheViewsKeepTheirPlaceOnTheScreen) {
    auto screen = open(Reply::envelope(events(2)));
    // The arrow's frame in window coordinates, so any shift caused by the navigation bar appearing
    // or hiding would show.
    auto arrowOnScreen = [&] {
        return screen->leftArrow->convertRectToView(screen->leftArrow->bounds(), nullptr);
    };
    ui::Rect before = arrowOnScreen();
    screen->singleTapToHiddenOrShowExceptScrollView();
    settle();
    EXPECT_TRUE(navigation->isNavigationBarHidden());
    // Hiding the navigation bar must not move the content: the arrow stays at the same screen
    // position.
    EXPECT_EQ(arrowOnScreen(), before);
    // The bottom bar slides to y 568, just off the 568-point screen.
    EXPECT_EQ(screen->toolBarView->frame(), ui::Rect(0, 568, 320, 40)) << "below the screen";
    screen->singleTapToHiddenOrShowExceptScrollView();
    settle();
    EXPECT_FALSE(navigation->isNavigationBarHidden());
    EXPECT_EQ(arrowOnScreen(), before);
    // Shown again, the bar sits at 568 − 64 − 40 = 464, flush with the bottom of the view.
    EXPECT_EQ(screen->toolBarView->frame(), ui::Rect(0, 568 - 64 - 40, 320, 40));
}

class EventDetailTest : public EventsTest {
protected:
    // The record and myString are set before the push, so the table is built from them. The
    // default "" gives the full page.
    std::shared_ptr<EventsDetailViewController> openDetail(json record, std::string myString = "") {
        auto detail = std::make_shared<EventsDetailViewController>();
        detail->setMyDict(std::move(record));
        detail->setMyString(std::move(myString));
        return push(detail);
    }
};

TEST_F(EventDetailTest, SixSectionsOrFiveFromTheMembersOwnEvents) {
    auto detail = openDetail(event(1));
    EXPECT_EQ(driver->title(), "活动详情");
    auto& table = *detail->myTable;
    EXPECT_EQ(table.numberOfSections(), 6);
    // Expected row heights by section. Section 1 is skipped because its height follows the
    // introduction's text; with the placeholder text it is 40.
    const double heights[] = {105, -1, 70, 200, 110, 60};
    for (int section = 0; section < 6; ++section) {
        if (heights[section] < 0) continue;
        EXPECT_EQ(table.rectForRow({section, 0}).height(), heights[section]) << section;
    }
    EXPECT_EQ(detail->titleForHeader(table, 3), "地图导航");
    // With myString "activity" the page has five sections, and section 4 is the pictures.
    auto own = openDetail(event(1), "activity");
    EXPECT_EQ(own->myTable->numberOfSections(), 5);
    EXPECT_EQ(own->titleForHeader(*own->myTable, 4), "活动图片");
}

TEST_F(EventDetailTest, TheMapShowsTheConvertedPointAndTheNavigationAppGetsTheSamePoint) {
    std::vector<std::string> opened;
    // Registers a handler for the navigation app's URL scheme that records each URL opened with
    // it.
    ui::Application::shared().installApp("iosamap",
                                         [&](const std::string& url) { opened.push_back(url); });
    json record = event(1);
    record["activty_location"] = "望京&SOHO";
    auto detail = openDetail(record);
    auto map = std::dynamic_pointer_cast<EventsMapViewTableViewCell>(
        detail->myTable->cellForRowAtIndexPath({3, 0}));
    ASSERT_TRUE(map);
    // local_coordinate is "longitude,latitude", while decode takes latitude first, so the two
    // numbers are swapped here.
    ui::Coordinate converted = BaiduMapConverter::decode({39.996433f, 116.480015f});
    ASSERT_EQ(map->myMapView->annotations().size(), 1u);
    EXPECT_EQ(map->myMapView->annotations()[0]->coordinate(), converted);
    // The map ignores touches so that a tap reaches the row, which opens navigation.
    EXPECT_FALSE(map->myMapView->isUserInteractionEnabled()) << "a tap is the row's";
    map->myMapView->layoutIfNeeded();
    auto pin = std::dynamic_pointer_cast<ui::PinAnnotationView>(
        map->myMapView->viewForAnnotation(*map->myMapView->annotations()[0]));
    ASSERT_TRUE(pin) << "the pin of the site maps, not a picture";
    EXPECT_EQ(pin->pinColor(), ui::PinColor::Purple);
    EXPECT_TRUE(pin->animatesDrop());
    EXPECT_TRUE(pin->canShowCallout());

    // Selecting the map row opens one URL carrying the converted point to six decimal places.
    detail->didSelectRow(*detail->myTable, {3, 0});
    ASSERT_EQ(opened.size(), 1u);
    char lat[32], lon[32];
    std::snprintf(lat, sizeof lat, "lat=%.6f", converted.latitude);
    std::snprintf(lon, sizeof lon, "lon=%.6f", converted.longitude);
    EXPECT_NE(opened[0].find(lat), std::string::npos) << opened[0];
    EXPECT_NE(opened[0].find(lon), std::string::npos) << opened[0];
    // The location is percent-encoded, with its & written as %26, so it cannot split the query
    // string.
    EXPECT_NE(opened[0].find("backScheme=%E6%9C%9B%E4%BA%AC%26SOHO&"), std::string::npos)
        << opened[0];

    // A null, a single number, a non-numeric pair and a bare number each yield no pin and open no
    // URL.
    for (json bad : {json(), json("116.4"), json("abc,def"), json(7)}) {
        opened.clear();
        record["local_coordinate"] = bad;
        auto other = openDetail(record);
        auto cell = std::dynamic_pointer_cast<EventsMapViewTableViewCell>(
            other->myTable->cellForRowAtIndexPath({3, 0}));
        ASSERT_TRUE(cell) << bad.dump();
        EXPECT_TRUE(cell->myMapView->annotations().empty()) << bad.dump();
        other->didSelectRow(*other->myTable, {3, 0});
        EXPECT_TRUE(opened.empty()) << bad.dump() << ": no point, nothing to navigate to";
    }
}

TEST_F(EventDetailTest, ARecordWithoutAUsableEventIdIsRefusedOnThePageAndInTheCarousel) {
    auto withId = [this](json id) {
        json record = event(1);
        record["activty_id"] = std::move(id);
        return record;
    };
    json withoutId = event(1);
    withoutId.erase("activty_id");
    struct Case {
        const char* what;
        std::optional<json> record;  // none: the page is given no record
        // When set, the value sent must match the id in type as well, so the whole number 1001
        // stays a number.
        std::optional<json> sent;    // the "apply_5t_id" sent; none: refused
    };
    // Only a non-empty text or a whole number counts as an id. Any other value, including a
    // missing record, is refused before a request is built.
    const Case cases[] = {
        {"no record", std::nullopt, std::nullopt},
        {"an empty object", json::object(), std::nullopt},
        {"no id", withoutId, std::nullopt},
        {"a null id", withId(nullptr), std::nullopt},
        {"an empty id", withId(""), std::nullopt},
        {"a fraction", withId(10.5), std::nullopt},
        {"a boolean", withId(true), std::nullopt},
        {"a list", withId(json::array({"A1001"})), std::nullopt},
        {"an object", withId(json{{"id", "A1001"}}), std::nullopt},
        {"a text", withId("A1001"), json("A1001")},
        {"a whole number", withId(1001), json(1001)},
    };
    gateway.onService("QN_APP_5T_ACT_APPLY", Reply::envelope("报名成功"));
    auto signUpButton = [](EventsViewController& carousel) {
        return std::static_pointer_cast<ui::Control>(
            carousel.toolBarView->viewWithTag(EventsViewController::kSignUpTag));
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each way to sign up, told whether the member is signed in.
        std::vector<std::function<void(bool)>> signUps;
        // One page per case, pushed again for each attempt; the pops in between take it off the
        // stack each time.
        auto page = std::make_shared<EventsDetailViewController>();
        if (c.record) page->setMyDict(*c.record);
        signUps.push_back([page, this](bool) {
            push(page);
            page->signUp();
        });
        // The carousel takes only records into its list.
        if (c.record && c.record->is_object()) {
            // The carousel route, used only when the record is an object. Even an empty object is
            // accepted as its current event, so the refusal has to come from the id check.
            signUps.push_back([this, record = *c.record, signUpButton](bool signedIn) {
                auto carousel = open(Reply::envelope(json::array({record})));
                ASSERT_TRUE(carousel->currentEvent());
                carousel->selectedBottomToolBarButton(*signUpButton(*carousel));
                settle();
                // Only a signed-in member is asked to confirm; a signed-out member goes straight
                // to the login screen.
                if (signedIn) ASSERT_TRUE(driver->answerAlert("确定").ok()) << "asked first";
            });
        }
        for (auto& signUp : signUps) {
            // Requests are cleared first, so lastRequest can only find a request made by this
            // attempt.
            gateway.clearRequests();
            signIn();
            signUp(true);
            settle();
            auto request = gateway.lastRequest("QN_APP_5T_ACT_APPLY");
            if (!c.sent) {
                // A refused id raises this alert with an OK button and sends nothing.
                EXPECT_EQ(alertLine(), " | 数据出错,无法报名 | [OK]");
                EXPECT_FALSE(request) << "nothing sent";
            } else {
                ASSERT_TRUE(request);
                EXPECT_EQ(request->json["apply_5t_id"], *c.sent);
                EXPECT_EQ(alertLine(), " | 报名成功 | [确定]");
            }
            // Dismisses whichever alert is showing, refusal or success, so the next attempt starts
            // with none.
            if (auto shown = alert()) ASSERT_TRUE(driver->answerAlert(shown->buttons.front()).ok());
            settle();
            navigation->popToRootViewController(false);
            settle();

            // Signed out, the login screen comes first, whatever the record.
            QNLoginStatus::sharedInstance().logout();
            signUp(false);
            settle();
            EXPECT_TRUE(std::dynamic_pointer_cast<QNLoginViewController>(topScreen()));
            EXPECT_FALSE(alert());
            navigation->popToRootViewController(false);
            settle();
        }
    }
}

TEST_F(EventDetailTest, NullFieldsShowEmptyOrTheirPlaceholders) {
    json record = event(1);
    record["description"] = nullptr;
    record["details_img_path"] = nullptr;
    record["activty_name"] = nullptr;
    auto detail = openDetail(record);
    auto intro = std::dynamic_pointer_cast<EventsIntroductionTableViewCell>(
        detail->myTable->cellForRowAtIndexPath({1, 0}));
    ASSERT_TRUE(intro);
    // A null description shows the placeholder text, and its row shrinks to 40 points.
    EXPECT_EQ(intro->contentLable->text(), "暂无详细介绍");
    EXPECT_EQ(detail->myTable->rectForRow({1, 0}).height(), 40);
    auto top = std::dynamic_pointer_cast<EventsTopViewTableViewCell>(
        detail->myTable->cellForRowAtIndexPath({0, 0}));
    EXPECT_EQ(top->titleLable->text(), "");

    // The pictures cell is built on its own so that each of three records can be given to the same
    // cell in turn.
    auto pictures = EventsPicsTableViewCell::create();
    pictures->setDataWithDictionary(record);
    // A null picture list shows one placeholder view, while a missing key leaves the strip empty.
    ASSERT_EQ(pictures->picsScrolllView->subviews().size(), 1u) << "the one placeholder";
    record.erase("details_img_path");
    pictures->setDataWithDictionary(record);
    EXPECT_TRUE(pictures->picsScrolllView->subviews().empty()) << "no key: an empty strip";
    pictures->setDataWithDictionary(event(1));
    // Two pictures take 150 points each: the strip is 300 wide and the second picture starts at
    // 150.
    EXPECT_EQ(pictures->picsScrolllView->contentSize().width, 300);
    EXPECT_EQ(pictures->picsScrolllView->subviews()[1]->frame().x(), 150);
}
