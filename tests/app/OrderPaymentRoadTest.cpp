// A desk booked through to payment in the whole app against the demo gateway on loopback: the
// order form, the lease contract, the quick order, and the bill paid from the company balance,
// in the simulated wallet (which comes back through the app's URL) and by the simulated card.
// The bill shows as paid in the gateway.
#include <chrono>
#include <cstdio>

#include "AskGateway.h"
#include "LaunchedOnDemoGateway.h"
#include "core/cache/BookStationShareData.h"
#include "core/cache/ProjectListData.h"
#include "core/cache/StationProductType.h"
#include "core/platformlibs/PaymentSimulation.h"
#include "core/platformlibs/SimulatedCardPaymentApi.h"
#include "core/platformlibs/SimulatedWalletApi.h"
#include "foundation/Json.h"
#include "orders/submit/ContractAgreementViewController.h"
#include "orders/submit/PaymentMethodViewController.h"
#include "orders/submit/SubmitOrderViewController.h"

using nlohmann::json;
using testsupport::ask;

namespace {

// "yyyy-MM-dd" moved on by `days`.
std::string plusDays(const std::string& date, int days) {
    int y = 0, m = 0, d = 0;
    std::sscanf(date.c_str(), "%d-%d-%d", &y, &m, &d);
    std::chrono::sys_days day = std::chrono::year_month_day{
        std::chrono::year(y), std::chrono::month(unsigned(m)), std::chrono::day(unsigned(d))};
    std::chrono::year_month_day moved{day + std::chrono::days(days)};
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", int(moved.year()), unsigned(moved.month()),
                  unsigned(moved.day()));
    return text;
}

}  // namespace

class OrderPaymentRoadTest : public LaunchedOnDemoGateway {
protected:
    void SetUp() override {
        LaunchedOnDemoGateway::SetUp();
        // The wallet and the card as the program has them: the demo gateway's simulated ones.
        WalletApi::setCurrent(SimulatedWalletApi::create());
        CardPaymentApi::setCurrent(SimulatedCardPaymentApi::create());
        signIn();
    }

    // The booking screens' hand-over of the desk `code` at 望京中心 for `months` months.
    std::shared_ptr<SubmitOrderViewController> bookDesk(const std::string& code, int months) {
        std::string checkin = ask("QN_APP_BOOKTIME_SCOPE",
                                  {{"booktime_type", "BOOK_RANGE_ROOM_STATION"}})["start_date"];
        std::string checkout = plusDays(checkin, months == 1 ? 0 : months * 30 - 15);
        json rows = ask("QN_APP_PRODUCT_INFO_QRY",
                        {{"product_info", {{{"project_id", "P1101"}, {"product_code", code}}}},
                         {"checkin_date", checkin},
                         {"checkout_date", checkout},
                         {"temp", "N"}})[0]["product_list"];
        json price = ask("QN_APP_GWL_PRICE_QRY", {{"workbench_id", rows[0]["product_id"]},
                                                  {"checkin_date", checkin},
                                                  {"checkout_date", checkout},
                                                  {"temp", "N"}});
        EXPECT_EQ(price["lease_count"], months);
        auto& booking = BookStationShareData::shareInstance();
        booking.setStationProductType(OpenStation);
        booking.setBookStationMonths(months);
        booking.setTotalRentPrice(*foundation::Json::amount(price, "standard_amount"));
        ProjectListData::shareInstance().setNowHomePageSelectedProjectName("望京中心");
        auto screen = std::make_shared<SubmitOrderViewController>();
        screen->loadOrderTableViewWithOrderData(
            {.orderRows = {rows.begin(), rows.end()},
             .totalPriceCents = *foundation::Json::amountCents(price, "total_price"),
             .checkDateDictionary = {checkin, checkout}});
        shown()->pushViewController(screen, false);
        settle();
        return screen;
    }

    void tapFooter(SubmitOrderViewController& screen, const std::string& name) {
        auto& table = *screen.orderTableView();
        table.setContentOffset(table.maximumContentOffset());
        settle();
        tapNamed(name);
    }

    // Agrees to the contract and goes on to the payment screen, which makes the order.
    std::shared_ptr<PaymentMethodViewController> agreeAndOrder(SubmitOrderViewController& screen) {
        tapFooter(screen, "contractButton");
        auto contract = driver->topScreenAs<ContractAgreementViewController>();
        EXPECT_TRUE(contract);
        if (!contract) return nullptr;
        EXPECT_EQ(driver->title(), "工位租赁合同");
        auto scroll = contract->contractWebView()->scrollView();
        scroll->setContentOffset(scroll->maximumContentOffset());
        settle();
        tap("我同意");
        tapFooter(screen, "nextButton");
        auto payment = driver->topScreenAs<PaymentMethodViewController>();
        EXPECT_TRUE(payment && payment->billId()) << driver->screenAsText();
        return payment;
    }

    // Taps a way to pay; the title of the result alert, which is then closed.
    std::string pay(PaymentMethodViewController& payment, const std::string& way) {
        auto& table = *payment.paymentTableView();
        table.setContentOffset(table.maximumContentOffset());
        settle();
        tapRow(way);
        auto alert = driver->topAlert();
        EXPECT_TRUE(alert) << driver->screenAsText();
        if (!alert) return "";
        EXPECT_TRUE(driver->answerAlert("确定").ok());
        settle();
        return alert->title;
    }

    json orderOf(const PaymentMethodViewController& payment) {
        json orders =
            ask("QN_APP_ORDER_LIST", {{"order_status", "ELSE"}, {"page_size", 100}})["orders"];
        json waiting = ask("QN_APP_ORDER_LIST", {{"order_status", "WAIT_FOR_PAY"}})["orders"];
        orders.insert(orders.end(), waiting.begin(), waiting.end());
        for (const json& order : orders) {
            if ("订单编号:" + order["order_number"].get<std::string>() ==
                payment.orderNumLabel()->text()) {
                return ask("QN_APP_ORDER_INFO", {{"order_header_id", order["order_header_id"]}});
            }
        }
        ADD_FAILURE() << "no order " << payment.orderNumLabel()->text();
        return json();
    }
};

TEST_F(OrderPaymentRoadTest, ADeskPaidFromTheCompanyBalance) {
    std::string before = ask("QN_APP_SCORE_SUM", json::object())["account_val"];
    auto screen = bookDesk("3F-A01", 1);
    auto payment = agreeAndOrder(*screen);
    ASSERT_TRUE(payment);
    EXPECT_EQ(payment->amountText(), "￥2188.00");
    EXPECT_EQ(pay(*payment, "公司账户余额"),
              "支付成功，已从公司资金账户支付￥2188.00，余额￥49812.00");
    EXPECT_EQ(before, "52000.00");
    EXPECT_EQ(ask("QN_APP_SCORE_SUM", json::object())["account_val"], "49812.00");
    EXPECT_EQ(shown()->viewControllers().size(), 1u) << "back at the root";
    EXPECT_EQ(orderOf(*payment)["order_status"], "ALL_PAID");
}

TEST_F(OrderPaymentRoadTest, ADeskPaidMonthByMonthInTheSimulatedWallet) {
    auto screen = bookDesk("3F-A03", 3);
    screen->changePaymentTypeWithSelectedTypeNum(1);
    settle();
    EXPECT_EQ(screen->amountPriceArray()[1], "¥2188.00");
    auto payment = agreeAndOrder(*screen);
    ASSERT_TRUE(payment);
    EXPECT_EQ(payment->amountText(), "￥2188.00");

    // The member cancels in the wallet app and comes back; the bill stays open.
    ASSERT_TRUE(PaymentSimulation::shared().chooseWalletOutcome("cancel"));
    EXPECT_EQ(pay(*payment, "支付宝"), "支付已取消");
    EXPECT_EQ(driver->topScreen(), payment);
    EXPECT_EQ(orderOf(*payment)["order_status"], "WAIT_FOR_PAY");

    // Then pays: the wallet settles the signed order, and the first of three bills is paid.
    EXPECT_EQ(pay(*payment, "支付宝"), "支付成功");
    EXPECT_EQ(shown()->viewControllers().size(), 1u);
    json order = orderOf(*payment);
    EXPECT_EQ(order["order_status"], "PTLY_PD");
    EXPECT_EQ(order["bill_amount"], "988.00") << "the next month is the one to pay";
}

TEST_F(OrderPaymentRoadTest, ADeskPaidByTheSimulatedCardAfterAFailure) {
    auto screen = bookDesk("3F-A04", 1);
    auto payment = agreeAndOrder(*screen);
    ASSERT_TRUE(payment);
    ASSERT_TRUE(PaymentSimulation::shared().chooseCardOutcome("fail"));
    EXPECT_EQ(pay(*payment, "银联卡"), "支付失败");
    EXPECT_EQ(orderOf(*payment)["order_status"], "WAIT_FOR_PAY");
    EXPECT_EQ(pay(*payment, "银联卡"), "支付成功");
    EXPECT_EQ(orderOf(*payment)["order_status"], "ALL_PAID");
}
