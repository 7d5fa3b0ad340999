// A member books a meeting room in the launched app against the demo gateway on loopback, both on
// the same manual clock: the search from the home page, the login gate on the room, the detail
// with the gateway's amounts, order submission, the contract, and the bill paid from the personal
// balance. The gateway then holds the meeting, and the window no longer offers the room.
#include "AskGateway.h"
#include "LaunchedOnDemoGateway.h"
#include "meetings/rooms/MeetingRoomDetailViewController.h"
#include "meetings/rooms/MeetingRoomViewController.h"
#include "orders/submit/ContractAgreementViewController.h"
#include "orders/submit/PaymentMethodViewController.h"
#include "orders/submit/SubmitOrderViewController.h"

using nlohmann::json;
using testsupport::ask;

class MeetingRoomRoadTest : public LaunchedOnDemoGateway {
protected:
    // Scrolls a table to its end, where the footer buttons and the last rows are.
    void scrollToEnd(ui::ScrollView& table) {
        table.setContentOffset(table.maximumContentOffset());
        settle();
    }
    bool shows(const std::string& text) const { return driver->findText(text).ok(); }
    // The home page's meeting-room tab, then its booking button (titled as the tab once chosen).
    void openSearch() {
        tap("会议室预订");
        if (!driver->topScreenAs<MeetingRoomViewController>()) tapNamed("confrimBookButton");
        ASSERT_TRUE(driver->topScreenAs<MeetingRoomViewController>()) << driver->screenAsText();
    }

    // Tomorrow, 10:00 for two hours, at 国贸大厦.
    void searchTomorrowMorning() {
        tap("选择门店");
        pick("Quorin 国贸大厦");
        tap("预约日期");
        pickDate("2026-03-11");
        tap("起始时间");
        pick("10:00");
        tap("使用时间");
        pick("2");
    }
};

TEST_F(MeetingRoomRoadTest, ARoomBookedForTomorrowMorningAndPaidFromTheBalance) {
    openSearch();
    // Today from the gateway's range, and the next half hour still to come.
    EXPECT_TRUE(shows("2026-03-10")) << driver->screenAsText();
    EXPECT_TRUE(shows("10:00")) << driver->screenAsText();
    searchTomorrowMorning();
    EXPECT_TRUE(shows("2小时")) << driver->screenAsText();

    // The room behind the login gate; signed in, the same tap opens it.
    tap("国贸大会议室");
    signInOnTheLoginScreen();
    ASSERT_TRUE(driver->topScreenAs<MeetingRoomViewController>()) << driver->screenAsText();
    tap("国贸大会议室");
    auto detail = driver->topScreenAs<MeetingRoomDetailViewController>();
    ASSERT_TRUE(detail) << driver->screenAsText();
    EXPECT_EQ(detail->requestDetailsParameters(), (json{{"book_date", "2026-03-11"},
                                                        {"start_time", "10:00"},
                                                        {"end_time", "12:00"},
                                                        {"conference_id", "M110201"},
                                                        {"project_id", "P1102"}}));
    EXPECT_EQ(detail->amountPriceArray(), (std::array<std::string, 2>{"600.00 元", "520.00 元"}));

    tap("提交订单");
    auto submission = driver->topScreenAs<SubmitOrderViewController>();
    ASSERT_TRUE(submission) << driver->screenAsText();
    EXPECT_EQ(submission->totalPriceCents(), 52000);
    EXPECT_EQ(submission->checkDateDictionary(),
              (CheckDateDictionary{"2026-03-11 10:00", "2026-03-11 12:00"}));
    scrollToEnd(*submission->orderTableView());
    tapNamed("contractButton");
    auto contract = driver->topScreenAs<ContractAgreementViewController>();
    ASSERT_TRUE(contract) << driver->screenAsText();
    scrollToEnd(*contract->contractWebView()->scrollView());
    tap("我同意");
    scrollToEnd(*submission->orderTableView());
    tapNamed("nextButton");
    auto payment = driver->topScreenAs<PaymentMethodViewController>();
    ASSERT_TRUE(payment && payment->billId()) << driver->screenAsText();
    EXPECT_EQ(payment->amountText(), "￥520.00");
    scrollToEnd(*payment->paymentTableView());
    tapRow("个人账户余额");
    auto alert = driver->topAlert();
    ASSERT_TRUE(alert) << driver->screenAsText();
    EXPECT_EQ(alert->title, "支付成功，已从个人资金账户支付￥520.00，余额￥760.50");
    ASSERT_TRUE(driver->answerAlert("确定").ok());
    settle();
    EXPECT_EQ(shown()->viewControllers().size(), 1u) << "back at the home page";

    // The gateway holds the meeting, paid, and the window no longer offers the room.
    EXPECT_EQ(ask("QN_APP_PERSON_ACCOUNT", json::object())["account_val"], "760.50");
    json meetings = ask("QN_APP_MY_CONFERENCE", {{"user_id", "10001"}});
    bool booked = false;
    for (const json& meeting : meetings) {
        booked = booked ||
                 (meeting["conference_id"] == "M110201" && meeting["book_date"] == "2026-03-11" &&
                  meeting["conference_start_time"] == "10:00" &&
                  meeting["conference_end_time"] == "12:00");
    }
    EXPECT_TRUE(booked) << meetings;

    openSearch();
    searchTomorrowMorning();
    EXPECT_TRUE(shows("小会议室")) << driver->screenAsText();
    EXPECT_FALSE(shows("国贸大会议室")) << driver->screenAsText();
}
