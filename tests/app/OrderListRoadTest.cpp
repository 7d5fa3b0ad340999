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
// is reached and drawn, and the one order it cancels is cancelled in the gateway.
class OrdersRoadScript : public DemoGatewayRoad {};

TEST_F(OrdersRoadScript, EveryScreenIsReachedAndOneOrderCancelled) {
    auto snapshots = folder.path() / "orders";
    auto outcome = playExample("orders.txt", snapshots);
    ASSERT_EQ(outcome.code, 0) << outcome.err;
    for (const char* name : {"o01-short-unfinished.png", "o06-long-detail.png", "o07-pay-way.png",
                             "o12-meeting-cancelled-detail.png"}) {
        EXPECT_TRUE(render::Snapshot::readPng(snapshots / name).ok()) << name;
    }
    json unfinished =
        ask("QN_APP_ORDER_LIST",
            {{"order_status", "UNREADY"}, {"temp", "Y"}, {"order_category", "HOUSE_OR_STATION"}});
    EXPECT_EQ(unfinished["total_count"], 11) << "one of the twelve cancelled";
}
