// The order detail, the pay-way page and the consumption detail as a member sees them.
#include "HeldAnswer.h"
#include "OrderListsSupport.h"
#include "OrderScreensSupport.h"
#include "RecordingWalletApi.h"
#include "ScreenFixture.h"
#include "orders/lists/MyQNAccountDetailViewController.h"
#include "orders/lists/MyQNCompanyAccountViewController.h"
#include "orders/lists/MyQNOrderDetailViewController.h"
#include "orders/lists/MyQNOrderPayWayViewController.h"
#include "orders/lists/PayWayRows.h"
#include "ui/BarButtonItem.h"
#include "ui/ProgressHUD.h"

using namespace orderlists;
using Row = MyQNOrderDetailViewController::Row;

// Signs in, answers the code tables, and answers the order detail with order "A" marked CANCEL.
// That record also carries a document type code, a name and an empty invoice field.
class OrderDetailScreenTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        orderscreens::signIn();
        orderscreens::answerCodeTables(gateway);
        // One service serves two lookups, chosen by `dic_kind`: the document types answer with a
        // single ID card entry, and every other kind answers with kStatuses.
        gateway.onService("QN_APP_SET_VALUE", [](const RecordedRequest& request) {
            if (request.json["dic_kind"] == "IDENTITY_TYPE")
                return Reply::envelope(
                    json::array({{{"dic_code", "ID_CARD"}, {"dic_desc", "身份证"}}}));
            return Reply::envelope(kStatuses);
        });
        json record = order("A", "CANCEL");
        record.update({{"certificate_type", "ID_CARD"}, {"name", "张三"}, {"invoice", ""}});
        gateway.onService("QN_APP_ORDER_INFO", Reply::envelope(record));
    }
};

// The layout follows what the list handed over. When `isUnpaid` is set, the rows are head, middle,
// foot and invoice, whatever the status. CANCEL without it adds a cancel row and lays out Middle
// at 230. Any other status gives three rows.
TEST_F(OrderDetailScreenTest, ThreeLayoutsByWhatTheListHandedOver) {
    struct Case {
        const char* name;
        std::optional<std::string> isUnpaid;
        std::string status;
        std::vector<Row> rows;
        std::vector<double> heights;
    };
    const Case cases[] = {
        {"unfinished, even when cancelled since",
         "isUnpaid",
         "CANCEL",
         {Row::Head, Row::Middle, Row::Foot, Row::Invoice},
         {133, 120, 230, 70}},
        {"cancelled",
         std::nullopt,
         "CANCEL",
         {Row::Head, Row::Middle, Row::Cancel, Row::Foot},
         {133, 230, 65, 230}},
        {"plain", std::nullopt, "ALL_PAID", {Row::Head, Row::Middle, Row::Foot}, {133, 120, 230}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the recording, so the `ORDER_INFO` request checked below is this case's own.
        gateway.clearRequests();
        auto detail = std::make_shared<MyQNOrderDetailViewController>();
        detail->order_header_id = "OH-A";
        detail->bill_id = "B-A";
        detail->order_status = c.status;
        detail->isUnpaid = c.isUnpaid;
        detail->setTitle("短租订单详情");
        push(detail);
        EXPECT_EQ(driver->title(), "短租订单详情");
        EXPECT_EQ(detail->rows(), c.rows);
        auto& table = *detail->myTable();
        ASSERT_EQ(table.numberOfRows(0), static_cast<int>(c.heights.size()));
        for (size_t i = 0; i < c.heights.size(); ++i)
            EXPECT_EQ(table.rectForRow({0, static_cast<int>(i)}).height(), c.heights[i]) << i;
        auto info = gateway.lastRequest("QN_APP_ORDER_INFO");
        ASSERT_TRUE(info);
        EXPECT_EQ(info->json["order_header_id"], "OH-A");
        EXPECT_EQ(info->json["oauth_token"], "T0KEN");
        auto head = std::dynamic_pointer_cast<MyQNOrderDetailHeadTableViewCell>(
            table.cellForRowAtIndexPath({0, 0}));
        ASSERT_TRUE(head);
        // The head's state text comes from the answer, which is CANCEL in every case, while the
        // layout came from the status handed over.
        EXPECT_EQ(head->payStateLable->text(), "已取消");
        EXPECT_EQ(head->placeLable->text(), "望京中心");
        EXPECT_TRUE(driver->findText("￥350.50").ok());
        // The document type is shown near the end of the table; scrolling there lets its text be
        // found.
        table.setContentOffset(table.maximumContentOffset());
        settle();
        EXPECT_TRUE(driver->findText("身份证").ok()) << "the document type's text";
        navigation->popToRootViewController(false);
        settle();
    }
}

TEST_F(OrderDetailScreenTest, BeforeAndWithoutAnAnswerTheRowsShowAnEmptyOrder) {
    // A refused answer raises one alert. The rows still show the empty order with "￥0.00", and
    // `myDict` stays an empty object.
    gateway.onService("QN_APP_ORDER_INFO", Reply::failure("2001"));
    auto detail = std::make_shared<MyQNOrderDetailViewController>();
    detail->order_header_id = "OH-X";
    push(detail);
    EXPECT_EQ(drainAlerts().size(), 1u);
    EXPECT_TRUE(driver->findText("￥0.00").ok());
    EXPECT_EQ(detail->myDict(), json::object());

    // Without an order or a member nothing is asked.
    gateway.clearRequests();
    // A detail page with no `order_header_id` sends no order request at all.
    push(std::make_shared<MyQNOrderDetailViewController>());
    EXPECT_TRUE(gateway.requestsFor("QN_APP_ORDER_INFO").empty());
}

// The order detail and the pay-way page load their order by one request: an answer that
// carries no order leaves each page its empty order (a refusal with its alert), and a page left
// before its answer hears nothing of it.
TEST_F(OrderDetailScreenTest, BothPagesKeepTheEmptyOrderWithoutOneInTheAnswer) {
    struct Case {
        const char* name;
        Reply answer;
        size_t alertsEach;
    };
    const Case cases[] = {
        {"refused", Reply::failure("2001"), 1},
        {"results a list", Reply::envelope(json::array({order("A")})), 0},
        {"results null", Reply::envelope(nullptr), 0},
        {"not delivered", Reply::text("down", "text/plain", 500), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gateway.onService("QN_APP_ORDER_INFO", c.answer);
        auto detail = std::make_shared<MyQNOrderDetailViewController>();
        detail->order_header_id = "OH-A";
        push(detail);
        auto payWay = std::make_shared<MyQNOrderPayWayViewController>();
        payWay->order_header_id = "OH-A";
        payWay->installment_infoString = "";
        push(payWay);
        // Both pages load, so a refusal gives one alert per page.
        EXPECT_EQ(drainAlerts().size(), 2 * c.alertsEach);
        EXPECT_EQ(gateway.requestsFor("QN_APP_ORDER_INFO").size(), 2u);
        EXPECT_EQ(detail->myDict(), json::object());
        EXPECT_EQ(payWay->orderInfo(), json::object());
        navigation->popToRootViewController(false);
        settle();
        gateway.clearRequests();
    }

    // The held handler blocks the gateway's thread until it is released. The page is popped and
    // dropped while its request waits, and it must be freed then, so the pending load keeps no
    // strong reference to it. The answer released afterwards then raises nothing.
    auto leaveBeforeTheAnswer = [this](std::shared_ptr<ui::ViewController> page) {
        HeldAnswer held;
        gateway.onService("QN_APP_ORDER_INFO", [wait = held.waiter()](const RecordedRequest&) {
            wait();
            return Reply::failure("2001");
        });
        gateway.clearRequests();
        navigation->pushViewController(page, false);
        ASSERT_TRUE(
            loop().runUntil([&] { return gateway.requestsFor("QN_APP_ORDER_INFO").size() == 1; }));
        navigation->popViewController(false);
        std::weak_ptr<ui::ViewController> left = page;
        // Drops the last reference held in this test, so only the pending load could keep the page
        // alive.
        page.reset();
        EXPECT_TRUE(loop().runUntil([&] { return left.expired(); }))
            << "nothing else holds the page";
        held.release();
        EXPECT_TRUE(drainAlerts().empty()) << "a load goes with its page";
    };
    auto detail = std::make_shared<MyQNOrderDetailViewController>();
    detail->order_header_id = "OH-B";
    leaveBeforeTheAnswer(std::move(detail));
    auto payWay = std::make_shared<MyQNOrderPayWayViewController>();
    payWay->order_header_id = "OH-B";
    leaveBeforeTheAnswer(std::move(payWay));
}

// No row of the page has the button that would report these; they stand as the page would do
// them: the pay-way page of the order's bill, and a cancel by the bill that leaves the page.
TEST_F(OrderDetailScreenTest, ThePayAndCancelActionsNoRowReaches) {
    gateway.onService("QN_APP_ORDER_CHANGE", Reply::envelope("订单已取消"));
    // A plain screen below the detail remains on top once the cancel takes the detail away.
    push(std::make_shared<ui::ViewController>());
    auto detail = std::make_shared<MyQNOrderDetailViewController>();
    detail->order_header_id = "OH-A";
    detail->bill_id = "B-A";
    push(detail);
    ui::Button pay;
    // Tag 2 opens the pay-way page with the detail's `bill_id` and no header id.
    pay.setTag(2);
    detail->payAction(pay);
    settle();
    auto payWay = std::dynamic_pointer_cast<MyQNOrderPayWayViewController>(topScreen());
    ASSERT_TRUE(payWay);
    EXPECT_EQ(payWay->bill_id, "B-A");
    EXPECT_EQ(payWay->order_header_id, "") << "opened with the bill alone";
    navigation->popViewController(false);
    settle();

    ui::Button cancel;
    // Tag 1 asks for confirmation first. Answering 取消 sends nothing; answering 确定 sends the cancel
    // by bill id and the detail leaves.
    cancel.setTag(1);
    detail->payAction(cancel);
    settle();
    ASSERT_TRUE(driver->answerAlert("取消").ok());
    settle();
    EXPECT_TRUE(gateway.requestsFor("QN_APP_ORDER_CHANGE").empty());
    detail->payAction(cancel);
    settle();
    ASSERT_TRUE(driver->answerAlert("确定").ok());
    settle();
    auto sent = gateway.lastRequest("QN_APP_ORDER_CHANGE");
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->json["bill_id"], "B-A");
    EXPECT_NE(topScreen(), detail) << "the page has left";
}

// Payment validation answers "N", so every payment started here stops at its alert. `middle` is
// the screen each case returns to.
class PayWayScreenTest : public OrderDetailScreenTest {
protected:
    void SetUp() override {
        OrderDetailScreenTest::SetUp();
        wallet = std::make_shared<testsupport::RecordingWalletApi>();
        WalletApi::setCurrent(wallet);
        gateway.onService("QN_APP_ORDER_INFO", Reply::envelope(order("A")));
        gateway.onService("QN_APP_PAY_VALIDATE", Reply::envelope({{"validate_status", "N"}}));
        middle = push(std::make_shared<ui::ViewController>());
    }
    std::shared_ptr<MyQNOrderPayWayViewController> open(std::optional<std::string> instalment,
                                                        std::string billId = "B-A") {
        screen = std::make_shared<MyQNOrderPayWayViewController>();
        screen->bill_id = billId;
        screen->order_header_id = "OH-A";
        screen->installment_infoString = instalment;
        json row = order("A");
        // This amount differs from the order's own amount, which is what lets the cases tell which
        // one the page shows.
        row["bill_amount"] = "12345678.9";
        // With no instalment text, the row's `installment_info` is empty, yet the page's own
        // `installment_infoString` stays unset.
        row["installment_info"] = instalment.value_or("");
        screen->myDict = row;
        return push(screen);
    }
    // The ways to pay are near the bottom, so the table is scrolled there before the tap.
    void tapWay(const std::string& name) {
        auto& table = *screen->myTable();
        table.setContentOffset(table.maximumContentOffset());
        settle();
        tapRow(name);
    }
    // Looks for the sums row in sections 0 to 4, because its section depends on the layout: 4
    // sections when paying at once, 5 with instalments.
    std::string payable() {
        for (int section = 0; section < 5; ++section) {
            auto sums = std::dynamic_pointer_cast<MyQNPayDetailSumTableViewCell>(
                screen->myTable()->cellForRowAtIndexPath({section, 0}));
            if (sums) return sums->payLable->text();
        }
        return "no sums row";
    }

    std::shared_ptr<testsupport::RecordingWalletApi> wallet;
    std::shared_ptr<ui::ViewController> middle;
    std::shared_ptr<MyQNOrderPayWayViewController> screen;
};

// Paying at once shows the order's "￥350.50" and asks the wallet for 35050 cents. Instalments, and
// an unset instalment text, show the row's bill amount as "￥12345678.90", which is 1234567890
// cents exactly.
TEST_F(PayWayScreenTest, AtOnceOrByInstalments) {
    struct Case {
        const char* name;
        std::optional<std::string> instalment;
        int sections;
        std::string payable;
        int64_t walletCents;
    };
    const Case cases[] = {
        {"at once", "", 4, "￥350.50", 35050},
        {"by instalments", "第2期/共3期", 5, "￥12345678.90", 1234567890},
        {"no instalment text at all", std::nullopt, 5, "￥12345678.90", 1234567890},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open(c.instalment);
        EXPECT_EQ(driver->title(), "支付方式");
        EXPECT_EQ(screen->myTable()->numberOfSections(), c.sections);
        EXPECT_EQ(payable(), c.payable);
        EXPECT_TRUE(driver->findText("订单编号NO-A").ok());
        if (c.instalment && !c.instalment->empty()) {
            EXPECT_TRUE(driver->findText(*c.instalment).ok());
        }
        tapWay("支付宝支付");
        ASSERT_TRUE(screen->pay());
        EXPECT_EQ(screen->pay()->orderAmountCents(), c.walletCents);
        EXPECT_EQ(screen->pay()->projectName(), "望京中心");
        // Validation is asked by the page's `bill_id`, and its "N" answer brings up the alert that
        // keeps the page.
        EXPECT_EQ(gateway.lastRequest("QN_APP_PAY_VALIDATE")->json["bill_id"], "B-A");
        ASSERT_TRUE(alert()) << "the bill may not be paid now";
        ASSERT_TRUE(driver->answerAlert("确定").ok());
        settle();
        EXPECT_TRUE(ui::ProgressHUD::allFor(*screen->view()).empty());
        EXPECT_EQ(topScreen(), screen) << "stays for another try";
        navigation->popToViewController(middle, false);
        settle();
    }
}

TEST_F(PayWayScreenTest, WithoutABillOnlyTheWalletStarts) {
    // With an empty bill id, the card and both fund account rows start nothing, and only the
    // wallet row creates a payment.
    open("", "");
    for (const char* way : {"银联支付(支持200余家银行)", "个人资金账号", "公司资金账号"}) {
        tapWay(way);
        EXPECT_FALSE(screen->pay()) << way;
    }
    tapWay("支付宝支付");
    EXPECT_TRUE(screen->pay());
}

TEST_F(OrderDetailScreenTest, TheConsumptionDetailShowsOneEmptyRowOrThePicture) {
    struct Case {
        const char* name;
        Reply answer;
        bool picture;
    };
    const Case cases[] = {
        {"records", Reply::envelope(json::array({{{"record_id", "R1"}}})), false},
        {"null results", Reply::envelope(nullptr), true},
        {"refused", Reply::failure("9001"), true},
        {"not delivered", Reply::text("down", "text/plain", 500), true},
    };
    // Each answer leaves exactly one table row. The empty-state picture shows, and the table is
    // hidden, except when records arrive.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gateway.onService("QN_APP_SCORE_DETAIL", c.answer);
        auto page = std::make_shared<MyQNAccountDetailViewController>();
        page->order_id = "OH-A";
        push(page);
        // Discards the refusal's alert so the checks below look only at the layout.
        drainAlerts();
        EXPECT_EQ(driver->title(), "消费明细");
        EXPECT_EQ(gateway.lastRequest("QN_APP_SCORE_DETAIL")->json["order_id"], "OH-A");
        EXPECT_EQ(page->myTable()->numberOfRows(0), 1);
        EXPECT_EQ(page->emptyImage() != nullptr, c.picture);
        EXPECT_EQ(page->myTable()->alpha(), c.picture ? 0 : 1);
        navigation->popToRootViewController(false);
        settle();
    }
}

// The cash account of one order: asked by the order alone, shown in the balances' panel whose
// top-up button does nothing here, or the empty-state picture.
TEST_F(OrderDetailScreenTest, TheCashAccountOfAnOrder) {
    const json account = {{"account_val", "5550.00"}, {"deposit_val", "1000.00"},
                          {"mr_total", 12},           {"mr_val", 12},
                          {"print_total", 300},       {"print_val", nullptr}};
    struct Case {
        const char* name;
        Reply answer;
        bool panel;
        size_t alerts;
    };
    const Case cases[] = {
        {"an account", Reply::envelope(account), true, 0},
        {"results null", Reply::envelope(nullptr), false, 0},
        {"refused", Reply::failure("2001"), false, 1},
        {"not delivered", Reply::text("down", "text/plain", 500), false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The answer is delayed, so the page can be checked before it arrives.
        gateway.onService("QN_APP_SCORE_SUM", c.answer.after(0.05));
        auto page = std::make_shared<MyQNCompanyAccountViewController>();
        page->order_header_id = "OH-A";
        // Pushed directly, so nothing waits for the answer before the checks below.
        navigation->pushViewController(page, false);
        // Before the answer: the panel with empty values, no overlay.
        EXPECT_EQ(page->companyAccountView()->alpha(), 1);
        EXPECT_EQ(page->companyAccountView()->accountBalanceLable()->text(), "");
        EXPECT_TRUE(ui::ProgressHUD::allFor(*page->view()).empty());
        // The alert count shows whether the delayed answer has been handled; the checks after it
        // see the page as the answer left it.
        EXPECT_EQ(drainAlerts().size(), c.alerts);
        EXPECT_EQ(driver->title(), "现金账户");
        auto sent = gateway.lastRequest("QN_APP_SCORE_SUM");
        ASSERT_TRUE(sent);
        EXPECT_EQ(sent->json["order_header_id"], "OH-A");
        EXPECT_EQ(sent->json["oauth_token"], "T0KEN");
        EXPECT_EQ(sent->json["version"], "2.0") << "the client's own, not the balances' 2.1";
        // Only an account in the answer keeps the panel; every failure swaps it for the picture.
        EXPECT_EQ(page->companyAccountView()->alpha(), c.panel ? 1 : 0);
        EXPECT_EQ(page->myBGImageView()->alpha(), c.panel ? 0 : 1);
        if (c.panel) {
            EXPECT_EQ(page->accountDict(), account);
            EXPECT_EQ(page->companyAccountView()->accountBalanceLable()->text(), "5550.00");
            EXPECT_EQ(page->companyAccountView()->printRemainLable()->text(), "");
            tapView(page->companyAccountView()->topUpButton());
            EXPECT_EQ(topScreen(), page) << "no top-up from here";
        }
        navigation->popToRootViewController(false);
        settle();
    }
}

TEST_F(OrderDetailScreenTest, TheCashAccountButtonNeverShownWouldOpenTheOrdersAccount) {
    gateway.onService("QN_APP_SCORE_SUM", Reply::envelope(json::object()));
    auto detail = std::make_shared<MyQNOrderDetailViewController>();
    detail->order_header_id = "OH-A";
    push(detail);
    // Loading the detail adds no right button. `addRightButton` adds it, and its action opens the
    // cash account page for the detail's `order_header_id`.
    EXPECT_FALSE(detail->navigationItem().rightBarButtonItem());
    detail->addRightButton();
    ASSERT_TRUE(detail->navigationItem().rightBarButtonItem());
    EXPECT_EQ(detail->navigationItem().rightBarButtonItem()->title(), "现金账户");
    detail->rightButtonAction();
    settle();
    auto account = std::dynamic_pointer_cast<MyQNCompanyAccountViewController>(topScreen());
    ASSERT_TRUE(account);
    EXPECT_EQ(account->order_header_id, "OH-A") << "from the order as it came";
}
