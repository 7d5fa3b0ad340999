/*
 * Tests for MenuButton's scan button and login gate, run against the launched app that
 * ShellFixture provides through launch, tap, stack and settle. A signed-out member who taps scan
 * gets the login screen and no scanner. A signed-in member gets a scanner, whose delegate is set
 * only when the current screen implements QNScanViewControllerDelegate. checkIsLogin reports the
 * login state and pushes the login screen only when signed out. A screen outside any navigation
 * stack must not crash any of these calls.
 */
#include "ShellFixture.h"
#include "core/account/QNLoginViewController.h"
#include "core/gateway/QNRequestManager.h"
#include "core/shell/MenuButton.h"
#include "core/shell/QNScanViewControllerDelegate.h"
#include "foundation/Log.h"

namespace {

// A screen that takes scanned products.
class ProductScreen : public ui::ViewController, public QNScanViewControllerDelegate {
public:
    void onScanProduct(const nlohmann::json&) override {}
};

// True if any screen on the stack is a T, found with a dynamic cast, so subclasses count as well.
template <class T>
bool holds(const ui::NavigationController& stack) {
    for (const auto& screen : stack.viewControllers()) {
        if (std::dynamic_pointer_cast<T>(screen)) return true;
    }
    return false;
}

}  // namespace

class MenuButtonTest : public ShellFixture {
protected:
    // Both the token and the user info are set, and the assertion confirms that together they
    // count as logged in.
    void signIn() {
        QNRequestManager::sharedManager().setAccessToken("T0KEN");
        QNLoginStatus::sharedInstance().setUserInfo(nlohmann::json{{"user_id", "U-1"}});
        ASSERT_TRUE(QNLoginStatus::sharedInstance().isLoggedIn());
    }
};

TEST_F(MenuButtonTest, TheScanButtonOfASignedOutMemberPushesTheLoginScreenAndNoScanner) {
    launch();
    auto log = foundation::Log::capture();
    tap("btn_scan_icon");
    EXPECT_TRUE(log.contains("onNavBarScan"));
    EXPECT_FALSE(log.contains("startScan"));
    EXPECT_TRUE(std::dynamic_pointer_cast<QNLoginViewController>(stack(0)->topViewController()));
    EXPECT_FALSE(holds<StandInScanner>(*stack(0)));
}

TEST_F(MenuButtonTest, TheScanButtonOfASignedInMemberPushesTheScanner) {
    launch();
    signIn();
    tap("btn_scan_icon");
    auto scanner = std::dynamic_pointer_cast<StandInScanner>(stack(0)->topViewController());
    ASSERT_TRUE(scanner);
    EXPECT_FALSE(holds<QNLoginViewController>(*stack(0)));
    // The home page takes no products, so the scanner has no delegate.
    EXPECT_FALSE(scanner->delegate.lock());
}

TEST_F(MenuButtonTest, TheScannerReportsToTheScreenOnlyWhenItTakesProducts) {
    launch();
    signIn();
    struct Case {
        const char* name;
        std::shared_ptr<ui::ViewController> screen;
        bool delegate;
    };
    const Case cases[] = {
        {"product screen", std::make_shared<ProductScreen>(), true},
        {"plain screen", std::make_shared<ui::ViewController>(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Pushed without animation, then settled so the screen is on top before the scan is
        // started from it.
        stack(0)->pushViewController(c.screen, false);
        settle();
        MenuButton::onNavBarScan(*c.screen);
        settle();
        auto scanner = std::dynamic_pointer_cast<StandInScanner>(stack(0)->topViewController());
        ASSERT_TRUE(scanner);
        auto delegate = scanner->delegate.lock();
        EXPECT_EQ(delegate != nullptr, c.delegate);
        if (c.delegate) {
            // The delegate is compared by address with the pushed screen, because the scanner
            // holds the delegate interface and not the view controller.
            EXPECT_EQ(dynamic_cast<ui::ViewController*>(delegate.get()), c.screen.get());
        }
        // Popping back to the home screen makes each case start from the same one-screen stack.
        stack(0)->popToRootViewController(false);
        settle();
    }
}

TEST_F(MenuButtonTest, TheLoginGateAnswersAndPushesOnlyWhenSignedOut) {
    launch();
    auto home = stack(0)->topViewController();
    EXPECT_FALSE(MenuButton::checkIsLogin(*home));
    settle();
    // Two screens means the home screen plus the login screen pushed by the gate.
    EXPECT_EQ(stack(0)->viewControllers().size(), 2u);
    stack(0)->popToRootViewController(false);
    settle();

    signIn();
    EXPECT_TRUE(MenuButton::checkIsLogin(*home));
    settle();
    // Once signed in, the gate answers true and pushes nothing, so only the home screen remains.
    EXPECT_EQ(stack(0)->viewControllers().size(), 1u);
}

TEST_F(MenuButtonTest, AScreenWithoutAStackGetsNothingPushedAndNoCrash) {
    auto loose = std::make_shared<ui::ViewController>();
    EXPECT_FALSE(MenuButton::checkIsLogin(*loose));
    signIn();
    MenuButton::startScan(*loose, "");
    // Without an application delegate the menu button has nothing to toggle.
    MenuButton::addMenuButton(*loose);
    loose->navigationItem().leftBarButtonItem()->perform();
}
