// The office-locations tab against a fake gateway: cities, price types and sites, the list and
// the map, the city choice with overlapping answers, the pulls and the way to the site page.
#include "HeldAnswer.h"
#include "ScreenFixture.h"
#include "core/map/MapViewAnnotation.h"
#include "sites/locations/OfficeLocationTableViewCell.h"
#include "sites/locations/OfficeLocationViewController.h"
#include "sites/sitepage/OfficeLocationMoreDetailViewController.h"
#include "ui/RefreshControl.h"

using nlohmann::json;
using testsupport::RecordedRequest;
using testsupport::Reply;

namespace {

// Three cities; answerSites answers the third with no sites.
const json kCities = json::array({{{"city_id", "110000"}, {"city_name", "北京"}},
                                  {{"city_id", "310000"}, {"city_name", "上海"}},
                                  {{"city_id", "440300"}, {"city_name", "深圳"}}});

// Each site's address is its name plus a fixed suffix, which the pin subtitle shows. The indoor PM
// is always null.
json site(const std::string& id, const std::string& name, json price, json coordinate) {
    return {{"project_id", id},    {"project_name", name}, {"project_location", name + "路1号"},
            {"img_path", nullptr}, {"price", price},       {"price_type", "MONTH"},
            {"outdoor_pm", "42"},  {"indoor_pm", nullptr}, {"local_coordinate", coordinate}};
}

// 国贸大厦 has price 0, so its badge hides. 中关村 has a text price and no coordinate, so it gets a row
// but no pin.
const json kBeijing = json::array({site("P1101", "望京中心", 1200, "116.480881,39.996054"),
                                   site("P1102", "国贸大厦", 0, "116.467000,39.915100"),
                                   site("P1103", "中关村", "980.00", nullptr)});
const json kShanghai = json::array({site("P3101", "陆家嘴", 1600, "121.513000,31.240200")});

}  // namespace

class OfficeLocationScreenTest : public ScreenFixture {
protected:
    // Every screen starts with cities, a one-entry price-type table and immediate site answers.
    void SetUp() override {
        ScreenFixture::SetUp();
        gateway.onService("QN_APP_SITE_SERVICE", Reply::envelope(kCities));
        gateway.onService(
            "QN_APP_SET_VALUE",
            Reply::envelope(json::array({{{"dic_code", "MONTH"}, {"dic_desc", "月"}}})));
        answerSites();
    }
    // Each city's sites, the ones named answering after a pause.
    void answerSites(std::set<std::string> slow = {}) {
        // The reply is chosen by the city id in the request, and any other city gets an empty
        // list.
        gateway.onService("QN_APP_WHERE_WORK_LIST", [slow](const RecordedRequest& request) {
            std::string city = request.json.value("city_id", "");
            Reply reply = Reply::envelope(city == "110000"   ? kBeijing
                                          : city == "310000" ? kShanghai
                                                             : json::array());
            // Slow cities answer 0.3 s late, so a later request can overtake them.
            return slow.count(city) ? reply.after(0.3) : reply;
        });
    }
    std::shared_ptr<OfficeLocationViewController> open() {
        screen = push(std::make_shared<OfficeLocationViewController>());
        return screen;
    }
    std::shared_ptr<OfficeLocationTableViewCell> row(int at) {
        return std::dynamic_pointer_cast<OfficeLocationTableViewCell>(
            screen->myTable->cellForRowAtIndexPath({0, at}));
    }
    std::vector<std::shared_ptr<MapViewAnnotation>> pins() {
        std::vector<std::shared_ptr<MapViewAnnotation>> all;
        for (auto& a : screen->mapView->annotations()) {
            all.push_back(std::dynamic_pointer_cast<MapViewAnnotation>(a));
        }
        return all;
    }
    // The service codes in request order, used to check what the screen asked for and in which
    // order.
    std::vector<std::string> services() {
        std::vector<std::string> codes;
        for (auto& r : gateway.requests()) codes.push_back(r.serviceCode());
        return codes;
    }
    std::shared_ptr<OfficeLocationViewController> screen;
};

// The first show asks for the cities first, then the price types and the first city's sites. The
// first city also titles the button.
TEST_F(OfficeLocationScreenTest, FirstShowListsTheFirstCitysSitesWithTheirBadges) {
    open();
    auto asked = services();
    ASSERT_GE(asked.size(), 3u);
    EXPECT_EQ(asked[0], "QN_APP_SITE_SERVICE");
    EXPECT_EQ(gateway.lastRequest("QN_APP_SET_VALUE")->json["dic_kind"], "PRICE_TYPE");
    EXPECT_EQ(gateway.lastRequest("QN_APP_WHERE_WORK_LIST")->json["city_id"], "110000");
    EXPECT_EQ(screen->rightButton->currentTitle(), "北京");
    EXPECT_EQ(driver->title(), "办公位置");
    EXPECT_EQ(screen->myTable->numberOfRows(0), 3);
    EXPECT_EQ(row(0)->nameLable->text(), "望京中心");
    EXPECT_EQ(row(0)->priceLable->text(), "\uFFE51200/\u6708");
    EXPECT_FALSE(row(0)->priceLable->isHidden());
    EXPECT_TRUE(row(1)->priceLable->isHidden()) << "a price of 0";
    EXPECT_EQ(row(0)->indoor_pmLable->text(), "") << "null shows as empty";
    // Checks the row height, that no failure background is shown, and that no progress overlay is
    // left after the answers.
    EXPECT_EQ(screen->myTable->rectForRow({0, 1}).height(), 135);
    EXPECT_FALSE(screen->myTable->backgroundView());
    EXPECT_TRUE(ui::ProgressHUD::allFor(*screen->view()).empty());
}

// With no cities nothing more is requested, and the city button has nothing to open.
TEST_F(OfficeLocationScreenTest, AnEmptyCityListAsksNothingMoreAndLeavesTheButtonUntitled) {
    gateway.onService("QN_APP_SITE_SERVICE", Reply::envelope(json::array()));
    open();
    EXPECT_EQ(services(), std::vector<std::string>{"QN_APP_SITE_SERVICE"});
    EXPECT_EQ(screen->rightButton->currentTitle(), "");
    EXPECT_EQ(screen->myTable->numberOfRows(0), 0);
    screen->rightButtonAction();
    EXPECT_TRUE(screen->myPickerView->isHidden()) << "no cities to pick";
}

// Every failure of the city request shows the empty picture, leaves the picker hidden and the
// button untitled, and asks for nothing else.
TEST_F(OfficeLocationScreenTest, AFailedCityAnswerShowsTheEmptyPicture) {
    struct Case {
        std::string name;
        Reply reply;
        std::vector<std::string> alerts;
    };
    // A number error code is alerted as text too. A null list or a server error gives no alert.
    const std::vector<Case> cases = {
        // The code itself, whether the text table knows it or not.
        {"an error status", Reply::failure("9001"), {"9001"}},
        {"an unknown error code", Reply::failure("7777"), {"7777"}},
        {"a number code", Reply::json({{"status", "N"}, {"errorCode", 9001}}), {"9001"}},
        {"null cities", Reply::json({{"status", "Y"}, {"results", nullptr}}), {}},
        {"no answer", Reply::text("down", "text/plain", 500), {}},
    };
    for (const auto& c : cases) {
        gateway.onService("QN_APP_SITE_SERVICE", c.reply);
        // Requests are cleared per case, so services() sees only this open's requests.
        gateway.clearRequests();
        open();
        EXPECT_EQ(drainAlerts(), c.alerts) << c.name;
        EXPECT_EQ(screen->myTable->backgroundView(), screen->myBGImageView) << c.name;
        EXPECT_TRUE(screen->myPickerView->isHidden()) << c.name;
        EXPECT_EQ(screen->rightButton->currentTitle(), "") << c.name;
        EXPECT_EQ(services(), std::vector<std::string>{"QN_APP_SITE_SERVICE"}) << c.name;
        // The screen is popped and the loop settled, so the next case opens a fresh screen.
        navigation->popViewController(false);
        settle();
    }
}

// If the price types fail, rows are still counted but drawn without content until the types
// arrive.
TEST_F(OfficeLocationScreenTest, RowsWaitForThePriceTypesAndAReusedRowLosesItsBadge) {
    gateway.onService("QN_APP_SET_VALUE", Reply::failure("9001"));
    open();
    ASSERT_EQ(screen->myTable->numberOfRows(0), 3);
    EXPECT_EQ(row(0)->nameLable->text(), "") << "a frame without content";
    gateway.onService("QN_APP_SET_VALUE",
                      Reply::envelope(json::array({{{"dic_code", "MONTH"}, {"dic_desc", "月"}}})));
    // Asking for the price types again fills the rows once the answer is in.
    screen->getPriceTypeData();
    settle();
    EXPECT_EQ(row(0)->nameLable->text(), "望京中心");
    // The same cell shows a site of a type the table lacks: its badge goes.
    auto cell = row(0);
    json weekly = kBeijing[0];
    weekly["price_type"] = "WEEK";
    // WEEK matches none of the list's types, so the reused cell clears and hides its badge instead
    // of keeping the earlier one.
    cell->setDataWithDictionary(weekly, screen->list().priceTypes());
    EXPECT_EQ(cell->priceLable->text(), "");
    EXPECT_TRUE(cell->priceLable->isHidden());
}

TEST_F(OfficeLocationScreenTest, AnAnswerForACityNoLongerChosenIsDropped) {
    open();
    // From here on only Beijing's answers are delayed, so its repeated request finishes after
    // Shanghai's.
    answerSites({"110000"});
    // Beijing asked again (slow), then Shanghai picked before Beijing's answer comes.
    screen->getDataWithCityNumber(0);
    screen->selectOKButtonToRow(1);
    settle();
    EXPECT_EQ(screen->rightButton->currentTitle(), "上海");
    EXPECT_EQ(screen->myTable->numberOfRows(0), 1);
    EXPECT_EQ(row(0)->nameLable->text(), "陆家嘴");
    // The map took Shanghai's pin once, and no second round of Beijing's.
    int beijing = 0, shanghai = 0;
    for (auto& pin : pins()) {
        if (pin->cityName() == "北京") ++beijing;
        if (pin->cityName() == "上海") ++shanghai;
    }
    // The 2 Beijing pins come from the first answer, since 中关村 has no point.
    EXPECT_EQ(beijing, 2) << "from the first answer only";
    EXPECT_EQ(shanghai, 1);
    // No progress overlay is left once both overlapping answers are in.
    EXPECT_TRUE(ui::ProgressHUD::allFor(*screen->view()).empty()) << "each answer hid its own";
}

TEST_F(OfficeLocationScreenTest, TheSwitchMovesBetweenTheListAndTheMap) {
    open();
    // The map page lies one screen width to the right in the scroll view.
    double w = ui::Screen::main().width();
    ASSERT_TRUE(driver->tapText("地图").ok());
    EXPECT_EQ(screen->scrollview->contentOffset(), (ui::Point{w, 0}));
    // The list and map buttons are found by tags 10 and 11.
    auto listButton = std::static_pointer_cast<ui::Button>(screen->view()->viewWithTag(10));
    auto mapButton = std::static_pointer_cast<ui::Button>(screen->view()->viewWithTag(11));
    EXPECT_TRUE(mapButton->isSelected());
    EXPECT_FALSE(listButton->isSelected());
    EXPECT_NE(driver->screenAsText().find("[pin] 国贸大厦"), std::string::npos)
        << driver->screenAsText();
    ASSERT_TRUE(driver->tapText("列表").ok());
    // Tapping the list button while the list is shown keeps the offset at 0.
    ASSERT_TRUE(driver->tapText("列表").ok());
    EXPECT_EQ(screen->scrollview->contentOffset(), (ui::Point{0, 0}));
    EXPECT_TRUE(listButton->isSelected());
}

TEST_F(OfficeLocationScreenTest, PullingDownAsksAgainAndPullingUpOnlyEndsTheFooter) {
    open();
    size_t before = gateway.requestsFor("QN_APP_WHERE_WORK_LIST").size();
    // A pull down sends one more site request. A pull up sends none and only returns the footer to
    // idle.
    ASSERT_TRUE(driver->pullToRefresh("siteList").ok());
    settle();
    EXPECT_EQ(gateway.requestsFor("QN_APP_WHERE_WORK_LIST").size(), before + 1);
    EXPECT_EQ(screen->myTable->refreshHeader()->state(), ui::RefreshState::Idle);
    ASSERT_TRUE(driver->loadMore("siteList").ok());
    settle();
    EXPECT_EQ(gateway.requestsFor("QN_APP_WHERE_WORK_LIST").size(), before + 1);
    EXPECT_EQ(screen->myTable->refreshFooter()->state(), ui::RefreshState::Idle);
}

TEST_F(OfficeLocationScreenTest, ARowOpensTheSitePageWithItsRowAndTheChosenCity) {
    open();
    // Row 1 is 国贸大厦, and the page gets that row's record and the city chosen now.
    ASSERT_TRUE(driver->selectRow("siteList", {0, 1}).ok());
    settle();
    auto page = driver->topScreenAs<OfficeLocationMoreDetailViewController>();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->myDict()["project_id"], "P1102");
    EXPECT_EQ(page->cityName(), "北京");
}

TEST_F(OfficeLocationScreenTest, TheMapPinsEachSiteWithAPointAndEndsOnTheLast) {
    open();
    auto shown = pins();
    // Only sites with a coordinate get a pin, in list order.
    ASSERT_EQ(shown.size(), 2u) << "中关村 has no point: no pin, but its row";
    EXPECT_EQ(shown[0]->title(), "望京中心");
    EXPECT_EQ(shown[0]->subtitle(), "望京中心路1号");
    EXPECT_EQ(shown[1]->pinDict()->at("project_id"), "P1102");
    // The map centres on the last pin, with a span of 0.02.
    auto centre = screen->mapView->region().center;
    EXPECT_NEAR(centre.latitude, shown[1]->coordinate().latitude, 1e-9);
    EXPECT_NEAR(centre.longitude, shown[1]->coordinate().longitude, 1e-9);
    EXPECT_EQ(screen->mapView->region().span.latitudeDelta, 0.02);

    // A city without sites: the earlier pins stay and a no-site pin stands at 0, 0.
    screen->selectOKButtonToRow(2);
    settle();
    shown = pins();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[2]->title(), "没有详细的地址介绍");
    EXPECT_FALSE(shown[2]->pinDict());
    EXPECT_EQ(screen->mapView->region().center, (ui::Coordinate{0, 0}));
    // An empty list is a valid answer, so no failure picture is shown.
    EXPECT_EQ(screen->myTable->backgroundView(), nullptr) << "an empty answer is no failure";
}

TEST_F(OfficeLocationScreenTest, ACalloutsDetailButtonOpensThePinsOwnSiteInItsOwnCity) {
    open();
    ASSERT_TRUE(driver->tapText("地图").ok());
    // The no-site pin of an empty city opens nothing.
    screen->selectOKButtonToRow(2);
    settle();
    testsupport::settleAfter(*driver, driver->tapPinCallout("没有详细的地址介绍"));
    EXPECT_EQ(driver->topScreen(), screen);
    // Back to Beijing's pins while Shanghai is chosen: the pin keeps its own city.
    screen->selectOKButtonToRow(1);
    settle();
    auto beijingPin = pins()[0];
    // The region is moved to the Beijing pin so that its callout can be tapped.
    screen->mapView->setRegion({beijingPin->coordinate(), {0.02, 0.02}});
    testsupport::settleAfter(*driver, driver->tapPinCallout("望京中心"));
    auto page = driver->topScreenAs<OfficeLocationMoreDetailViewController>();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->myDict()["project_id"], "P1101");
    EXPECT_EQ(page->cityName(), "北京");
    // The screen's own pin record is set to the pin whose callout was tapped.
    EXPECT_EQ(screen->pinDict()->at("project_id"), "P1101");
}

TEST_F(OfficeLocationScreenTest, TheCityButtonShowsThePickerAndOkAsksThatCitysSites) {
    open();
    // Picking a city and confirming it titles the button, asks for that city's sites by id and
    // records its row.
    tapNamed("cityButton");
    pick("上海");
    EXPECT_EQ(screen->rightButton->currentTitle(), "上海");
    EXPECT_EQ(gateway.lastRequest("QN_APP_WHERE_WORK_LIST")->json["city_id"], "310000");
    EXPECT_EQ(screen->list().selectRow(), 1);
}

// While a city's sites load, the progress overlay covers the screen: the city button opens no
// picker under it, and the bar goes on naming the city whose sites are listed until the new
// ones are in.
TEST_F(OfficeLocationScreenTest, WhileSitesLoadThePickerStaysShutAndTheBarNamesTheSitesShown) {
    open();
    // Shanghai's answer is held until released, so the screen can be checked midway through the
    // load.
    HeldAnswer shanghai;
    gateway.onService("QN_APP_WHERE_WORK_LIST",
                      [wait = shanghai.waiter()](const RecordedRequest& request) {
                          bool held = request.json.value("city_id", "") == "310000";
                          if (held) wait();
                          return Reply::envelope(held ? kShanghai : kBeijing);
                      });
    // The picker counts as shown while its top is above the bottom of the view.
    auto pickerShown = [&] {
        return screen->myPickerView->frame().y() < screen->view()->bounds().height();
    };
    tapNamed("cityButton");
    ASSERT_TRUE(pickerShown());
    ASSERT_TRUE(driver->pick("上海").ok());
    ASSERT_TRUE(driver->tapText("确定").ok());
    // Waits until Shanghai has been asked for and the picker has slid away.
    ASSERT_TRUE(loop().runUntil([&] {
        auto asked = gateway.lastRequest("QN_APP_WHERE_WORK_LIST");
        return asked && asked->json.value("city_id", "") == "310000" && !pickerShown();
    }));
    // The progress overlay stays up while Shanghai's answer is held.
    EXPECT_FALSE(ui::ProgressHUD::allFor(*screen->view()).empty());
    EXPECT_EQ(screen->rightButton->currentTitle(), "北京") << "Beijing's sites are still listed";
    EXPECT_EQ(screen->myTable->numberOfRows(0), 3);

    ASSERT_TRUE(driver->tap("cityButton").ok());
    // Waits the full slide time, so a picker that had opened would be on screen.
    loop().advance(CustomPickerView::kSlideDuration);
    EXPECT_FALSE(pickerShown()) << "no picker under the overlay";

    // Once Shanghai's answer is in, the title and the list switch, and the button opens the picker
    // again.
    shanghai.release();
    settle();
    EXPECT_EQ(screen->rightButton->currentTitle(), "上海");
    EXPECT_EQ(screen->myTable->numberOfRows(0), 1);
    tapNamed("cityButton");
    EXPECT_TRUE(pickerShown());
}
