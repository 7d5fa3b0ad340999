// The services marketplace against a fake gateway: the chain of code lists, the filter menus,
// the vendor answers (stale, refused, failed, null) and the way to a vendor.
#include "MarketScreenFixture.h"
#include "meetings/market/ServiceDetailViewController.h"
#include "meetings/market/ServiceTableViewCell.h"
#include "ui/Label.h"
#include "ui/RefreshControl.h"

using Kind = ServiceVendorQuery::Kind;

// Reads the marketplace's three tabs by kind and drives their drop-down by the text of a row.
class ServiceMarketScreenTest : public MarketScreenFixture {
protected:
    // The value the tab shows for its current choice.
    std::string tabValue(Kind kind) { return market->selectTopView->valueLabel(kind)->text(); }
    // Tab buttons and captions are found by tag: a fixed base plus the kind, so each kind has its
    // own tag.
    std::shared_ptr<ui::Button> tab(Kind kind) {
        return std::dynamic_pointer_cast<ui::Button>(
            market->selectTopView->viewWithTag(ServiceTopSelectView::kButtonTag + kind));
    }
    std::shared_ptr<ui::Label> caption(Kind kind) {
        return std::dynamic_pointer_cast<ui::Label>(
            market->selectTopView->viewWithTag(ServiceTopSelectView::kCaptionTag + kind));
    }
    // Opens the tab's drop-down and chooses the row showing `text`.
    void choose(const char* tabName, const std::string& row) {
        // Asserting the panel opened makes a disabled tab fail here; settling after the row lets
        // the vendor request and its answer finish before the test goes on.
        tapNamed(tabName);
        ASSERT_TRUE(panelOpen());
        testsupport::settleAfter(*driver, driver->selectRow("choiceList", {0, rowIndex(row)}));
    }
    int rowIndex(const std::string& text) {
        // Matches against the rows of the open panel, using the text the query shows for the open
        // kind; selectKind is dereferenced, so a panel must be open.
        const json& rows = market->selectDataSource();
        for (size_t i = 0; i < rows.size(); ++i) {
            if (ServiceVendorQuery::rowText(*market->selectKind(), rows[i]) == text) {
                return static_cast<int>(i);
            }
        }
        // A missing row records a failure and falls back to row 0 so the test can go on.
        ADD_FAILURE() << "no row " << text;
        return 0;
    }
};

TEST_F(ServiceMarketScreenTest, ANormalStartAsksTheListsInTurnThenTheVendorsWithoutParameters) {
    open();
    // The start runs as a chain: cities, the catalog table, the choose table, then the vendors.
    EXPECT_EQ(services(), (std::vector<std::string>{"QN_APP_SITE_SERVICE", "QN_APP_SET_VALUE",
                                                    "QN_APP_SET_VALUE", "QN_APP_SERVICE_VENDOR"}));
    auto kinds = gateway.requestsFor("QN_APP_SET_VALUE");
    // The two code tables are told apart only by dic_kind.
    EXPECT_EQ(kinds[0].json["dic_kind"], "SERVICES_CATALOG");
    EXPECT_EQ(kinds[1].json["dic_kind"], "SERVICES_CHOOSE");
    // Nothing of its own: the fixed fields, the service code and the language.
    json body = vendorRequests().at(0);
    for (const char* key : {"services_catalog", "city_id", "services_filter"}) {
        EXPECT_FALSE(body.contains(key)) << key;
    }
    // Every tab starts on the all value.
    for (Kind kind : {Kind::Category, Kind::City, Kind::Filter}) {
        EXPECT_EQ(tabValue(kind), "所有") << kind;
    }
    EXPECT_EQ(driver->title(), "Quorin服务");
    // All three vendors in fixture order, since an unnarrowed request keeps each one.
    EXPECT_EQ(shownVendors(), (std::vector<std::string>{"明德律师", "云帆IT", "创业法律诊所"}));
    EXPECT_FALSE(showsEmptyPicture());
    EXPECT_TRUE(overlaysGone());
    EXPECT_FALSE(panelOpen());
}

TEST_F(ServiceMarketScreenTest, AListThatFailsStopsTheChainWithTheRawCode) {
    struct Case {
        const char* name;
        Reply reply;
        std::vector<std::string> alerts;
    };
    // The city answer is swapped per case, the log cleared and a new market opened, then popped at
    // the end of the case.
    const std::vector<Case> cases = {
        {"refused", Reply::failure("9001"), {"9001"}},  // the raw code, never a looked-up text
        {"a numeric code", Reply::failure(2001), {"2001"}},
        // An alert never says nothing.
        {"refused without a code", Reply::json({{"status", "N"}}), {"操作无法完成"}},
        {"an empty answer", Reply::text("", "application/json", 200), {"操作无法完成"}},
        {"null results", Reply::json({{"status", "Y"}, {"results", nullptr}}), {}},
        {"results that are no list", Reply::envelope(json::object()), {}},
        {"no answer", Reply::text("down", "text/plain", 500), {}},
    };
    for (const Case& c : cases) {
        gateway.onService("QN_APP_SITE_SERVICE", c.reply);
        gateway.clearRequests();
        open();
        EXPECT_EQ(drainAlerts(), c.alerts) << c.name;
        // Only the city request is ever sent: whatever the failure, the chain stops at its first
        // step.
        EXPECT_EQ(services(), std::vector<std::string>{"QN_APP_SITE_SERVICE"}) << c.name;
        EXPECT_TRUE(showsEmptyPicture()) << c.name;
        // The city tab is left blank rather than set to the all value.
        EXPECT_EQ(tabValue(Kind::City), "") << c.name;
        EXPECT_TRUE(overlaysGone()) << c.name;
        navigation->popViewController(false);
        settle();
    }
}

TEST_F(ServiceMarketScreenTest, NullCategoriesDisableCategoryAndFilterAndStillAskTheVendors) {
    // Null results for the catalog table disable both category and filter, and the choose table is
    // never asked, so only one code-table request goes out.
    answerCodeTables(Reply::json({{"status", "Y"}, {"results", nullptr}}),
                     Reply::envelope(filters()));
    open();
    EXPECT_EQ(services(), (std::vector<std::string>{"QN_APP_SITE_SERVICE", "QN_APP_SET_VALUE",
                                                    "QN_APP_SERVICE_VENDOR"}));
    for (Kind kind : {Kind::Category, Kind::Filter}) {
        EXPECT_FALSE(tab(kind)->isEnabled()) << kind;
        EXPECT_EQ(tabValue(kind), "暂无数据") << kind;
        // A disabled tab's caption is drawn in another color than black.
        EXPECT_NE(caption(kind)->textColor(), ui::Color::black()) << kind;
    }
    EXPECT_TRUE(tab(Kind::City)->isEnabled());
    // A disabled tab does not react.
    EXPECT_FALSE(driver->tap("filterTab").ok());
    // Settled after the refused tap to show that nothing opened later either.
    settle();
    EXPECT_FALSE(panelOpen());
    // Only the city can narrow the list now.
    choose("cityTab", "上海");
    // Choosing a city still narrows the request, with no catalog key added.
    EXPECT_EQ(vendorRequests().back().value("city_id", ""), "310000");
    EXPECT_FALSE(vendorRequests().back().contains("services_catalog"));
}

TEST_F(ServiceMarketScreenTest, NullFiltersLeaveCategoryAndCity) {
    // Null results for the choose table disable the filter alone.
    answerCodeTables(Reply::envelope(categories()),
                     Reply::json({{"status", "Y"}, {"results", nullptr}}));
    open();
    EXPECT_FALSE(tab(Kind::Filter)->isEnabled());
    EXPECT_EQ(tabValue(Kind::Filter), "暂无数据");
    EXPECT_TRUE(tab(Kind::Category)->isEnabled());
    choose("categoryTab", "法律服务");
    choose("cityTab", "上海");
    EXPECT_EQ(vendorRequests().back().value("services_catalog", ""), "LEGAL");
    EXPECT_EQ(vendorRequests().back().value("city_id", ""), "310000");
    EXPECT_FALSE(vendorRequests().back().contains("services_filter"));
    // LEGAL in 310000 keeps V3 alone.
    EXPECT_EQ(shownVendors(), std::vector<std::string>{"创业法律诊所"});
}

TEST_F(ServiceMarketScreenTest, TheFilterMenusNarrowTheListAndAllTakesTheRestrictionAway) {
    open();
    // A tab opens the panel with its list under the current choice.
    tapNamed("cityTab");
    // Tapping a tab opens the panel for that kind, headed by the current choice.
    EXPECT_TRUE(panelOpen());
    EXPECT_EQ(market->selectKind(), Kind::City);
    EXPECT_EQ(market->headView->titleLable->text(), "所有");
    EXPECT_EQ(market->seleceTableView->numberOfRows(0), 4) << "所有 and three cities";
    // Row 0 is the all value and the cities follow in list order, so row 2 is 上海.
    auto tapped = driver->selectRow("choiceList", {0, 2});
    ASSERT_TRUE(tapped.ok()) << tapped.error().reason;
    settle();
    // The tab and the request both change: 310000 keeps V2 and V3.
    EXPECT_EQ(tabValue(Kind::City), "上海");
    EXPECT_EQ(market->headView->titleLable->text(), "上海") << "a city shows in the header at once";
    EXPECT_EQ(vendorRequests().back().value("city_id", ""), "310000");
    EXPECT_EQ(shownVendors(), (std::vector<std::string>{"云帆IT", "创业法律诊所"}));
    EXPECT_FALSE(panelOpen()) << "the answer closes the panel";

    // A category keeps the header's text until the panel opens again.
    tapNamed("categoryTab");
    // The header is set by hand so the next check shows a category choice leaves it untouched.
    market->headView->titleLable->setText("上海");
    // Row 1 is LEGAL, the first category after the all value.
    ASSERT_TRUE(driver->selectRow("choiceList", {0, 1}).ok());
    // Read before settling, so it is the state right after the tap.
    EXPECT_EQ(market->headView->titleLable->text(), "上海");
    settle();
    EXPECT_EQ(tabValue(Kind::Category), "法律服务");
    // LEGAL in 310000 keeps V3 alone.
    EXPECT_EQ(shownVendors(), std::vector<std::string>{"创业法律诊所"});

    // V3 is no member, so the DISCOUNT filter leaves nothing.
    choose("filterTab", "会员优惠");
    json body = vendorRequests().back();
    EXPECT_EQ(body.value("services_catalog", ""), "LEGAL");
    EXPECT_EQ(body.value("city_id", ""), "310000");
    EXPECT_EQ(body.value("services_filter", ""), "DISCOUNT");
    EXPECT_TRUE(shownVendors().empty());
    EXPECT_FALSE(showsEmptyPicture()) << "an empty list is no failure";

    // 所有 for the city: no "city_id" at all.
    choose("cityTab", "所有");
    // The other keys stay: the category remains LEGAL.
    EXPECT_FALSE(vendorRequests().back().contains("city_id"));
    EXPECT_EQ(vendorRequests().back().value("services_catalog", ""), "LEGAL");

    // The same row again still asks.
    size_t asked = vendorRequests().size();
    choose("cityTab", "所有");
    // Choosing the current row again still sends a new request.
    EXPECT_EQ(vendorRequests().size(), asked + 1);
}

TEST_F(ServiceMarketScreenTest, TheCloseButtonAnEarlyTabTapAndAnEarlyPull) {
    HeldAnswer cities;
    // The city reply waits until the held answer is released, so the chain stalls after its first
    // request.
    gateway.onService("QN_APP_SITE_SERVICE", [wait = cities.waiter()](const RecordedRequest&) {
        wait();
        return Reply::envelope(MarketScreenFixture::cities());
    });
    // Pushed by hand and run only until the city request is out, since its answer is held.
    market = std::make_shared<ServiceViewController>();
    navigation->pushViewController(market, false);
    ASSERT_TRUE(loop().runUntil([&] { return gateway.requestCount() == 1; }));
    // The overlay covers the screen while the cities come; the tab is reached in code.
    auto category = std::dynamic_pointer_cast<ui::Button>(
        market->selectTopView->viewWithTag(ServiceTopSelectView::kButtonTag));
    // The button at the bare base tag is pressed through the controller's action while the overlay
    // would block a real tap.
    market->buttonAction(*category);
    EXPECT_TRUE(panelOpen());
    // With no lists yet the panel holds no rows, only its header.
    EXPECT_EQ(market->seleceTableView->numberOfRows(0), 0) << "the header alone";
    // The close button shuts the panel without a choice.
    market->headView->closeButtonAction(*market->headView->closeButton);
    EXPECT_FALSE(panelOpen());
    // A pull before the cities: the parameters of the last request, none at first.
    market->loadNewData();
    // The early pull sends a vendor request of its own with no city.
    ASSERT_TRUE(loop().runUntil([&] { return vendorRequests().size() == 1; }));
    EXPECT_FALSE(vendorRequests()[0].contains("city_id"));
    cities.release();
    settle();
    // Releasing the cities lets the chain finish and send its own vendor request, the second in
    // all.
    EXPECT_EQ(vendorRequests().size(), 2u) << "and the chain's own, once the lists came";
    // The chain's unnarrowed answer shows all three vendors.
    EXPECT_EQ(shownVendors().size(), 3u);
}

TEST_F(ServiceMarketScreenTest, AnAnswerToAnEarlierChoiceIsDroppedButEndsItsOverlayAndPull) {
    open();
    HeldAnswer beijing;
    // Only requests for city 110000 wait; any other city answers at once.
    gateway.onService("QN_APP_SERVICE_VENDOR",
                      [wait = beijing.waiter()](const RecordedRequest& request) {
                          if (request.json.value("city_id", "") == "110000") wait();
                          return Reply::envelope(vendorsFor(request.json));
                      });
    tapNamed("cityTab");
    // Row 1 is 北京, the first city in the list.
    ASSERT_TRUE(driver->selectRow("choiceList", {0, 1}).ok());  // 北京, held
    // The start's vendor request is the first; 北京's is the second.
    ASSERT_TRUE(loop().runUntil([&] { return vendorRequests().size() == 2; }));
    // The overlay covers the screen while 北京 is asked; what a person could not reach under it
    // (a pull, another choice) is done in code.
    market->myTable->refreshHeader()->beginRefreshing();  // asks 北京 again, held too
    ASSERT_TRUE(loop().runUntil([&] { return vendorRequests().size() == 3; }));
    market->buttonAction(*tab(Kind::City));
    market->seleceTableView->tapRow({0, 2});  // 上海
    // 上海 answers with its two vendors while both 北京 requests still wait.
    ASSERT_TRUE(loop().runUntil([&] { return market->query().dataSource().size() == 2; }));
    EXPECT_EQ(shownVendors(), (std::vector<std::string>{"云帆IT", "创业法律诊所"}));
    // Releasing 北京 lets both held answers arrive after 上海's.
    beijing.release();
    settle();
    EXPECT_EQ(shownVendors(), (std::vector<std::string>{"云帆IT", "创业法律诊所"}))
        << "北京's late answers are dropped";
    EXPECT_EQ(tabValue(Kind::City), "上海");
    // Each dropped answer still takes down its own overlay and ends the pull it started.
    EXPECT_TRUE(overlaysGone()) << "each answer hid its own overlay";
    EXPECT_FALSE(market->myTable->refreshHeader()->isRefreshing());
}

TEST_F(ServiceMarketScreenTest, ARefusalKeepsTheRowsOfTheSameChoiceOnly) {
    open();
    ASSERT_EQ(shownVendors().size(), 3u);
    // From here on every vendor request is refused with 9999.
    gateway.onService("QN_APP_SERVICE_VENDOR", Reply::failure("9999"));
    // Refreshed and refused: the rows stay, the picture shows behind them, no alert.
    ASSERT_TRUE(driver->pullToRefresh("vendorList").ok());
    settle();
    // A refusal for the same choice keeps the rows already shown, with the empty picture behind
    // them and no alert.
    EXPECT_EQ(shownVendors().size(), 3u);
    EXPECT_TRUE(showsEmptyPicture());
    EXPECT_FALSE(alert());
    EXPECT_FALSE(market->myTable->refreshHeader()->isRefreshing());

    // Another city refused: all cities' rows would stand under 上海, so they go.
    choose("cityTab", "上海");
    // A refusal after a new choice clears the rows, as the comment above explains, while the new
    // city still shows on its tab.
    EXPECT_TRUE(shownVendors().empty());
    EXPECT_TRUE(showsEmptyPicture());
    EXPECT_EQ(tabValue(Kind::City), "上海");
    EXPECT_FALSE(panelOpen());
    EXPECT_FALSE(alert());
}

TEST_F(ServiceMarketScreenTest, NullResultsAndTransportFailuresEmptyTheList) {
    const std::vector<std::pair<const char*, Reply>> cases = {
        {"null results", Reply::json({{"status", "Y"}, {"results", nullptr}})},
        {"no answer", Reply::text("down", "text/plain", 500)},
    };
    for (const auto& [name, reply] : cases) {
        // Each case first puts back the narrowing answer, so the market opens with three rows
        // before the bad answer is set.
        gateway.onService("QN_APP_SERVICE_VENDOR", [](const RecordedRequest& request) {
            return Reply::envelope(vendorsFor(request.json));
        });
        open();
        ASSERT_EQ(shownVendors().size(), 3u) << name;
        gateway.onService("QN_APP_SERVICE_VENDOR", reply);
        ASSERT_TRUE(driver->pullToRefresh("vendorList").ok()) << name;
        settle();
        // Null results and a 500 both clear the rows, show the empty picture and end the pull,
        // with no alert.
        EXPECT_TRUE(shownVendors().empty()) << name;
        EXPECT_TRUE(showsEmptyPicture()) << name;
        EXPECT_FALSE(market->myTable->refreshHeader()->isRefreshing()) << name;
        EXPECT_FALSE(alert()) << name;
        // Popped so the next case opens a fresh market.
        navigation->popViewController(false);
        settle();
    }
}

TEST_F(ServiceMarketScreenTest, PullingUpOnlyEndsTheFooter) {
    open();
    size_t asked = gateway.requestCount();
    // Loading more sends nothing and only ends the footer's refreshing.
    ASSERT_TRUE(driver->loadMore("vendorList").ok());
    settle();
    EXPECT_EQ(gateway.requestCount(), asked);
    EXPECT_FALSE(market->myTable->refreshFooter()->isRefreshing());
}

TEST_F(ServiceMarketScreenTest, AVendorRowOpensItsDetailWithTheRecord) {
    open();
    tapRow("云帆IT");
    // Tapping 云帆IT pushes its detail with that vendor's whole record, V2.
    auto detail = std::dynamic_pointer_cast<ServiceDetailViewController>(topScreen());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->myDict, allVendors()[1]);
    EXPECT_EQ(driver->title(), "服务商详情");
    EXPECT_EQ(gateway.lastRequest("QN_APP_SERVICE_VENDOR_DETAIL")->json["navigation_id"], "V2");
}

TEST_F(ServiceMarketScreenTest, AReusedRowIsLaidOutForItsOwnBadges) {
    open();
    // One cell is filled five times in turn, so a badge or width left from a previous case would
    // show.
    auto cell = std::make_shared<ServiceTableViewCell>("cell2");
    // The card is the screen less 6, 314 on the 320 screen, so with no badge the title gets 314 -
    // 104 = 210.
    double card = ui::Screen::main().width() - 6;
    ui::Size vip = ui::Image::named("img_vip")->size();
    ui::Size wallet = ui::Image::named("btn_zhifubao_icon")->size();
    struct Case {
        const char* payment;
        const char* member;
        double titleWidth;
        bool vipShown, walletShown;
    };
    // One badge costs its width plus 18, both cost their widths plus 50; lowercase y with an empty
    // flag shows no badge yet leaves the title the width for both.
    const Case cases[] = {
        {"N", "N", card - 82 - 12 - 10, false, false},
        {"Y", "Y", card - 82 - 12 - vip.width - wallet.width - 50, true, true},
        {"Y", "N", card - 82 - 12 - wallet.width - 18, false, true},
        {"N", "Y", card - 82 - 12 - vip.width - 18, true, false},
        {"y", "", card - 82 - 12 - vip.width - wallet.width - 50, false, false},
    };
    for (const Case& c : cases) {
        json row = vendor("V9", nullptr, "IT", "110000", c.payment, c.member);
        cell->setDataWithDictionary(row);
        std::string name = std::string(c.payment) + "/" + c.member;
        EXPECT_DOUBLE_EQ(cell->titleLable->frame().width(), c.titleWidth) << name;
        EXPECT_EQ(cell->vipImageView->image() != nullptr, c.vipShown) << name;
        EXPECT_EQ(cell->flagImageView->image() != nullptr, c.walletShown) << name;
        if (c.vipShown) {
            // The vip badge sits 2 after the title's right edge.
            EXPECT_DOUBLE_EQ(cell->vipImageView->frame().x(), cell->titleLable->frame().maxX() + 2)
                << name;
        }
        EXPECT_EQ(cell->titleLable->text(), "") << "a null name shows empty";
    }
}
