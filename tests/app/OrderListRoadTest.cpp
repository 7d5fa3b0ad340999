// The member's order lists in the whole app against the demo gateway on loopback: an unpaid
// order cancelled from its list is cancelled in the gateway and leaves the unfinished tab; the
// next page and the other tab come from the gateway's own paging.

#include "AskGateway.h"
#include "DemoGatewayRoad.h"
#include "LaunchedOnDemoGateway.h"
#include "orders/lists/MemberOrderListViewController.h"
#include "orders/lists/MyQNOrderUnpaidTableViewCell.h"
#include "render/Snapshot.h"
#include "ui/ControllerRegistry.h"

using nlohmann::json;

class OrderListRoadTest : public LaunchedOnDemoGateway {
protected:
    void SetUp() override {
        LaunchedOnDemoGateway::SetUp();
        signIn();
    }
    // The order of the gateway, as the detail page asks for it.
    json orderInfo(const std::string& orderHeaderId) {
        return testsupport::ask("QN_APP_ORDER_INFO", {{"order_header_id", orderHeaderId}});
    }
};

TEST_F(OrderListRoadTest, AnUnpaidOrderCancelledFromItsList) {
    auto list = ui::ControllerRegistry::shared().make<MemberOrderListViewController>(
        "MyQNShortRentViewController");
    shown()->pushViewController(list, false);
    settle();
    ASSERT_EQ(driver->title(), "我的短租");
    const auto& paged = *list->list();
    ASSERT_EQ(paged.shownCount(), 10);
    ASSERT_TRUE(driver->loadMore("myTable").ok());
    settle();
    EXPECT_EQ(paged.shownCount(), 12) << "the second page of the unfinished tab";

    // The first row is the newest unpaid order, which may be cancelled.
    ASSERT_TRUE(driver->pullToRefresh("myTable").ok());
    settle();
    const json first = *paged.shownRow(0);
    ASSERT_EQ(first["is_cancel"], "Y");
    std::string id = first["order_header_id"];
    paged.table->setContentOffset(paged.table->minimumContentOffset());
    window->layoutIfNeeded();
    auto row = std::dynamic_pointer_cast<MyQNOrderUnpaidTableViewCell>(
        paged.table->cellForRowAtIndexPath({0, 0}));
    ASSERT_TRUE(row);
    tapView(row->cancelButton);
    ASSERT_TRUE(driver->topAlert());
    EXPECT_EQ(driver->topAlert()->message, "是否确定取消订单");
    ASSERT_TRUE(driver->answerAlert("确定").ok());
    settle();

    EXPECT_EQ(orderInfo(id)["order_status"], "CANCEL");
    EXPECT_EQ(paged.shownCount(), 10);
    for (int i = 0; i < paged.shownCount(); ++i)
        EXPECT_NE((*paged.shownRow(i))["order_header_id"], id) << "gone from the unfinished tab";

    tap("已完成");
    bool listed = false;
    for (int i = 0; i < paged.shownCount(); ++i)
        listed = listed || (*paged.shownRow(i))["order_header_id"] == id;
    EXPECT_TRUE(listed) << "the cancelled order is among the finished ones";
    EXPECT_TRUE(driver->findText("已取消").ok());
}

// The order-lists road of the demo (examples/orders.txt) played by the program: every screen
// is reached and drawn, and the one order it cancels is cancelled in the gateway. On a small
// and a large phone, each against a gateway of its own.
class OrdersRoadScript : public DemoGatewayRoad {
protected:
    json unfinishedShortRent() {
        return ask(
            "QN_APP_ORDER_LIST",
            {{"order_status", "UNREADY"}, {"temp", "Y"}, {"order_category", "HOUSE_OR_STATION"}});
    }
};

TEST_F(OrdersRoadScript, EveryScreenIsReachedAndOneOrderCancelled) {
    for (const std::string screen : {"320x568", "414x896"}) {
        SCOPED_TRACE(screen);
        if (screen != "320x568") restartGateway();
        auto snapshots = folder.path() / ("orders-" + screen);
        auto outcome = playExample("orders.txt", snapshots, screen);
        ASSERT_EQ(outcome.code, 0) << outcome.err;
        for (const char* name :
             {"o01-short-unfinished.png", "o04-short-cancelled-detail.png", "o06-long-detail.png",
              "o07-pay-way.png", "o12-meeting-cancelled-detail.png"}) {
            EXPECT_TRUE(render::Snapshot::readPng(snapshots / name).ok()) << name;
        }
        EXPECT_EQ(unfinishedShortRent()["total_count"], 11) << "one of the twelve cancelled";
    }
}

// An order seeded as cancelled shows "已取消" among the finished ones too: the road finds the one
// it cancelled by its number, so a cancel that failed (the connection reset, the member told
// nothing) stops the road at that order.
TEST_F(OrdersRoadScript, ACancelThatFailedStopsTheRoadAtTheOrderItMeant) {
    ASSERT_FALSE(demo.misbehave("QN_APP_ORDER_CHANGE=reset"));
    auto outcome = playExample("orders.txt", folder.path() / "orders-reset");
    EXPECT_NE(outcome.code, 0);
    EXPECT_NE(outcome.err.find(": \"订单号 QN"), std::string::npos) << outcome.err;
    EXPECT_NE(outcome.err.find("\" is on the screen"), std::string::npos) << outcome.err;
    EXPECT_EQ(unfinishedShortRent()["total_count"], 12) << "none cancelled";
}
