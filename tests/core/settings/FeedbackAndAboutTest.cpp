/*
 * Drives the feedback and about screens through the fixture's fake gateway, UI driver and
 * navigation stack. The feedback tests type into the text view, tap the submit text, and then read
 * the recorded request, the drained alerts and the view's text. The about tests script
 * QN_APP_ABOUT_QN replies and check the loading overlay, the failure picture, and whether the page
 * itself was fetched. Each reply is scripted before the screen is pushed, because the request goes
 * out as the screen appears. HeldAnswer keeps a reply back until it is released, so a screen can
 * be left while its request is still out.
 */
#include "AccountScreenFixture.h"
#include "HeldAnswer.h"
#include "TestFolders.h"
#include "core/settings/AboutViewController.h"
#include "core/settings/FeedbackRequest.h"
#include "core/settings/MyQNFeedbackViewController.h"
#include "ui/ProgressHUD.h"

using testsupport::Reply;

namespace {

// The placeholder shows while the label holds this exact text and hides when the label is emptied,
// so the tests compare the label's text against this constant.
constexpr const char* kPlaceholder =
    "请你在这里留下您宝贵的意见或者是所遇到的问题，您的意见是我们前进的动力。(500字以内)";

}  // namespace

class FeedbackScreenTest : public AccountScreenFixture {
protected:
    // Each call pushes a new controller, so every loop case below starts with an empty text view.
    std::shared_ptr<MyQNFeedbackViewController> open() {
        return push(std::make_shared<MyQNFeedbackViewController>());
    }
    void write(const std::string& text) {
        // An ASSERT inside a void helper returns only from the helper, so a failed typing marks
        // the test failed but lets the caller go on.
        auto typed = driver->type("contentTextView", text);
        ASSERT_TRUE(typed.ok()) << typed.error().reason;
    }
    void send() { tap("提交"); }
};

TEST_F(FeedbackScreenTest, TheTextViewItsPlaceholderTheButtonAndDone) {
    auto screen = open();
    EXPECT_EQ(driver->title(), "意见反馈");
    // The button's y is 10 + 568/3 + 20 ≈ 219.33, which puts it 20 points below the text view's
    // bottom edge.
    EXPECT_EQ(screen->contentTextView->frame(), ui::Rect(10, 10, 300, 568.0 / 3));
    EXPECT_EQ(screen->contentTextView->cornerRadius(), 5);
    EXPECT_EQ(screen->contentTextView->borderWidth(), 0.3);
    EXPECT_EQ(screen->placeholderLabel->frame(), ui::Rect(5, 0, 295, 50));
    EXPECT_EQ(screen->submitButton->frame(), ui::Rect(50, 10 + 568.0 / 3 + 20, 220, 40));
    EXPECT_TRUE(driver->findText(kPlaceholder).ok()) << driver->screenAsText();
    EXPECT_TRUE(driver->findText("完成").ok());

    // The placeholder gives way to committed text and to marked text alike, and it comes back only
    // when both are empty again.
    write("好");
    EXPECT_EQ(screen->placeholderLabel->text(), "") << "the placeholder gives way to the text";
    ASSERT_TRUE(driver->deleteBackward().ok());
    EXPECT_EQ(screen->placeholderLabel->text(), kPlaceholder);
    ASSERT_TRUE(driver->setMarkedText("hao").ok());
    EXPECT_EQ(screen->placeholderLabel->text(), "") << "and to pinyin being composed";
    ASSERT_TRUE(driver->setMarkedText("").ok());
    EXPECT_EQ(screen->placeholderLabel->text(), kPlaceholder);
    EXPECT_TRUE(screen->contentTextView->isEditing());
    // Tapping the done text is one way to end editing. Typing "x" next starts editing again, so
    // the tap beside the text can be tested as a second way.
    ASSERT_TRUE(driver->tapText("完成").ok());
    EXPECT_FALSE(screen->contentTextView->isEditing());
    write("x");
    // Below the button and above the keyboard, which takes the touches on it.
    ASSERT_TRUE(driver->tapPoint({160, 340}).ok()) << "a tap beside the text";
    // The tap outside the text view takes effect only after the run loop has settled.
    settle();
    EXPECT_FALSE(screen->contentTextView->isEditing());
}

TEST_F(FeedbackScreenTest, OnlyTheEmptyTextIsRefusedAndNothingGoesWhenSignedOut) {
    open();
    // The empty text is refused on the screen itself, with an alert and no request.
    send();
    EXPECT_EQ(drainAlerts(), std::vector<std::string>{"输入不能为空，请重新输入"});
    EXPECT_EQ(gateway.requestCount(), 0u);

    // When signed out, even a non-empty text sends nothing and raises no alert.
    QNLoginStatus::sharedInstance().logout();
    write("no member");
    send();
    EXPECT_EQ(drainAlerts(), std::vector<std::string>{});
    EXPECT_EQ(gateway.requestCount(), 0u);
}

TEST_F(FeedbackScreenTest, SendsTheTextAsTypedWithThePosixTimeAndClearsItAfterYes) {
    // TZ is set only for this scope, so 1904184306 seconds reads as the UTC text asserted below,
    // whatever zone the machine uses.
    ScopedEnvironment utc("TZ", "UTC0");
    clock->setWall(std::chrono::system_clock::time_point(std::chrono::seconds(1904184306)));
    gateway.onService("QN_APP_SUGGEST", Reply::envelope("感谢您的意见，我们会尽快处理"));
    auto screen = open();
    // The leading blank, the newline and the trailing blank reach suggest_content unchanged, so
    // the text is never trimmed.
    write(" 会议室\n太冷 ");
    send();
    auto sent = gateway.lastRequest("QN_APP_SUGGEST");
    ASSERT_TRUE(sent);
    // Feedback goes by the OAuth route and carries the member_id and oauth_token of the signed-in
    // record.
    EXPECT_EQ(sent->path, testsupport::FakeGateway::kOauthRoute);
    EXPECT_EQ(sent->json["member_id"], 10001) << "the record's own JSON type";
    EXPECT_EQ(sent->json["oauth_token"], "member-token");
    EXPECT_EQ(sent->json["suggest_content"], " 会议室\n太冷 ");
    EXPECT_EQ(sent->json["time"], "2030-05-05 04:05:06");
    EXPECT_EQ(drainAlerts(), std::vector<std::string>{"感谢您的意见，我们会尽快处理"});
    EXPECT_EQ(screen->contentTextView->text(), "");
    EXPECT_EQ(screen->placeholderLabel->text(), kPlaceholder);
}

// A blank counts as content and is sent. Only a successful envelope clears the text, and a null
// result still gives a default thank-you alert.
TEST_F(FeedbackScreenTest, RefusedOrUnansweredTheTextStaysAndABlankIsSent) {
    struct Case {
        const char* name;
        Reply reply;
        std::vector<std::string> alerts;
        bool cleared;
    };
    const Case cases[] = {
        {"refused", Reply::failure("1005"), {"必填项为空或格式不正确"}, false},
        {"no answer", Reply::text("", "text/html", 500), {}, false},
        {"thanks without a text", Reply::envelope(nullptr), {"感谢您的反馈"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gateway.onService("QN_APP_SUGGEST", c.reply);
        auto screen = open();
        write(" ");
        send();
        EXPECT_EQ(gateway.lastRequest("QN_APP_SUGGEST")->json["suggest_content"], " ");
        EXPECT_EQ(drainAlerts(), c.alerts);
        EXPECT_EQ(screen->contentTextView->text(), c.cleared ? "" : " ");
        // Going back to the root between cases means the next open() pushes a fresh screen.
        navigation->popToRootViewController(false);
        settle();
    }
    // The requests are cleared so that the count below covers only the two taps.
    gateway.clearRequests();
    open();
    write("twice");
    // Two taps on the submit text give two requests, because the screen does not hold back the
    // second one.
    ASSERT_TRUE(driver->tapText("提交").ok());
    tap("提交");
    EXPECT_EQ(gateway.requestsFor("QN_APP_SUGGEST").size(), 2u);
}

TEST(FeedbackRequestTest, TheTimeIsGregorianWithAsciiDigitsInTheLocalZone) {
    // Under the POSIX zone CST-8, local time is eight hours ahead of UTC, so the instant that read
    // 04:05:06 in the UTC test reads 12:05:06 here.
    ScopedEnvironment shanghai("TZ", "CST-8");
    auto time = std::chrono::system_clock::time_point(std::chrono::seconds(1904184306));
    EXPECT_EQ(FeedbackRequest::timeText(time), "2030-05-05 12:05:06");
    // problem gives nothing for a lone blank or newline, so only the empty text is refused.
    EXPECT_FALSE(FeedbackRequest::problem(" "));
    EXPECT_FALSE(FeedbackRequest::problem("\n"));
    EXPECT_EQ(FeedbackRequest::parameters(std::nullopt, "t", "x", "now")["member_id"], nullptr);
}

class AboutScreenTest : public AccountScreenFixture {
protected:
    std::shared_ptr<AboutViewController> open() {
        return push(std::make_shared<AboutViewController>());
    }
};

// The controller is pushed directly instead of through open(), so the overlay can be seen before
// settle() lets the reply arrive.
TEST_F(AboutScreenTest, TheGatewayNamesThePageAndItLoadsUnderAnOverlay) {
    gateway.onService("QN_APP_ABOUT_QN", Reply::envelope({{"about_url", "/static/about.html"}}));
    gateway.onPath("/static/about.html",
                   Reply::text("<h1>关于 Quorin</h1><p>共享办公</p>", "text/html; charset=utf-8"));
    auto screen = std::make_shared<AboutViewController>();
    navigation->pushViewController(screen, false);
    EXPECT_FALSE(ui::ProgressHUD::allFor(*screen->view()).empty()) << "while the address comes";
    settle();
    EXPECT_TRUE(ui::ProgressHUD::allFor(*screen->view()).empty());
    EXPECT_EQ(driver->title(), "关于我们");
    auto asked = gateway.lastRequest("QN_APP_ABOUT_QN");
    ASSERT_TRUE(asked);
    // The address is asked for on the open route, unlike feedback, so it needs no sign-in fields.
    EXPECT_EQ(asked->path, testsupport::FakeGateway::kOpenRoute);
    // The page is then fetched at the relative path the envelope named.
    EXPECT_TRUE(gateway.lastRequestTo("/static/about.html"));
    EXPECT_TRUE(driver->findText("共享办公").ok()) << driver->screenAsText();
    EXPECT_TRUE(screen->theBGView->isHidden());
}

// Null results are the only failure that leaves the picture hidden, and a refusal is the only one
// that alerts. In every case exactly one request is made, so the page itself is never fetched.
TEST_F(AboutScreenTest, WithoutAPageAddressTheFailurePictureShows) {
    struct Case {
        const char* name;
        Reply reply;
        bool failurePicture;
        std::vector<std::string> alerts;
    };
    const Case cases[] = {
        {"refused", Reply::failure("9001"), true, {"未知的服务"}},
        {"no answer", Reply::text("", "text/html", 500), true, {}},
        {"results null", Reply::envelope(nullptr), false, {}},
        {"no about_url", Reply::envelope(nlohmann::json::object()), true, {}},
        {"about_url null", Reply::envelope({{"about_url", nullptr}}), true, {}},
        {"about_url a number", Reply::envelope({{"about_url", 7}}), true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gateway.onService("QN_APP_ABOUT_QN", c.reply);
        // Clearing per case makes a count of 1 mean the address request alone.
        gateway.clearRequests();
        auto screen = open();
        EXPECT_EQ(drainAlerts(), c.alerts);
        EXPECT_EQ(!screen->theBGView->isHidden(), c.failurePicture);
        EXPECT_EQ(gateway.requestCount(), 1u) << "no page was asked for";
        EXPECT_TRUE(ui::ProgressHUD::allFor(*screen->view()).empty());
        navigation->popToRootViewController(false);
        settle();
    }
}

// Pushing another screen and going back makes the about screen appear again, which sends a second
// request. The failure picture is reused, not added again.
TEST_F(AboutScreenTest, EachAppearanceAsksAgainWithOneFailurePicture) {
    gateway.onService("QN_APP_ABOUT_QN", Reply::failure("9001"));
    auto screen = open();
    drainAlerts();
    auto picture = screen->theBGView;
    push(std::make_shared<ui::ViewController>());
    ASSERT_TRUE(driver->goBack().ok());
    settle();
    drainAlerts();
    EXPECT_EQ(gateway.requestsFor("QN_APP_ABOUT_QN").size(), 2u);
    EXPECT_EQ(screen->theBGView, picture) << "made once";
    int pictures = 0;
    for (const auto& view : screen->view()->subviews()) {
        // myBGImageView is left out of the count because it is a CustomBGImageView as well, so
        // only failure pictures are counted.
        if (std::dynamic_pointer_cast<CustomBGImageView>(view) && view != screen->myBGImageView) {
            ++pictures;
        }
    }
    EXPECT_EQ(pictures, 1);
}

// The member leaves before the answer comes. Its overlay goes whatever it says, and a refusal is
// still told (the member's news of their request); nothing of the screen left is touched: no
// page loads, no failure picture shows, the stack the member went on to stays.
TEST_F(AboutScreenTest, LeftWhileTheAddressComesItsOverlayGoesAndARefusalIsStillTold) {
    struct Case {
        const char* name;
        Reply reply;
        std::vector<std::string> alerts;
    };
    const Case cases[] = {
        {"the address", Reply::envelope({{"about_url", "/static/about.html"}}), {}},
        {"refused", Reply::failure("9001"), {"未知的服务"}},
        {"no answer", Reply::text("", "text/html", 500), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gateway.clearRequests();
        HeldAnswer held;
        // The handler blocks in wait() until held.release(), which keeps the reply back while the
        // screen is left. The reply is captured by value for each case.
        gateway.onService("QN_APP_ABOUT_QN", [wait = held.waiter(), reply = c.reply](
                                                 const testsupport::RecordedRequest&) {
            wait();
            return reply;
        });
        auto screen = std::make_shared<AboutViewController>();
        navigation->pushViewController(screen, false);
        // The test waits until the gateway has recorded the one request, so the request is out
        // before the screen is popped.
        ASSERT_TRUE(
            loop().runUntil([&] { return gateway.requestsFor("QN_APP_ABOUT_QN").size() == 1; }));
        // The page, the picture and the overlays are kept in locals, so they can be checked after
        // the controller is destroyed.
        auto page = screen->view();
        auto picture = screen->theBGView;
        auto overlays = ui::ProgressHUD::allFor(*page);
        ASSERT_EQ(overlays.size(), 1u);
        std::weak_ptr<AboutViewController> left = screen;
        navigation->popToRootViewController(false);
        // Once the test's own reference is dropped, an expired weak pointer shows that the pending
        // request holds no strong reference to the screen.
        screen.reset();
        ASSERT_TRUE(left.expired()) << "nothing holds the screen once it is left";
        // Releasing the hold lets the reply reach a callback whose screen is already gone.
        held.release();
        EXPECT_EQ(drainAlerts(), c.alerts);
        EXPECT_FALSE(overlays.front()->isShowing());
        EXPECT_TRUE(ui::ProgressHUD::allFor(*page).empty());
        EXPECT_TRUE(picture->isHidden()) << "the screen's own views are left as they were";
        EXPECT_FALSE(gateway.lastRequestTo("/static/about.html"))
            << "no page loads for a screen gone";
        EXPECT_EQ(navigation->topViewController(), root);
        EXPECT_EQ(navigation->viewControllers().size(), 1u);
    }
}
