// The older site page and what it opens: its geometry, its buttons and its converted pin; the
// photo gallery and pager; the price list; the amenities grid; the older booking rows.
#include "ScreenFixture.h"
#include "core/map/LocalCoordinate.h"
#include "core/shell/TitledSiteScreen.h"
#include "sites/oldsitepage/BookOfficeStayDateCell.h"
#include "sites/oldsitepage/BookOfficeTableViewCell.h"
#include "sites/oldsitepage/FacilitiesGrid.h"
#include "sites/oldsitepage/MainFiveTFacilitiesViewController.h"
#include "sites/oldsitepage/MainPriceRow.h"
#include "sites/oldsitepage/MainPriceTableViewCell.h"
#include "sites/oldsitepage/MainPriceViewController.h"
#include "sites/oldsitepage/MainTopViewPicsController.h"
#include "sites/oldsitepage/MainTopViewPicsDetailViewController.h"
#include "sites/oldsitepage/OfficeLocationDetailViewController.h"
#include "ui/ControllerRegistry.h"
#include "ui/Label.h"

using nlohmann::json;
using testsupport::Reply;

namespace {

// Registered under kFloorManager, it records what the older page passes through TitledSiteScreen.
// projectId starts as "unset" so a test can tell a call carrying no id from no call at all.
class FloorManagerStandIn : public ui::ViewController, public TitledSiteScreen {
public:
    void setTitleString(std::string title) override { titleString = std::move(title); }
    void setProjectId(std::optional<std::string> id) override { projectId = std::move(id); }
    std::string titleString;
    std::optional<std::string> projectId = "unset";
};

// Numbers the paths from 1 (/static/p1.png …); a count of 0 gives an empty array.
json photos(int count) {
    json list = json::array();
    for (int i = 1; i <= count; ++i)
        list.push_back({{"img_path", "/static/p" + std::to_string(i) + ".png"}});
    return list;
}

}  // namespace

class OlderSitePagesTest : public ScreenFixture {
protected:
    // Registers the floor-manager screen so that button can build one. The default site answer has
    // three photos and a raw coordinate that the pin test converts.
    void SetUp() override {
        ScreenFixture::SetUp();
        ui::ControllerRegistry::shared().registerController(
            OfficeLocationDetailViewController::kFloorManager,
            [] { return std::make_shared<FloorManagerStandIn>(); });
        gateway.onService("QN_APP_WHERE_TOGO",
                          Reply::envelope({{"project_id", "P1101"},
                                           {"project_name", "望京中心"},
                                           {"local_coordinate", "116.480000,39.990000"},
                                           {"project_small_imgs", photos(3)}}));
    }
    // Passing std::nullopt opens a page with no site id. The id is set before the push, so the
    // page's load already sees it.
    std::shared_ptr<OfficeLocationDetailViewController> openOlderPage(
        std::optional<std::string> id = "P1101") {
        auto page = std::make_shared<OfficeLocationDetailViewController>();
        page->project_id = std::move(id);
        return push(page);
    }
};

// The views stack from the top: top view 0–142, buttons 142–222, map 222–504. The booking buttons
// sit at 444, inside the map's span. Each is 135 wide with 10 pt at the edges and 30 pt between
// them (10 + 135 = 145, 175 − 145 = 30, 175 + 135 = 310).
TEST_F(OlderSitePagesTest, TheOlderPageLaysOutOnASmallPhone) {
    auto page = openOlderPage();
    EXPECT_EQ(page->locationTopView->frame(), ui::Rect(0, 0, 320, 142));
    EXPECT_EQ(page->fourButtonView->frame(), ui::Rect(0, 142, 320, 80));
    EXPECT_EQ(page->mapView->frame(), ui::Rect(0, 222, 320, 282));
    EXPECT_EQ(page->appointmentButton->frame(), ui::Rect(10, 444, 135, 40));
    EXPECT_EQ(page->onlineButton->frame(), ui::Rect(175, 444, 135, 40));
    // Being the last subview, the online button is drawn over the map.
    EXPECT_EQ(page->view()->subviews().back(), page->onlineButton) << "over the map";
}

TEST_F(OlderSitePagesTest, ThePinIsConvertedLikeEveryOtherMap) {
    auto page = openOlderPage();
    ASSERT_EQ(page->mapView->annotations().size(), 1u);
    auto pin = page->mapView->annotations()[0];
    EXPECT_EQ(pin->title(), "望京中心");
    // The answer's raw 39.99 / 116.48 become 39.984260 / 116.473391, so the pin carries the
    // converted point, not the raw one; the tolerance is 5e-6.
    EXPECT_NEAR(pin->coordinate().latitude, 39.984260, 5e-6);
    EXPECT_NEAR(pin->coordinate().longitude, 116.473391, 5e-6);
    // Compared exactly, so the span must be set to 0.02 and not computed.
    EXPECT_EQ(page->mapView->region().span.latitudeDelta, 0.02);
}

TEST_F(OlderSitePagesTest, TheFourButtonsOpenTheirScreensAndEventsNothing) {
    // Before the answer: the price list gets no site.
    gateway.onService("QN_APP_WHERE_TOGO", Reply::failure("2001"));
    auto page = openOlderPage();
    // The four buttons are known by their tags (their captions come from the text tables).
    auto button = [&](int tag) { return page->fourButtonView->viewWithTag(tag); };
    // The events button pushes nothing; the page stays on top.
    tapView(button(FourButtonsView::kEventsTag));
    EXPECT_EQ(driver->topScreen(), page);
    tapView(button(FourButtonsView::kPriceTag));
    auto prices = driver->topScreenAs<MainPriceViewController>();
    ASSERT_TRUE(prices);
    // The page itself has project_id "P1101", yet the price list gets none, so the id it passes on
    // comes from the site answer, which failed here.
    EXPECT_FALSE(prices->project_id);
    EXPECT_EQ(prices->titleString, "价格");
    navigation->popViewController(false);
    settle();

    // This answer carries an id. The old page is popped and a new one opened so that the new page
    // loads with it. The button lambda captures page by reference, so it reaches the new page.
    gateway.onService("QN_APP_WHERE_TOGO", Reply::envelope({{"project_id", "P1101"}}));
    navigation->popViewController(false);
    page = openOlderPage();
    tapView(button(FourButtonsView::kFloorManagerTag));
    auto manager = driver->topScreenAs<FloorManagerStandIn>();
    ASSERT_TRUE(manager);
    EXPECT_EQ(manager->titleString, "楼层经理");
    // The floor manager gets the title and the id from the answer.
    EXPECT_EQ(manager->projectId, "P1101");
    navigation->popViewController(false);
    tapView(button(FourButtonsView::kAmenitiesTag));
    // No null check: the amenities screen must be on top here.
    EXPECT_EQ(driver->topScreenAs<MainFiveTFacilitiesViewController>()->titleString, "配套设施");
}

// A list of photos opens the gallery with one cell per photo. Null opens nothing. A string still
// opens the gallery, but with no cells or no collection view, which counts as 0.
TEST_F(OlderSitePagesTest, ThePhotoStripOpensTheGalleryUnlessThePhotosAreNull) {
    struct Case {
        std::string name;
        json photos;
        bool opens;
        int shown;
    };
    const std::vector<Case> cases = {
        {"three photos", photos(3), true, 3},
        {"null photos", nullptr, false, 0},
        {"photos of another kind", "p1.png", true, 0},
    };
    for (const auto& c : cases) {
        gateway.onService("QN_APP_WHERE_TOGO", Reply::envelope({{"project_id", "P1101"},
                                                                {"project_small_imgs", c.photos}}));
        auto page = openOlderPage();
        // Calls the strip's tap handler directly instead of tapping the view.
        page->topViewTapAction();
        settle();
        auto gallery = driver->topScreenAs<MainTopViewPicsController>();
        EXPECT_EQ(bool(gallery), c.opens) << c.name;
        if (gallery) {
            EXPECT_EQ(gallery->collectionView ? gallery->collectionView->numberOfItems(0) : 0,
                      c.shown)
                << c.name;
            // Pops the gallery and then the page, so each case starts from the same stack.
            navigation->popViewController(false);
        }
        navigation->popViewController(false);
        settle();
    }
    // A null answer puts the fallback picture in the strip and hides the price caption.
    gateway.onService("QN_APP_WHERE_TOGO", Reply::json({{"status", "Y"}, {"results", nullptr}}));
    auto page = openOlderPage();
    // With null results the strip shows the picture named icon_tavo5t~iphone and the price caption
    // is fully transparent.
    EXPECT_EQ(page->locationTopView->topImageView->image()->name(), "icon_tavo5t~iphone");
    EXPECT_EQ(page->locationTopView->priceLable->alpha(), 0);
}

TEST_F(OlderSitePagesTest, TheGalleryCountsItsPhotosAndThePagerFollowsTheSwipes) {
    auto gallery = std::make_shared<MainTopViewPicsController>();
    gallery->picsArray = photos(3);
    push(gallery);
    auto count = std::dynamic_pointer_cast<ui::Label>(
        gallery->navigationItem().rightBarButtonItem()->customView());
    EXPECT_EQ(count->text(), "共3");
    // Item 1 is the second column: x 170, 145 × 105, 5 pt from the top.
    EXPECT_EQ(gallery->collectionView->frameForItem({0, 1}), ui::Rect(170, 5, 145, 105));
    ASSERT_TRUE(driver->tap(gallery->collectionView->cellForItem({0, 1})).ok());
    settle();
    auto pager = driver->topScreenAs<MainTopViewPicsDetailViewController>();
    ASSERT_TRUE(pager);
    // Tapping item 1 opens the pager on index 1, titled "2/3". The content offset 320 is one page
    // width on a 320-wide screen.
    EXPECT_EQ(driver->title(), "2/3");
    EXPECT_EQ(pager->scrollView->contentOffset().x, 320);
    auto photo = pager->scrollView->subviews().back();
    EXPECT_EQ(photo->frame().y(), 120);
    EXPECT_NEAR(photo->frame().height(), 189.33, 0.01);
    // A left swipe moves on to the next photo, so the title becomes "3/3".
    ASSERT_TRUE(driver->swipe(driver::SwipeDirection::Left, pager->scrollView).ok());
    settle();
    EXPECT_EQ(driver->title(), "3/3");
}

TEST_F(OlderSitePagesTest, TheGalleryShowsWhatFitsAndTheEmptyStateWithoutPhotos) {
    auto ten = std::make_shared<MainTopViewPicsController>();
    ten->picsArray = photos(10);
    push(ten);
    // Visible items depend on the laid-out frame, so layout is forced before counting.
    window->layoutIfNeeded();
    // Only 8 of the 10 cells are visible, and scrolling is off.
    EXPECT_EQ(ten->collectionView->indexPathsForVisibleItems().size(), 8u);
    EXPECT_FALSE(ten->collectionView->isScrollEnabled());
    auto one = std::make_shared<MainTopViewPicsController>();
    one->picsArray = photos(1);
    push(one);
    EXPECT_EQ(std::dynamic_pointer_cast<ui::Label>(
                  one->navigationItem().rightBarButtonItem()->customView())
                  ->text(),
              "共1");
    auto none = std::make_shared<MainTopViewPicsController>();
    push(none);
    // With no picsArray there is no collection view and no count button, and the empty-state text
    // is shown instead.
    EXPECT_FALSE(none->collectionView);
    EXPECT_FALSE(none->navigationItem().rightBarButtonItem());
    EXPECT_NE(driver->screenAsText().find("暂无数据"), std::string::npos);
}

// Entry 0 of product_type_list gives the desk price and entry 1 the office price, each from the
// first item's price. A number prints as is (800 → "￥800/周") and text is kept verbatim ("228.00").
// A null or empty product_list, a missing entry, a non-array list or a missing key each give "".
TEST_F(OlderSitePagesTest, PriceRowsShowTheFirstProductsWeeklyPriceOrNothing) {
    struct Case {
        std::string name;
        json row;
        std::string desk, office;
    };
    const std::vector<Case> cases = {
        {"desk priced, office null",
         {{"product_type_list", json::array({{{"product_list", json::array({{{"price", 800}}})}},
                                             {{"product_list", nullptr}}})}},
         "\uFFE5800/周",
         ""},
        {"prices as text",
         {{"product_type_list",
           json::array({{{"product_list", json::array({{{"price", "228.00"}}})}},
                        {{"product_list", json::array({{{"price", "1569.23"}}})}}})}},
         "\uFFE5228.00/周",
         "\uFFE51569.23/周"},
        {"one entry",
         {{"product_type_list", json::array({{{"product_list", json::array()}}})}},
         "",
         ""},
        {"a list of another kind", {{"product_type_list", "OPEN_STATION"}}, "", ""},
        {"no list", json::object(), "", ""},
    };
    for (const auto& c : cases) {
        // make works on the row's JSON alone, with no screen involved.
        auto prices = MainPriceRow::make(c.row);
        EXPECT_EQ(prices.deskPrice, c.desk) << c.name;
        EXPECT_EQ(prices.officePrice, c.office) << c.name;
    }
}

TEST_F(OlderSitePagesTest, ThePriceListLaysOutItsBlocksAndShowsTheEmptyStateForNull) {
    gateway.onService("QN_APP_PRICE_TYPE",
                      Reply::envelope(json::array(
                          {{{"product_type_list",
                             json::array({{{"product_list", json::array({{{"price", 800}}})}},
                                          {{"product_list", nullptr}}})}}})));
    auto prices = std::make_shared<MainPriceViewController>();
    prices->project_id = "P1101";
    prices->titleString = "价格";
    push(prices);
    // The request names the site set on the screen.
    EXPECT_EQ(gateway.lastRequest("QN_APP_PRICE_TYPE")->json["project_id"], "P1101");
    auto row = std::dynamic_pointer_cast<MainPriceTableViewCell>(
        prices->myTable->cellForRowAtIndexPath({0, 0}));
    ASSERT_TRUE(row);
    EXPECT_EQ(prices->myTable->rectForRow({0, 0}).height(), 160);
    EXPECT_EQ(row->deskImageview->frame().x(), 110);
    // The desk and office images start at different x (110 vs 100), while both price labels start
    // at 240.
    EXPECT_EQ(row->officeImageview->frame().x(), 100);
    EXPECT_EQ(row->deskPriceLable->frame().x(), 240);
    EXPECT_EQ(row->officePriceLable->frame().x(), 240);
    EXPECT_EQ(row->deskPriceLable->text(), "\uFFE5800/周");
    EXPECT_EQ(row->officePriceLable->text(), "");

    struct Case {
        std::string name;
        Reply reply;
        double tableAlpha;
    };
    // Only null results hide the table (alpha 0). An empty array or a failed request leaves the
    // table visible with no rows.
    const std::vector<Case> cases = {
        {"null rows: the empty state", Reply::json({{"status", "Y"}, {"results", nullptr}}), 0},
        {"no rows: an empty list", Reply::envelope(json::array()), 1},
        {"an error: an empty list", Reply::failure("2001"), 1},
    };
    for (const auto& c : cases) {
        gateway.onService("QN_APP_PRICE_TYPE", c.reply);
        auto other = std::make_shared<MainPriceViewController>();
        other->project_id = "P1101";
        push(other);
        EXPECT_EQ(other->myTable->numberOfRows(0), 0) << c.name;
        EXPECT_EQ(other->myTable->alpha(), c.tableAlpha) << c.name;
    }
    gateway.clearRequests();
    // Without a project_id the screen sends no request at all.
    push(std::make_shared<MainPriceViewController>());
    EXPECT_TRUE(gateway.requestsFor("QN_APP_PRICE_TYPE").empty()) << "no site, no request";
}

TEST_F(OlderSitePagesTest, TheAmenitiesGridPlacesTilesAndLines) {
    struct Case {
        int count;
        size_t tiles;
        std::vector<double> lines;
        double height;
    };
    const double t = 160;
    const std::vector<Case> cases = {
        {5, 5, {0, t, 2 * t, 3 * t}, 3 * t},
        {4, 4, {0, t, 2 * t}, 2 * t},
        {1, 1, {0, t}, t},
        {0, 0, {0}, 0},
    };
    for (const auto& c : cases) {
        auto grid = FacilitiesGrid::make(c.count, t);
        EXPECT_EQ(grid.tiles.size(), c.tiles) << c.count;
        EXPECT_EQ(grid.lines, c.lines) << c.count;
        EXPECT_EQ(grid.verticalLineHeight, c.height) << c.count;
        EXPECT_EQ(grid.contentHeight, c.height) << c.count;
    }
    auto five = FacilitiesGrid::make(5, t);
    // Tile i is at x (i % 2) × t, y (i / 2) × t: tile 4 at (0, 320) and tile 3 at (160, 160).
    EXPECT_EQ(five.tiles.back(), ui::Rect(0, 320, 160, 160));
    EXPECT_EQ(five.tiles[3], ui::Rect(160, 160, 160, 160));
}

TEST_F(OlderSitePagesTest, TheAmenitiesScreenBuildsItsTilesAndATapChangesNothing) {
    json records = json::array();
    for (const char* name : {"高速无线网络", "打印复印", "免费咖啡"}) {
        records.push_back({{"service_facility_name", name}, {"service_img_path", nullptr}});
    }
    gateway.onService("QN_APP_5T_FACILITIES", Reply::envelope(records));
    auto amenities = std::make_shared<MainFiveTFacilitiesViewController>();
    amenities->titleString = "配套设施";
    push(amenities);
    EXPECT_EQ(driver->title(), "配套设施");
    // Three tiles make two rows of 160, so the content is 320 high even though the image paths are
    // null.
    EXPECT_EQ(amenities->scrollView->contentSize().height, 320);
    std::string before = driver->screenAsText();
    EXPECT_NE(before.find("免费咖啡"), std::string::npos) << before;
    ASSERT_TRUE(driver->tapText("免费咖啡").ok());
    settle();
    // A tile tap pushes nothing.
    EXPECT_EQ(driver->topScreen(), amenities);

    // Null results and an HTTP 500 text reply both give the empty state with zero content height.
    for (const Reply& reply : {Reply::json({{"status", "Y"}, {"results", nullptr}}),
                               Reply::text("down", "text/plain", 500)}) {
        gateway.onService("QN_APP_5T_FACILITIES", reply);
        auto empty = push(std::make_shared<MainFiveTFacilitiesViewController>());
        EXPECT_NE(driver->screenAsText().find("暂无数据"), std::string::npos);
        EXPECT_EQ(empty->scrollView->contentSize().height, 0);
    }
}

TEST_F(OlderSitePagesTest, AnOlderBookingRowMakesItsCarouselOnceAndReloadsOnlyMeetingRooms) {
    auto description = BookOfficeTableViewCell::create("cell");
    description->cellAddBannerViewWithData("no pictures", 3, true);
    // A string as data with second argument 3 still builds the description carousel at 5, 0, 310 ×
    // 140.
    EXPECT_EQ(description->nowContainView, BookOfficeTableViewCell::kDescriptionCarousel);
    ASSERT_TRUE(description->cellBannerView);
    EXPECT_EQ(description->cellBannerView->frame(), ui::Rect(5, 0, 310, 140));
    description->cellAddBannerViewWithData(nullptr, 3, false);
    // Null data with the flag false hides the banner's container.
    EXPECT_TRUE(description->bannerContentView->isHidden());

    // The banners' pictures are on the fake gateway, on loopback.
    auto picture = [this](const std::string& file) { return gateway.url("/static/" + file); };
    auto events = BookOfficeTableViewCell::create("cell");
    json first = {{"activtyImagesUrls", json::array({picture("a.png"), picture("b.png")})},
                  {"activtyNames", json::array({"甲", "乙"})}};
    events->cellAddBannerViewWithData(first, 4, true);
    auto banner = events->cellBannerView;
    json second = {{"activtyImagesUrls", json::array({picture("c.png"), picture("d.png")})}};
    events->cellAddBannerViewWithData(second, 4, true);
    // With second argument 4, the second call keeps both the first banner object and its first
    // URLs.
    EXPECT_EQ(events->cellBannerView, banner) << "made once";
    EXPECT_EQ(banner->cycleImagesUrls(),
              (std::vector<std::string>{picture("a.png"), picture("b.png")}));

    auto rooms = BookOfficeTableViewCell::create("cell");
    rooms->cellAddBannerViewWithData(json::array({picture("r1.png"), picture("r2.png")}), 5, true);
    rooms->cellAddBannerViewWithData(json::array({picture("r3.png"), picture("r4.png")}), 5, true);
    // With second argument 5, each call replaces the URLs on the same banner.
    EXPECT_EQ(rooms->cellBannerView->cycleImagesUrls(),
              (std::vector<std::string>{picture("r3.png"), picture("r4.png")}));
    // A load of the wrong kind changes nothing.
    rooms->loadEventsWithEventsDataDictionary(first);
    // An events dictionary loaded into this row leaves its two room URLs in place.
    EXPECT_EQ(rooms->cellBannerView->cycleImagesUrls().size(), 2u);
    settle();
}

TEST_F(OlderSitePagesTest, TheStayRowOpensOnceAndAWeekButtonReportsItsWeeks) {
    // Records the delegate calls in order, so the test can check both which calls came and how
    // many.
    struct Stay : ui::SharedDelegate<Stay>, StayDateCellDelegate {
        std::vector<std::string> heard;
        void openStayDateCell() override { heard.push_back("open"); }
        void changeStayWeek(int weeks) override { heard.push_back(std::to_string(weeks)); }
    };
    auto delegate = std::make_shared<Stay>();
    auto row = BookOfficeStayDateCell::create("stay");
    row->stayDateCellDelegate = delegate.get();
    row->addWeeksButtonContentView();
    // Called twice; the count below is taken after both calls.
    row->addWeeksButtonContentView();
    ASSERT_EQ(row->weekButtonContentView->subviews().size(), 12u);
    // Week buttons are found by tag 100 + n.
    auto week = [&](int n) {
        return std::static_pointer_cast<ui::Button>(
            row->weekButtonContentView->viewWithTag(100 + n));
    };
    EXPECT_EQ(week(1)->currentTitle(), "1 周");
    EXPECT_EQ(week(7)->frame(), ui::Rect(3, 40, 50, 30));
    week(7)->sendActions(ui::ControlEvent::TouchUpInside);
    // While the row is closed, week taps reach no delegate.
    EXPECT_TRUE(delegate->heard.empty()) << "closed: a week tap reports nothing";
    row->selectOpenCellButton();
    row->selectOpenCellButton();
    week(7)->sendActions(ui::ControlEvent::TouchUpInside);
    // Two open taps report "open" only once. The week tap that follows still reports, so the row
    // is open at that point. The week tap then leaves the row closed.
    EXPECT_EQ(delegate->heard, (std::vector<std::string>{"open", "7"}));
    EXPECT_FALSE(row->isOpenCell);
}
