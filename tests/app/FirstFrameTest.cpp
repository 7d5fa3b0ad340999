// What a person sees on the first frame of a screen, before any touch: the app launched as the
// program launches it, drawn by the renderer with the program's text measurer.
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "HeldAnswer.h"
#include "LaunchedApp.h"
#include "community/notices/NoticesViewController.h"
#include "core/account/QNLoginViewController.h"
#include "core/account/QNRegisterViewController.h"
#include "core/account/QNResetPasswordViewController.h"
#include "core/alerts/MessageAlert.h"
#include "core/gateway/QNRequestManager.h"
#include "core/language/Language.h"
#include "core/login/QNLoginStatus.h"
#include "core/util/QNColor.h"
#include "driver/UiDriver.h"
#include "render/Renderer.h"
#include "ui/AlertView.h"
#include "ui/Button.h"
#include "ui/RefreshControl.h"

using ui::Rect;

namespace {

// Maps each 0–1 channel to a byte by rounding to nearest: 0.5 gives 127.5 + 0.5 = 128 after
// truncation, and 1.0 gives 255.
render::Pixel pixelOf(ui::Color c) {
    auto byte = [](double v) { return static_cast<uint8_t>(v * 255 + 0.5); };
    return {byte(c.red), byte(c.green), byte(c.blue), byte(c.alpha)};
}

// Alpha is ignored, and each colour channel may be up to 40 away and still count as the same. So
// anti-aliased fringes close to the background are not taken as ink: 100 against 140 matches, but
// 100 against 141 differs.
bool differs(render::Pixel a, render::Pixel b) {
    auto far = [](uint8_t x, uint8_t y) { return std::abs(int(x) - int(y)) > 40; };
    return far(a.red, b.red) || far(a.green, b.green) || far(a.blue, b.blue);
}

// The smallest rectangle (points) holding every pixel of `area` that is not `background`.
std::optional<Rect> inkBounds(const render::Snapshot& frame, Rect area, render::Pixel background) {
    // The area is given in points but scanned in device pixels. Each bound is multiplied by the
    // snapshot scale and truncated, so at scale 2 the x range from 10.3 to 20 scans pixels 20 to
    // 39.
    double s = frame.scale();
    // The sentinels let the first differing pixel set all four bounds at once. right stays −1 when
    // nothing in the area differs.
    int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1;
    for (int y = int(area.y() * s); y < int(area.maxY() * s); ++y) {
        for (int x = int(area.x() * s); x < int(area.maxX() * s); ++x) {
            if (!differs(frame.pixel(x, y), background)) continue;
            left = std::min(left, x);
            top = std::min(top, y);
            right = std::max(right, x);
            bottom = std::max(bottom, y);
        }
    }
    // No pixel differed from the background, so the area holds no ink at all.
    if (right < 0) return std::nullopt;
    // right and bottom are inclusive pixel indices, hence the +1 before converting back to points.
    // At scale 2, with left 10 and right 19, this gives x 5 and width 10 / 2 = 5.
    return Rect(left / s, top / s, (right + 1 - left) / s, (bottom + 1 - top) / s);
}

// The view's bounds are converted with a null target view so they can be compared with inkBounds
// results, which come from the whole drawn window.
Rect inWindow(const ui::View& view) {
    return view.convertRectToView(view.bounds(), nullptr);
}

::testing::AssertionResult inside(Rect inner, Rect outer) {
    // Half a point of slack on every side absorbs the rounding of pixel bounds back into points.
    if (inner.x() >= outer.x() - 0.5 && inner.y() >= outer.y() - 0.5 &&
        inner.maxX() <= outer.maxX() + 0.5 && inner.maxY() <= outer.maxY() + 0.5) {
        return ::testing::AssertionSuccess();
    }
    // The failure text gives both rectangles, so a failing test shows how far the ink spills.
    return ::testing::AssertionFailure()
           << "ink at (" << inner.x() << ", " << inner.y() << ", " << inner.width() << " x "
           << inner.height() << ") leaves (" << outer.x() << ", " << outer.y() << ", "
           << outer.width() << " x " << outer.height() << ")";
}

}  // namespace

// Each test calls launch itself and draws the window with its own renderer, so the first drawn
// frame is what gets checked.
class FirstFrameTest : public LaunchedApp {
protected:
    // Renders the entire window as it stands, without settling or advancing the clock first.
    render::Snapshot draw() { return renderer.drawWindow(*window); }
    // A third of the bar with the status bar above it, short of the hairline under it.
    static Rect barThird(int third) { return {320.0 / 3 * third, 0, 320.0 / 3, 63}; }
    // The bar is filled with the theme colour, so anything in the bar far from it counts as icon
    // or title ink.
    static render::Pixel theme() { return pixelOf(QNColor::themeColor()); }

    // A renderer kept for the whole test, used by draw and by the countdown test's lambda.
    render::Renderer renderer;
};

// The menu and scan icons are found as non-theme ink in the bar's left and right thirds. Each must
// lie within its own button and start no higher than the status bar's height.
TEST_F(FirstFrameTest, TheHomePagesBarIconsSitInTheirButtonsBelowTheStatusBar) {
    launch();
    auto frame = draw();
    // Exactly one view on each side, so index 0 in the checks below is the menu or scan button.
    ASSERT_EQ(bar().shownLeftViews().size(), 1u);
    ASSERT_EQ(bar().shownRightViews().size(), 1u);
    auto menu = inkBounds(frame, barThird(0), theme());
    auto scan = inkBounds(frame, barThird(2), theme());
    ASSERT_TRUE(menu && scan) << "no icons drawn in the bar";
    EXPECT_TRUE(inside(*menu, inWindow(*bar().shownLeftViews()[0])));
    EXPECT_TRUE(inside(*scan, inWindow(*bar().shownRightViews()[0])));
    // Compares the ink's top edge, not the button's frame, so an icon drawn under the status bar
    // fails even when its button sits correctly.
    for (auto icon : {*menu, *scan}) EXPECT_GE(icon.y(), ui::Screen::kStatusBarHeight);
}

// Taps the centre of the icon as drawn rather than the button's frame. Advancing one slide
// duration lets the open animation finish before the state is checked.
TEST_F(FirstFrameTest, TheFirstClickOnTheMenuIconWhereItIsDrawnOpensTheMenu) {
    launch();
    auto menu = inkBounds(draw(), barThird(0), theme());
    ASSERT_TRUE(menu);
    window->tap({menu->midX(), menu->midY()});
    loop().advance(SideBarViewController::kSlideDuration);
    EXPECT_TRUE(shell->isShowingSideBar());
}

TEST_F(FirstFrameTest, APushedScreenShowsItsButtonTitleAndWholeBackTitleAtOnce) {
    launch();
    auto login = std::make_shared<QNLoginViewController>();
    // Pushed without animation, so the very next draw is the first frame of the login screen.
    shown()->pushViewController(login, false);
    auto frame = draw();  // no settling, no touch: the very first frame

    Rect button = inWindow(*login->buttonLogin);
    // Inset by 2 points to skip the button's edge. The login button's fill colour is the
    // background, so only its title counts as ink.
    auto title = inkBounds(frame, button.insetBy(2, 2), pixelOf(*ui::Color::fromHex("#EC6941")));
    ASSERT_TRUE(title) << "the login button shows no title";
    // The title must be centred, within 2 points across and 3 points down.
    EXPECT_NEAR(title->midX(), button.midX(), 2);
    EXPECT_NEAR(title->midY(), button.midY(), 3);

    auto back = bar().backButton();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->currentTitle(), "返回");
    // The back button's arrow and title are found as non-theme ink in the bar's left third. The
    // ink must stay inside the button, and its width must come close to what the button says it
    // needs.
    auto ink = inkBounds(frame, barThird(0), theme());
    ASSERT_TRUE(ink);
    EXPECT_TRUE(inside(*ink, inWindow(*back)));
    // Arrow and title whole: about as wide as the button needs, not a clipped tail of it.
    EXPECT_GE(ink->width(), back->sizeThatFits({}).width - 6);
}

// Switches the content to the second stack, then advances one switch duration and settles before
// the frame is drawn.
TEST_F(FirstFrameTest, ANewTabRootIsRightOnTheFirstFrameAfterTheSwitch) {
    launch();
    shell->setContentViewController(shell->viewControllers().at(1));
    loop().advance(SideBarViewController::kSwitchDuration);
    settle();
    auto frame = draw();
    ASSERT_EQ(shown(), shell->viewControllers().at(1));
    ASSERT_EQ(bar().shownLeftViews().size(), 1u);
    auto menu = inkBounds(frame, barThird(0), theme());
    ASSERT_TRUE(menu);
    EXPECT_TRUE(inside(*menu, inWindow(*bar().shownLeftViews()[0])));
    EXPECT_EQ(bar().title(), "Quorin服务");
    // The span from x 48 to 272 stays clear of the bar-button areas at the sides. On a 320-point
    // screen the title's centre must land within 3 points of 160.
    auto title = inkBounds(frame, {48, 0, 224, 63}, theme());
    ASSERT_TRUE(title);
    EXPECT_NEAR(title->midX(), 160, 3);
    EXPECT_GE(title->y(), ui::Screen::kStatusBarHeight);
}

// The alert is taken from the shared queue; the queue is reset on each launch, so only the one
// message shown here can be current.
TEST_F(FirstFrameTest, AnAlertShowsItsWholeButtonTitleAtOnce) {
    launch();
    MessageAlert::show("请输入正确的手机号码");
    auto alert = ui::AlertQueue::shared().current();
    ASSERT_TRUE(alert);
    auto frame = draw();
    ASSERT_EQ(alert->buttonViews().size(), 1u);
    auto& ok = *alert->buttonViews()[0];
    Rect button = inWindow(ok);
    // The button's fill is sampled 3 points in from its corner, because the test does not fix the
    // alert's button colour.
    auto background = frame.pixelAtPoint({button.x() + 3, button.y() + 3});
    auto ink = inkBounds(frame, button.insetBy(2, 2), background);
    ASSERT_TRUE(ink) << "the alert's button shows no title";
    EXPECT_NEAR(ink->midX(), button.midX(), 2);
    // The title's ink may be at most 3 points narrower than the label's fitted width, so a clipped
    // title fails.
    EXPECT_GE(ink->width(), ok.titleLabel()->sizeThatFits({}).width - 3);
}

TEST_F(FirstFrameTest, TheOpenMenuCastsItsShadowOnThePage) {
    launch();
    shell->toggleSideBar();
    loop().advance(SideBarViewController::kSlideDuration);
    auto frame = draw();
    Rect menu = inWindow(*shell->sideBarTableView);
    auto page = frame.pixelAtPoint({menu.maxX() + 20, 300});
    auto edge = frame.pixelAtPoint({menu.maxX() + 0.75, 300});
    EXPECT_EQ(page, pixelOf(ui::Color::white())) << "the page beyond the shadow";
    EXPECT_LT(edge.red, page.red - 20) << "just right of the menu";
}

// Two screen sizes, two languages and two screens give eight launches. Each checks the code button
// before the countdown and at two points during it.
TEST_F(FirstFrameTest, TheCodeButtonReadsWholeBeforeAndDuringTheCountdown) {
    for (ui::Size size : {ui::Size{320, 568}, ui::Size{414, 896}}) {
        for (const char* language : {Language::kChinese, Language::kEnglish}) {
            for (bool reset : {false, true}) {
                SCOPED_TRACE(std::to_string(int(size.width)) + " pt, " + language +
                             (reset ? ", reset" : ", registration"));
                launch(size);
                Language::setLanguage(language);
                // The reset and register screens are held through VerifyCodeViewController, so one
                // lambda checks buttonGetCode on both.
                std::shared_ptr<VerifyCodeViewController> screen;
                if (reset) {
                    screen = std::make_shared<QNResetPasswordViewController>();
                } else {
                    screen = std::make_shared<QNRegisterViewController>();
                }
                shown()->pushViewController(screen, false);
                settle();
                auto& button = *screen->buttonGetCode;
                auto readsWhole = [&](const std::string& title) {
                    auto frame = renderer.drawWindow(*window);
                    // Exactly one display line equal to the expected title: a wrapped or cut title
                    // yields more lines or different text.
                    EXPECT_EQ(button.titleLabel()->displayLines(), std::vector<std::string>{title});
                    // The title's ink keeps clear of the button's edges: nothing runs out.
                    Rect box = inWindow(button);
                    // The ink is searched 3 points in from the button's edges but must fit 4
                    // points in (with 0.5 slack). So the title keeps roughly a 3.5-point margin
                    // all round.
                    auto background = frame.pixelAtPoint({box.x() + 3, box.y() + 3});
                    auto ink = inkBounds(frame, box.insetBy(3, 3), background);
                    ASSERT_TRUE(ink) << title << " is not drawn";
                    EXPECT_TRUE(inside(*ink, box.insetBy(4, 4)));
                };
                readsWhole(Language::text("button.verification_code"));
                // A phone number is typed before onGetCode, and the next expected title reads 59,
                // so the countdown has started.
                screen->textfieldPhone->setText("13800000000");
                screen->onGetCode();
                readsWhole("重新获取 59");
                // The clock is advanced by 48 seconds, and 59 − 48 = 11 is the title expected
                // next.
                loop().advance(48);
                readsWhole("重新获取 11");
                // Settles before the loop launches the next combination.
                settle();
            }
        }
    }
}

// A list that loads as it opens shows itself where it will stay: no pull header slides in
// under the bar, and nothing snaps up when its first page comes.
TEST_F(FirstFrameTest, TheNoticesOpenSettledWithNoPullHeaderInSight) {
    // Both sizes run the same checks; each launch starts the app afresh at that size.
    for (ui::Size size : {ui::Size{320, 568}, ui::Size{414, 896}}) {
        SCOPED_TRACE(std::to_string(int(size.width)) + " pt");
        launch(size);
        // The token and user info are set directly before the screen is pushed, with no sign-in
        // screen involved.
        QNRequestManager::sharedManager().setAccessToken("token");
        QNLoginStatus::sharedInstance().setUserInfo(nlohmann::json{{"user_id", "U1"}});
        // The handler below blocks on the held answer, so the list stays loading until release is
        // called.
        HeldAnswer firstPage;
        nlohmann::json notice = {{"message_id", "N1"},
                                 {"message_title", "停电通知"},
                                 {"message_content", "本周六 9:00 至 12:00 大楼检修。"},
                                 {"message_time", "2026-01-02 10:00"}};
        // Each request to the list service waits for the release, then replies with one notice in
        // an envelope.
        gateway.onService(NoticesViewController::kListService, [wait = firstPage.waiter(),
                                                                notice](const testsupport::
                                                                            RecordedRequest&) {
            wait();
            return testsupport::Reply::envelope({{"messages", nlohmann::json::array({notice})}});
        });
        auto notices = std::make_shared<NoticesViewController>();
        shown()->pushViewController(notices, false);
        auto& table = *notices->myTable;
        driver::UiDriver reader;
        auto settledAt = [&](const std::string& when) {
            auto frame = draw();
            // A snapshot of each checked frame is written only when the environment variable names
            // a non-empty folder.
            if (const char* folder = std::getenv("QUORIN_SNAPSHOT_DIR"); folder && *folder) {
                std::string file =
                    "notices-" + when + "-" + std::to_string(int(size.width)) + ".png";
                EXPECT_TRUE(frame.writePng(std::filesystem::path(folder) / file).ok()) << file;
            }
            // At every check the table must sit at its minimum offset with no top inset, so
            // neither a pull header nor a jump shows.
            EXPECT_EQ(table.contentOffset().y, table.minimumContentOffset().y) << when;
            EXPECT_EQ(table.contentInset().top, 0) << when;
            Rect header = inWindow(*table.refreshHeader());
            EXPECT_LE(header.maxY(), inWindow(table).y()) << when << ": the pull header shows";
            EXPECT_EQ(reader.screenAsText().find("[refresh]"), std::string::npos)
                << when << "\n"
                << reader.screenAsText();
        };
        // The very first frame is checked right after the push, before any clock advance.
        settledAt("first");  // no settling, no touch: the very first frame
        // Twelve frames at 1/30 second cover 0.4 seconds while the first page is still held back.
        for (int frame = 1; frame <= 12; ++frame) {
            loop().advance(1.0 / 30);
            loop().runPending();
            settledAt("loading");
        }
        // Confirms the loading frames above were really checked while the request was outstanding.
        EXPECT_TRUE(table.refreshHeader()->isRefreshing()) << "the first page is on its way";
        firstPage.release();
        // runUntil reports false if refreshing never stops, and the test ends there rather than
        // checking frames that never loaded.
        ASSERT_TRUE(loop().runUntil([&] { return !table.refreshHeader()->isRefreshing(); }));
        // Thirteen checks (frames 0 to 12) after the load, the first one before any time passes.
        for (int frame = 0; frame <= 12; ++frame) {
            settledAt("loaded");
            loop().advance(1.0 / 30);
            loop().runPending();
        }
        // The held notice's title must appear on screen once the first page has come.
        EXPECT_NE(reader.screenAsText().find("停电通知"), std::string::npos)
            << reader.screenAsText();
    }
}
