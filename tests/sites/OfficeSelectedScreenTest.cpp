/*
 * Tests the selected-workplaces screen. It takes the chosen dates and product codes, queries
 * product info and shows one row per product. It then asks the price service on the member's route
 * for all rows at once, and each removal asks again for the rows left. Pricing moves through the
 * Pending, Priced and Failed states of WorkplacePricing, and an answer for an older set of rows is
 * dropped. Submit checks the rows, the sign-in and the pricing state. It then opens the order
 * screen with the rows, the last total in cents and the dates, having written the standard amount
 * to BookStationShareData as rent.
 */
#include "SitesScreenFixture.h"
#include "core/account/QNLoginViewController.h"
#include "core/cache/AppProductLargeAndSmallClass.h"
#include "core/cache/BookStationShareData.h"
#include "core/cache/StationProductType.h"
#include "orders/submit/SubmitOrderViewController.h"
#include "sites/OfficeSelectedTableViewCell.h"
#include "sites/OfficeSelectedViewController.h"

using nlohmann::json;
using testsupport::RecordedRequest;
using testsupport::Reply;
using State = WorkplacePricing::State;

namespace {

// The chosen dates and three product codes, in the shape the group list sends them.
const json kChosen = {{"checkin_date", "2026-03-11"},
                      {"checkout_date", "2026-06-10"},
                      {"product_info",
                       {{{"project_id", "P1101"}, {"product_code", "3F-A01"}},
                        {{"project_id", "P1101"}, {"product_code", "5F-R01"}},
                        {{"project_id", "P1101"}, {"product_code", "5F-R02"}}}},
                      {"temp", "N"}};

// One product row. price, finalPrice and pictures are JSON so a test can pass null or an empty
// array.
json product(const char* id, const char* code, const char* type, json price, json finalPrice,
             json pictures) {
    return {{"project_id", "P1101"},  {"product_id", id},
            {"product_code", code},   {"product_type", type},
            {"product_subtype", "4"}, {"floor_name", "5F"},
            {"price", price},         {"final_price", finalPrice},
            {"deposit", "6800.00"},   {"workbench_small_paths", pictures}};
}

json products() {
    // p1 is discounted with one picture, p2 has no final price and null pictures, and p3 has a
    // final price under its list price and an empty picture array.
    return json::array({product("p1", "3F-A01", "OPEN_STATION", "1200.00", "988.00",
                                {{{"img_path", "/static/products/open-desk.png"}}}),
                        product("p2", "5F-R01", "ROOM", "12345.67", nullptr, nullptr),
                        product("p3", "5F-R02", "ROOM", "2000", "1999.50", json::array())});
}

// A price answer; standard may be null to test a missing amount.
json price(const char* total, json standard) {
    json results = {{"total_price", total}, {"standard_amount", standard}};
    return results;
}

}  // namespace

class OfficeSelectedScreenTest : public SitesScreenFixture {
protected:
    // The member is signed in and the type is OfficeRoom, which sets the title and lets pricing
    // use the member route.
    void SetUp() override {
        SitesScreenFixture::SetUp();
        cacheSites("北京", "Quorin 望京中心");
        signIn();
        BookStationShareData::shareInstance().setStationProductType(OfficeRoom);
        AppProductLargeAndSmallClass::shareInstance().setShareDictionaryWithResult(
            {{{"code", "ROOM"}, {"name", "独立办公室"}}});
    }
    // By default the answer is one project whose product_list holds the three products.
    std::shared_ptr<OfficeSelectedViewController> open(
        Reply list = Reply::envelope(json::array({{{"project_id", "P1101"},
                                                   {"product_list", products()}}}))) {
        gateway.onService("QN_APP_PRODUCT_INFO_QRY", list);
        chosen = std::make_shared<OfficeSelectedViewController>();
        chosen->requestSelectedListDataWithRequestParameters(kChosen);
        return push(chosen);
    }
    std::shared_ptr<OfficeSelectedTableViewCell> row(int index) {
        return std::dynamic_pointer_cast<OfficeSelectedTableViewCell>(
            chosen->selectedListTableView()->cellForRowAtIndexPath({0, index}));
    }
    // Collects the workbench ids of each price request in order. Each entry is one request's
    // comma-joined list.
    std::vector<std::string> pricedIds() const {
        std::vector<std::string> ids;
        for (const auto& request : gateway.requestsFor("QN_APP_GWL_PRICE_QRY")) {
            ids.push_back(request.json.value("workbench_id", ""));
        }
        return ids;
    }
    std::string total() const { return chosen->totalPriceLabel()->text(); }
    // Swipes left, runs the loop through the slide so the delete button is in place, then taps it.
    void removeRow(int index) {
        auto cell = row(index);
        ASSERT_TRUE(cell);
        ASSERT_TRUE(driver->swipe(driver::SwipeDirection::Left, cell).ok());
        loop().advance(OfficeSelectedTableViewCell::kSlideDuration);
        settle();
        tapView(cell->deleteButton);
    }
    void submit() { tap("提交订单"); }

    std::shared_ptr<OfficeSelectedViewController> chosen;
};

TEST_F(OfficeSelectedScreenTest, TheChosenWorkplacesShowWithTheirTotalFromTheMembersRoute) {
    gateway.onService("QN_APP_GWL_PRICE_QRY", Reply::envelope(price("31364.00", "23364.00")));
    open();
    EXPECT_EQ(driver->title(), "预订独立办公室");
    EXPECT_TRUE(shows("  Quorin 望京中心")) << screen();
    ASSERT_EQ(chosen->selectedListDataArray().size(), 3u);
    // One price request covers all three ids, joined by commas in row order.
    EXPECT_EQ(pricedIds(), std::vector<std::string>{"p1,p2,p3"});
    auto sent = gateway.lastRequest("QN_APP_GWL_PRICE_QRY");
    // Pricing goes on the member route and carries the signed-in token.
    EXPECT_EQ(sent->path, testsupport::FakeGateway::kOauthRoute);
    EXPECT_EQ(sent->header("oauth_token"), "token-1");
    EXPECT_EQ(sent->json["checkin_date"], "2026-03-11");
    EXPECT_EQ(sent->json["checkout_date"], "2026-06-10");
    EXPECT_EQ(sent->json["temp"], "N");

    EXPECT_FALSE(chosen->bottomView()->isHidden());
    EXPECT_EQ(total(), "总计:   ￥31364.00");
    EXPECT_TRUE(shows("总计:   ￥31364.00")) << screen();
    // The rent saved is standard_amount (23364), not the total (31364).
    EXPECT_EQ(BookStationShareData::shareInstance().totalRentPrice(), 23364.0);

    // Rent: the final price, else the list price, every digit kept; pictures or the placeholder.
    EXPECT_EQ(row(0)->priceLabel->text(), "988");
    EXPECT_EQ(row(1)->priceLabel->text(), "12345.67");
    EXPECT_EQ(row(2)->priceLabel->text(), "1999.5");
    // The deposit is shown exactly as sent.
    EXPECT_EQ(row(1)->depositPriceLabel->text(), "6800.00");
    // Subtype and kind name, a line break, then floor and code.
    EXPECT_EQ(row(1)->productTypeLabel->text(), "4 人独立办公室 \n5F, 5F-R01");
    EXPECT_EQ(row(0)->productImageView->imageUrl(), gateway.url("/static/products/open-desk.png"));
    // Null pictures and an empty array both leave no URL and show the "img-title-bg" placeholder.
    for (int i : {1, 2}) {
        EXPECT_EQ(row(i)->productImageView->imageUrl(), "");
        ASSERT_TRUE(row(i)->productImageView->image());
        EXPECT_EQ(row(i)->productImageView->image()->name(), "img-title-bg");
    }
}

TEST_F(OfficeSelectedScreenTest, RemovingPricesTheRestAndSubmitHandsTheLastTotalOn) {
    // Answers by id list, so the reprice after p2 is removed gets a different total.
    gateway.onService("QN_APP_GWL_PRICE_QRY", [](const RecordedRequest& request) {
        return request.json["workbench_id"] == "p1,p3"
                   ? Reply::envelope(price("131072.01", "120000.00"))
                   : Reply::envelope(price("31364.00", "23364.00"));
    });
    open();
    removeRow(1);
    EXPECT_EQ(pricedIds(), (std::vector<std::string>{"p1,p2,p3", "p1,p3"}));
    EXPECT_EQ(total(), "总计:   ￥131072.01");

    submit();
    auto submission = driver->topScreenAs<SubmitOrderViewController>();
    ASSERT_TRUE(submission) << screen();
    // The submission gets the two remaining products in row order.
    ASSERT_EQ(submission->orderListArray().size(), 2u);
    EXPECT_EQ(submission->orderListArray()[0], products()[0]);
    EXPECT_EQ(submission->orderListArray()[1], products()[2]);
    // Parsing 131072.01 straight to cents gives 13107201; going through a float would give
    // 131072.015625.
    EXPECT_EQ(submission->totalPriceCents(), 13107201) << "131072.01, not 131072.015625";
    EXPECT_EQ(submission->amountPriceArray()[0], "¥131072.01");
    EXPECT_EQ(submission->checkDateDictionary(), (CheckDateDictionary{"2026-03-11", "2026-06-10"}));
    // Rent comes from the standard amount of the last answer.
    EXPECT_EQ(BookStationShareData::shareInstance().totalRentPrice(), 120000.0);
}

TEST_F(OfficeSelectedScreenTest, AnAnswerOvertakenByARemovalIsDropped) {
    // Keeps the first price answer back until it is released.
    HeldAnswer firstAnswer;
    gateway.onService("QN_APP_GWL_PRICE_QRY", [&firstAnswer](const RecordedRequest& request) {
        if (request.json["workbench_id"] == "p1,p2,p3") {
            firstAnswer.wait();
            return Reply::envelope(price("31364.00", "23364.00"));
        }
        return Reply::envelope(price("8800.00", "6600.00"));
    });
    gateway.onService("QN_APP_PRODUCT_INFO_QRY",
                      Reply::envelope(json::array({{{"product_list", products()}}})));
    // Built and pushed by hand. runUntil steps the loop only until its condition holds, so the
    // test can act while the first answer is held.
    chosen = std::make_shared<OfficeSelectedViewController>();
    chosen->requestSelectedListDataWithRequestParameters(kChosen);
    navigation->pushViewController(chosen, false);
    ASSERT_TRUE(
        loop().runUntil([&] { return gateway.requestsFor("QN_APP_GWL_PRICE_QRY").size() == 1; }));
    ASSERT_TRUE(loop().runUntil([&] { return row(1) != nullptr; }));
    // The first request is out, so the state is Pending.
    EXPECT_EQ(chosen->pricing().state(), State::Pending);

    // The member removes a workplace while the first price is on its way.
    auto cell = row(1);
    ASSERT_TRUE(driver->swipe(driver::SwipeDirection::Left, cell).ok());
    loop().advance(OfficeSelectedTableViewCell::kSlideDuration);
    ASSERT_TRUE(driver->tap(cell->deleteButton).ok());
    // The second request, for the two rows left, is answered first and sets Priced at 8800.00.
    ASSERT_TRUE(loop().runUntil([&] { return chosen->pricing().state() == State::Priced; }));
    EXPECT_EQ(total(), "总计:   ￥8800.00");

    // The older answer arrives afterwards and changes nothing: the priced cents stay at 880000,
    // which is 8800.00.
    firstAnswer.release();
    settle();
    EXPECT_EQ(total(), "总计:   ￥8800.00") << "the older total came last and counts for nothing";
    EXPECT_EQ(chosen->pricing().price()->totalCents, 880000);
    submit();
    auto submission = driver->topScreenAs<SubmitOrderViewController>();
    ASSERT_TRUE(submission) << screen();
    EXPECT_EQ(submission->totalPriceCents(), 880000);
}

TEST_F(OfficeSelectedScreenTest, SubmitWaitsForAPendingPriceAndRefusesAFailedOne) {
    HeldAnswer reprice;
    // Decides whether the held reprice is refused or answered.
    std::atomic<bool> refuse{false};
    gateway.onService("QN_APP_GWL_PRICE_QRY", [&](const RecordedRequest& request) {
        if (request.json["workbench_id"] == "p1,p2,p3")
            return Reply::envelope(price("31364.00", "23364.00"));
        reprice.wait();
        return refuse ? Reply::failure("2002") : Reply::envelope(price("100.00", "100.00"));
    });
    open();
    ASSERT_FALSE(chosen->bottomView()->isHidden());
    auto cell = row(0);
    ASSERT_TRUE(driver->swipe(driver::SwipeDirection::Left, cell).ok());
    loop().advance(OfficeSelectedTableViewCell::kSlideDuration);
    ASSERT_TRUE(driver->tap(cell->deleteButton).ok());
    // Waits until the reprice request is out and held.
    ASSERT_TRUE(
        loop().runUntil([&] { return gateway.requestsFor("QN_APP_GWL_PRICE_QRY").size() == 2; }));
    auto tapped = driver->tapText("提交订单");
    ASSERT_TRUE(tapped.ok()) << screen();
    ASSERT_TRUE(loop().runUntil([&] { return alert().has_value(); }));
    // Submitting while a price is pending alerts and stays on this screen.
    EXPECT_EQ(alert()->message, "正在查询价格，请稍候");
    ASSERT_TRUE(driver->answerAlert("OK").ok());
    EXPECT_EQ(navigation->topViewController(), chosen);

    // A refused reprice alerts, the total shows "--", and submit is refused with the failed-price
    // message.
    refuse = true;
    reprice.release();
    settle();
    EXPECT_EQ(drainAlerts(), std::vector<std::string>{"没有空余的工位或会议室"});
    EXPECT_EQ(total(), "总计:   ￥--");
    submit();
    EXPECT_EQ(drainAlerts(), std::vector<std::string>{"价格查询失败，请返回上一页面重试"});
    EXPECT_EQ(navigation->topViewController(), chosen);
}

TEST_F(OfficeSelectedScreenTest, AnAnswerWithoutBothAmountsKeepsTheBarHiddenAndSaysSo) {
    // Each answer lacks a usable standard amount or total. The state becomes Failed, the bar stays
    // hidden and an alert explains.
    const std::pair<const char*, json> answers[] = {
        {"no standard amount", {{"total_price", "204.00"}}},
        {"standard amount null", price("204.00", nullptr)},
        {"a total that is no amount", price("两百", "204.00")},
    };
    for (const auto& [name, results] : answers) {
        SCOPED_TRACE(name);
        gateway.onService("QN_APP_GWL_PRICE_QRY", Reply::envelope(results));
        open();
        EXPECT_EQ(drainAlerts(), std::vector<std::string>{"价格查询失败，请返回上一页面重试"});
        EXPECT_TRUE(chosen->bottomView()->isHidden());
        EXPECT_EQ(chosen->pricing().state(), State::Failed);
        navigation->popToRootViewController(false);
        settle();
    }
}

TEST_F(OfficeSelectedScreenTest, RemovingEveryWorkplaceShowsZeroAndSubmitLeadsBack) {
    gateway.onService("QN_APP_GWL_PRICE_QRY", Reply::envelope(price("31364.00", "23364.00")));
    // A plain screen under the list gives the empty submit somewhere to go back to.
    auto groups = push(std::make_shared<ui::ViewController>());
    open();
    for (int i = 0; i < 3; ++i) removeRow(0);
    // Each removal reprices the rows left. Removing the last row asks nothing more, so there are
    // three requests in all.
    EXPECT_EQ(pricedIds(), (std::vector<std::string>{"p1,p2,p3", "p2,p3", "p3"}));
    EXPECT_TRUE(chosen->selectedListDataArray().empty());
    // With no rows the label reads "￥0" without the total prefix.
    EXPECT_EQ(total(), "￥0");
    EXPECT_FALSE(chosen->bottomView()->isHidden()) << "once shown, the bar stays";
    submit();
    // Submitting with no rows alerts and pops back to the screen underneath.
    EXPECT_EQ(drainAlerts(), std::vector<std::string>{"请返回订位页面选择工位"});
    EXPECT_EQ(navigation->topViewController(), groups);
}

TEST_F(OfficeSelectedScreenTest, SubmitWhileSignedOutOpensTheLogin) {
    gateway.onService("QN_APP_GWL_PRICE_QRY", Reply::envelope(price("31364.00", "23364.00")));
    open();
    // Signs out after pricing, so submit finds no member and opens the login screen.
    QNLoginStatus::sharedInstance().logout();
    submit();
    EXPECT_TRUE(driver->topScreenAs<QNLoginViewController>()) << screen();
}

TEST_F(OfficeSelectedScreenTest, NoWorkplacesInTheAnswerMeansNoRowsAndNoPriceRequest) {
    // Four answers that carry no usable product list.
    const std::pair<const char*, json> answers[] = {
        {"no result", json::array()},
        {"no product list", json::array({{{"project_id", "P1101"}}})},
        {"an empty product list", json::array({{{"product_list", json::array()}}})},
        {"a product list of another kind", json::array({{{"product_list", "3F-A01"}}})},
    };
    for (const auto& [name, results] : answers) {
        SCOPED_TRACE(name);
        open(Reply::envelope(results));
        EXPECT_TRUE(chosen->selectedListDataArray().empty());
        EXPECT_TRUE(pricedIds().empty());
        EXPECT_TRUE(chosen->bottomView()->isHidden());
        navigation->popToRootViewController(false);
        settle();
    }
    // A refused product-info query alerts once and no price request follows.
    open(Reply::failure("2001"));
    EXPECT_EQ(drainAlerts(), std::vector<std::string>{"记录不存在"});
    EXPECT_TRUE(pricedIds().empty());
}
