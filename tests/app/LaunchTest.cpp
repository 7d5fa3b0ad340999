/*
 * Checks the app's start-up with the screens Program::registerControllers registers. The menu
 * lists five stacks, each with a root screen, a tab item and a matching menu picture. The tests
 * also check the key window, the themed opaque bars, the WeChat registration with the settings app
 * id, and the titles and menu button each root puts on its bar. Other tests cover side-bar
 * toggling, the registry's names and classes, and the scan button pushing the scanner for a
 * signed-in member.
 */
#include "Program.h"
#include "ShellFixture.h"
#include "community/headlines/HeadlinesViewController.h"
#include "community/scan/QNScanViewController.h"
#include "core/config/AppSettings.h"
#include "core/language/Language.h"
#include "core/settings/MyQNSettingViewController.h"
#include "core/shell/ScreenNames.h"
#include "core/startup/HomePageRefreshing.h"
#include "core/util/QNColor.h"
#include "foundation/Log.h"
#include "meetings/market/ServiceViewController.h"
#include "member/MyQNViewController.h"
#include "sites/HomePageViewController.h"
#include "sites/locations/OfficeLocationViewController.h"
#include "ui/ControllerRegistry.h"
#include "ui/ImageView.h"
#include "ui/TableHeaderFooterAppearance.h"

// Start-up of the app as the program assembles it: every layer's real screens, registered as
// the program registers them.
class LaunchTest : public ShellFixture {
protected:
    // Start-up needs the real screens of every layer, so registration goes through the program's
    // own entry point.
    void registerScreens() override { Program::registerControllers(); }
};

namespace {

// A plain function template, so each instance fits the function-pointer field of the case tables
// below.
template <class T>
bool isA(const ui::ViewControllerPtr& controller) {
    return dynamic_cast<T*>(controller.get()) != nullptr;
}

}  // namespace

// The menu rows are read as data first, then as shown text once the menu is open. The events stack
// must appear in neither.
TEST_F(LaunchTest, MenuRowsReadTheFiveListedStacksInMenuOrder) {
    launch();
    EXPECT_EQ(menuRows(), (std::vector<std::string>{"主页", "Quorin服务", "Quorin头条", "办公位置",
                                                    "个人中心"}));

    // As a person sees the open menu: every row, and never the events stack.
    openMenu();
    // Each listed row must be found as text on screen.
    for (const char* row : {"主页", "Quorin服务", "Quorin头条", "办公位置", "个人中心"}) {
        EXPECT_TRUE(driver->findText(row).ok()) << row;
    }
    // No row of the open menu may read Quorin活动.
    EXPECT_FALSE(driver->findText("Quorin活动").ok());
}

TEST_F(LaunchTest, EachMenuStackHasItsRootScreenAndTabItem) {
    launch();
    struct Case {
        int row;
        bool (*isRoot)(const ui::ViewControllerPtr&);
        const char* image;
        int tag;
    };
    // Rows map to root types, tab images and tags. The tags are 0, 2, 3, 4, 5, so from row 1 on
    // they are not the row index.
    const Case cases[] = {
        {0, isA<HomePageViewController>, "btn_home_icon", 0},
        {1, isA<ServiceViewController>, "btn_home_icon_service", 2},
        {2, isA<HeadlinesViewController>, "btn_home_icon_headlines", 3},
        {3, isA<OfficeLocationViewController>, "btn_home_icon_locations", 4},
        {4, isA<MyQNViewController>, "btn_home_icon_user", 5},
    };
    // One stack per case, so no stack goes unchecked.
    ASSERT_EQ(shell->viewControllers().size(), std::size(cases));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        auto nav = stack(c.row);
        ASSERT_EQ(nav->viewControllers().size(), 1u);
        EXPECT_TRUE(c.isRoot(nav->viewControllers().front()));
        ASSERT_TRUE(nav->tabBarItem());
        EXPECT_EQ(nav->tabBarItem()->tag(), c.tag);
        ASSERT_TRUE(nav->tabBarItem()->image()) << c.image << " is missing from the resources";
        EXPECT_EQ(nav->tabBarItem()->image()->name(), c.image);

        // The menu row shows the same picture beside the title.
        auto cell = shell->sideBarTableView->cellForRowAtIndexPath({0, c.row});
        // The cell must exist for every row, since its picture and style are checked below.
        ASSERT_TRUE(cell);
        // The menu row must show the very image its stack's tab item carries.
        EXPECT_EQ(cell->imageView()->image(), nav->tabBarItem()->image());
        EXPECT_EQ(cell->reuseIdentifier(), "cell");
        EXPECT_EQ(cell->style(), ui::TableViewCellStyle::Subtitle);
    }
}

// The home stack must be the content on launch, inside the key, visible window that covers the
// screen. The side bar must be closed and the language Chinese.
TEST_F(LaunchTest, TheHomeStackShowsFirstInAKeyWindowUnderThemedOpaqueBars) {
    launch();
    auto window = delegate->window();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isKeyWindow());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->rootViewController(), shell);
    EXPECT_EQ(window->frame(), ui::Screen::main().bounds());
    EXPECT_EQ(shell->contentViewController(), stack(0));
    EXPECT_TRUE(stack(0)->view()->isDescendantOf(*shell->contentView));
    EXPECT_EQ(Language::getLanguage(), Language::kChinese);
    EXPECT_FALSE(shell->isShowingSideBar());
    EXPECT_EQ(ui::TableHeaderFooterAppearance::defaults().tintColor, ui::Color::white());

    // All five stacks' bars must be opaque and theme-tinted, with white buttons and titles.
    for (int row = 0; row < 5; ++row) {
        const auto& look = stack(row)->navigationBar().appearance();
        EXPECT_FALSE(look.translucent) << row;
        EXPECT_EQ(look.barTintColor, QNColor::themeColor()) << row;
        EXPECT_EQ(look.tintColor, ui::Color::white()) << row;
        EXPECT_EQ(look.titleTextAttributes.color, ui::Color::white()) << row;
    }
}

// Exactly one registration after launch, so start-up must not register twice.
TEST_F(LaunchTest, RegistersWithWeChatOnceWithTheSettingsAppId) {
    launch();
    ASSERT_EQ(wechat->registrations.size(), 1u);
    EXPECT_EQ(wechat->registrations[0].appId, AppSettings::current()->wechatAppId());
    EXPECT_EQ(wechat->registrations[0].description, "demo 2.0");
}

// Each tab root puts its own title and the menu button on its bar when it is first shown.
TEST_F(LaunchTest, EveryMenuStackIsReachableAndCarriesItsTitleAndMenuButton) {
    launch();
    struct Case {
        int row;
        const char* title;  // "" for the home page, which shows the logo instead
        const char* rightImage;
    };
    // The home row expects an empty bar title and the scan button on the right. The other rows
    // expect their names as titles and no right-button check.
    const Case cases[] = {
        {0, "", "btn_scan_icon"}, {1, "Quorin服务", nullptr}, {2, "Quorin头条", nullptr},
        {3, "办公位置", nullptr}, {4, "个人中心", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        // The menu is opened before each selection, then a switch duration passes and the app
        // settles before the shown stack is checked.
        openMenu();
        ASSERT_TRUE(driver->selectRow("sideBarTableView", {0, c.row}).ok());
        loop().advance(SideBarViewController::kSwitchDuration);
        settle();
        ASSERT_EQ(shell->contentViewController(), stack(c.row));
        auto root = stack(c.row)->topViewController();
        // The root must have appeared, not just been set as content.
        EXPECT_TRUE(root->isAppeared());

        auto menu = root->navigationItem().leftBarButtonItem();
        ASSERT_TRUE(menu);
        ASSERT_TRUE(menu->image());
        EXPECT_EQ(menu->image()->name(), "btn_menu_icon");
        EXPECT_EQ(menu->tintColor(), ui::Color::white());
        // Compared with the case title, which is empty for the home page.
        EXPECT_EQ(stack(c.row)->navigationBar().title(), c.title);
        if (c.rightImage) {
            auto right = root->navigationItem().rightBarButtonItem();
            ASSERT_TRUE(right && right->image());
            EXPECT_EQ(right->image()->name(), c.rightImage);
        }
    }
}

TEST_F(LaunchTest, HomePageShowsTheLogoAsItsTitle) {
    launch();
    // The home page's title view must hold exactly one subview, the logo image.
    auto home = stack(0)->topViewController();
    auto titleView = home->navigationItem().titleView();
    ASSERT_TRUE(titleView);
    ASSERT_EQ(titleView->subviews().size(), 1u);
    auto logo = std::dynamic_pointer_cast<ui::ImageView>(titleView->subviews()[0]);
    ASSERT_TRUE(logo && logo->image());
    EXPECT_EQ(logo->image()->name(), "img_logo");
}

TEST_F(LaunchTest, TheMenuButtonOfAnyTabRootTogglesTheSideBar) {
    launch();
    // The first tap finds the menu button by its image name through the driver; the second uses
    // the fixture's tapMenuButton. Each is followed by one slide duration.
    ASSERT_TRUE(driver->tapText("btn_menu_icon").ok()) << driver->screenAsText();
    loop().advance(SideBarViewController::kSlideDuration);
    EXPECT_TRUE(shell->isShowingSideBar());
    tapMenuButton();
    loop().advance(SideBarViewController::kSlideDuration);
    EXPECT_FALSE(shell->isShowingSideBar());
}

// Opens the member centre through the menu, then taps its settings button. The settings screen
// must open even though nobody is signed in.
TEST_F(LaunchTest, MemberCentreSettingsButtonOpensSettingsWithoutSigningIn) {
    launch();
    openMenu();
    ASSERT_TRUE(driver->selectRow("sideBarTableView", {0, 4}).ok());
    loop().advance(SideBarViewController::kSwitchDuration);
    settle();
    tapNamed("settingButton");
    EXPECT_TRUE(
        std::dynamic_pointer_cast<MyQNSettingViewController>(stack(4)->topViewController()));
    EXPECT_EQ(stack(4)->navigationBar().title(), "功能设置");
}

// Runs without launch: it checks the registry after the fixture's registration, before any app
// exists.
TEST_F(LaunchTest, EveryScreenCoreOpensByNameIsRegisteredAsItsOwnClass) {
    auto& registry = ui::ControllerRegistry::shared();
    for (const char* name : ScreenNames::kAll) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(registry.contains(name));
        EXPECT_EQ(registry.make(name)->className(), name);
    }
    // What start-up and the scan button need of them beyond a screen.
    EXPECT_TRUE(registry.make<HomePageRefreshing>(ScreenNames::kHomePage));
    EXPECT_TRUE(registry.make<ScanScreen>(ScreenNames::kScanner));
}

TEST_F(LaunchTest, TheScanButtonOfASignedInMemberPushesTheScannerUnderItsTitle) {
    launch();
    // The token and user info are set directly, so the scan button sees a signed-in member without
    // a login screen.
    QNRequestManager::sharedManager().setAccessToken("T0KEN");
    QNLoginStatus::sharedInstance().setUserInfo(nlohmann::json{{"user_id", "U-1"}});
    tap("btn_scan_icon");
    EXPECT_TRUE(std::dynamic_pointer_cast<QNScanViewController>(stack(0)->topViewController()));
    EXPECT_EQ(stack(0)->navigationBar().title(), "扫一扫");
}
