/*
 * Drives the change-password screen, with its three secure rows and submit button, against a fake
 * gateway. The fixture pushes the screen, fill clears and types each row, and submit taps the
 * button. Each case then reads the last QN_APP_PWD_CHANGE request and the queued alerts. The tests
 * cover the layout, the order of the client-side checks, the digests sent, and how accepted,
 * refused and unreadable answers reach the member.
 */
#include "AccountScreenFixture.h"
#include "core/account/ChangePassWordViewController.h"
#include "core/account/ChangePasswordCell.h"
#include "core/util/QNColor.h"

using testsupport::Reply;

namespace {

// Serves both as the new-password row's placeholder and as the alert shown when a new password
// breaks the rule.
constexpr const char* kPasswordRule = "密码为8-16位字母与数字的组合";
// base64 of SHA-1 over "demo1234", "abc12345" and "".
constexpr const char* kDemoDigest = "bqfM3PZClTokZy0QsNMs71duAyk=";
constexpr const char* kNewDigest = "cBs4m4SKKxz6uGcJMQHY1axWrd0=";
constexpr const char* kEmptyDigest = "2jmj7l5rSw0yVb/vlWAYkK/YBwk=";

}  // namespace

class ChangePasswordScreenTest : public AccountScreenFixture {
protected:
    // Pushes a fresh screen so a test can reach its table and button directly.
    std::shared_ptr<ChangePassWordViewController> open() {
        return push(std::make_shared<ChangePassWordViewController>());
    }
    // Rows are named changeTextFiled0 to 2. Each row is emptied with setText before typing, so no
    // text carries over from an earlier case. An empty string leaves the row empty without calling
    // type.
    void fill(const std::string& old, const std::string& fresh, const std::string& confirmation) {
        const std::string texts[] = {old, fresh, confirmation};
        for (int row = 0; row < 3; ++row) {
            auto name = "changeTextFiled" + std::to_string(row);
            auto field = driver->findAs<ui::TextField>(name);
            ASSERT_TRUE(field.ok()) << field.error().reason;
            field.value()->setText("");
            if (!texts[row].empty()) {
                ASSERT_TRUE(driver->type(name, texts[row]).ok());
            }
        }
    }
    void submit() { tapNamed("submitButton"); }
};

TEST_F(ChangePasswordScreenTest, ThreeSecureRowsAndTheButtonUnderThem) {
    auto screen = open();
    EXPECT_EQ(driver->title(), "修改密码");
    const std::pair<const char*, const char*> rows[] = {
        {"请输入密码", "img_old_passwrod_icon_black"},
        {kPasswordRule, "img_new_passwrod_icon_black"},
        {"确认密码", "img_new_passwrod_icon_black"}};
    for (int row = 0; row < 3; ++row) {
        auto cell = std::dynamic_pointer_cast<ChangePasswordCell>(
            screen->passwordTable->cellForRowAtIndexPath({0, row}));
        ASSERT_TRUE(cell);
        EXPECT_TRUE(cell->changeTextFiled->isSecureTextEntry());
        EXPECT_EQ(cell->changeTextFiled->placeholder(), rows[row].first);
        ASSERT_TRUE(cell->cellImageView->image());
        EXPECT_EQ(cell->cellImageView->image()->name(), rows[row].second);
        // Rows are 66 pt tall and stacked after a 20 pt gap, so rows start at 20, 86 and 152.
        EXPECT_EQ(cell->frame(), ui::Rect(0, 20 + 66 * row, 320, 66));
    }
    auto button = screen->submitButton;
    EXPECT_EQ(button->currentTitle(), "修改密码");
    // In table coordinates the button sits 10 pt under the last row, at 20 + 3 * 66 + 10 = 228,
    // and is inset 10 pt on each side of the 320 pt width.
    EXPECT_EQ(button->convertRectToView(button->bounds(), screen->passwordTable.get()),
              ui::Rect(10, 20 + 3 * 66 + 10, 300, 44));
    EXPECT_EQ(button->backgroundColor(), QNColor::buttonColor());
}

TEST_F(ChangePasswordScreenTest, TheRuleComesBeforeTheConfirmationAndOnlyTheGatewayJudgesTheOld) {
    struct Case {
        const char* name;
        const char* old;
        const char* fresh;
        const char* confirmation;
        std::optional<std::string> message;  // none: sent
        const char* oldDigest;
    };
    // The rule is checked before the confirmation, so "short and different" raises only the rule
    // alert. Blanks around a password break the rule instead of being trimmed. An empty old
    // password is still hashed and sent.
    const Case cases[] = {
        {"short and different", "demo1234", "abc1", "xyz", kPasswordRule, ""},
        {"blanks around it", "demo1234", " abc12345 ", " abc12345 ", kPasswordRule, ""},
        {"digits only", "demo1234", "12345678", "12345678", kPasswordRule, ""},
        {"confirmation differs", "demo1234", "abc12345", "abc12346", "确认密码与新密码不相同", ""},
        {"empty confirmation", "demo1234", "abc12345", "", "确认密码与新密码不相同", ""},
        {"valid", "demo1234", "abc12345", "abc12345", std::nullopt, kDemoDigest},
        {"empty old password is sent", "", "abc12345", "abc12345", std::nullopt, kEmptyDigest},
    };
    gateway.onService("QN_APP_PWD_CHANGE", Reply::envelope(nlohmann::json::object()));
    auto screen = open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing the requests each round means lastRequest sees only this case's submit.
        gateway.clearRequests();
        fill(c.old, c.fresh, c.confirmation);
        submit();
        auto sent = gateway.lastRequest("QN_APP_PWD_CHANGE");
        if (c.message) {
            EXPECT_EQ(drainAlerts(), std::vector<std::string>{*c.message});
            EXPECT_FALSE(sent);
            continue;
        }
        EXPECT_EQ(drainAlerts(), std::vector<std::string>{});
        ASSERT_TRUE(sent);
        EXPECT_EQ(sent->path, testsupport::FakeGateway::kOauthRoute);
        EXPECT_EQ(sent->json["user_id"], "10001");
        // Both passwords go as base64 SHA-1 digests. The old one differs per case, and the new one
        // is always that of abc12345.
        EXPECT_EQ(sent->json["old_psw"], c.oldDigest);
        EXPECT_EQ(sent->json["new_psw"], kNewDigest);
        // The reply's results are an object rather than text, so no message is shown and no
        // sign-out follows.
        EXPECT_TRUE(signedIn()) << "results not text: the member stays";
    }
}

TEST_F(ChangePasswordScreenTest, AcceptedSignsOutAfterOkRefusedKeepsTheTypedValues) {
    // Failure code 1002 maps to its own alert text, and the typed rows are left as they were.
    gateway.onService("QN_APP_PWD_CHANGE", Reply::failure("1002"));
    auto screen = open();
    fill("wrong111", "abc12345", "abc12345");
    submit();
    EXPECT_EQ(drainAlerts(), std::vector<std::string>{"账号或密码错误"});
    EXPECT_TRUE(signedIn());
    EXPECT_EQ(driver->findAs<ui::TextField>("changeTextFiled1").value()->text(), "abc12345");

    // A 500 reply with an empty HTML body is reported as an answer that could not be read.
    gateway.onService("QN_APP_PWD_CHANGE", Reply::text("", "text/html", 500));
    submit();
    EXPECT_EQ(drainAlerts(), std::vector<std::string>{"无法读取服务器的回答"});

    gateway.onService("QN_APP_PWD_CHANGE", Reply::envelope("密码已修改，请重新登录"));
    gateway.clearRequests();
    // Two taps before any answer is settled send two requests, because nothing on the screen
    // blocks the second tap.
    ASSERT_TRUE(driver->tap("submitButton").ok());
    tapNamed("submitButton");
    EXPECT_EQ(gateway.requestsFor("QN_APP_PWD_CHANGE").size(), 2u) << "no overlay, no guard";
    ASSERT_TRUE(alert());
    EXPECT_EQ(alert()->message, "密码已修改，请重新登录");
    // Sign-out waits for the alert's OK, and the stack then goes back to its root.
    ASSERT_TRUE(driver->answerAlert("OK").ok());
    settle();
    EXPECT_FALSE(signedIn());
    EXPECT_EQ(topScreen(), root);
    settle();
    // The second alert's "OK" finds no screen left to pop.
    drainAlerts();
    EXPECT_EQ(topScreen(), root);
}
