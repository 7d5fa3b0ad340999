// The top-up screen and the pay screen of its bill, as a member uses them.
#include "OrderScreensSupport.h"
#include "RecordingCardPaymentApi.h"
#include "RecordingWalletApi.h"
#include "ScreenFixture.h"
#include "core/account/QNLoginViewController.h"
#include "orders/balances/ConferenceTopupViewController.h"
#include "orders/payment/PayBillViewController.h"
#include "ui/ProgressHUD.h"

using namespace orderscreens;

// Every top-up that reaches the gateway in these tests receives a bill with id "BL90", which the
// pay screen then carries.
class TopUpScreenTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        signIn();
        gateway.onService("QN_APP_SCORE_RECHARGE", Reply::envelope({{"bill_id", "BL90"},
                                                                    {"order_num", "CZ2026001"},
                                                                    {"order_amount", "500.00"}}));
    }

    // With no balance, `topupAccountWithBalance` is never called. The screen then shows "¥0.0" and
    // the personal title, even when `personal` is false.
    std::shared_ptr<ConferenceTopupViewController> open(std::optional<json> balance,
                                                        bool personal) {
        screen = std::make_shared<ConferenceTopupViewController>();
        if (balance) screen->topupAccountWithBalance(*balance, personal);
        return push(screen);
    }

    // Suggestion buttons are found by tag; the first, tag 100, is the one chosen when the screen
    // opens.
    bool chosen(int tag) const { return screen->suggestionButton(tag)->isSelected(); }

    std::shared_ptr<ConferenceTopupViewController> screen;
};

// The label shows the balance handed over exactly as it came. The number 12.5 shows as "¥12.5",
// not padded to the cent, and 12345678.9 keeps all its digits. The title follows the personal
// flag.
TEST_F(TopUpScreenTest, TheBalanceAndTheAccountAreTheOnesHandedOver) {
    struct Case {
        const char* name;
        std::optional<json> balance;
        bool personal;
        const char* shown;
        const char* title;
    };
    const Case cases[] = {
        {"company, a number", json(12.5), false, "¥12.5", "公司账号充值"},
        {"personal, a text to the cent", json("1280.50"), true, "¥1280.50", "个人账号充值"},
        {"a large balance, exactly", json(12345678.9), true, "¥12345678.9", "个人账号充值"},
        {"nothing handed over", std::nullopt, false, "¥0.0", "个人账号充值"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(c.balance, c.personal);
        EXPECT_EQ(screen->balancePriceLabel()->text(), c.shown);
        EXPECT_EQ(driver->title(), c.title);
        EXPECT_TRUE(chosen(100));
        navigation->popViewController(false);
        settle();
    }
}

// Choosing the 500 suggestion selects tag 102 and clears tag 100. Tapping it again changes
// nothing. "Next" then sends the amount as the text "500", with COMPANY_CASH because the screen
// was opened for the company.
TEST_F(TopUpScreenTest, ASuggestionIsSentAsItsTextForTheAccountShown) {
    open(json("52000.00"), false);
    tapNamed("suggestion500");
    EXPECT_TRUE(chosen(102));
    EXPECT_FALSE(chosen(100));
    tapNamed("suggestion500");
    EXPECT_TRUE(chosen(102)) << "tapping the chosen one changes nothing";
    tapNamed("nextButton");
    auto sent = gateway.lastRequest("QN_APP_SCORE_RECHARGE");
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->path, testsupport::FakeGateway::kOauthRoute);
    EXPECT_EQ(sent->json["recharge_val"], "500");
    EXPECT_EQ(sent->json["score_type"], "COMPANY_CASH");
    // The id is taken from the signed-in member's record.
    EXPECT_EQ(sent->json["user_id"], "U1001");
    auto pay = driver->topScreenAs<PayBillViewController>();
    ASSERT_TRUE(pay) << "the bill's pay screen";
    // The pay screen is opened with the bill id from the top-up's answer.
    EXPECT_EQ(pay->billId(), "BL90");
}

// The member's id goes as the record holds it: the gateway's record has a number there.
TEST_F(TopUpScreenTest, TheUserIdIsSentAsTheRecordHoldsIt) {
    struct Case {
        const char* name;
        json userId;  // in the member's record
        std::optional<json> sent;
    };
    // A number is sent as a number and a text as a text. 9007199254740993 is 2^53 + 1, which a
    // double cannot hold, so it checks that the id never passes through a floating-point value.
    // Null, empty text and a list send no request at all.
    const Case cases[] = {
        {"a number", 10001, json(10001)},
        {"a text", "U1001", json("U1001")},
        {"a large number", 9007199254740993ull, json(9007199254740993ull)},
        {"null", nullptr, std::nullopt},
        {"an empty text", "", std::nullopt},
        {"a list", json::array({10001}), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only `user_id` is changed; the rest of the signed-in record stays as kUser has it.
        json record = kUser;
        record["user_id"] = c.userId;
        QNLoginStatus::sharedInstance().setUserInfo(record);
        // Clears the recording so `lastRequest` can only find this case's request.
        gateway.clearRequests();
        open(json("1280.50"), true);
        tapNamed("nextButton");
        auto request = gateway.lastRequest("QN_APP_SCORE_RECHARGE");
        EXPECT_EQ(request.has_value(), c.sent.has_value());
        if (request && c.sent) {
            EXPECT_EQ(request->json["user_id"], *c.sent);
            EXPECT_EQ(request->json["user_id"].is_string(), c.sent->is_string()) << "as it was";
        }
        // A case that sends a request pushes the pay screen, so the cleanup goes back to the root
        // rather than popping one screen.
        navigation->popToRootViewController(false);
        settle();
    }
}

// Tapping the field clears the chosen suggestion. Empty text and "0" raise the no-amount alert,
// and "12.5.3" raises the several-points alert. A valid "88.8" is sent exactly as typed, for the
// personal account.
TEST_F(TopUpScreenTest, TypingTakesOverFromTheSuggestionsAndIsCheckedOnNext) {
    open(json("1280.50"), true);
    struct Case {
        const char* typed;
        std::optional<std::string> alert;
    };
    const Case cases[] = {
        {"", "请选择或输入充值金额"},
        {"0", "请选择或输入充值金额"},
        {"12.5.3", "请不要输入多个小数点"},
        {"88.8", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        gateway.clearRequests();
        // Each case taps the field again; the suggestion stays unselected because typing has
        // already taken over.
        tapNamed("enterMoneyFiled");
        EXPECT_FALSE(chosen(100)) << "typing deselects the suggestion";
        // Clears the previous case's text, so each case types into an empty field.
        screen->enterMoneyFiled()->setText("");
        ASSERT_TRUE(driver->typeKeys(c.typed).ok());
        tapNamed("nextButton");
        if (c.alert) {
            EXPECT_EQ(drainAlerts(), std::vector<std::string>{*c.alert});
            EXPECT_FALSE(gateway.lastRequest("QN_APP_SCORE_RECHARGE"));
        } else {
            // Only the last case gets here, and it is also the one whose request opens the pay
            // screen.
            EXPECT_EQ(gateway.lastRequest("QN_APP_SCORE_RECHARGE")->json["recharge_val"], "88.8");
            EXPECT_EQ(gateway.lastRequest("QN_APP_SCORE_RECHARGE")->json["score_type"],
                      "PERSONAL_CASH");
        }
    }
}

// An insertion is refused as a whole: "1a" adds no "1". The field ends up as "12" plus ".5", and
// pressing return ends editing.
TEST_F(TopUpScreenTest, OnlyDigitsAndPointsGoIntoTheField) {
    open(json("1280.50"), true);
    tapNamed("enterMoneyFiled");
    ASSERT_TRUE(driver->typeKeys("12").ok());
    EXPECT_FALSE(screen->enterMoneyFiled()->insertText("1a")) << "refused whole";
    ASSERT_TRUE(driver->typeKeys(".5").ok());
    EXPECT_EQ(screen->enterMoneyFiled()->text(), "12.5");
    ASSERT_TRUE(driver->pressReturn().ok());
    EXPECT_FALSE(screen->enterMoneyFiled()->isEditing());
}

TEST_F(TopUpScreenTest, NextIgnoresTapsWhileItsRequestRuns) {
    open(json("1280.50"), true);
    // Three taps before the answer: one bill.
    ASSERT_TRUE(driver->tap("nextButton").ok());
    ASSERT_TRUE(driver->tap("nextButton").ok());
    ASSERT_TRUE(driver->tap("nextButton").ok());
    // All three taps land before the answer arrives, and the screen is still marked as recharging,
    // so the second and third taps are ignored.
    EXPECT_TRUE(screen->isRecharging());
    settle();
    EXPECT_EQ(gateway.requestsFor("QN_APP_SCORE_RECHARGE").size(), 1u);
    // The answer clears the flag, which is why "Next" works again after returning from the pay
    // screen.
    EXPECT_FALSE(screen->isRecharging());
    // Back from the pay screen, "Next" asks again.
    navigation->popViewController(false);
    settle();
    tapNamed("nextButton");
    EXPECT_EQ(gateway.requestsFor("QN_APP_SCORE_RECHARGE").size(), 2u);
}

// One screen serves every case, so each failure must clear the recharging flag; otherwise the next
// case's tap would be ignored.
TEST_F(TopUpScreenTest, ARefusedOrFailedTopUpStaysWithTheMemberAndCanBeTriedAgain) {
    struct Case {
        const char* name;
        Reply answer;
        std::vector<std::string> alerts;
    };
    const Case cases[] = {
        {"refused", Reply::failure("1005"), {"必填项为空或格式不正确"}},
        {"no bill", Reply::envelope(nullptr), {}},
        {"a bill that is no record", Reply::envelope(json::array({1})), {}},
        {"server down", Reply::text("down", "text/plain", 503), {}},
    };
    open(json("1280.50"), true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gateway.onService("QN_APP_SCORE_RECHARGE", c.answer);
        tapNamed("nextButton");
        EXPECT_EQ(drainAlerts(), c.alerts);
        EXPECT_EQ(topScreen(), screen);
        EXPECT_FALSE(screen->isRecharging());
    }
}

TEST_F(TopUpScreenTest, WithoutASignedInMemberTheLoginScreenComesFirst) {
    open(json("1280.50"), true);
    // Signing out after the screen opened shows that "Next" checks the sign-in state at the time
    // of the tap.
    QNLoginStatus::sharedInstance().logout();
    tapNamed("nextButton");
    EXPECT_TRUE(driver->topScreenAs<QNLoginViewController>());
    EXPECT_FALSE(gateway.lastRequest("QN_APP_SCORE_RECHARGE"));
    // Signed in, but the record names nobody: nothing is sent.
    navigation->popToViewController(screen, false);
    settle();
    QNRequestManager::sharedManager().setAccessToken("T0KEN");
    // A record without `user_id` sends nothing and pushes no screen, and the recharging flag is
    // never raised.
    QNLoginStatus::sharedInstance().setUserInfo(json{{"user_name", "张三"}});
    tapNamed("nextButton");
    EXPECT_EQ(topScreen(), screen);
    EXPECT_FALSE(gateway.lastRequest("QN_APP_SCORE_RECHARGE"));
    EXPECT_FALSE(screen->isRecharging());
}

// The recording wallet and card APIs are made current, so payments are recorded rather than made.
// Payment validation answers "Y" for every bill.
class PayBillScreenTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        signIn();
        wallet = std::make_shared<testsupport::RecordingWalletApi>();
        card = std::make_shared<testsupport::RecordingCardPaymentApi>();
        WalletApi::setCurrent(wallet);
        CardPaymentApi::setCurrent(card);
        gateway.onService("QN_APP_PAY_VALIDATE", Reply::envelope({{"validate_status", "Y"}}));
        // The balances and the top-up lie below the pay screen.
        push(std::make_shared<ui::ViewController>());
        push(std::make_shared<ui::ViewController>());
    }

    std::shared_ptr<PayBillViewController> open(const json& bill) {
        screen = std::make_shared<PayBillViewController>();
        screen->setBillDictionary(bill);
        return push(screen);
    }

    // Joins the first row's title and detail with a space. It returns an empty string when the
    // bill has no amount, because section 0 then has no row.
    std::string amountRow() {
        auto cell = screen->billTable()->cellForRowAtIndexPath({0, 0});
        if (!cell) return "";
        return cell->textLabel()->text() + " " + cell->detailTextLabel()->text();
    }

    void tapWay(const std::string& name) { tapRow(name); }

    std::shared_ptr<testsupport::RecordingWalletApi> wallet;
    std::shared_ptr<testsupport::RecordingCardPaymentApi> card;
    std::shared_ptr<PayBillViewController> screen;
};

// The amount is shown as received after the sign: 100 as "￥100", 100.5 as "￥100.5", and the text
// "12345678.90" unchanged. The second section always offers two ways to pay.
TEST_F(PayBillScreenTest, TheBillShowsItsNumberAndItsAmountAsReceived) {
    struct Case {
        json amount;
        const char* shown;
    };
    const Case cases[] = {
        {100, "应付金额 ￥100"},
        {100.5, "应付金额 ￥100.5"},
        {"12345678.90", "应付金额 ￥12345678.90"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        open({{"bill_id", "BL90"}, {"order_num", "CZ2026001"}, {"order_amount", c.amount}});
        EXPECT_EQ(driver->title(), "支付");
        EXPECT_EQ(screen->orderNumLabel()->text(), "订单编号:CZ2026001");
        EXPECT_EQ(amountRow(), c.shown);
        EXPECT_EQ(screen->billTable()->numberOfSections(), 2);
        EXPECT_EQ(screen->billTable()->numberOfRows(1), 2) << "wallet and card only";
        navigation->popViewController(false);
        settle();
    }
}

TEST_F(PayBillScreenTest, ABillWithoutAnAmountStartsNoWalletPayment) {
    // A null amount, a non-numeric one and zero are all refused before the wallet or the
    // validation request is reached. Each shows a failure alert, and the pay screen stays with no
    // overlay.
    for (const json& amount : {json(nullptr), json("abc"), json(0)}) {
        SCOPED_TRACE(amount.dump());
        json bill = {{"bill_id", "BL90"}, {"order_num", "CZ2026001"}, {"order_amount", amount}};
        open(bill);
        tapWay("支付宝");
        EXPECT_TRUE(wallet->payments.empty());
        EXPECT_FALSE(gateway.lastRequest("QN_APP_PAY_VALIDATE"));
        EXPECT_EQ(alert()->title, "支付失败");
        ASSERT_TRUE(driver->answerAlert("确定").ok());
        settle();
        EXPECT_EQ(topScreen(), screen);
        EXPECT_TRUE(ui::ProgressHUD::allFor(*screen->view()).empty());
        navigation->popViewController(false);
        settle();
    }
    // A bill with no amount key shows no amount row at all.
    open({{"bill_id", "BL90"}, {"order_num", "CZ2026001"}});
    EXPECT_EQ(screen->billTable()->numberOfRows(0), 0) << "no amount row";
}

TEST_F(PayBillScreenTest, ABillWithoutAnIdOffersNoWayToPay) {
    // With a null bill id only the amount section exists, so the wallet row cannot be tapped. A
    // null order number leaves just the label's prefix.
    open({{"bill_id", nullptr}, {"order_num", nullptr}, {"order_amount", "500.00"}});
    EXPECT_EQ(screen->billTable()->numberOfSections(), 1);
    EXPECT_EQ(screen->orderNumLabel()->text(), "订单编号:");
    EXPECT_FALSE(driver->tapRow("支付宝").ok());
    navigation->popViewController(false);
    settle();
    // An empty id shows the ways, but a tap pays nothing.
    open({{"bill_id", ""}, {"order_num", "CZ2026001"}, {"order_amount", "500.00"}});
    EXPECT_EQ(screen->billTable()->numberOfSections(), 2);
    tapWay("银联卡");
    EXPECT_FALSE(screen->pay());
    EXPECT_FALSE(gateway.lastRequest("QN_APP_PAY_VALIDATE"));
}
