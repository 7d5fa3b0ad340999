// The vendor detail, the vendor's web page and the pay-amount page behind the hidden button.
#include "MarketScreenFixture.h"
#include "core/widgets/MyQNTableViewCell.h"
#include "meetings/market/ServiceDetailFootTableViewCell.h"
#include "meetings/market/ServiceDetailHeadTableViewCell.h"
#include "meetings/market/ServiceDetailIntroductionTableViewCell.h"
#include "meetings/market/ServiceDetailPayViewController.h"
#include "meetings/market/ServiceDetailPicsTableViewCell.h"
#include "meetings/market/ServiceDetailViewController.h"
#include "meetings/market/ServiceDetailWebViewController.h"
#include "meetings/market/ServicePayTableViewCell.h"
#include "ui/FixedTextMeasurer.h"
#include "ui/TextMeasurer.h"

// Opens a vendor detail straight from a chosen record and reads its table one section at a time: 0
// head, 1 introduction, 2 summary, 3 pictures, 4 web address.
class ServiceDetailScreenTest : public MarketScreenFixture {
protected:
    // The record is set before the push, so the controller has it when it shows and sends its
    // detail request.
    std::shared_ptr<ServiceDetailViewController> openDetail(json record) {
        detail = std::make_shared<ServiceDetailViewController>();
        detail->myDict = std::move(record);
        return push(detail);
    }
    // Scrolls the section's only row into view and lays out first so the table has a cell to
    // return; the cast gives null when that row holds another cell type.
    template <class Cell>
    std::shared_ptr<Cell> cellOf(int section) {
        detail->myTable->scrollToRow({section, 0}, ui::TableViewScrollPosition::None, false);
        detail->myTable->layoutIfNeeded();
        return std::dynamic_pointer_cast<Cell>(
            detail->myTable->cellForRowAtIndexPath({section, 0}));
    }
    // The height the table itself gives the row, not the cell's own frame.
    double rowHeight(int section) { return detail->myTable->rectForRow({section, 0}).height(); }
    std::shared_ptr<ServiceDetailViewController> detail;
};

TEST_F(ServiceDetailScreenTest, EverythingShownComesFromTheRecord) {
    json record = vendor("V1", "明德律师", "LEGAL", "110000", "Y", "Y");
    // Gives section 4 an address to show after its label.
    record["navigation_member_link_outside"] = "https://example.com/mingde";
    openDetail(record);
    EXPECT_EQ(driver->title(), "服务商详情");
    // The detail request names the vendor by its navigation_id.
    EXPECT_EQ(gateway.lastRequest("QN_APP_SERVICE_VENDOR_DETAIL")->json["navigation_id"], "V1");
    EXPECT_FALSE(alert()) << "a detail answered \"Y\" changes nothing";
    auto head = cellOf<ServiceDetailHeadTableViewCell>(0);
    ASSERT_TRUE(head);
    EXPECT_EQ(head->titleLable->text(), "明德律师");
    EXPECT_EQ(head->contentLable->text(), "业务");
    EXPECT_EQ(cellOf<ServiceDetailIntroductionTableViewCell>(1)->contentLable->text(), "介绍");
    EXPECT_EQ(cellOf<ServiceDetailIntroductionTableViewCell>(2)->contentLable->text(), "概要");
    // With a null picture path the row shows one placeholder, and filling it again must replace it
    // rather than add a second.
    auto pics = cellOf<ServiceDetailPicsTableViewCell>(3);
    ASSERT_TRUE(pics);
    EXPECT_EQ(pics->picsScrolllView->subviews().size(), 1u) << "one placeholder picture";
    pics->setDataWithDictionary(record);
    EXPECT_EQ(pics->picsScrolllView->subviews().size(), 1u) << "filled again, still one";
    auto web = cellOf<MyQNTableViewCell>(4);
    ASSERT_TRUE(web);
    EXPECT_EQ(web->contentLable->text(), "网址:https://example.com/mingde");
    EXPECT_TRUE(driver->findText("商家介绍").ok());
    EXPECT_TRUE(driver->findText("业务相关").ok());
    EXPECT_TRUE(driver->findText("图片介绍").ok());
    // The pay button exists but stays hidden; the pay page is reached only from code, as
    // ServicePayPageTest does.
    EXPECT_TRUE(detail->payButton->isHidden());
    EXPECT_FALSE(driver->findText("立即支付").ok()) << "the pay button is never shown";
}

TEST_F(ServiceDetailScreenTest, MissingTextsFallBackAndSectionsTakeTheirTextsHeight) {
    // A measurer with fixed results makes text heights predictable; it is put back to null at the
    // end so other tests measure as before.
    auto measurer = std::make_shared<ui::FixedTextMeasurer>();
    ui::TextMeasurer::setCurrent(measurer);
    // A null name, a null introduction and a missing business text each test a different fallback.
    json record = vendor("V5", nullptr, "LEGAL", "110000", "N", "N");
    record["navigation_member_services_content"] = nullptr;
    record.erase("bussiness_content");
    // 600 characters measure taller than 40, the introduction fallback's height, which the check
    // below confirms.
    std::string longSummary(600, 'x');
    record["navigation_member_services_summary"] = longSummary;
    openDetail(record);
    EXPECT_EQ(cellOf<ServiceDetailIntroductionTableViewCell>(1)->contentLable->text(),
              "暂无详细介绍");
    // The introduction's fallback text gets a row of exactly 40.
    EXPECT_DOUBLE_EQ(rowHeight(1), 40);
    double w = ui::Screen::main().width();
    // The summary is measured in a 13-point system font at the screen width less 25, so 295 on the
    // 320-wide screen.
    ui::Size whole = measurer->measure(longSummary, ui::Font::system(13), w - 25);
    EXPECT_GT(whole.height, 40);
    // The row and the label both take the whole measured height, with no cap.
    EXPECT_DOUBLE_EQ(rowHeight(2), whole.height) << "the whole summary, nothing cut";
    EXPECT_DOUBLE_EQ(
        cellOf<ServiceDetailIntroductionTableViewCell>(2)->contentLable->frame().height(),
        whole.height);
    // A missing name or business text shows empty rather than a fallback text.
    auto head = cellOf<ServiceDetailHeadTableViewCell>(0);
    EXPECT_EQ(head->titleLable->text(), "");
    EXPECT_EQ(head->contentLable->text(), "");
    // A null outside link shows the web row's fallback text.
    EXPECT_EQ(cellOf<MyQNTableViewCell>(4)->contentLable->text(), "暂无详细网址");
    ui::TextMeasurer::setCurrent(nullptr);
}

TEST_F(ServiceDetailScreenTest, TheHeadLaysOutTheBadgesTheVendorShows) {
    // The name's width shrinks for each badge by the badge's width plus 10: with none it is w -
    // 135, 185 on the 320 screen; with both it is w - 155 less both badge widths.
    double w = ui::Screen::main().width();
    ui::Size vip = ui::Image::named("img_vip")->size();
    ui::Size wallet = ui::Image::named("btn_zhifubao_icon")->size();
    struct Case {
        const char* payment;
        const char* member;
        double nameWidth;
        bool vipShown, walletShown;
    };
    const Case cases[] = {
        {"N", "N", w - 135, false, false},
        {"N", "Y", w - 145 - vip.width, true, false},
        {"Y", "N", w - 145 - wallet.width, false, true},
        {"Y", "Y", w - 155 - vip.width - wallet.width, true, true},
    };
    for (const Case& c : cases) {
        // A fresh cell per case, so no badge or frame carries over from the previous one.
        ServiceDetailHeadTableViewCell head;
        head.setDataWithDictionary(vendor("V", "名", "IT", "1", c.payment, c.member));
        std::string name = std::string(c.payment) + "/" + c.member;
        // The badges are placed from the name's right edge: vip 10 after it, the wallet 10 after
        // whichever comes last.
        double nameEnd = head.titleLable->frame().maxX();
        EXPECT_DOUBLE_EQ(head.titleLable->frame().width(), c.nameWidth) << name;
        EXPECT_EQ(head.vipImageView->image() != nullptr, c.vipShown) << name;
        EXPECT_EQ(head.flagImageView->image() != nullptr, c.walletShown) << name;
        if (c.vipShown) {
            EXPECT_DOUBLE_EQ(head.vipImageView->frame().x(), nameEnd + 10) << name;
        }
        if (c.walletShown) {
            double after = c.vipShown ? head.vipImageView->frame().maxX() : nameEnd;
            EXPECT_DOUBLE_EQ(head.flagImageView->frame().x(), after + 10) << name;
        }
    }
}

TEST_F(ServiceDetailScreenTest, ARefusedDetailShowsTheRawCode) {
    // A refusal with code 2001 alerts that code as it stands.
    gateway.onService("QN_APP_SERVICE_VENDOR_DETAIL", Reply::failure("2001"));
    openDetail(vendor("V404", "明德律师", "LEGAL", "110000", "N", "N"));
    EXPECT_EQ(drainAlerts(), std::vector<std::string>{"2001"});
    // The head still shows the record passed in, so a refused detail does not blank the screen.
    EXPECT_EQ(cellOf<ServiceDetailHeadTableViewCell>(0)->titleLable->text(), "明德律师");
    // A 500 with a text body comes next, on a second detail pushed over the first.
    gateway.onService("QN_APP_SERVICE_VENDOR_DETAIL", Reply::text("down", "text/plain", 500));
    openDetail(vendor("V1", "明德律师", "LEGAL", "110000", "N", "N"));
    EXPECT_TRUE(drainAlerts().empty()) << "a transport failure is only logged";
}

TEST_F(ServiceDetailScreenTest, OnlyAnHttpLinkIsLoadedOtherwiseTheFailurePicture) {
    // The vendor page is served by the fake gateway, so a load shows as a recorded request to its
    // path.
    gateway.onPath("/vendor/page",
                   Reply::text("<html><body><p>欢迎光临本所</p></body></html>", "text/html"));
    struct Case {
        const char* name;
        json link;
        bool loads;
    };
    // Only the gateway's own URL loads; null, a bare host, another scheme, a file path and a
    // number all show the failure picture instead.
    const Case cases[] = {
        {"an http link", gateway.url("/vendor/page"), true},
        {"a null link", nullptr, false},
        {"no scheme", "www.example.com/vendor", false},
        {"another scheme", "javascript:alert(1)", false},
        {"a file", "file:///etc/passwd", false},
        {"a number", 42, false},
    };
    for (const Case& c : cases) {
        json record = vendor("V1", "明德律师", "LEGAL", "110000", "N", "N");
        record["navigation_member_link_outside"] = c.link;
        openDetail(record);
        // Cleared after the detail opens so a load from the previous case cannot count for this
        // one.
        gateway.clearRequests();
        // Section 4 is the web row; tapping it pushes the web page whatever the link holds.
        ASSERT_TRUE(driver->selectRow("vendorDetail", {4, 0}).ok()) << c.name;
        settle();
        auto page = std::dynamic_pointer_cast<ServiceDetailWebViewController>(topScreen());
        ASSERT_TRUE(page) << c.name;
        // The web page is titled with the vendor's name in every case.
        EXPECT_EQ(driver->title(), "明德律师") << c.name;
        EXPECT_EQ(gateway.lastRequestTo("/vendor/page").has_value(), c.loads) << c.name;
        // The failure picture is hidden exactly when the page loads.
        EXPECT_EQ(page->detailView->myBGImageView->isHidden(), c.loads) << c.name;
        EXPECT_EQ(driver->findText("欢迎光临本所").ok(), c.loads) << c.name;
        // No progress overlay is left behind, whether the page loaded or not.
        EXPECT_FALSE(page->detailView->hud()) << c.name;
        // Back to the root so each case pushes its detail from the same start.
        navigation->popToRootViewController(false);
        settle();
    }
}

TEST_F(ServiceDetailScreenTest, AVendorWithoutANameTitlesItsPageWithNothing) {
    // With a null name the web page's title is empty rather than a placeholder.
    json record = vendor("V6", nullptr, "IT", "440300", "N", "N");
    openDetail(record);
    ASSERT_TRUE(driver->selectRow("vendorDetail", {4, 0}).ok());
    settle();
    EXPECT_EQ(driver->title(), "");
}

// Drives the pay-amount page, reached through the detail's hidden button.
class ServicePayPageTest : public MarketScreenFixture {
protected:
    void SetUp() override {
        MarketScreenFixture::SetUp();
        // Reached the only way there is: the detail's hidden button, pressed in code.
        auto detail = std::make_shared<ServiceDetailViewController>();
        detail->myDict = vendor("V1", "明德律师", "LEGAL", "110000", "Y", "Y");
        push(detail);
        // Pressing the action pushes the pay page; settling lets the push finish before the top
        // screen is read.
        detail->payButtonAction();
        settle();
        page = std::dynamic_pointer_cast<ServiceDetailPayViewController>(topScreen());
        // Failing here stops the test before any case can touch a null page.
        ASSERT_TRUE(page);
    }
    std::string typed(const std::string& keys) {
        // Cleared first so each call shows only what these keys let into the field.
        page->payTextField->setText("");
        auto count = driver->type("payTextField", keys);
        EXPECT_TRUE(count.ok());
        return page->payTextField->text();
    }
    std::shared_ptr<ServiceDetailPayViewController> page;
};

TEST_F(ServicePayPageTest, OnlyDigitsAndPointsGetIntoTheField) {
    EXPECT_EQ(driver->title(), "支付金额");
    // Letters and the minus sign are dropped as they are typed, so 12a.5- keeps 12.5.
    EXPECT_EQ(typed("12a.5-"), "12.5");
    EXPECT_EQ(typed("1..2.3"), "1..2.3") << "points are checked on the button only";
    EXPECT_TRUE(driver->pressReturn().ok());
    // Return hands the field's focus back.
    EXPECT_FALSE(page->payTextField->isFirstResponder()) << "return closes the keyboard";
}

TEST_F(ServicePayPageTest, ThePayButtonChecksTheTextAndSendsNothing) {
    struct Case {
        const char* text;
        std::vector<std::string> alerts;
        std::optional<int64_t> cents;
    };
    // Checks run in order: more than one point is refused first, then empty text, then a leading
    // point as no number; 0.29 passes and is taken as 29 cents.
    const std::vector<Case> cases = {
        {"1.2.3", {"请不要输入多个小数点"}, std::nullopt},
        {"", {"输入金额不能为空"}, std::nullopt},
        {".5", {"请输入正确的数字"}, std::nullopt},
        {"0.29", {}, 29},
    };
    // Counted before the presses so any request the button sent would show at the end.
    size_t before = gateway.requestCount();
    for (const Case& c : cases) {
        page->payTextField->setText(c.text);
        ASSERT_TRUE(driver->tapText("立即支付").ok()) << c.text;
        EXPECT_EQ(drainAlerts(), c.alerts) << c.text;
        // The page stays on top after every press, alert or not.
        EXPECT_EQ(topScreen(), page) << c.text;
        if (c.cents) {
            EXPECT_EQ(page->acceptedCents(), c.cents) << c.text;
        }
    }
    EXPECT_EQ(gateway.requestCount(), before);
}

TEST_F(ServicePayPageTest, TheRowsReportTapsToTheirDelegatesOnly) {
    // One recorder stands for both delegates, counting each kind of tap.
    struct Recorder : PayButtonDelegate, ShowWebActionDelegate, ui::ScopedDelegate {
        int pays = 0, webs = 0;
        void pay() override { ++pays; }
        void showWebAction() override { ++webs; }
    } recorder;
    auto payRow = ServicePayTableViewCell::create();
    // Pressed before a delegate is set, so only the second press counts: pays ends at 1.
    payRow->payButton->sendActions(ui::ControlEvent::TouchUpInside);
    payRow->payDelegate = &recorder;
    payRow->payButton->sendActions(ui::ControlEvent::TouchUpInside);
    EXPECT_EQ(recorder.pays, 1);
    // The pay row's button is titled with a fixed text.
    EXPECT_EQ(payRow->payButton->currentTitle(), "支付");

    auto webRow = ServiceDetailFootTableViewCell::create();
    // The record's own link is ignored by the footer row.
    webRow->setDataWithDictionary(json{{"navigation_member_link_outside", "https://a.example"}});
    EXPECT_EQ(webRow->webButton->currentTitle(), "网址：https://www.example.com/search")
        << "the fixed address, whatever the record";
    webRow->showWebDelegate = &recorder;
    // The web button reports to its delegate once per press.
    webRow->webButton->sendActions(ui::ControlEvent::TouchUpInside);
    EXPECT_EQ(recorder.webs, 1);
}
