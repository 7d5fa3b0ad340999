// The member's account screens end to end: the whole app, as the program assembles it, against
// the demo gateway on loopback, driven as a person would from the member centre.
#include <memory>

#include "GatewayServer.h"
#include "Program.h"
#include "ShellFixture.h"
#include "core/login/QNLoginStatus.h"
#include "driver/ScriptParser.h"
#include "driver/ScriptRunner.h"
#include "render/PangoTextMeasurer.h"

class AccountRoadTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        auto config = gateway::GatewayConfig::withShippedData();
        config.log = [](const std::string&) {};
        auto made = gateway::GatewayServer::create(config);
        ASSERT_TRUE(made.ok()) << made.error();
        server = std::move(made.value());
        auto problem = server->start();
        ASSERT_FALSE(problem) << *problem;
        installSettings(server->baseAddress());
        render::PangoTextMeasurer::install();
        ui::ControllerRegistry::shared().reset();
        Program::registerControllers();
        launch();
    }
    void TearDown() override {
        ShellFixture::TearDown();
        if (server) server->stop();
    }

    // Plays script lines; the first failing one fails the test with the screen as it was.
    void play(const std::string& lines) {
        auto script = driver::ScriptParser::parse(lines);
        ASSERT_TRUE(script.ok()) << script.error().describe();
        driver::ScriptRunner runner(*driver);
        auto failure = runner.run(script.value());
        ASSERT_FALSE(failure) << failure->message() << "\n" << failure->screen;
    }
    static bool signedIn() { return QNLoginStatus::sharedInstance().isLoggedIn(); }

    std::unique_ptr<gateway::GatewayServer> server;
};

TEST_F(AccountRoadTest, AChangedPasswordSignsOutAndOnlyTheNewOneSignsInAgain) {
    // From the member centre's settings: the login gate, then the password screen.
    play(R"(menu "个人中心"
tap @settingButton
expect-title "功能设置"
tap "修改密码"
expect-title "登录"
type @textfieldUser "13800000000"
type @textfieldPassword "demo1234"
tap @buttonLogin
expect-title "功能设置"
tap "修改密码"
expect-title "修改密码"
type @changeTextFiled0 "demo1234"
type @changeTextFiled1 "quorin2026"
type @changeTextFiled2 "quorin2026"
tap @submitButton
expect-alert "密码已修改，请重新登录"
)");
    EXPECT_TRUE(signedIn()) << "until OK";
    play(R"(tap "OK"
expect-title "个人中心"
)");
    EXPECT_FALSE(signedIn());

    // The old password is refused now; the new one signs in.
    play(R"(tap @settingButton
tap "修改密码"
expect-title "登录"
type @textfieldUser "13800000000"
type @textfieldPassword "demo1234"
tap @buttonLogin
expect-alert "账号或密码错误"
tap "OK"
expect-title "登录"
)");
    EXPECT_FALSE(signedIn());
    play(R"(clear @textfieldPassword
type @textfieldPassword "quorin2026"
tap @buttonLogin
expect-title "功能设置"
)");
    EXPECT_TRUE(signedIn());
    EXPECT_EQ(QNLoginStatus::sharedInstance().userInfoText("phone"), "13800000000");
}

TEST_F(AccountRoadTest, TheProfileSaveShowsInTheRefreshedRecordAndTheHeaderCard) {
    play(R"(menu "个人中心"
tap @loginButton
expect-title "登录"
type @textfieldUser "13800000000"
type @textfieldPassword "demo1234"
tap @buttonLogin
expect "账号信息：演示会员"
tap @loginButton
expect-title "个人资料"
clear @userInfoField0
type @userInfoField0 "小李"
tap "保存"
expect-alert "个人资料已保存"
tap "OK"
expect-title "个人中心"
expect "账号信息：小李"
)");
    EXPECT_EQ(QNLoginStatus::sharedInstance().userInfoText("user_name"), "小李");
    EXPECT_TRUE(signedIn());
}

TEST_F(AccountRoadTest, ANewPhoneNumberWithItsCodeSignsOutAndSignsInWithTheNewNumber) {
    play(R"(menu "个人中心"
tap @settingButton
tap "更换绑定手机"
expect-title "登录"
type @textfieldUser "13800000000"
type @textfieldPassword "demo1234"
tap @buttonLogin
tap "更换绑定手机"
expect-title "更换绑定手机"
type @changeTextFiled0 "13700000000"
tap @cellButton0
expect "重新获取 59"
type @changeTextFiled1 "123456"
tap @cellButton1
expect-alert "手机号已更换，请重新登录"
tap "OK"
expect-title "个人中心"
)");
    EXPECT_FALSE(signedIn());
    play(R"(tap @loginButton
type @textfieldUser "13700000000"
type @textfieldPassword "demo1234"
tap @buttonLogin
expect "账号信息：演示会员"
)");
    EXPECT_TRUE(signedIn());
    EXPECT_EQ(QNLoginStatus::sharedInstance().userInfoText("phone"), "13700000000");
}
