// A member books a long-term desk and a site visit in the app launched as the program launches
// it, against the demo gateway on loopback, both on the same manual clock.
#include "LaunchedOnDemoGateway.h"
#include "orders/submit/SubmitOrderViewController.h"
#include "sites/OfficeSelectedViewController.h"

using nlohmann::json;

class BookingRoadTest : public LaunchedOnDemoGateway {};

TEST_F(BookingRoadTest, FromTheHomePageToOrderSubmissionWithTheGatewaysTotalAndTheLeaseDates) {
    tap("选择城市");
    pick("北京");
    tap("选择门店");
    pick("Quorin 望京中心");
    tap("预订开放工位");
    ASSERT_EQ(driver->title(), "预订开放工位");
    // The first bookable day comes from the gateway's clock: tomorrow.
    EXPECT_TRUE(driver->findText("2026-03-11").ok()) << driver->screenAsText();
    tap("租赁时间");
    pick("3");
    EXPECT_TRUE(driver->findText("3 月 (2026-06-10)").ok()) << driver->screenAsText();

    tap("下一步");
    EXPECT_TRUE(driver->findText("¥988.00/月").ok()) << driver->screenAsText();
    EXPECT_FALSE(driver->findText("8 人独立办公室").ok()) << "an open desk lists open desks only";
    tap("+");
    tap("+");
    tap("下一步");
    signInOnTheLoginScreen();
    tap("下一步");
    auto chosen = driver->topScreenAs<OfficeSelectedViewController>();
    ASSERT_TRUE(chosen) << driver->screenAsText();
    // Two desks for three months at 988.00 and their deposits of 1200.00.
    EXPECT_TRUE(driver->findText("总计:   ￥8328.00").ok()) << driver->screenAsText();

    tap("提交订单");
    auto submission = driver->topScreenAs<SubmitOrderViewController>();
    ASSERT_TRUE(submission) << driver->screenAsText();
    EXPECT_EQ(submission->totalPriceCents(), 832800);
    EXPECT_EQ(submission->checkDateDictionary(), (CheckDateDictionary{"2026-03-11", "2026-06-10"}));
    ASSERT_EQ(submission->orderListArray().size(), 2u);
    EXPECT_EQ(submission->orderListArray()[0]["product_id"], "W110101");
    EXPECT_EQ(submission->orderListArray()[1]["product_id"], "W110103");
    EXPECT_EQ(submission->orderListArray()[0]["project_id"], "P1101");
    EXPECT_EQ(BookStationShareData::shareInstance().bookStationMonths(), 3);
    EXPECT_EQ(BookStationShareData::shareInstance().totalRentPrice(), 5928.0);
}

TEST_F(BookingRoadTest, AVisitIsBookedForTheNextStartTimeOfToday) {
    tap("预约参观");
    tapNamed("confrimBookButton");
    signInOnTheLoginScreen();
    tapNamed("confrimBookButton");
    ASSERT_EQ(driver->title(), "预约参观") << driver->screenAsText();
    EXPECT_TRUE(driver->findText("10:00").ok()) << driver->screenAsText();
    tap("确认提交");
    auto shown = driver->topAlert();
    ASSERT_TRUE(shown) << driver->screenAsText();
    EXPECT_EQ(shown->message, "预约成功，我们将尽快与您联系");
    ASSERT_TRUE(driver->answerAlert("OK").ok());
    settle();
    EXPECT_NE(driver->title(), "预约参观");
}
