// The balances screen, its two panels and the hand-off to the top-up.
#include <atomic>

#include "OrderScreensSupport.h"
#include "ScreenFixture.h"
#include "orders/balances/ConferenceTopupViewController.h"
#include "orders/balances/MyQNOrderAccountView.h"
#include "orders/balances/MyQNOrderAccountViewController.h"
#include "ui/ProgressHUD.h"

using namespace orderscreens;

namespace {

// The company account's answer for every test of this fixture. Balances come as text and counts as
// numbers, and the company panel is expected to show each value unchanged, for example account_val
// "52000.00" and print_val 312 as "312".
const json kCompany = {
    {"account_val", "52000.00"}, {"deposit_val", "12000.00"}, {"mr_total", 20}, {"mr_val", 7},
    {"print_total", 500},        {"print_val", 312}};

}  // namespace

// The panel does no formatting of its own. The number 120.5 shows as "120.5" and 0 shows as "0",
// unlike the personal label, which pads to the cent.
TEST(AccountPanel, ShowsEachValueAsGivenAndRunsItsBlockOnce) {
    auto panel = FatherView::create<MyQNOrderAccountView>({0, 40, 320, 464});
    panel->setDataWithDictionary({{"account_val", 120.5},
                                  {"deposit_val", 0},
                                  {"mr_total", 10},
                                  {"mr_val", 3},
                                  {"print_total", 100},
                                  {"print_val", 80}});
    // The labels are read in the same order as the expected list: account, deposit, room free and
    // remaining hours, print free and remaining.
    std::vector<std::string> shown;
    for (const auto& label :
         {panel->accountBalanceLable(), panel->depositBalanceLable(), panel->roomFreeHourLable(),
          panel->roomRemainHourLable(), panel->printFreeLable(), panel->printRemainLable()}) {
        shown.push_back(label->text());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"120.5", "0", "10", "3", "100", "80"}));
    // A later fill overwrites every label; what it lacks shows empty.
    panel->setDataWithDictionary({{"account_val", nullptr}, {"deposit_val", "12000.00"}});
    // A null account_val and a key left out of the second fill both empty their label, so nothing
    // from the first fill survives.
    EXPECT_EQ(panel->accountBalanceLable()->text(), "");
    EXPECT_EQ(panel->depositBalanceLable()->text(), "12000.00");
    EXPECT_EQ(panel->printRemainLable()->text(), "");

    // With no block set, the tap must neither fail nor call anything; `tapped` does not exist yet,
    // so nothing could record it.
    panel->topUpButton()->sendActions(ui::ControlEvent::TouchUpInside);  // no block yet: nothing
    std::vector<int> tapped;
    // The block receives the tapped button, so recording its tag shows which button fired it.
    panel->setButtonBlock([&tapped](ui::Button& button) { tapped.push_back(button.tag()); });
    panel->topUpButton()->sendActions(ui::ControlEvent::TouchUpInside);
    // Exactly one entry: the block ran once for the single tap after it was set, and it ran with
    // the top-up button's tag.
    EXPECT_EQ(tapped, std::vector<int>{MyQNOrderAccountView::kTopUpButtonTag});
}

// Signs a member in and answers both balance services before any test opens the screen. A test
// that needs a different answer registers it again before `open()`, and the later registration
// takes over, as the loop in ThePersonalBalanceIsExact relies on.
class BalancesScreenTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        signIn();
        // This must be registered before `open()`, because opening the screen asks for the
        // personal balance at once.
        answerPersonal(Reply::envelope({{"account_val", "1280.50"}}));
        // The company balance is answered here but is asked only when its segment is chosen.
        gateway.onService("QN_APP_SCORE_SUM", Reply::envelope(kCompany));
    }

    void answerPersonal(Reply reply) { gateway.onService("QN_APP_PERSON_ACCOUNT", reply); }

    // Keeps the screen in `screen` so the helpers below can read its views after `push` has shown
    // it.
    std::shared_ptr<MyQNOrderAccountViewController> open() {
        screen = std::make_shared<MyQNOrderAccountViewController>();
        return push(screen);
    }

    void tapTopUp() { tapNamed("topUpButton"); }

    std::string personal() const {
        return screen->personAccountView()->personAccountLable()->text();
    }
    // Which of the personal panel, the company panel and the empty-state picture shows.
    std::string shown() const {
        // Builds a word for each view whose alpha is above zero, in a fixed order, each followed
        // by a space. Only the personal panel visible gives "personal ", and two visible views
        // would give "personal company ".
        std::string what;
        if (screen->personAccountView()->alpha() > 0) what += "personal ";
        if (screen->companyAccountView()->alpha() > 0) what += "company ";
        if (screen->myBGImageView()->alpha() > 0) what += "empty ";
        return what;
    }

    std::shared_ptr<MyQNOrderAccountViewController> screen;
};

// Opening sends one personal request, with the token in both the body and the header and version
// "2.0". It sends no company request, and it leaves no progress overlay once the answer is shown.
TEST_F(BalancesScreenTest, OpensOnThePersonalBalanceAskedOnce) {
    open();
    EXPECT_EQ(driver->title(), "我的账号");
    auto asked = gateway.requestsFor("QN_APP_PERSON_ACCOUNT");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].path, testsupport::FakeGateway::kOauthRoute);
    EXPECT_EQ(asked[0].json["oauth_token"], "T0KEN");
    EXPECT_EQ(asked[0].header("oauth_token"), "T0KEN");
    EXPECT_EQ(asked[0].json["version"], "2.0");
    EXPECT_TRUE(gateway.requestsFor("QN_APP_SCORE_SUM").empty());
    EXPECT_EQ(personal(), "￥1280.50");
    EXPECT_EQ(shown(), "personal ");
    EXPECT_TRUE(ui::ProgressHUD::allFor(*screen->view()).empty());
}

// The personal label always shows two decimals after the sign. 1234.5 becomes "￥1234.50", the text
// "0.1" becomes "￥0.10", 12345678.9 keeps every digit, and null leaves the label empty.
TEST_F(BalancesScreenTest, ThePersonalBalanceIsExact) {
    const std::pair<json, const char*> cases[] = {
        {1234.5, "￥1234.50"},
        {12345678.9, "￥12345678.90"},
        {"0.1", "￥0.10"},
        {nullptr, ""},
    };
    for (const auto& [value, text] : cases) {
        SCOPED_TRACE(value.dump());
        // Each case registers its answer before a fresh screen asks for it.
        answerPersonal(Reply::envelope({{"account_val", value}}));
        open();
        EXPECT_EQ(personal(), text);
        EXPECT_EQ(shown(), "personal ");
        // Pops without animation and settles, so the next case pushes onto the root and not onto
        // the previous screen.
        navigation->popViewController(false);
        settle();
    }
}

// Each choice of a segment sends a new request for it. The company request goes with version
// "2.1", and the company panel shows its values as received.
TEST_F(BalancesScreenTest, TheCompanySegmentAsksEachTimeItIsChosen) {
    open();
    tap("公司账户");
    auto asked = gateway.requestsFor("QN_APP_SCORE_SUM");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].json["version"], "2.1");
    EXPECT_EQ(asked[0].json["oauth_token"], "T0KEN");
    EXPECT_EQ(shown(), "company ");
    EXPECT_EQ(screen->companyAccountView()->accountBalanceLable()->text(), "52000.00");
    EXPECT_EQ(screen->companyAccountView()->printRemainLable()->text(), "312");
    tap("个人账户");
    EXPECT_EQ(shown(), "personal ");
    // Two requests: one when the screen opened and one when the personal segment was chosen again.
    EXPECT_EQ(gateway.requestsFor("QN_APP_PERSON_ACCOUNT").size(), 2u);
    tap("公司账户");
    EXPECT_EQ(gateway.requestsFor("QN_APP_SCORE_SUM").size(), 2u);
}

// The top-up receives the balance kept for the segment on show, not the balance from whichever
// answer arrived last.
TEST_F(BalancesScreenTest, EachTopUpButtonHandsOnItsOwnAccount) {
    open();
    tap("公司账户");
    // The company's answer came last; the personal top-up still tops up the personal balance.
    tap("个人账户");
    answerPersonal(Reply::envelope({{"account_val", "1280.50"}}));
    tapTopUp();
    auto topUp = driver->topScreenAs<ConferenceTopupViewController>();
    ASSERT_TRUE(topUp);
    // The balance is handed over as the received JSON text, with no currency sign and no
    // reformatting.
    EXPECT_EQ(topUp->accountBalance(), json("1280.50"));
    EXPECT_TRUE(topUp->isPersonalAccount());
    EXPECT_EQ(driver->title(), "个人账号充值");
    navigation->popViewController(false);
    settle();

    tap("公司账户");
    tapTopUp();
    topUp = driver->topScreenAs<ConferenceTopupViewController>();
    ASSERT_TRUE(topUp);
    EXPECT_EQ(topUp->accountBalance(), json("52000.00"));
    EXPECT_FALSE(topUp->isPersonalAccount());
    // The top-up screen writes its balance with "¥", while the balances screen uses "￥".
    EXPECT_EQ(topUp->balancePriceLabel()->text(), "¥52000.00");
    EXPECT_EQ(driver->title(), "公司账号充值");
}

// With a null balance, neither segment's top-up button opens anything, so the balances screen
// stays on top.
TEST_F(BalancesScreenTest, ANullBalanceLeavesTheLabelEmptyAndOpensNoTopUp) {
    answerPersonal(Reply::envelope({{"account_val", nullptr}}));
    gateway.onService("QN_APP_SCORE_SUM", Reply::envelope({{"account_val", nullptr}}));
    open();
    EXPECT_EQ(personal(), "");
    tapTopUp();
    EXPECT_EQ(topScreen(), screen);
    tap("公司账户");
    EXPECT_EQ(screen->companyAccountView()->accountBalanceLable()->text(), "");
    tapTopUp();
    EXPECT_EQ(topScreen(), screen);
}

// Every kind of failure leaves only the empty-state picture, on the personal segment and on the
// company one. Only the refusal raises an alert, and it raises it again for the company request.
TEST_F(BalancesScreenTest, NoBalanceShowsTheEmptyPicture) {
    struct Case {
        const char* name;
        Reply answer;
        std::vector<std::string> alerts;
    };
    const Case cases[] = {
        {"refused", Reply::failure("1001"), {"您尚未登录或登录已过期，请重新登录"}},
        {"results null", Reply::envelope(nullptr), {}},
        {"results a number", Reply::envelope(7), {}},
        {"not JSON", Reply::malformed(), {}},
        {"server down", Reply::text("down", "text/plain", 503), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answerPersonal(c.answer);
        gateway.onService("QN_APP_SCORE_SUM", c.answer);
        open();
        EXPECT_EQ(drainAlerts(), c.alerts);
        EXPECT_EQ(shown(), "empty ");
        // The panel is hidden (alpha 0), so the driver cannot tap its button.
        EXPECT_FALSE(driver->tap("topUpButton").ok()) << "a hidden panel takes no touches";
        tap("公司账户");
        EXPECT_EQ(drainAlerts(), c.alerts);
        EXPECT_EQ(shown(), "empty ");
        EXPECT_TRUE(ui::ProgressHUD::allFor(*screen->view()).empty());
        navigation->popViewController(false);
        settle();
    }
}

TEST_F(BalancesScreenTest, ALateAnswerChangesOnlyItsOwnSegment) {
    // The personal balance fails late, after the member went on to the company segment.
    answerPersonal(Reply::failure("9001").after(0.3));
    screen = std::make_shared<MyQNOrderAccountViewController>();
    navigation->pushViewController(screen, false);
    // Loading the view sends the personal request. `push()` is not used here, so nothing waits for
    // the answer.
    screen->view();
    // The overlay keeps the member's fingers off the bar meanwhile; code may still switch.
    screen->segmentControl()->setSelectedSegmentIndex(1);
    // The bar is switched in code and the action is called directly, because the overlay shown
    // during the request takes no touches.
    screen->segmentContolAction(*screen->segmentControl());
    settle();
    // The alert from the late refusal is dropped; this test looks only at which panel shows.
    drainAlerts();
    EXPECT_EQ(screen->shownSegment(), AccountSegment::Company);
    EXPECT_EQ(shown(), "company ") << "the personal failure does not hide the company panel";
    EXPECT_TRUE(ui::ProgressHUD::allFor(*screen->view()).empty());
}

TEST_F(BalancesScreenTest, AnOvertakenAnswerOfTheSameSegmentIsDropped) {
    // The first personal answer is slow and says 1.00; the one asked after it says 2.00.
    std::atomic<int> asked = 0;  // counted on the gateway's thread
    gateway.onService("QN_APP_PERSON_ACCOUNT", [&asked](const testsupport::RecordedRequest&) {
        ++asked;
        // The first request is answered late with "1.00"; every later one is answered at once with
        // "2.00".
        return asked == 1 ? Reply::envelope({{"account_val", "1.00"}}).after(0.3)
                          : Reply::envelope({{"account_val", "2.00"}});
    });
    screen = std::make_shared<MyQNOrderAccountViewController>();
    navigation->pushViewController(screen, false);
    screen->view();
    // The second is asked once the first has reached the gateway.
    ASSERT_TRUE(loop().runUntil([this] { return gateway.requestCount() == 1; }));
    // A company request between the two shows that the other segment's request does not change
    // which personal request counts as the latest.
    screen->companyAccountRequestData();
    // This is now the latest personal request, so when the slow "1.00" answer finally arrives it
    // is dropped.
    screen->personAccountRequestData();
    settle();
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(personal(), "￥2.00");
    EXPECT_EQ(screen->balances().topUpBalance(AccountSegment::Personal), json("2.00"));
    // The dropped answer still leaves no progress overlay behind.
    EXPECT_TRUE(ui::ProgressHUD::allFor(*screen->view()).empty());
}

TEST_F(BalancesScreenTest, WithoutATokenNothingIsAsked) {
    // With no token, neither segment sends a request, and the screen falls back to the empty-state
    // picture.
    QNLoginStatus::sharedInstance().logout();
    open();
    tap("公司账户");
    EXPECT_EQ(gateway.requestCount(), 0u);
    EXPECT_EQ(shown(), "empty ");
}
