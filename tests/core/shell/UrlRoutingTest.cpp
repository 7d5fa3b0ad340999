#include "ShellFixture.h"
#include "core/platformlibs/UrlHost.h"
#include "foundation/Log.h"

class UrlRoutingTest : public ShellFixture {};

TEST_F(UrlRoutingTest, ASafepayUrlGoesToTheWalletThenWeChatAndEveryOtherToWeChatOnly) {
    launch();
    struct Case {
        std::string url;
        bool wallet;
    };
    const Case cases[] = {
        {"quorinapp://safepay/?%7B%22memo%22%3A%22%22%7D", true},
        {"quorinapp://safepay", true},
        {"wx0000000000000000://pay/?returnKey=&ret=0", false},
        {"quorinapp://platformapi/startapp?saId=10000007", false},
        {"quorinapp:safepay", false},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        journal->clear();
        // openURL answers true for every case, including the empty URL.
        EXPECT_TRUE(ui::Application::shared().openURL(c.url, "com.example.wallet"));
        std::vector<std::string> expected;
        // Only a host of safepay counts; without the two slashes urlHost gives an empty host, so
        // the opaque form goes to WeChat alone.
        if (c.wallet) expected.push_back("wallet.processOrderWithPaymentResult " + c.url);
        expected.push_back("wechat.handleOpenURL " + c.url);
        EXPECT_EQ(*journal, expected);
    }
}

TEST_F(UrlRoutingTest, TheAnswerIsYesWhateverTheLibrariesSay) {
    launch();
    for (bool handles : {false, true}) {
        wechat->handles = handles;
        // The same response in both rounds, so only the handles flag differs between them.
        wechat->responseForUrls = WeChatResponse{WeChatResponseKind::SendMessage, 0, ""};
        EXPECT_TRUE(delegate->applicationOpenURLSourceApplicationAnnotation(
            ui::Application::shared(), "wx0000000000000000://x", "", nullptr));
        // The older entry passes WeChat's own answer on.
        EXPECT_EQ(delegate->applicationHandleOpenURL(ui::Application::shared(), "wx0://x"),
                  handles);
    }
}

TEST_F(UrlRoutingTest, TheWalletResultIsOnlyLogged) {
    launch();
    wallet->result = nlohmann::json{{"resultStatus", "9000"}, {"memo", ""}};
    auto log = foundation::Log::capture();
    ui::Application::shared().openURL("quorinapp://safepay/?x=1");
    settle();
    // The result is logged as compact JSON with its keys in sorted order, as nlohmann::json dumps
    // an object.
    EXPECT_TRUE(log.contains("result = {\"memo\":\"\",\"resultStatus\":\"9000\"}"));
    // Where the URL points is logged, never its query.
    EXPECT_FALSE(log.contains("x=1"));
}

TEST_F(UrlRoutingTest, UrlHostTakesWhatLiesBetweenTheSlashesAndThePath) {
    struct Case {
        const char* url;
        const char* host;
    };
    const Case cases[] = {
        {"quorinapp://safepay/?a=b", "safepay"},
        {"quorinapp://safepay", "safepay"},
        {"quorinapp://safepay?a=b", "safepay"},
        {"quorinapp://safepay#x", "safepay"},
        {"http://user:pw@host.example:8080/path", "host.example"},
        {"http://[::1]:8080/", "[::1]"},
        {"quorinapp:safepay", ""},
        {"safepay", ""},
        {"", ""},
    };
    // The host is what follows // up to the next /, ? or #, without user info or port; an IPv6
    // host keeps its brackets, and no // gives an empty host.
    for (const auto& c : cases) EXPECT_EQ(urlHost(c.url), c.host) << c.url;
}

TEST_F(UrlRoutingTest, ReturningToTheForegroundRefreshesTheHomePageOnlyWhenItIsOnTop) {
    struct Case {
        const char* name;
        int shownRow;
        bool pushOnHome;
        bool refresh;
    };
    const Case cases[] = {
        {"home page on top", 0, false, true},
        {"a screen pushed over the home page", 0, true, false},
        {"another stack shown", 1, false, false},
        {"another stack shown, home stack deeper", 3, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case launches afresh and resets the application at the end, so no stack state
        // carries into the next case.
        launch();
        if (c.pushOnHome)
            stack(0)->pushViewController(std::make_shared<ui::ViewController>(), false);
        if (c.shownRow != 0) {
            // The switch to another stack is waited out before the app goes to the background.
            shell->setContentViewController(stack(c.shownRow));
            loop().advance(SideBarViewController::kSwitchDuration);
        }
        settle();
        auto home = std::dynamic_pointer_cast<StandInHomePage>(stack(0)->viewControllers()[0]);
        ASSERT_TRUE(home);
        ui::Application::shared().enterBackground();
        ui::Application::shared().enterForeground();
        settle();
        // A refresh happens only when the home page is the top screen of the stack being shown.
        EXPECT_EQ(home->refreshes, c.refresh ? 1 : 0);
        ui::Application::shared().reset();
    }
}
