/*
 * Tests the change-phone screen: a number row whose button asks for a code, and a code row whose
 * button confirms the change. The number a code was asked for is kept on the screen as
 * nowEnterPhoneNum, and the change sends that number. Asking starts a per-row countdown timer that
 * stops when the row goes away. Each test types through the UiDriver, presses a row's button, then
 * checks alerts, gateway requests, the button state and sign-in. The last test calls
 * PhoneChangeCheck::changeParameters directly.
 */
#include "AccountScreenFixture.h"
#include "core/account/ChangePhoneTableCell.h"
#include "core/account/ChangePhoneViewController.h"
#include "core/account/PhoneChangeCheck.h"
#include "core/util/QNColor.h"
#include "core/widgets/PrimaryButton.h"
#include "foundation/Log.h"
#include "ui/ProgressHUD.h"

using testsupport::Reply;

class ChangePhoneScreenTest : public AccountScreenFixture {
protected:
    std::shared_ptr<ChangePhoneViewController> open() {
        return push(std::make_shared<ChangePhoneViewController>());
    }
    // Cells are read from the table on each call. A row that is not a ChangePhoneTableCell yields
    // a null pointer.
    std::shared_ptr<ChangePhoneTableCell> cell(const ChangePhoneViewController& screen, int row) {
        return std::dynamic_pointer_cast<ChangePhoneTableCell>(
            screen.changePhoneTable->cellForRowAtIndexPath({0, row}));
    }
    // Clears the field before typing, so each call replaces the row's text instead of appending to
    // it.
    void type(int row, const std::string& text) {
        auto field = driver->findAs<ui::TextField>("changeTextFiled" + std::to_string(row));
        ASSERT_TRUE(field.ok()) << field.error().reason;
        field.value()->setText("");
        ASSERT_TRUE(driver->type("changeTextFiled" + std::to_string(row), text).ok());
    }
    // cellButton0 asks for a code and cellButton1 confirms the change.
    void press(int row) { tapNamed("cellButton" + std::to_string(row)); }
};

TEST_F(ChangePhoneScreenTest, TwoFramedRowsWithTheirFieldsIconsAndButtons) {
    auto screen = open();
    EXPECT_EQ(driver->title(), "更换绑定手机");
    struct Row {
        const char* placeholder;
        const char* icon;
        const char* button;
    };
    const Row rows[] = {{"请输入手机号码", "img_phone_icom_black", "获取验证码"},
                        {"请输入验证码", "img_securitycode_black", "确定"}};
    for (int row = 0; row < 2; ++row) {
        auto shown = cell(*screen, row);
        ASSERT_TRUE(shown) << row;
        EXPECT_EQ(shown->changeTextFiled->placeholder(), rows[row].placeholder);
        ASSERT_TRUE(shown->cellImageView->image());
        EXPECT_EQ(shown->cellImageView->image()->name(), rows[row].icon);
        EXPECT_EQ(shown->cellButton->currentTitle(), rows[row].button);
    }
    auto first = cell(*screen, 0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->frame(), ui::Rect(0, 20, 320, 66)) << "after the 20 pt header space";
    // The button is flush 10 pt from the right edge: 320 - 10 - 90 = 220.
    EXPECT_EQ(first->cellButton->frame(), ui::Rect(220, 10, 90, 46));
    EXPECT_EQ(first->cellButton->backgroundColor(), QNColor::buttonColor());
    EXPECT_EQ(first->cellButton->cornerRadius(), 5);
    // The content view's first subview is the bordered box. It is inset 10 pt on each side: 300 by
    // 46 inside the 320 by 66 cell.
    auto box = first->contentView()->subviews().front();
    EXPECT_EQ(box->frame(), ui::Rect(10, 10, 300, 46));
    EXPECT_EQ(box->borderColor(), QNColor::borderColor());
}

TEST_F(ChangePhoneScreenTest, EachButtonChecksItsFieldFirst) {
    struct Case {
        const char* name;
        int row;
        const char* text;
        std::vector<std::string> alerts;
        bool codeAsked;
    };
    // Only the length of the number is checked, so eleven letters still send a code request. An
    // empty code is refused before anything is sent.
    const Case cases[] = {
        {"ten digits", 0, "1380000000", {"请输入正确地手机号码"}, false},
        {"twelve digits", 0, "138000000001", {"请输入正确地手机号码"}, false},
        {"eleven letters pass the length test", 0, "abcdefghijk", {}, true},
        {"an empty code", 1, "", {"验证码不能为空"}, false},
    };
    gateway.onService("QN_APP_GET_CODE", Reply::envelope("sent"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gateway.clearRequests();
        // Each case opens a fresh screen and pops it at the end, so the button state and
        // nowEnterPhoneNum start clean.
        auto screen = open();
        type(c.row, c.text);
        press(c.row);
        EXPECT_EQ(drainAlerts(), c.alerts);
        auto asked = gateway.lastRequest("QN_APP_GET_CODE");
        EXPECT_EQ(static_cast<bool>(asked), c.codeAsked);
        if (asked) {
            EXPECT_EQ(asked->path, testsupport::FakeGateway::kOpenRoute);
            EXPECT_EQ(asked->json["account"], c.text);
            // The number goes on the open route as "account" and is kept on the screen for the
            // later change.
            EXPECT_EQ(screen->nowEnterPhoneNum, c.text);
        }
        // The code button is disabled exactly when a request was made, since the countdown starts
        // with the request.
        EXPECT_EQ(cell(*screen, 0)->cellButton->isEnabled(), !c.codeAsked);
        // None of these presses sends the change itself.
        EXPECT_FALSE(gateway.lastRequest("QN_APP_USERINFO_CHANGE"));
        navigation->popToRootViewController(false);
        settle();
    }
}

// A gateway may echo the verification code anywhere in its answer, even as its status: the log
// says only whether it was accepted.
TEST_F(ChangePhoneScreenTest, NoTextOfTheCodeAnswerReachesTheLog) {
    // The marker must appear in no logged line. The four replies put it in the status, in the
    // results, in a body with a raw newline inside a string, and in a body holding an out-of-range
    // number.
    const std::string marker = "MARKER-135791";
    const Reply replies[] = {
        Reply::json({{"status", marker}}),
        Reply::envelope({{"identify_code", marker}}),
        Reply::text(R"({"status":"Y","results":")" + marker + "\n\"}", "application/json"),
        Reply::text(R"({"status":"Y","results":")" + marker + "\",\"n\":1e999}",
                    "application/json"),
    };
    for (const Reply& reply : replies) {
        SCOPED_TRACE(reply.body);
        gateway.onService("QN_APP_GET_CODE", reply);
        auto log = foundation::Log::capture();
        open();
        type(0, "13800000000");
        press(0);
        // Each press logs the service name, so a log with no marker is not simply an empty log.
        EXPECT_TRUE(log.contains("QN_APP_GET_CODE")) << ::testing::PrintToString(log.lines());
        for (const auto& line : log.lines())
            EXPECT_EQ(line.find("MARKER"), std::string::npos) << line;
        navigation->popToRootViewController(false);
        settle();
    }
}

// With no code asked for, no number is kept, so the confirm button raises the wrong-number alert
// and no request of any kind is made.
TEST_F(ChangePhoneScreenTest, ConfirmingBeforeAnyCodeWasAskedSendsNothing) {
    open();
    type(1, "123456");
    press(1);
    EXPECT_EQ(drainAlerts(), std::vector<std::string>{"请输入正确地手机号码"});
    EXPECT_EQ(gateway.requestCount(), 0u);
}

TEST_F(ChangePhoneScreenTest, TheCountdownShows59AndFreesTheButton58SecondsAfterThePress) {
    // A failed code request does not stop it.
    gateway.onService("QN_APP_GET_CODE", Reply::text("<h1>down</h1>", "text/html", 500));
    auto screen = open();
    auto row = cell(*screen, 0);
    type(0, "13700000000");
    press(0);
    auto& button = *row->cellButton;
    EXPECT_FALSE(button.isEnabled());
    // The title reads 59 right at the press, before the timer has ticked.
    EXPECT_EQ(button.currentTitle(), "重新获取 59");
    EXPECT_EQ(button.backgroundColor(), PrimaryButton::disabledColor());
    EXPECT_EQ(drainAlerts(), std::vector<std::string>{}) << "a failed code request shows nothing";
    struct Step {
        double advance;
        bool enabled;
        const char* title;
    };
    // The advances add up to 1, 56, 57, 57.9 and 58 seconds after the press. The title goes 58, 3,
    // 2 and stays 2 until 58 seconds, when the button is freed with its first title.
    const Step steps[] = {{1, false, "重新获取 58"},
                          {55, false, "重新获取 3"},
                          {1, false, "重新获取 2"},
                          {0.9, false, "重新获取 2"},
                          {0.1, true, "获取验证码"}};
    for (const auto& step : steps) {
        loop().advance(step.advance);
        EXPECT_EQ(button.isEnabled(), step.enabled) << step.title;
        EXPECT_EQ(button.currentTitle(), step.title);
    }
    EXPECT_EQ(button.backgroundColor(), QNColor::buttonColor());
    // Once freed, the row drops its timer.
    EXPECT_EQ(row->codeTimer(), nullptr);
}

TEST_F(ChangePhoneScreenTest, TheCountdownStopsWithItsRow) {
    gateway.onService("QN_APP_GET_CODE", Reply::envelope("sent"));
    auto screen = open();
    type(0, "13700000000");
    press(0);
    // A handle to the timer is kept so its validity can still be checked after the row and screen
    // are gone.
    auto timer = cell(*screen, 0)->codeTimer();
    ASSERT_TRUE(timer && timer->isValid());
    navigation->popToRootViewController(false);
    screen.reset();
    settle();
    EXPECT_FALSE(timer->isValid()) << "the row went with its screen and stopped its timer";
    // Advancing well past the countdown with the screen gone must run without touching the freed
    // row.
    loop().advance(70);
    settle();
}

TEST_F(ChangePhoneScreenTest, TheChangeSendsTheNumberTheCodeWasAskedForAndSignsOutAfterOk) {
    // The type is emptied to show the change sends ID_CARD in place of an empty value.
    auto withoutType = demoRecord();
    withoutType["identity_card_type"] = "";
    signIn(withoutType);
    gateway.onService("QN_APP_GET_CODE", Reply::envelope("sent"));
    gateway.onService("QN_APP_USERINFO_CHANGE", Reply::envelope("手机号已更换，请重新登录"));
    auto screen = open();
    type(0, "13700000000");
    press(0);
    // A number typed after the request is not what gets sent; the kept number is.
    type(0, "13900000009");
    // The leading space shows that the code is sent exactly as typed.
    type(1, " 123456");
    press(1);
    auto sent = gateway.lastRequest("QN_APP_USERINFO_CHANGE");
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->path, testsupport::FakeGateway::kOauthRoute);
    EXPECT_EQ(sent->json["phone"], "13700000000") << "the number the code was asked for";
    EXPECT_EQ(sent->json["verify_code"], " 123456") << "untrimmed";
    EXPECT_EQ(sent->json["user_id"], "10001") << "as text here";
    EXPECT_EQ(sent->json["identity_card_type"], "ID_CARD");
    EXPECT_EQ(sent->json["user_name"], "演示会员");
    EXPECT_EQ(sent->json["identity_card_number"], "110101199003071234");
    EXPECT_EQ(sent->json["email"], "demo@quorin.example");
    EXPECT_EQ(sent->json["lang"], "zh");
    EXPECT_EQ(sent->json["version"], "2.1");
    // No progress overlay remains on the screen once the answer has come.
    EXPECT_TRUE(ui::ProgressHUD::allFor(*screen->view()).empty());
    ASSERT_TRUE(alert());
    EXPECT_EQ(alert()->message, "手机号已更换，请重新登录");
    EXPECT_TRUE(signedIn()) << "until OK";
    ASSERT_TRUE(driver->answerAlert("OK").ok());
    settle();
    EXPECT_FALSE(signedIn());
    EXPECT_EQ(topScreen(), root);
}

TEST_F(ChangePhoneScreenTest, RefusedFailedOrSilentChangesKeepTheMemberSignedIn) {
    struct Case {
        const char* name;
        Reply reply;
        std::vector<std::string> alerts;
    };
    // Refusal code 1003 has its own alert and a 503 counts as unreadable. Array results show no
    // alert and cause no sign-out.
    const Case cases[] = {
        {"wrong code", Reply::failure("1003"), {"验证码错误"}},
        {"no answer", Reply::text("", "text/html", 503), {"无法读取服务器的回答"}},
        {"results not text", Reply::envelope(nlohmann::json::array()), {}},
    };
    gateway.onService("QN_APP_GET_CODE", Reply::envelope("sent"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gateway.onService("QN_APP_USERINFO_CHANGE", c.reply);
        auto screen = open();
        type(0, "13700000000");
        press(0);
        type(1, "000000");
        press(1);
        EXPECT_EQ(drainAlerts(), c.alerts);
        EXPECT_TRUE(signedIn());
        // In every case the screen stays on top for another try.
        EXPECT_EQ(topScreen(), screen);
        navigation->popToRootViewController(false);
        settle();
    }
}

TEST_F(ChangePhoneScreenTest, AnAcceptedChangeAnsweredAfterTheScreenWentSignsOutAtItsOk) {
    gateway.onService("QN_APP_GET_CODE", Reply::envelope("sent"));
    gateway.onService("QN_APP_USERINFO_CHANGE", Reply::envelope("手机号已更换"));
    auto screen = open();
    type(0, "13700000000");
    press(0);
    type(1, "123456");
    // The screen is popped and released right after the tap, so the answer arrives with no screen
    // left.
    ASSERT_TRUE(driver->tap("cellButton1").ok());
    navigation->popToRootViewController(false);
    screen.reset();
    settle();
    ASSERT_TRUE(alert());
    EXPECT_EQ(alert()->message, "手机号已更换");
    EXPECT_TRUE(signedIn()) << "until the member has read it";
    ASSERT_TRUE(driver->answerAlert("OK").ok());
    settle();
    EXPECT_FALSE(signedIn()) << "the new number signs in from now on";
    EXPECT_EQ(topScreen(), root);
}

TEST(PhoneChangeCheckTest, EveryRecordValueGoesAsText) {
    // Each value becomes text: the number 10001 gives "10001", null gives empty text and 12.5
    // gives "12.5". A missing card type becomes ID_CARD, and a missing card number becomes empty.
    nlohmann::json record = {{"user_id", 10001}, {"user_name", nullptr}, {"email", 12.5}};
    auto sent = PhoneChangeCheck::changeParameters(record, "13700000000", "1", "en");
    EXPECT_EQ(sent["user_id"], "10001");
    EXPECT_EQ(sent["user_name"], "");
    EXPECT_EQ(sent["email"], "12.5");
    EXPECT_EQ(sent["identity_card_type"], "ID_CARD");
    EXPECT_EQ(sent["identity_card_number"], "");
    EXPECT_EQ(sent["lang"], "en");
    // With no record at all, the record fields come out as empty text.
    EXPECT_EQ(PhoneChangeCheck::changeParameters(std::nullopt, "1", "2", "zh")["user_id"], "");
}
