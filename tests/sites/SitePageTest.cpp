// The site page: its row heights and folds (with a fixed text measurer), its rows' geometry,
// the map row, and the booking rows' roads to the right booking screen with the choice recorded.
#include "ScreenFixture.h"
#include "core/account/QNLoginViewController.h"
#include "core/cache/BookStationShareData.h"
#include "core/cache/ProjectListData.h"
#include "core/gateway/QNRequestManager.h"
#include "core/login/QNLoginStatus.h"
#include "core/map/LocalCoordinate.h"
#include "sites/sitepage/OfficeLocationMoreDetailTableViewCell.h"
#include "sites/sitepage/OfficeLocationMoreDetailTitleTableViewCell.h"
#include "sites/sitepage/OfficeLocationMoreDetailViewController.h"
#include "sites/sitepage/SitePageBooking.h"
#include "ui/ControllerRegistry.h"
#include "ui/FixedTextMeasurer.h"

using nlohmann::json;
using testsupport::Reply;

namespace {

// One line of 13 pt text measures 52.5 pt with this measurer.
constexpr double kLineSpacing = 52.5 / 13;
// With the fixed measurer this line measures 52.5 high, which the title-row cases build on.
const std::string kOneLine = "望京中心位于望京核心商圈";

// With img_path null, the header shows the picture named img-picture-1 (checked in the last test).
const json kSite = {{"project_id", "P1101"},
                    {"project_name", "望京中心"},
                    {"project_location", "北京市朝阳区望京街10号"},
                    {"img_path", nullptr},
                    {"local_coordinate", "116.480881,39.996054"}};

// A booking screen's stand-in: what the shared state held when its view loaded.
class BookingStandIn : public ui::ViewController {
public:
    explicit BookingStandIn(std::string name) : registeredAs(std::move(name)) {}
    std::string registeredAs;
    std::optional<std::string> city, site;
    // Stays −1 until the view loads.
    int32_t productType = -1;

protected:
    // The shared state is read at load time, so it shows what the page stored before the push.
    void viewDidLoad() override {
        ui::ViewController::viewDidLoad();
        city = ProjectListData::shareInstance().nowHomePageSelectedCityName();
        site = ProjectListData::shareInstance().nowHomePageSelectedProjectName();
        productType = BookStationShareData::shareInstance().stationProductType();
    }
};

}  // namespace

class SitePageTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        // A fixed measurer makes text heights independent of fonts.
        ui::TextMeasurer::setCurrent(std::make_shared<ui::FixedTextMeasurer>(0.5, kLineSpacing));
        // Each factory captures its own name, so the screen built records which registration
        // produced it.
        for (const char* name : {SitePageBooking::kBookOffice, SitePageBooking::kMeetingRoom,
                                 SitePageBooking::kBookTour}) {
            ui::ControllerRegistry::shared().registerController(
                name, [name] { return std::make_shared<BookingStandIn>(name); });
        }
        describe(kOneLine);
    }
    void describe(const std::string& text) {
        gateway.onService("QN_APP_WHERE_TOGO", Reply::envelope({{"project_content", text}}));
    }
    // Also keeps the page in the member that heights() and cell() read.
    std::shared_ptr<OfficeLocationMoreDetailViewController> open(json site = kSite) {
        auto page = std::make_shared<OfficeLocationMoreDetailViewController>();
        page->setMyDict(std::move(site));
        page->setCityName("北京");
        this->page = push(page);
        return page;
    }
    std::vector<double> heights() {
        std::vector<double> all;
        for (int r = 0; r < 7; ++r) all.push_back(page->myTable->rectForRow({0, r}).height());
        return all;
    }
    template <class Cell>
    std::shared_ptr<Cell> cell(int row) {
        return std::dynamic_pointer_cast<Cell>(page->myTable->cellForRowAtIndexPath({0, row}));
    }
    // Sets both a token and user info; the signed-out test sets neither.
    void signIn() {
        QNRequestManager::sharedManager().setAccessToken("token");
        QNLoginStatus::sharedInstance().setUserInfo(json{{"user_id", 1}});
    }

    std::shared_ptr<OfficeLocationMoreDetailViewController> page;
};

TEST_F(SitePageTest, RowHeightsFollowTheDescriptionAndTheFolds) {
    describe("");
    // Replaces the empty description with an answer that has no project_content at all.
    gateway.onService("QN_APP_WHERE_TOGO", Reply::envelope(json::object()));
    open();
    EXPECT_EQ(page->myTable->tableHeaderView()->frame().height(), 135);
    // With no description the title row ends at the button's bottom: 70 + 30 = 100. The map row is
    // 255, and each booking row is 50.
    EXPECT_EQ(heights(), (std::vector<double>{100, 255, 50, 50, 50, 50, 50}));
    EXPECT_EQ(driver->title(), "办公位置");

    navigation->popViewController(false);
    describe(kOneLine);
    open();
    // With one line: 122.5 + 30 = 152.5. Folded, the row is just the 40 pt button.
    EXPECT_DOUBLE_EQ(heights()[0], 152.5);
    tapNamed("titleFoldButton");
    EXPECT_FALSE(page->isCellOpen());
    EXPECT_EQ(heights()[0], 40);
    tapNamed("titleFoldButton");
    EXPECT_DOUBLE_EQ(heights()[0], 152.5);
    page->myTable->scrollToRow({0, 2}, ui::TableViewScrollPosition::Bottom, false);
    tapNamed("mapFoldButton");
    EXPECT_EQ(heights()[1], 40);
    tapNamed("mapFoldButton");
    EXPECT_EQ(heights()[1], 255);
}

// The content sits at y 30, 10 pt in from each side. The panel starts at 40 and is 30 taller than
// the content, and the button sits under the panel. With 52.5 of text that gives a panel 82.5 high
// and a button at 122.5.
TEST_F(SitePageTest, TheTitleRowLaysItsPanelAndButtonUnderTheMeasuredDescription) {
    struct Case {
        std::string name;
        std::string text;
        ui::Rect content, panel, button;
    };
    double w = 320;
    const std::vector<Case> cases = {
        {"a description 52.5 high",
         kOneLine,
         {10, 30, w - 20, 52.5},
         {0, 40, w, 82.5},
         {0, 122.5, w, 30}},
        {"no description", "", {10, 30, w - 20, 0}, {0, 40, w, 30}, {0, 70, w, 30}},
    };
    for (const auto& c : cases) {
        describe(c.text);
        open();
        auto row = cell<OfficeLocationMoreDetailTitleTableViewCell>(0);
        ASSERT_TRUE(row) << c.name;
        EXPECT_EQ(row->titleLable->text(), "望京中心") << c.name;
        EXPECT_EQ(row->addressLable->text(), "北京市朝阳区望京街10号") << c.name;
        EXPECT_EQ(row->contentLable->frame(), c.content) << c.name;
        EXPECT_EQ(row->bgView->frame(), c.panel) << c.name;
        EXPECT_EQ(row->imageButton->frame(), c.button) << c.name;
        EXPECT_EQ(row->imageButton->currentImage()->name(), "btn_back_up_icon") << c.name;
        EXPECT_EQ(row->lineView->alpha(), 0) << c.name;
        navigation->popViewController(false);
        settle();
    }
    open();
    tapNamed("titleFoldButton");
    auto folded = cell<OfficeLocationMoreDetailTitleTableViewCell>(0);
    EXPECT_TRUE(folded->bgView->isHidden());
    EXPECT_EQ(folded->imageButton->frame(), ui::Rect(0, 0, w, 40));
    EXPECT_EQ(folded->imageButton->currentImage()->name(), "btn_dropbox_icon");
    EXPECT_EQ(folded->lineView->alpha(), 1);
    // The fold picture stands right of the middle: centred in the room right of 250.
    folded->imageButton->layoutIfNeeded();
    // 250 + (320 − 250) / 2 = 285; layout is forced first so the image view has its frame.
    EXPECT_DOUBLE_EQ(folded->imageButton->imageView()->frame().midX(), 285);
}

TEST_F(SitePageTest, TheMapRowShowsOnePinnedMapHoweverOftenTheListReloads) {
    open();
    for (int i = 0; i < 5; ++i) page->myTable->reloadData();
    settle();
    auto row = cell<OfficeLocationMoreDetailTableViewCell>(1);
    ASSERT_TRUE(row);
    // After five reloads there is still one map in the panel and one pin on it, so reloading never
    // adds a second map.
    ASSERT_EQ(row->bgView->subviews().size(), 1u);
    auto map = row->myMapView();
    EXPECT_EQ(row->bgView->subviews()[0], map);
    EXPECT_EQ(map->frame(), ui::Rect(15, 0, 295, 200));
    EXPECT_FALSE(map->isUserInteractionEnabled());
    ASSERT_EQ(map->annotations().size(), 1u);
    // The expected point comes from the same converter the page uses; it is an optional,
    // dereferenced here.
    auto point = LocalCoordinate::mapPoint(kSite);
    EXPECT_EQ(map->annotations()[0]->coordinate(), *point);
    // The span is 0.005 here, against 0.02 on the older page.
    EXPECT_EQ(map->region().span.latitudeDelta, 0.005);
    EXPECT_EQ(map->region().center, *point);

    // A site without a readable point: the map, without a pin.
    navigation->popViewController(false);
    json bare = kSite;
    // With no comma there is no readable point, so the map shows no pin.
    bare["local_coordinate"] = "116.4";
    open(bare);
    EXPECT_TRUE(cell<OfficeLocationMoreDetailTableViewCell>(1)->myMapView()->annotations().empty());
}

TEST_F(SitePageTest, EachBookingRowOpensItsScreenWithTheChoiceRecorded) {
    struct Case {
        int row;
        std::string screen;
        int32_t productType;
    };
    const std::vector<Case> cases = {
        {2, SitePageBooking::kBookOffice, 1}, {3, SitePageBooking::kBookOffice, 2},
        {4, SitePageBooking::kBookOffice, 3}, {5, SitePageBooking::kMeetingRoom, 4},
        {6, SitePageBooking::kBookTour, 9},  // the product type is left as it was
    };
    // Signed in, so booking rows open their screens; signed out, the login screen opens instead
    // (next test).
    signIn();
    open();
    for (const auto& c : cases) {
        // The reset clears the recorded choice, so each case must record city and site again.
        ProjectListData::shareInstance().reset();
        BookStationShareData::shareInstance().setStationProductType(9);
        ASSERT_TRUE(driver->selectRow("sitePage", {0, c.row}).ok()) << c.row;
        settle();
        auto shown = driver->topScreenAs<BookingStandIn>();
        ASSERT_TRUE(shown) << c.row;
        EXPECT_EQ(shown->registeredAs, c.screen) << c.row;
        EXPECT_EQ(shown->city, "北京") << c.row;
        EXPECT_EQ(shown->site, "望京中心") << c.row;
        EXPECT_EQ(shown->productType, c.productType) << c.row;
        navigation->popViewController(false);
        settle();
    }
}

TEST_F(SitePageTest, AVisitSignedOutShowsTheLoginScreenWithTheChoiceRecordedAlready) {
    open();
    BookStationShareData::shareInstance().setStationProductType(2);
    ASSERT_TRUE(driver->selectRow("sitePage", {0, 6}).ok());
    settle();
    EXPECT_TRUE(driver->topScreenAs<QNLoginViewController>());
    EXPECT_EQ(ProjectListData::shareInstance().nowHomePageSelectedCityName(), "北京");
    EXPECT_EQ(ProjectListData::shareInstance().nowHomePageSelectedProjectName(), "望京中心");
    // The choice is recorded before the login screen appears. The product type keeps the 2 set
    // above.
    EXPECT_EQ(BookStationShareData::shareInstance().stationProductType(), 2);
}

TEST_F(SitePageTest, ATapOnTheTitleOrMapRowRecordsTheChoiceAndOpensNothing) {
    open();
    for (int row : {0, 1}) {
        ProjectListData::shareInstance().reset();
        // Rows 0 and 1 record the city and site but push nothing.
        page->myTable->tapRow({0, row});
        settle();
        EXPECT_EQ(driver->topScreen(), page) << row;
        EXPECT_EQ(ProjectListData::shareInstance().nowHomePageSelectedCityName(), "北京") << row;
        EXPECT_EQ(ProjectListData::shareInstance().nowHomePageSelectedProjectName(), "望京中心");
    }
    // The booking rows' captions, on their rounded boxes.
    page->myTable->scrollToRow({0, 6}, ui::TableViewScrollPosition::Bottom, false);
    // After scrolling to the last row, its caption appears in the screen text marked as a row.
    EXPECT_NE(driver->screenAsText().find("[row] 预订临时工位"), std::string::npos)
        << driver->screenAsText();
}

TEST_F(SitePageTest, OnlyAYesAnswerForASiteWithAnIdFillsTheDescription) {
    struct Case {
        std::string name;
        json site;
        Reply reply;
        bool asked;
        std::string description;
    };
    json noId = kSite;
    noId.erase("project_id");
    // The description fills only for status exactly "Y" with object results. Lowercase "y", null
    // results or a list leave it empty. A site without an id sends no request.
    const std::vector<Case> cases = {
        {"status Y", kSite, Reply::envelope({{"project_content", kOneLine}}), true, kOneLine},
        {"status y", kSite, Reply::json({{"status", "y"}, {"results", {{"project_content", "x"}}}}),
         true, ""},
        {"results null", kSite, Reply::json({{"status", "Y"}, {"results", nullptr}}), true, ""},
        {"results a list", kSite, Reply::envelope(json::array({"x"})), true, ""},
        {"no site id", noId, Reply::envelope({{"project_content", "x"}}), false, ""},
    };
    for (const auto& c : cases) {
        gateway.onService("QN_APP_WHERE_TOGO", c.reply);
        gateway.clearRequests();
        open(c.site);
        // Checks the number of requests, not just whether one was sent.
        EXPECT_EQ(gateway.requestsFor("QN_APP_WHERE_TOGO").size(), c.asked ? 1u : 0u) << c.name;
        if (c.asked) {
            EXPECT_EQ(gateway.lastRequest("QN_APP_WHERE_TOGO")->json["project_id"], "P1101");
        }
        EXPECT_EQ(cell<OfficeLocationMoreDetailTitleTableViewCell>(0)->contentLable->text(),
                  c.description)
            << c.name;
        EXPECT_EQ(page->headView->headImageView->image()->name(), "img-picture-1") << c.name;
        navigation->popViewController(false);
        settle();
    }
}
