// The member's order lists as a member uses them: tabs, paging, cancelling and opening orders.
#include "OrderListsSupport.h"
#include "OrderScreensSupport.h"
#include "ScreenFixture.h"
#include "orders/RegisterControllers.h"
#include "orders/lists/MemberOrderListViewController.h"
#include "orders/lists/MyQNOrderDetailViewController.h"
#include "orders/lists/MyQNOrderPayWayViewController.h"
#include "orders/lists/MyQNOrderTableViewCell.h"
#include "orders/lists/MyQNOrderUnpaidTableViewCell.h"
#include "ui/ControllerRegistry.h"
#include "ui/ProgressHUD.h"
#include "ui/RefreshControl.h"

using namespace orderlists;

// Each test starts signed in, with the status dictionary, 25 unfinished and 13 finished orders,
// and a cancel that succeeds. A test that needs another answer calls onService again for the same
// service, and the later handler is the one that answers.
class OrderListScreenTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        orderscreens::signIn();
        // The status dictionary maps WAIT_FOR_PAY, the default status of order(), to "待支付", which
        // the rows then show.
        gateway.onService("QN_APP_SET_VALUE", Reply::envelope(kStatuses));
        // With ten a page, 25 unfinished orders come as pages of 10, 10 and 5, and 13 finished
        // orders as 10 and 3.
        answerLists(25, 13);
        gateway.onService("QN_APP_ORDER_CHANGE", Reply::envelope("订单已取消"));
    }
    // Lists of `unfinished` and `finished` orders, ten a page.
    void answerLists(int unfinished, int finished) {
        // The tab is read from order_status. UNREADY (the member lists' first tab) and
        // WAIT_FOR_PAY (the generic list's first tab) get the unfinished total, and any other
        // filter, such as READY or ELSE, gets the finished one. The counts are captured by value,
        // so the handler keeps them after this call returns.
        gateway.onService("QN_APP_ORDER_LIST", [=](const RecordedRequest& request) {
            std::string status = request.json.value("order_status", "");
            bool first = status == "UNREADY" || status == "WAIT_FOR_PAY";
            return listPage(request, first ? unfinished : finished);
        });
    }
    // The new screen is kept in `screen` before the push, so rows(), row() and the other helpers
    // read the screen just opened.
    template <class T = MyQNShortRentViewController>
    std::shared_ptr<T> open() {
        auto made = std::make_shared<T>();
        screen = made;
        push(made);
        return made;
    }
    // Section 0 holds only the shown tab's rows, so this counts what the member sees, not every
    // loaded row.
    int rows() { return screen->list()->table->numberOfRows(0); }
    std::vector<RecordedRequest> listRequests() { return gateway.requestsFor("QN_APP_ORDER_LIST"); }
    // This holds the body of the newest list request. Tests read it right after a tap or a load to
    // see which filter and page were asked.
    json lastList() { return listRequests().back().json; }
    // dynamic_pointer_cast yields null when the cell is of another class.
    // ASSERT_TRUE(row<Cell>(n)) therefore also checks which cell class the tab uses: unpaid cells
    // for unfinished orders, MyQNOrderTableViewCell for finished ones.
    template <class Cell = MyQNOrderUnpaidTableViewCell>
    std::shared_ptr<Cell> row(int at) {
        return std::dynamic_pointer_cast<Cell>(
            screen->list()->table->cellForRowAtIndexPath({0, at}));
    }
    void tapTab(const std::string& title) { tap(title); }
    void loadMore() {
        // A failed ASSERT here returns only from this helper. settle() lets the answer arrive
        // before the caller checks rows.
        ASSERT_TRUE(driver->loadMore("myTable").ok());
        settle();
    }

    std::shared_ptr<MemberOrderListViewController> screen;
};

TEST_F(OrderListScreenTest, EachListAsksForItsOwnKindOfOrders) {
    struct Case {
        std::string className;
        std::string title;
        std::optional<std::string> temp;
        std::optional<std::string> category;
        std::string firstFilter;
    };
    // Each case holds the registered class name, the title shown, the temp and order_category
    // values expected (nullopt means the key must be absent) and the first tab's filter.
    const Case cases[] = {
        {"MyQNShortRentViewController", "我的短租", "Y", "HOUSE_OR_STATION", "UNREADY"},
        {"MyQNLongRentViewController", "我的长租", "N", "HOUSE_OR_STATION", "UNREADY"},
        {"MyQNMeetingViewController", "我的会议", "Y", "MEETING_ROOM", "UNREADY"},
        {"MyQNOrderViewController", "我的订单", std::nullopt, std::nullopt, "WAIT_FOR_PAY"},
    };
    // Registering lets the registry build each list from its class name, as the app does.
    orders::registerControllers();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.className);
        // Clearing first makes lists.front() the first list request this screen sends.
        gateway.clearRequests();
        screen = ui::ControllerRegistry::shared().make<MemberOrderListViewController>(c.className);
        navigation->pushViewController(screen, false);
        settle();
        EXPECT_EQ(driver->title(), c.title);
        auto lists = listRequests();
        ASSERT_FALSE(lists.empty());
        const json& body = lists.front().json;
        EXPECT_EQ(lists.front().path, testsupport::FakeGateway::kOauthRoute);
        EXPECT_EQ(body["oauth_token"], "T0KEN");
        EXPECT_EQ(body["order_status"], c.firstFilter);
        // A missing key is mapped to nullopt, so the generic list's case checks that it sends
        // neither temp nor order_category.
        EXPECT_EQ(
            body.contains("temp") ? std::optional(body["temp"].get<std::string>()) : std::nullopt,
            c.temp);
        EXPECT_EQ(body.contains("order_category")
                      ? std::optional(body["order_category"].get<std::string>())
                      : std::nullopt,
                  c.category);
        // The first page is asked without paging keys. pageOf reads a missing current_page as 1,
        // so 10 of the 25 unfinished rows come back.
        EXPECT_FALSE(body.contains("current_page"));
        EXPECT_FALSE(body.contains("page_size"));
        EXPECT_EQ(gateway.lastRequest("QN_APP_SET_VALUE")->json["dic_kind"],
                  "PAYMENT_SCHEDULE_STATUS");
        EXPECT_EQ(rows(), 10);
        ASSERT_TRUE(row(0));
        EXPECT_EQ(row(0)->payStateLable->text(), "待支付");
        // Popping to the root lets the next case push its list onto the same stack.
        navigation->popToRootViewController(false);
        settle();
    }
}

// Pulling up asks page 2, then 3; a page that failed is asked again; pulling down starts over;
// each tab keeps its own counter and a switch shows the new tab's rows at once.
TEST_F(OrderListScreenTest, PagingAndTabs) {
    open();
    // The progress overlay must already be gone once the first answer has been shown.
    EXPECT_TRUE(ui::ProgressHUD::allFor(*screen->view()).empty()) << "hidden with the answer";
    loadMore();
    // Paging values go out as strings. Page 2 adds rows 11 to 20, so the table holds 20.
    EXPECT_EQ(lastList()["current_page"], "2");
    EXPECT_EQ(lastList()["page_size"], "10");
    EXPECT_EQ(rows(), 20);

    // Every list request now fails with 9001, whatever tab it is for.
    gateway.onService("QN_APP_ORDER_LIST", Reply::failure("9001"));
    loadMore();
    // Page 3 is asked and refused. The refusal shows one alert and the 20 rows already loaded
    // stay.
    EXPECT_EQ(lastList()["current_page"], "3");
    EXPECT_EQ(drainAlerts().size(), 1u);
    EXPECT_EQ(rows(), 20);
    EXPECT_EQ(screen->list()->table->alpha(), 1) << "its rows stay in sight";

    // The paged answers are back; the same handler as in SetUp serves them again.
    answerLists(25, 13);
    loadMore();
    // The refusal did not advance the counter, so page 3 is asked again. It holds rows (3-1)*10+1
    // = 21 through 25, which makes row 24 NO-U25.
    EXPECT_EQ(lastList()["current_page"], "3") << "the failed page is asked again";
    EXPECT_EQ(rows(), 25);
    ASSERT_TRUE(screen->list()->shownRow(24));
    EXPECT_EQ(screen->list()->shownRow(24)->value("order_number", ""), "NO-U25");

    // The finished tab asks READY without a page. It shows the first 10 of 13, in
    // MyQNOrderTableViewCell rows.
    tapTab("已完成");
    EXPECT_EQ(lastList()["order_status"], "READY");
    EXPECT_FALSE(lastList().contains("current_page"));
    EXPECT_EQ(rows(), 10);
    ASSERT_TRUE(row<MyQNOrderTableViewCell>(0));
    // Page 2 of 13 holds rows 11 to 13, so the tab ends at 13 rows.
    loadMore();
    EXPECT_EQ(lastList()["current_page"], "2") << "the finished tab counts on its own";
    EXPECT_EQ(rows(), 13);

    // Coming back to the unfinished tab asks its first page again and shows 10 rows, not the 25
    // loaded before.
    tapTab("未完成");
    EXPECT_EQ(lastList()["order_status"], "UNREADY");
    EXPECT_EQ(rows(), 10) << "the first page anew";
    // Pulling down asks the first page with no current_page, and it resets the counter, so the
    // next pull up asks page 2.
    ASSERT_TRUE(driver->pullToRefresh("myTable").ok());
    settle();
    EXPECT_FALSE(lastList().contains("current_page"));
    loadMore();
    EXPECT_EQ(lastList()["current_page"], "2");
    // Neither the header spinner nor the footer spinner is left turning once the answers have
    // come.
    EXPECT_FALSE(screen->list()->table->refreshHeader()->isRefreshing());
    EXPECT_FALSE(screen->list()->table->refreshFooter()->isRefreshing());
}

// A switch away while the first tab's first page is slow: its late answer stays in its own
// tab and the table shows the tab switched to.
TEST_F(OrderListScreenTest, ALateAnswerForTheOtherTabLeavesTheShownTabAlone) {
    // UNREADY answers are delayed by 0.3 and hold 25 rows. READY answers come at once with only 3.
    gateway.onService("QN_APP_ORDER_LIST", [](const RecordedRequest& request) {
        Reply reply = listPage(request, request.json["order_status"] == "UNREADY" ? 25 : 3);
        return request.json["order_status"] == "UNREADY" ? reply.after(0.3) : reply;
    });
    screen = std::make_shared<MyQNShortRentViewController>();
    navigation->pushViewController(screen, false);
    // The switch to tab 1 happens before settle(), so the first tab's request is still unanswered.
    screen->list()->showTab(1);
    settle();
    EXPECT_EQ(screen->list()->shownTab(), 1);
    // Tab 1's 3 rows are shown while the late answer's 10 rows are kept in tab 0's state. The
    // selected segment matches the shown tab.
    EXPECT_EQ(rows(), 3);
    EXPECT_EQ(screen->list()->state().rows(0).size(), 10u);
    EXPECT_EQ(screen->list()->segmentControl->selectedSegmentIndex(), 1);
    EXPECT_TRUE(ui::ProgressHUD::allFor(*screen->view()).empty());
}

TEST_F(OrderListScreenTest, EmptyAndFailedTabsShowThePicture) {
    struct Case {
        const char* name;
        Reply answer;
        bool picture;
    };
    // The first four answers show the empty picture: an empty list, orders that are not an array,
    // null results and a refusal. A 502 HTML page does not.
    const Case cases[] = {
        {"no orders", Reply::envelope({{"orders", json::array()}}), true},
        {"orders that are no list", Reply::envelope({{"orders", "none"}}), true},
        {"results null", Reply::envelope(nullptr), true},
        {"refused", Reply::failure("9001"), true},
        {"not delivered", Reply::text("<html>", "text/html", 502), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gateway.onService("QN_APP_ORDER_LIST", c.answer);
        open();
        // The alerts a failure raises are drained, so none is left over for the next case.
        drainAlerts();
        EXPECT_EQ(rows(), 0);
        // This compares pointers: the background view must be that very picture.
        EXPECT_EQ(screen->list()->table->backgroundView() == screen->list()->emptyPicture,
                  c.picture);
        EXPECT_EQ(screen->list()->table->alpha(), 1) << "the list stays and can be pulled";
        EXPECT_TRUE(ui::ProgressHUD::allFor(*screen->view()).empty());
        navigation->popToRootViewController(false);
        settle();
    }
}

// The confirmation keeps the order whose button was tapped, even when the list is reloaded
// while it is open; "取消" sends nothing; "确定" cancels and asks the tab anew.
TEST_F(OrderListScreenTest, CancelKeepsTheTappedOrder) {
    open();
    ASSERT_TRUE(row(1));
    // Row 1 holds order U2, because order numbers start at 1.
    tapView(row(1)->cancelButton);
    ASSERT_TRUE(alert());
    EXPECT_EQ(alert()->message, "是否确定取消订单");
    EXPECT_EQ(alert()->buttons, (std::vector<std::string>{"取消", "确定"}));
    // "取消" only closes the alert; no cancel request goes out.
    ASSERT_TRUE(driver->answerAlert("取消").ok());
    settle();
    EXPECT_TRUE(gateway.requestsFor("QN_APP_ORDER_CHANGE").empty());

    tapView(row(1)->cancelButton);
    // The list changes under the open alert: another order now sits in that row.
    gateway.onService("QN_APP_ORDER_LIST", [](const RecordedRequest&) {
        return Reply::envelope({{"orders", someOrders("X", 3)}});
    });
    // The reload answers X1 to X3 for every tab, so row 1 now shows NO-X2 while the alert is still
    // open.
    screen->loadNewData();
    settle();
    EXPECT_EQ(row(1)->orderNumberLable->text(), "订单号 NO-X2");
    size_t listsBefore = listRequests().size();
    // "确定" cancels OH-U2, the order tapped before the reload, not OH-X2, which sits in that row
    // now.
    ASSERT_TRUE(driver->answerAlert("确定").ok());
    settle();
    auto cancels = gateway.requestsFor("QN_APP_ORDER_CHANGE");
    ASSERT_EQ(cancels.size(), 1u);
    EXPECT_EQ(cancels[0].json["order_header_id"], "OH-U2");
    EXPECT_EQ(cancels[0].json["oauth_token"], "T0KEN");
    EXPECT_EQ(cancels[0].path, testsupport::FakeGateway::kOauthRoute);
    // After the cancel, exactly one list request follows, and it asks the first page.
    ASSERT_EQ(listRequests().size(), listsBefore + 1) << "the tab is asked anew";
    EXPECT_FALSE(lastList().contains("current_page"));

    // A finished row's cancel button does the same for the finished tab.
    answerLists(25, 13);
    tapTab("已完成");
    // Row 0 of the finished tab is F1, and order() makes it cancellable.
    tapView(row<MyQNOrderTableViewCell>(0)->cancelButton);
    ASSERT_TRUE(driver->answerAlert("确定").ok());
    settle();
    EXPECT_EQ(gateway.lastRequest("QN_APP_ORDER_CHANGE")->json["order_header_id"], "OH-F1");
    EXPECT_EQ(lastList()["order_status"], "READY");

    // A refusal shows its alert and changes nothing.
    gateway.onService("QN_APP_ORDER_CHANGE", Reply::failure("2001"));
    size_t before = listRequests().size();
    tapView(row<MyQNOrderTableViewCell>(0)->cancelButton);
    ASSERT_TRUE(driver->answerAlert("确定").ok());
    // The refused cancel shows one alert and sends no new list request.
    EXPECT_EQ(drainAlerts().size(), 1u);
    EXPECT_EQ(listRequests().size(), before);
}

TEST_F(OrderListScreenTest, ARowWithoutAnIdentifierSendsNoCancel) {
    gateway.onService("QN_APP_ORDER_LIST", [](const RecordedRequest&) {
        json row = order("N1");
        // With a null order_header_id there is nothing to cancel: the tap opens no alert and sends
        // no request.
        row["order_header_id"] = nullptr;
        return Reply::envelope({{"orders", json::array({row})}});
    });
    open();
    tapView(row(0)->cancelButton);
    EXPECT_FALSE(alert());
    EXPECT_TRUE(gateway.requestsFor("QN_APP_ORDER_CHANGE").empty());
}

TEST_F(OrderListScreenTest, NobodySignedInAsksNothing) {
    // With no access token, neither opening the list nor pulling up sends a list request. The list
    // stays empty and no overlay is left.
    QNRequestManager::sharedManager().setAccessToken(std::nullopt);
    open();
    EXPECT_TRUE(listRequests().empty());
    EXPECT_EQ(rows(), 0);
    loadMore();
    EXPECT_TRUE(listRequests().empty());
    EXPECT_TRUE(ui::ProgressHUD::allFor(*screen->view()).empty());
}

// A row opens the order's detail with what the list knows of it; the pay button its pay-way
// page, with the instalment text and the row from the long-rent list only.
TEST_F(OrderListScreenTest, RowsOpenTheDetailAndThePayWayPage) {
    gateway.onService("QN_APP_ORDER_LIST", [](const RecordedRequest&) {
        // L1 is partly paid (PTLY_PD), cannot be cancelled ("N") and carries instalment text in
        // its list row.
        json row = order("L1", "PTLY_PD", "N");
        row["installment_info"] = "第2期/共3期";
        return Reply::envelope({{"orders", json::array({row})}});
    });
    gateway.onService("QN_APP_ORDER_INFO", Reply::envelope(order("L1", "PTLY_PD", "N")));
    struct Case {
        std::string className;
        std::string detailTitle;
        std::optional<std::string> instalment;
        bool handsRow;
    };
    // Only the long-rent list hands the pay-way page the instalment text and its own row. The
    // other lists give an empty text and no row.
    const Case cases[] = {
        {"MyQNShortRentViewController", "短租订单详情", "", false},
        {"MyQNLongRentViewController", "长租订单详情", "第2期/共3期", true},
        {"MyQNMeetingViewController", "会议室订单详情", "", false},
    };
    orders::registerControllers();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.className);
        screen = ui::ControllerRegistry::shared().make<MemberOrderListViewController>(c.className);
        navigation->pushViewController(screen, false);
        settle();
        // The row is found by the order number text it shows.
        tapRow("订单号 NO-L1");
        auto detail = std::dynamic_pointer_cast<MyQNOrderDetailViewController>(topScreen());
        ASSERT_TRUE(detail);
        EXPECT_EQ(detail->title(), c.detailTitle);
        EXPECT_EQ(detail->bill_id, "B-L1");
        EXPECT_EQ(detail->order_header_id, "OH-L1");
        EXPECT_EQ(detail->order_status, "PTLY_PD");
        // The detail learns the order is unpaid through this string flag.
        EXPECT_EQ(detail->isUnpaid, "isUnpaid");
        navigation->popViewController(false);
        settle();

        tapView(row(0)->payButton);
        auto payWay = std::dynamic_pointer_cast<MyQNOrderPayWayViewController>(topScreen());
        ASSERT_TRUE(payWay);
        EXPECT_EQ(payWay->bill_id, "B-L1");
        EXPECT_EQ(payWay->order_header_id, "OH-L1");
        EXPECT_EQ(payWay->installment_infoString, c.instalment);
        EXPECT_EQ(payWay->myDict.has_value(), c.handsRow);
        // is_cancel "N" hides the unpaid row's cancel button.
        EXPECT_EQ(row(0)->cancelButton->isHidden(), true) << "not cancellable";
        navigation->popToRootViewController(false);
        settle();
    }
}

// The older list: its own filters, no kind, no overlay, page 1 named on its second tab, a
// reload each time it appears, finished rows always short and their cancel inert.
TEST_F(OrderListScreenTest, TheGenericList) {
    // The user's phone is sent as bespeak_visitor_telephone in the look-house request.
    QNLoginStatus::sharedInstance().setUserInfo(json{{"phone", "13800000000"}});
    gateway.onService("QN_APP_LOOK_HOUSE", Reply::envelope(json::array()));
    auto generic = open<MyQNOrderViewController>();
    EXPECT_EQ(gateway.lastRequest("QN_APP_LOOK_HOUSE")->json["bespeak_visitor_telephone"],
              "13800000000");
    // The generic list asks its first tab twice on opening: once when it loads and again when it
    // appears.
    EXPECT_EQ(listRequests().size(), 2u) << "loaded, then appeared";
    EXPECT_TRUE(ui::ProgressHUD::allFor(*screen->view()).empty());
    EXPECT_TRUE(driver->findText("待支付").ok());

    // Unlike the member lists, this tab names page 1 outright and sends no temp.
    tapTab("其他订单");
    EXPECT_EQ(lastList()["order_status"], "ELSE");
    EXPECT_EQ(lastList()["current_page"], "1");
    EXPECT_EQ(lastList()["page_size"], "10");
    EXPECT_FALSE(lastList().contains("temp"));
    // Every row is 150 high, so F1, a cancellable order, gets no room for its button.
    EXPECT_EQ(screen->list()->table->rectForRow({0, 0}).height(), 150);
    // A cancellable order's row is drawn as any other: no card or button over the next row.
    auto finished = row<MyQNOrderTableViewCell>(0);
    ASSERT_TRUE(finished);
    // The card stays 140 high and the button is hidden with alpha 0, so tapping it fails and
    // raises no alert.
    EXPECT_EQ(finished->bgView->frame().height(), 140);
    EXPECT_EQ(finished->cancelButton->alpha(), 0);
    EXPECT_FALSE(driver->tap(finished->cancelButton).ok());
    settle();
    EXPECT_FALSE(alert()) << "its finished rows report to nobody";
    // Pulling up still pages on its own and asks page 2.
    loadMore();
    EXPECT_EQ(lastList()["current_page"], "2");

    tapTab("待支付");
    size_t before = listRequests().size();
    // Opening a row and coming back makes the list appear again, and that asks the tab once more.
    tapRow("订单号 NO-U1");
    navigation->popViewController(false);
    settle();
    EXPECT_EQ(listRequests().size(), before + 1) << "asked again on coming back";
}
