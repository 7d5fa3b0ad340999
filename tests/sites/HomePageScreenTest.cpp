/*
 * Drives the home page through a fake gateway and the shared screen fixture. Each test scripts
 * replies for the site-list and banner services, pushes the page and acts on it by visible text or
 * row titles. It then checks the two selection rows, the shared booking and selection caches, the
 * banner's image URLs and which screen ends up on top. After its first answer the site list stays
 * in a shared cache, so later refreshes ask only for the banner. Each time the page reappears, the
 * rows fall back to the first city and its first site.
 */
#include "SitesScreenFixture.h"
#include "core/account/QNLoginViewController.h"
#include "core/cache/BookStationShareData.h"
#include "core/cache/StationProductType.h"
#include "core/shell/ScreenNames.h"
#include "sites/BookOfficeViewController.h"
#include "sites/BookTourViewController.h"
#include "sites/HomePageViewController.h"

using nlohmann::json;
using testsupport::Reply;

namespace {

// Builds banner results with one object per path under "img_path". A nullptr entry gives a row
// whose picture is JSON null, which the banner test expects to be skipped.
json banners(std::initializer_list<json> paths) {
    json rows = json::array();
    for (const auto& path : paths) rows.push_back({{"img_path", path}});
    return rows;
}

}  // namespace

class HomePageScreenTest : public SitesScreenFixture {
protected:
    // Pushes a fresh home page and keeps it in home, which rows() and every test read. Opening
    // sends the first requests, so the replies scripted before it are the ones those requests get.
    std::shared_ptr<HomePageViewController> open() {
        home = push(std::make_shared<HomePageViewController>());
        return home;
    }
    // Index 0 is the city row's detail and index 1 the site row's. Both read "" while no usable
    // site list has arrived.
    const std::array<std::string, 2>& rows() const { return home->cellDetailMArray(); }

    std::shared_ptr<HomePageViewController> home;
};

TEST_F(HomePageScreenTest, AColdStartAsksForBannerAndSitesAndShowsTheFirstCityAndSite) {
    gateway.onService("QN_APP_PROJECT_LIST", Reply::envelope(siteList()));
    gateway.onService("QN_APP_TOP_IMG", Reply::envelope(banners({"/b/1.png", "/b/2.png"})));
    open();
    // A cold start asks each service exactly once.
    EXPECT_EQ(gateway.requestsFor("QN_APP_TOP_IMG").size(), 1u);
    EXPECT_EQ(gateway.requestsFor("QN_APP_PROJECT_LIST").size(), 1u);
    EXPECT_EQ(rows()[0], "北京");
    EXPECT_EQ(rows()[1], "Quorin 望京中心");
    EXPECT_TRUE(shows("北京")) << screen();
    // Banner paths come back resolved against the gateway into full URLs, in the order sent.
    EXPECT_EQ(home->topBannerView()->cycleImagesUrls(),
              (std::vector<std::string>{gateway.url("/b/1.png"), gateway.url("/b/2.png")}));
    // The monthly prices come from the fixture's site list and show on the page, not only in the
    // data.
    EXPECT_TRUE(shows("¥988 起/月")) << screen();
    EXPECT_TRUE(shows("¥1188 起/月"));

    // Start-up knows the home page by name; its foreground refresh asks for the banner only,
    // the cache holding the site list now.
    auto byName = ui::ControllerRegistry::shared().make<HomePageRefreshing>(ScreenNames::kHomePage);
    // The registry builds a HomePageViewController when asked by the home-page name.
    EXPECT_TRUE(std::dynamic_pointer_cast<HomePageViewController>(byName));
    // The site list is cached now, so a second refresh raises the banner count from 1 to 2 while
    // the site-list count stays at 1.
    home->prepareCityAndProjectList();
    settle();
    EXPECT_EQ(gateway.requestsFor("QN_APP_TOP_IMG").size(), 2u);
    EXPECT_EQ(gateway.requestsFor("QN_APP_PROJECT_LIST").size(), 1u);
}

TEST_F(HomePageScreenTest, PickedCityAndSiteGoWithTheBookingAndTheRowsResetOnReturn) {
    gateway.onService("QN_APP_PROJECT_LIST", Reply::envelope(siteList()));
    open();
    tapRow("选择城市");
    // Picking the city already shown leaves the current site as it is.
    pick("北京");
    EXPECT_EQ(rows()[1], "Quorin 望京中心") << "the city shown: nothing changes";
    tapRow("选择门店");
    pick("Quorin 国贸大厦");
    tapRow("选择城市");
    // Switching city replaces the chosen site with the new city's first one, so the earlier pick
    // of another site in the first city is dropped.
    pick("上海");
    EXPECT_EQ(rows()[0], "上海");
    EXPECT_EQ(rows()[1], "Quorin 陆家嘴");
    EXPECT_TRUE(shows("Quorin 陆家嘴")) << screen();

    // The temporary-desk button writes TempOffice and records the chosen city and site in
    // ProjectListData before the booking form opens.
    tap("预订临时工位");
    ASSERT_TRUE(driver->topScreenAs<BookOfficeViewController>()) << screen();
    EXPECT_EQ(BookStationShareData::shareInstance().stationProductType(), TempOffice);
    auto& cache = ProjectListData::shareInstance();
    EXPECT_EQ(cache.nowHomePageSelectedCityName(), "上海");
    EXPECT_EQ(cache.nowHomePageSelectedProjectName(), "Quorin 陆家嘴");

    // Coming back resets the rows to the first city, but the cache keeps the last booked site.
    navigation->popViewController(false);
    settle();
    EXPECT_EQ(rows()[0], "北京");
    EXPECT_EQ(rows()[1], "Quorin 望京中心");
    EXPECT_EQ(cache.nowHomePageSelectedProjectName(), "Quorin 陆家嘴");
}

// The rows reset to the first city on every appearance; a site picker left open over another
// city's sites closes with the reset, and its OK, should it come, changes nothing.
TEST_F(HomePageScreenTest, AResetClosesTheOpenPickerAndItsOkAppliesOnlyTheListItShowed) {
    // A third site gives the second city two sites, so its picker row 1 differs from the first
    // city's row 1.
    json sites = siteList();
    sites.push_back({{"city_id", "310000"},
                     {"city_name", "上海"},
                     {"project_id", "P3102"},
                     {"project_name", "Quorin 静安寺"},
                     {"project_large_imgs", nullptr}});
    gateway.onService("QN_APP_PROJECT_LIST", Reply::envelope(sites));
    open();
    tapRow("选择城市");
    pick("上海");
    tapRow("选择门店");
    // Selects a row in the site picker without pressing OK, leaving the picker open over the
    // second city's list.
    ASSERT_TRUE(driver->pick("Quorin 静安寺").ok()) << screen();

    // Covering and uncovering the page makes it reappear, which triggers the reset.
    navigation->pushViewController(std::make_shared<ui::ViewController>(), false);
    settle();
    navigation->popViewController(false);
    settle();
    EXPECT_EQ(rows()[0], "北京");
    EXPECT_EQ(rows()[1], "Quorin 望京中心");
    // A picker whose top edge sits at or below the view's bottom edge is off screen.
    EXPECT_GE(home->myPickerView()->frame().y(), home->view()->bounds().height())
        << "the picker closed with the reset";

    auto ok = std::dynamic_pointer_cast<ui::Button>(
        home->myPickerView()->toolview()->viewWithTag(ToolView::kOkTag));
    ASSERT_TRUE(ok);
    // Fires OK after the reset. The picked row index must not be applied to the first city's list.
    home->myPickerView()->toolViewButton(*ok);
    settle();
    EXPECT_EQ(rows()[0], "北京");
    EXPECT_EQ(rows()[1], "Quorin 望京中心") << "not row 2 of Beijing's sites";
}

TEST_F(HomePageScreenTest, EachWayToBookWritesItsProductTypeAndOpensItsScreen) {
    cacheSites();
    open();
    auto& booking = BookStationShareData::shareInstance();
    // Each case names an optional tab to select first, the button to tap, the product type
    // expected in the shared booking data, and whether the booking form or the meeting-room screen
    // should open.
    struct Case {
        const char* tab;     // "" for none
        const char* button;  // what is tapped
        int productType;
        bool bookingForm;
    };
    const Case cases[] = {
        {"", "预订开放工位", OpenStation, true},
        {"", "预订独立办公室", OfficeRoom, true},
        {"会议室预订", "会议室预订", MeetingRoom, false},
        {"预订临时工位", "预订临时工位", TempOffice, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // A chosen tab is disabled and gives its title to the confirm button, which a tap on
        // the same words then reaches.
        if (*c.tab) tap(c.tab);
        tap(c.button);
        EXPECT_EQ(booking.stationProductType(), c.productType);
        if (c.bookingForm) {
            EXPECT_TRUE(driver->topScreenAs<BookOfficeViewController>()) << screen();
        } else {
            // The meeting-room screen is built through the registry and is identified by the name
            // it was registered under.
            auto shown = driver->topScreenAs<StandInScreen>();
            ASSERT_TRUE(shown) << screen();
            EXPECT_EQ(shown->registeredAs, ScreenNames::kMeetingRoom);
        }
        // Clearing alerts and popping back to home gives every case the same starting page.
        drainAlerts();
        navigation->popToViewController(home, false);
        settle();
    }
}

TEST_F(HomePageScreenTest, TheVisitTabPassesTheLoginGateAndWritesNoProductType) {
    cacheSites();
    open();
    // Presets a product type so the test can show that the visit tab leaves it untouched.
    BookStationShareData::shareInstance().setStationProductType(OfficeRoom);
    tap("预约参观");
    // Choosing the visit tab sets the book type and copies the tab's title onto the confirm
    // button.
    EXPECT_EQ(home->nowBookType(), HomePageViewController::SiteVisitTab);
    EXPECT_EQ(home->confrimBookButton()->currentTitle(), "预约参观");
    tapNamed("confrimBookButton");
    // Signed out, confirming opens the login screen first.
    EXPECT_TRUE(driver->topScreenAs<QNLoginViewController>()) << screen();
    EXPECT_EQ(navigation->viewControllers().size(), 3u) << "the visit form waits behind the gate";

    navigation->popToViewController(home, false);
    settle();
    // Once signed in, the same confirm goes straight to the visit form.
    signIn();
    tapNamed("confrimBookButton");
    EXPECT_TRUE(driver->topScreenAs<BookTourViewController>()) << screen();
    EXPECT_EQ(BookStationShareData::shareInstance().stationProductType(), OfficeRoom);
}

TEST_F(HomePageScreenTest, WithoutSitesBookingSaysThereIsNoDataAndPushesNothing) {
    // No site list at all, then a city whose only row names no site.
    open();
    for (const char* button : {"预订临时工位", "预订开放工位", "预订独立办公室"}) {
        tap(button);
        // With no site list, each booking button alerts once and pushes nothing.
        EXPECT_EQ(drainAlerts(), std::vector<std::string>{"没有数据，请确认网络已连接"}) << button;
    }
    tapRow("选择城市");
    // With no cities, tapping the city row leaves the picker hidden.
    EXPECT_TRUE(home->myPickerView()->isHidden()) << "no cities: no picker";

    // A single row that has a city but no project fields.
    gateway.onService("QN_APP_PROJECT_LIST",
                      Reply::envelope(json::array({{{"city_name", "广州"}, {"city_id", "4401"}}})));
    home->prepareCityAndProjectList();
    settle();
    EXPECT_EQ(rows()[0], "广州");
    // The site row stays empty because the only row names no site.
    EXPECT_EQ(rows()[1], "");
    for (const char* button : {"预订临时工位", "预订开放工位"}) {
        tap(button);
        EXPECT_EQ(drainAlerts(), std::vector<std::string>{"没有数据，请确认网络已连接"}) << button;
    }
    // The meeting-room tab's confirm checks for a site as well.
    tap("会议室预订");
    tapNamed("confrimBookButton");
    EXPECT_EQ(drainAlerts(), std::vector<std::string>{"没有数据，请确认网络已连接"});
    EXPECT_EQ(navigation->topViewController(), home);
    // No city was recorded in the shared cache, since no booking went through.
    EXPECT_FALSE(ProjectListData::shareInstance().nowHomePageSelectedCityName());
}

TEST_F(HomePageScreenTest, SiteListRefusalsAreOnlyLoggedAndAskedAgainOnTheNextAppearance) {
    // Covers each way the site list can fail: an error status, an empty array, null results, no
    // body and a non-JSON 500.
    const std::pair<const char*, Reply> answers[] = {
        {"refused", Reply::failure("2001")},
        {"empty list", Reply::envelope(json::array())},
        {"results null", Reply::json({{"status", "Y"}, {"results", nullptr}})},
        {"no answer", Reply::empty()},
        {"transport", Reply{.status = 500, .contentType = "text/plain", .body = "down"}},
    };
    open();
    for (const auto& [name, reply] : answers) {
        SCOPED_TRACE(name);
        // Clearing requests for each case lets the count prove that each refresh asks exactly
        // once, with no retry.
        gateway.clearRequests();
        gateway.onService("QN_APP_PROJECT_LIST", reply);
        home->prepareCityAndProjectList();
        settle();
        EXPECT_EQ(gateway.requestsFor("QN_APP_PROJECT_LIST").size(), 1u);
        // The rows stay empty and no alert appears. The failure goes only to the log.
        EXPECT_EQ(rows()[0], "");
        EXPECT_FALSE(alert()) << "only logged";
    }
    // A lower-case "y" passes this screen's own test.
    gateway.onService("QN_APP_PROJECT_LIST",
                      Reply::json({{"status", "y"}, {"results", siteList()}}));
    // The status check accepts lower-case "y", so this reply fills the rows.
    home->prepareCityAndProjectList();
    settle();
    EXPECT_EQ(rows()[0], "北京");
}

TEST_F(HomePageScreenTest, TheBannerShowsThePlaceholderOnRefusalsAndSkipsRowsWithoutPictures) {
    cacheSites();
    struct Case {
        const char* name;
        Reply reply;
        std::vector<std::string> expected;
    };
    // The cases run in order on one page, so each expectation follows from the banner the previous
    // case left. For example, the non-array results of the second case keep the two pictures from
    // the first.
    const Case cases[] = {
        {"two pictures and a row without",
         Reply::envelope(banners({"/a.png", nullptr, "/b.png"})),
         {gateway.url("/a.png"), gateway.url("/b.png")}},
        {"results of another kind keep the banner",
         Reply::envelope("none"),
         {gateway.url("/a.png"), gateway.url("/b.png")}},
        {"an empty list", Reply::envelope(json::array()), {}},
        {"refused", Reply::failure("9001"), {}},
        {"lower-case y",
         Reply::json({{"status", "y"}, {"results", banners({"/c.png"})}}),
         {gateway.url("/c.png")}},
        {"transport failure", Reply{.status = 503, .contentType = "text/plain", .body = "x"}, {}},
    };
    open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gateway.onService("QN_APP_TOP_IMG", c.reply);
        // Calls the banner request directly; cacheSites already filled the site list.
        home->requestTopBannerData();
        settle();
        EXPECT_EQ(home->topBannerView()->cycleImagesUrls(), c.expected);
    }
}

TEST_F(HomePageScreenTest, TheBannerAndPickerHoldTheHomePageWeaklyAndStopWithIt) {
    cacheSites();
    gateway.onService("QN_APP_TOP_IMG", Reply::envelope(banners({"/a.png", "/b.png"})));
    // Weak pointers watch the banner and the page without keeping either alive.
    std::weak_ptr<ImageRollingCycleView> banner;
    std::weak_ptr<HomePageViewController> gone;
    {
        open();
        // Opens the city picker so that its hold on the page is tested too.
        tapRow("选择城市");
        banner = home->topBannerView();
        gone = home;
        // The banner's auto-scroll timer is running before the page leaves.
        EXPECT_TRUE(home->topBannerView()->autoScrollTimer().isTicking());
        navigation->popToRootViewController(false);
        settle();
        // Drops the fixture's own strong reference, leaving only what the banner, picker or timer
        // might still hold.
        home.reset();
    }
    EXPECT_TRUE(gone.expired()) << "the banner's timer or the picker kept the home page";
    EXPECT_TRUE(banner.expired());
    // Runs the loop four seconds after release so any tick still due fires with the page gone.
    loop().advance(4.0);
    settle();
}

TEST_F(HomePageScreenTest, TheLayoutFollowsTheScreenHeight) {
    ui::Screen::main().setSize({375, 667});
    open();
    // On a 667-point screen the banner is 667 / 3 − 64 ≈ 158.33 high, and the panel holding the
    // drop-box table starts right under it at that y.
    double banner = 667.0 / 3 - 64;
    EXPECT_NEAR(home->topBannerView()->frame().height(), 158.33, 0.01);
    auto panel = home->dropBoxTable()->superview()->frame();
    EXPECT_NEAR(panel.y(), banner, 0.01);
    EXPECT_NEAR(panel.height(), 236.33, 0.01);
    for (int tag :
         {HomePageViewController::kOpenStationTag, HomePageViewController::kOfficeRoomTag}) {
        auto button = home->view()->viewWithTag(tag);
        ASSERT_TRUE(button);
        // The two booking buttons share a 50-point row at y 553, which is 667 − 64 − 50. Each
        // button takes half of the 375-point width (187.5).
        EXPECT_NEAR(button->frame().y(), 553, 0.01);
        EXPECT_EQ(button->frame().height(), 50);
        EXPECT_EQ(button->frame().width(), 375.0 / 2);
    }
}
