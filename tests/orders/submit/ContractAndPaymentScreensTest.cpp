// The lease contract page and the payment-method screen as a member uses them.
#include <sstream>

#include "OrderScreensSupport.h"
#include "RecordingCardPaymentApi.h"
#include "RecordingWalletApi.h"
#include "ScreenFixture.h"
#include "orders/submit/ContractAgreementViewController.h"
#include "orders/submit/OrderTableAmountClassCell.h"
#include "orders/submit/PaymentMethodViewController.h"
#include "ui/ProgressHUD.h"

using namespace orderscreens;

namespace {

// A contract of `paragraphs` paragraphs, long enough to scroll from about 15 on a small phone.
std::string contract(int paragraphs) {
    // Builds the contract HTML with one numbered paragraph per clause after the heading.
    std::ostringstream html;
    html << "<h1>工位租赁合同</h1>";
    for (int i = 1; i <= paragraphs; ++i) html << "<p>第" << i << "条 甲乙双方约定的条款。</p>";
    return html.str();
}

}  // namespace

// Opens the contract page against a chosen reply and counts how often its agree callback runs.
class ContractPageTest : public ScreenFixture {
protected:
    // Registers the reply before the page asks for it, and resets the count so every open starts
    // from zero agreements.
    std::shared_ptr<ContractAgreementViewController> open(testsupport::Reply answer) {
        gateway.onService("QN_APP_CONTRACT_AGREEMENT", answer);
        agreed = 0;
        page = std::make_shared<ContractAgreementViewController>();
        page->requestContractWithRequestParameters({{"project_id", "P1101"}}, [this] { ++agreed; });
        return push(page);
    }
    bool canAgree() const { return page->agreeButton()->isEnabled(); }
    // One swipe; the loop is then advanced so the flick's motion runs out before the button is
    // checked.
    void flickUp() {
        ASSERT_TRUE(driver->swipe(driver::SwipeDirection::Up, page->contractWebView()).ok());
        settle();
        loop().advance(5);
        settle();
    }

    std::shared_ptr<ContractAgreementViewController> page;
    int agreed = 0;
};

TEST_F(ContractPageTest, AShortContractCanBeAgreedToAtOnce) {
    open(
        Reply::envelope({{"contract_title", "会议室使用协议"}, {"contract_content", contract(2)}}));
    EXPECT_EQ(driver->title(), "会议室使用协议");
    // The contract is fetched on the open route, since this fixture does not sign in.
    EXPECT_EQ(gateway.lastRequest("QN_APP_CONTRACT_AGREEMENT")->path,
              testsupport::FakeGateway::kOpenRoute);
    EXPECT_TRUE(canAgree());
    tap("我同意");
    EXPECT_EQ(agreed, 1);
    // Agreeing runs the callback once and also pops the page.
    EXPECT_EQ(topScreen(), root) << "the page closed itself";
}

TEST_F(ContractPageTest, ALongContractWaitsUntilItsEndHasBeenInView) {
    open(Reply::envelope({{"contract_title", "工位租赁合同"}, {"contract_content", contract(60)}}));
    EXPECT_FALSE(canAgree());
    EXPECT_FALSE(driver->tapText("我同意").ok()) << "disabled";
    flickUp();
    // Sixty paragraphs run past one flick, so the end has not yet been seen.
    EXPECT_FALSE(canAgree()) << "one flick does not reach the end";
    // Scrolled to the end slowly, without a flick, it counts as read too.
    auto scroll = page->contractWebView()->scrollView();
    scroll->setContentOffset(scroll->maximumContentOffset());
    settle();
    EXPECT_TRUE(canAgree());
    scroll->setContentOffset({0, 0});
    // Once enabled, the button stays enabled even after scrolling back to the top.
    EXPECT_TRUE(canAgree()) << "never taken back";
    tap("我同意");
    EXPECT_EQ(agreed, 1);
}

// For every kind of failed reply, the page keeps its own title, never enables agreeing and shows
// no alert.
TEST_F(ContractPageTest, NoContractNoAgreement) {
    struct Case {
        const char* name;
        Reply answer;
    };
    const Case cases[] = {
        {"refused", Reply::failure("2001")},
        {"results null", Reply::envelope(nullptr)},
        {"no content", Reply::envelope({{"contract_title", "工位租赁合同"}})},
        {"not JSON", Reply::malformed()},
        {"server down", Reply::text("down", "text/plain", 503)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(c.answer);
        EXPECT_EQ(driver->title(), "租赁合同");
        flickUp();
        EXPECT_FALSE(canAgree());
        EXPECT_EQ(ui::AlertQueue::shared().current(), nullptr) << "only logged";
        // The page is popped between cases so the next open pushes a fresh one.
        navigation->popViewController(false);
        settle();
        EXPECT_EQ(agreed, 0);
    }
}

// A status of "y" counts as success, and a title that is null or a number leaves the default title
// in place.
TEST_F(ContractPageTest, ALowerCaseYesIsAcceptedAndATitleThatIsNoTextKeepsThePagesOwn) {
    open(Reply::json(
        {{"status", "y"},
         {"results", {{"contract_title", nullptr}, {"contract_content", contract(1)}}}}));
    EXPECT_EQ(driver->title(), "租赁合同");
    EXPECT_TRUE(canAgree());
    navigation->popViewController(false);
    open(Reply::envelope({{"contract_title", 42}, {"contract_content", contract(1)}}));
    EXPECT_EQ(driver->title(), "租赁合同");
}

class PaymentScreenTest : public ScreenFixture {
protected:
    // Signs in, records wallet and card payments, lets validation pass, and pushes a plain middle
    // screen.
    void SetUp() override {
        ScreenFixture::SetUp();
        signIn();
        wallet = std::make_shared<testsupport::RecordingWalletApi>();
        card = std::make_shared<testsupport::RecordingCardPaymentApi>();
        WalletApi::setCurrent(wallet);
        CardPaymentApi::setCurrent(card);
        gateway.onService("QN_APP_PAY_VALIDATE", Reply::envelope({{"validate_status", "Y"}}));
        // The balance reply's text becomes the title of the result alert.
        gateway.onService(
            "QN_APP_ACCOUNT_PAY",
            Reply::envelope({{"pay_info", "支付成功，已从个人资金账户支付￥131072.01"}}));
        // The screen sits one above the root of its stack.
        middle = push(std::make_shared<ui::ViewController>());
    }

    std::shared_ptr<PaymentMethodViewController> open(Reply quickOrder) {
        gateway.onService("QN_APP_QUICK_ORDER", quickOrder);
        screen = std::make_shared<PaymentMethodViewController>();
        screen->requestQuickOrderDataWithParameters({{"workbench_id", "W110101"}});
        screen->loadOrderTableViewWithOrderData(
            deskBooking().orderRows, {"2026-03-11", "2026-06-10"},
            {.stationProductType = OpenStation, .projectName = "望京中心"});
        return push(screen);
    }

    // Reads an amount row from section 1, or returns an empty string when that row is not an
    // amount cell.
    std::string amountRow(int row) {
        auto cell = std::dynamic_pointer_cast<OrderTableAmountClassCell>(
            screen->paymentTableView()->cellForRowAtIndexPath({1, row}));
        return cell ? cell->amountLabel()->text() : "";
    }

    // Scrolls to the bottom so the way rows exist before a row is tapped by name.
    void tapWay(const std::string& name) {
        auto& table = *screen->paymentTableView();
        table.setContentOffset(table.maximumContentOffset());
        settle();
        tapRow(name);
    }

    std::shared_ptr<testsupport::RecordingWalletApi> wallet;
    std::shared_ptr<testsupport::RecordingCardPaymentApi> card;
    std::shared_ptr<ui::ViewController> middle;
    std::shared_ptr<PaymentMethodViewController> screen;
};

// Lays out the screen before the quick order answer arrives, then pushes it so the answer lands.
TEST_F(PaymentScreenTest, BeforeTheBillOnlyTheOrderAndZeroAmountsShow) {
    gateway.onService(
        "QN_APP_QUICK_ORDER",
        Reply::envelope({{"order_num", "QN1"}, {"bill_id", "BL1"}, {"bill_amount", "1"}}));
    screen = std::make_shared<PaymentMethodViewController>();
    screen->requestQuickOrderDataWithParameters({{"workbench_id", "W110101"}});
    screen->loadOrderTableViewWithOrderData(deskBooking().orderRows, {}, {});
    // The answer comes on a later turn of the loop: this is the screen before it.
    screen->view()->layoutIfNeeded();
    EXPECT_EQ(screen->title(), "支付方式");
    // Without a bill the table has only two sections; the ways section appears once the answer has
    // come.
    EXPECT_EQ(screen->paymentTableView()->numberOfSections(), 2);
    EXPECT_EQ(amountRow(0), "总金额   ￥0.00");
    EXPECT_EQ(screen->orderNumLabel()->text(), "");
    // A single overlay covers the screen while the order is awaited, and it is gone once the
    // answer arrives.
    EXPECT_EQ(ui::ProgressHUD::allFor(*screen->view()).size(), 1u);
    push(screen);
    EXPECT_EQ(screen->orderNumLabel()->text(), "订单编号:QN1");
    EXPECT_EQ(screen->paymentTableView()->numberOfSections(), 3);
    EXPECT_TRUE(ui::ProgressHUD::allFor(*screen->view()).empty());
}

TEST_F(PaymentScreenTest, TheBillShowsToTheCentAndIsPaidFromTheBalance) {
    // The amount arrives as text and is shown with both decimals in both the total and the payable
    // rows.
    open(Reply::envelope({{"order_num", "QN1"}, {"bill_id", "BL1"}, {"bill_amount", "131072.01"}}));
    EXPECT_EQ(amountRow(0), "总金额   ￥131072.01");
    EXPECT_EQ(amountRow(1), "应付金额   ￥131072.01");
    // Signed in, the quick order goes through the oauth route, not the open route used by the
    // contract.
    EXPECT_EQ(gateway.lastRequest("QN_APP_QUICK_ORDER")->path,
              testsupport::FakeGateway::kOauthRoute);
    tapWay("个人账户余额");
    auto shown = alert();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->title, "支付成功，已从个人资金账户支付￥131072.01");
    EXPECT_EQ(ui::ProgressHUD::allFor(*screen->view()).size(), 1u) << "until the alert is closed";
    ASSERT_TRUE(driver->answerAlert("确定").ok());
    settle();
    EXPECT_EQ(topScreen(), root) << "back to the root of the stack";
    EXPECT_EQ(gateway.lastRequest("QN_APP_ACCOUNT_PAY")->json["pay_type"], "pay-PERSONALACCOUNT");
}

// A null amount shows as 0.00, and the wallet refuses before any validation request or wallet
// call, leaving the screen open.
TEST_F(PaymentScreenTest, ABillWithoutAnAmountIsNotPaidByWallet) {
    open(Reply::envelope({{"order_num", "QN1"}, {"bill_id", "BL1"}, {"bill_amount", nullptr}}));
    EXPECT_EQ(amountRow(0), "总金额   ￥0.00");
    tapWay("支付宝");
    EXPECT_TRUE(wallet->payments.empty());
    EXPECT_FALSE(gateway.lastRequest("QN_APP_PAY_VALIDATE"));
    EXPECT_EQ(alert()->title, "支付失败");
    ASSERT_TRUE(driver->answerAlert("确定").ok());
    settle();
    EXPECT_EQ(topScreen(), screen);
}

// An empty bill id still brings up the ways, but pay() returns false and nothing is validated.
TEST_F(PaymentScreenTest, AnEmptyBillIdShowsTheWaysButPaysNothing) {
    open(Reply::envelope({{"order_num", "QN1"}, {"bill_id", ""}, {"bill_amount", "1.00"}}));
    EXPECT_EQ(screen->paymentTableView()->numberOfSections(), 3);
    tapWay("个人账户余额");
    EXPECT_FALSE(screen->pay());
    EXPECT_FALSE(gateway.lastRequest("QN_APP_PAY_VALIDATE"));
}

// Failure 2002 shows its own message, and neither a ways section nor an overlay is left.
TEST_F(PaymentScreenTest, ARefusedOrderShowsItsErrorAndNoWayToPay) {
    open(Reply::failure("2002"));
    EXPECT_EQ(drainAlerts(), std::vector<std::string>{"没有空余的工位或会议室"});
    EXPECT_EQ(screen->paymentTableView()->numberOfSections(), 2);
    EXPECT_TRUE(ui::ProgressHUD::allFor(*screen->view()).empty());
    // The order is asked for once per screen.
    screen->requestQuickOrderDataWithParameters({{"workbench_id", "W110101"}});
    settle();
    EXPECT_EQ(gateway.requestsFor("QN_APP_QUICK_ORDER").size(), 1u);
}
