#include "ScreenFixture.h"
#include "core/gateway/QNRequestManager.h"
#include "core/widgets/BaseWebWiewController.h"
#include "core/widgets/HeadlinesDetailView.h"
#include "ui/ProgressHUD.h"

using testsupport::Reply;

namespace {

Reply page(const std::string& html) {
    return Reply::text(html, "text/html");
}

// What a page's owner shows about its loads at one moment.
struct Shown {
    size_t overlays;
    bool failure;
    bool operator==(const Shown&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Shown& shown) {
    return out << "{overlays " << shown.overlays << ", failure " << shown.failure << "}";
}

}  // namespace

class WebPagesTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        gateway.onPath("/first", page("<title>一</title><h1>第一页</h1><p>甲乙丙</p>"));
        gateway.onPath("/second", page("<h1>第二页</h1>"));
        gateway.onPath("/broken", Reply::text("down", "text/plain", 500));
        screen = push(std::make_shared<BaseWebWiewController>());
    }

    Shown shown() const {
        return {ui::ProgressHUD::allFor(*screen->view()).size(),
                !screen->myBGImageView->isHidden()};
    }
    // The load's start comes in a task of its own, after the call.
    void runStartTask() { loop().runPending(); }

    std::shared_ptr<BaseWebWiewController> screen;
};

TEST_F(WebPagesTest, ThePageFillsTheScreenBelowTheBarsWithTheFailurePictureHiddenOverIt) {
    EXPECT_EQ(screen->webView->frame(), ui::Rect(0, 0, 320, 504));
    EXPECT_EQ(screen->webView->delegate(), screen.get());
    EXPECT_EQ(screen->myBGImageView->frame(), ui::Rect(0, 0, 320, 504));
    EXPECT_EQ(screen->view()->subviews().back(), screen->myBGImageView);
    EXPECT_EQ(shown(), (Shown{0, false}));
    EXPECT_EQ(navigation->navigationBar().backButtonTitle(), "");
}

TEST_F(WebPagesTest, ALoadShowsOneOverlayUntilThePageIsShown) {
    screen->loadWebViewWithUrlString(gateway.url("/first"));
    EXPECT_EQ(shown(), (Shown{0, false}));
    runStartTask();
    EXPECT_EQ(shown(), (Shown{1, false}));
    EXPECT_TRUE(screen->hud());
    settle();
    EXPECT_EQ(shown(), (Shown{0, false}));
    EXPECT_FALSE(screen->hud());
    EXPECT_EQ(screen->webView->title(), "一");
    std::string text = driver->screenAsText();
    EXPECT_NE(text.find("[page] 第一页 | 甲乙丙\n"), std::string::npos) << text;
}

TEST_F(WebPagesTest, AFailedLoadShowsThePictureOverWhatThePageShowedBefore) {
    screen->loadWebViewWithUrlString(gateway.url("/first"));
    settle();
    screen->loadWebViewWithUrlString(gateway.url("/broken"));
    runStartTask();
    EXPECT_EQ(shown(), (Shown{1, false}));
    settle();
    EXPECT_EQ(shown(), (Shown{0, true}));
    EXPECT_EQ(screen->webView->title(), "一");

    // The next load starts again without the picture.
    screen->loadWebViewWithUrlString(gateway.url("/second"));
    runStartTask();
    EXPECT_EQ(shown(), (Shown{1, false}));
    settle();
    EXPECT_EQ(shown(), (Shown{0, false}));
}

TEST_F(WebPagesTest, ALoadReplacedByANewerOneKeepsOneOverlayAndIsNoFailure) {
    gateway.onPath("/slow", page("<p>慢</p>").after(0.2));
    screen->loadWebViewWithUrlString(gateway.url("/slow"));
    runStartTask();
    auto first = screen->hud();
    ASSERT_TRUE(first);
    for (int i = 0; i < 3; ++i) {
        screen->loadWebViewWithUrlString(gateway.url(i == 2 ? "/second" : "/slow"));
        EXPECT_EQ(shown(), (Shown{1, false}));
        runStartTask();
        EXPECT_EQ(shown(), (Shown{1, false}));
        EXPECT_EQ(screen->hud(), first);  // the same overlay all along
    }
    settle();
    EXPECT_EQ(shown(), (Shown{0, false}));
    EXPECT_EQ(screen->webView->text(), "第二页");
}

TEST_F(WebPagesTest, AStoppedLoadTakesTheOverlayAwayAndShowsNoFailure) {
    gateway.onPath("/slow", page("<p>慢</p>").after(0.2));
    screen->loadWebViewWithUrlString(gateway.url("/slow"));
    runStartTask();
    screen->webView->stopLoading();
    settle();
    EXPECT_EQ(shown(), (Shown{0, false}));
}

TEST_F(WebPagesTest, NoAddressLoadsNothing) {
    screen->loadWebViewWithUrlString(std::nullopt);
    screen->loadWebViewWithAuthUrlString(std::nullopt);
    runStartTask();
    EXPECT_EQ(shown(), (Shown{0, false}));
    EXPECT_FALSE(screen->webView->isLoading());
    EXPECT_EQ(gateway.requestCount(), 0u);
}

TEST_F(WebPagesTest, TheTokenGoesOnlyToTheGatewayHost) {
    // The fake gateway answers under other names too: the same server, another origin.
    std::string port = std::to_string(gateway.port());
    struct Case {
        std::string what;
        std::string gatewayHost;
        std::string url;
        std::optional<std::string> token;
        std::optional<std::string> sent;
    };
    const Case cases[] = {
        {"the gateway", gateway.baseUrl(), gateway.url("/first"), "tok-123", "tok-123"},
        {"another host", gateway.baseUrl(), "http://localhost:" + port + "/first", "tok-123",
         std::nullopt},
        {"another scheme", "https://127.0.0.1:" + port, gateway.url("/first"), "tok-123",
         std::nullopt},
        {"another port", "http://127.0.0.1:1", gateway.url("/first"), "tok-123", std::nullopt},
        {"signed out", gateway.baseUrl(), gateway.url("/first"), std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        installSettings(c.gatewayHost);
        gateway.clearRequests();
        QNRequestManager::sharedManager().setAccessToken(c.token);
        screen->loadWebViewWithAuthUrlString(c.url);
        settle();
        auto request = gateway.lastRequestTo("/first");
        ASSERT_TRUE(request);
        EXPECT_EQ(request->header("oauth_token"), c.sent);
        EXPECT_EQ(screen->webView->text(), "第一页\n\n甲乙丙");
    }
}

class HeadlinesDetailViewTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        gateway.onPath("/news", page("<h1>头条</h1><p>今日新闻</p>"));
        panel = FatherView::create<HeadlinesDetailView>({0, 0, 320, 400});
        root->view()->addSubview(panel);
    }
    Shown shown() const {
        return {ui::ProgressHUD::allFor(*panel).size(), !panel->myBGImageView->isHidden()};
    }
    std::shared_ptr<HeadlinesDetailView> panel;
};

TEST_F(HeadlinesDetailViewTest, ThePageFillsThePanelAndTheOverlayCoversThePanel) {
    EXPECT_EQ(panel->detailWebView->frame(), ui::Rect(0, 0, 320, 400));
    EXPECT_EQ(panel->myBGImageView->frame(), ui::Rect(0, 0, 320, 400));
    EXPECT_EQ(panel->detailWebView->delegate(), panel.get());
    panel->loadWebViewWithUrlString(gateway.url("/news"));
    loop().runPending();
    EXPECT_EQ(shown(), (Shown{1, false}));
    EXPECT_EQ(panel->hud()->superview(), panel);
    settle();
    EXPECT_EQ(shown(), (Shown{0, false}));
    EXPECT_EQ(panel->detailWebView->text(), "头条\n\n今日新闻");
}

TEST_F(HeadlinesDetailViewTest, AnythingButAWebAddressLoadsNothingAndShowsTheFailurePicture) {
    const std::optional<std::string> addresses[] = {
        std::nullopt,
        "",
        "头条",
        "/news",
        "ftp://127.0.0.1/news",
        "javascript:alert(1)",
        "file:///etc/passwd",
        "http://",
        "http:// 127.0.0.1/news",
        "http://user:secret@127.0.0.1/news",
    };
    for (const auto& address : addresses) {
        SCOPED_TRACE(address.value_or("(none)"));
        panel->myBGImageView->setHidden(true);
        panel->loadWebViewWithUrlString(address);
        EXPECT_EQ(shown(), (Shown{0, true}));
        settle();
        EXPECT_EQ(shown(), (Shown{0, true}));
        EXPECT_FALSE(panel->detailWebView->isLoading());
    }
    EXPECT_EQ(gateway.requestCount(), 0u);

    for (const std::string& good :
         {gateway.url("/news"), "HTTP://127.0.0.1:" + std::to_string(gateway.port()) + "/news"}) {
        SCOPED_TRACE(good);
        panel->loadWebViewWithUrlString(good);
        settle();
        EXPECT_EQ(shown(), (Shown{0, false}));
    }
}

TEST_F(HeadlinesDetailViewTest, ABadAddressStopsTheLoadUnderWayAndItsAnswerIsDropped) {
    gateway.onPath("/slow", page("<p>迟到</p>").after(0.2));
    panel->loadWebViewWithUrlString(gateway.url("/slow"));
    loop().runPending();
    EXPECT_EQ(shown(), (Shown{1, false}));
    panel->loadWebViewWithUrlString("not an address");
    settle();
    EXPECT_EQ(shown(), (Shown{0, true}));
    EXPECT_EQ(panel->detailWebView->text(), "");
}
