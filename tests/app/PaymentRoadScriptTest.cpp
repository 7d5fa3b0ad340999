// The payment road of the demo (examples/payment.txt) played by the program against the demo
// gateway on loopback: both desks end paid in the gateway, the personal balance debited to the
// cent and the wallet's month settled.

#include <fstream>
#include <sstream>

#include "DemoGatewayRoad.h"
#include "render/Snapshot.h"

using nlohmann::json;

class PaymentRoadScript : public DemoGatewayRoad {
protected:
    // The payment road up to its balance payment (the day's desk, ￥68.00, from the personal
    // balance) with QN_APP_ACCOUNT_PAY misbehaving in `mode`, then the lines given.
    ChildOutcome payFromTheBalance(const std::string& mode, const std::string& then) {
        EXPECT_FALSE(demo.misbehave("QN_APP_ACCOUNT_PAY=" + mode));
        std::ifstream road(QUORIN_SOURCE_DIR "/examples/payment.txt");
        std::string line, script;
        while (std::getline(road, line)) {
            script += line + "\n";
            if (line == "tap \"个人账户余额\"") break;
        }
        auto played = playScript(folder.write("payment-" + mode + ".txt", script + then),
                                 folder.path() / "snapshots");
        demo.misbehave("QN_APP_ACCOUNT_PAY=normal");
        return played;
    }
    // What the whole road leaves in the gateway.
    void expectBothDesksPaid();
    // The demo member's newest order of the day's desk.
    json newestOrder(const char* filter) {
        json orders = ask("QN_APP_ORDER_LIST", {{"order_status", filter}})["orders"];
        return orders.empty() ? json() : orders[0];
    }
};

// On a small and a large phone, each against a gateway of its own.
TEST_F(PaymentRoadScript, BothDesksEndPaidInTheGateway) {
    for (const std::string screen : {"320x568", "414x896"}) {
        SCOPED_TRACE(screen);
        if (screen != "320x568") restartGateway();
        auto snapshots = folder.path() / ("payment-" + screen);
        auto outcome = playExample("payment.txt", snapshots, screen);
        ASSERT_EQ(outcome.code, 0) << outcome.err;
        for (const char* name : {"p01-order-form.png", "p04-payment-methods.png",
                                 "p05-paid-from-balance.png", "p07-paid-in-wallet.png"}) {
            EXPECT_TRUE(render::Snapshot::readPng(snapshots / name).ok()) << name;
        }
        expectBothDesksPaid();
    }
}

void PaymentRoadScript::expectBothDesksPaid() {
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

// The payment is made, its answer lost: the bill's record says paid, and the member hears so,
// goes back as after any payment, and sees the balance it left.
TEST_F(PaymentRoadScript, ABalancePaymentWhoseAnswerIsLostIsToldAsPaid) {
    auto outcome = payFromTheBalance("lost",
                                     "expect-alert \"支付成功\"\n"
                                     "tap \"确定\"\n"
                                     "expect \"预订开放工位\"\n"
                                     "menu \"个人中心\"\n"
                                     "expect \"(余额1212.50元)\"\n"
                                     "tap @accountButton\n"
                                     "expect \"￥1212.50\"\n");
    ASSERT_EQ(outcome.code, 0) << outcome.err;
    EXPECT_EQ(ask("QN_APP_PERSON_ACCOUNT", json::object())["account_val"], "1212.50");
    json paid = newestOrder("ELSE");
    EXPECT_EQ(paid["order_status"], "ALL_PAID") << paid;
    EXPECT_EQ(paid["order_amount"], "68.00") << paid;
}

// A "Y" without the payment's text took no money: the bill is still payable, and the member is
// told the payment failed and stays to try again.
TEST_F(PaymentRoadScript, ABareYesIsNotToldAsPaid) {
    auto outcome = payFromTheBalance("null",
                                     "expect-alert \"支付失败\"\n"
                                     "tap \"确定\"\n"
                                     "expect-title \"支付方式\"\n");
    ASSERT_EQ(outcome.code, 0) << outcome.err;
    EXPECT_EQ(ask("QN_APP_PERSON_ACCOUNT", json::object())["account_val"], "1280.50");
    json open = newestOrder("UNREADY");
    EXPECT_EQ(open["order_status"], "WAIT_FOR_PAY") << open;
    EXPECT_EQ(open["order_amount"], "68.00") << open;
}
