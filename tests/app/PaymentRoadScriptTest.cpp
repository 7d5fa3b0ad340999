// The payment road of the demo (examples/payment.txt) played by the program against the demo
// gateway on loopback: both desks end paid in the gateway, the personal balance debited to the
// cent and the wallet's month settled.

#include "DemoGatewayRoad.h"
#include "render/Snapshot.h"

using nlohmann::json;

class PaymentRoadScript : public DemoGatewayRoad {};

TEST_F(PaymentRoadScript, BothDesksEndPaidInTheGateway) {
    auto snapshots = folder.path() / "payment";
    auto outcome = playExample("payment.txt", snapshots);
    ASSERT_EQ(outcome.code, 0) << outcome.err;
    for (const char* name : {"p01-order-form.png", "p04-payment-methods.png",
                             "p05-paid-from-balance.png", "p07-paid-in-wallet.png"}) {
        EXPECT_TRUE(render::Snapshot::readPng(snapshots / name).ok()) << name;
    }

    EXPECT_EQ(ask("QN_APP_PERSON_ACCOUNT", json::object())["account_val"], "1212.50");
    // Newest first. The day's desk is paid whole; the wallet's desk has its first month paid
    // and two months still to pay.
    json paid = ask("QN_APP_ORDER_LIST", {{"order_status", "ELSE"}})["orders"];
    ASSERT_FALSE(paid.empty());
    EXPECT_EQ(paid[0]["order_status"], "ALL_PAID");
    EXPECT_EQ(paid[0]["order_amount"], "68.00");
    json open = ask("QN_APP_ORDER_LIST", {{"order_status", "UNREADY"}})["orders"];
    ASSERT_FALSE(open.empty());
    EXPECT_EQ(open[0]["order_status"], "PTLY_PD");
    EXPECT_EQ(
        open[0]["installment_info"].get<std::string>().rfind("第2期/共3期，本期应付￥988.00", 0),
        0u)
        << open[0];
    json records = ask("QN_APP_SCORE_DETAIL", {{"order_id", open[0]["order_header_id"]}});
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records[0]["amount"], "2188.00");
    EXPECT_EQ(records[0]["account_type"], "") << "paid by wallet, not from a balance";
}
