/*
 * Starts the app. At launch it builds the window and sets the bars' default look, then applies the
 * preferred language. It makes the six tab-root screens by class name and wraps each in a stack
 * with its tab item. Five of these stacks go to the side-bar container, which becomes the window's
 * root, and then the app registers with WeChat. A URL that reopens the app goes to the wallet when
 * its host matches, and always to WeChat. On return to the foreground the home screen refreshes if
 * it tops the shown stack. The ui::ApplicationDelegate overrides forward to the
 * application-prefixed methods.
 */
#include "core/startup/AppDelegate.h"

#include <utility>
#include <vector>

#include "core/config/AppSettings.h"
#include "core/language/Language.h"
#include "core/platformlibs/UrlHost.h"
#include "core/platformlibs/WalletApi.h"
#include "core/platformlibs/WeChatApi.h"
#include "core/shell/ScreenNames.h"
#include "core/shell/SideBarViewController.h"
#include "core/startup/HomePageRefreshing.h"
#include "core/util/QNColor.h"
#include "foundation/Log.h"
#include "net/UrlForLog.h"
#include "ui/ControllerRegistry.h"
#include "ui/Image.h"
#include "ui/NavigationBarAppearance.h"
#include "ui/NavigationController.h"
#include "ui/Screen.h"
#include "ui/TabBarItem.h"
#include "ui/TableHeaderFooterAppearance.h"

namespace {

// A tab root: the screen at the root of its own stack, which carries the tab item.
std::shared_ptr<ui::NavigationController> tabRoot(std::shared_ptr<ui::ViewController> root,
                                                  std::string title, const std::string& image,
                                                  int tag) {
    // Each stack turns off translucency on its own copy of the default bar look; the shared
    // defaults stay as set at launch.
    auto stack = ui::NavigationController::make(std::move(root));
    // The tag numbers the tab item only; the menu's order comes from the vector below.
    stack->setTabBarItem(
        std::make_shared<ui::TabBarItem>(std::move(title), ui::Image::named(image), tag));
    auto look = stack->navigationBar().appearance();
    look.translucent = false;
    stack->navigationBar().setAppearance(look);
    return stack;
}

}  // namespace

bool AppDelegate::applicationDidFinishLaunchingWithOptions(ui::Application&,
                                                           const nlohmann::json&) {
    window_ = std::make_shared<ui::Window>(ui::Screen::main().bounds());
    window_->setBackgroundColor(ui::Color::white());

    // The look of the whole application. Every navigation controller copies the bars' look
    // when it is made, so it comes first.
    ui::TableHeaderFooterAppearance::defaults().tintColor = ui::Color::white();
    auto& bars = ui::NavigationBarAppearance::defaults();
    bars.barTintColor = QNColor::themeColor();
    bars.tintColor = ui::Color::white();
    bars.titleTextAttributes.color = ui::Color::white();

    // Set before any tab root is made, so screens that look up texts when made or loaded already
    // get the preferred language.
    Language::preferLanguage();

    // The tab roots belong to the layers above core, which register them by class name.
    auto& screens = ui::ControllerRegistry::shared();
    // Each name must be registered before launch, as ScreenNames requires.
    auto home = screens.make(ScreenNames::kHomePage);
    auto locations = screens.make(ScreenNames::kOfficeLocations);
    auto events = screens.make(ScreenNames::kEvents);
    auto member = screens.make(ScreenNames::kMemberCentre);
    auto services = screens.make(ScreenNames::kServices);
    auto headlines = screens.make(ScreenNames::kHeadlines);

    auto homeStack = tabRoot(home, "主页", "btn_home_icon", 0);
    auto locationsStack = tabRoot(locations, "办公位置", "btn_home_icon_locations", 4);
    // Built like the others, but no menu row leads to it.
    auto eventsStack = tabRoot(events, "Quorin活动", "btn_home_icon_event", 1);
    auto memberStack = tabRoot(member, "个人中心", "btn_home_icon_user", 5);
    auto servicesStack = tabRoot(services, "Quorin服务", "btn_home_icon_service", 2);
    auto headlinesStack = tabRoot(headlines, "Quorin头条", "btn_home_icon_headlines", 3);

    // Order: home, services, headlines, locations, member centre. The first becomes the stack
    // shown at launch, and events is left out.
    std::vector<std::shared_ptr<ui::NavigationController>> menu{
        homeStack, servicesStack, headlinesStack, locationsStack, memberStack};

    mainController_ = std::make_shared<SideBarViewController>();
    // setViewControllers loads the container's view and shows home before the window takes it as
    // root.
    mainController_->setViewControllers(std::move(menu));
    window_->setRootViewController(mainController_);

    WeChatApi::current()->registerApp(AppSettings::current()->wechatAppId(), kWeChatDescription);
    window_->makeKeyAndVisible();
    return true;
}

bool AppDelegate::applicationOpenURLSourceApplicationAnnotation(ui::Application&,
                                                                const std::string& url,
                                                                const std::string&,
                                                                const nlohmann::json&) {
    // The URL goes through urlForLog for the log line rather than being written out raw.
    foundation::log("applicationOpenURLSourceApplicationAnnotation: {}", net::urlForLog(url));
    // Only a URL whose host is the wallet's result host goes to the wallet, whose reported result
    // is only logged.
    if (urlHost(url) == kWalletResultHost) {
        WalletApi::current()->processOrderWithPaymentResult(
            url, [](const nlohmann::json& result) { foundation::log("result = {}", result); });
    }
    // WeChat sees every URL, the wallet's too: it ignores what is not its own.
    WeChatApi::current()->handleOpenURL(url, this);
    return true;
}

bool AppDelegate::applicationHandleOpenURL(ui::Application&, const std::string& url) {
    return WeChatApi::current()->handleOpenURL(url, this);
}

void AppDelegate::onResp(const WeChatResponse&) {
    // The reply to a share changes nothing in the app: it is deliberately dropped.
}

void AppDelegate::applicationWillEnterForeground(ui::Application&) {
    // Before launch has built the container there is nothing to refresh.
    if (!mainController_) return;
    auto stack = mainController_->contentViewController();
    if (!stack) return;
    // Refreshes only when the top screen of the shown stack is a HomePageRefreshing; if a screen
    // has been pushed over the home screen, nothing refreshes.
    if (auto home = std::dynamic_pointer_cast<HomePageRefreshing>(stack->topViewController())) {
        home->prepareCityAndProjectList();
    }
}

void AppDelegate::applicationWillResignActive(ui::Application&) {}
void AppDelegate::applicationDidEnterBackground(ui::Application&) {}
void AppDelegate::applicationDidBecomeActive(ui::Application&) {}
void AppDelegate::applicationWillTerminate(ui::Application&) {}

bool AppDelegate::didFinishLaunching(ui::Application& application) {
    // The platform's launch path has no options, so an empty JSON object stands in for them.
    return applicationDidFinishLaunchingWithOptions(application, nlohmann::json::object());
}

void AppDelegate::willEnterForeground(ui::Application& application) {
    applicationWillEnterForeground(application);
}

void AppDelegate::didEnterBackground(ui::Application& application) {
    applicationDidEnterBackground(application);
}

void AppDelegate::didBecomeActive(ui::Application& application) {
    applicationDidBecomeActive(application);
}

void AppDelegate::willResignActive(ui::Application& application) {
    applicationWillResignActive(application);
}

void AppDelegate::willTerminate(ui::Application& application) {
    applicationWillTerminate(application);
}

bool AppDelegate::openURL(ui::Application& application, const std::string& url,
                          const std::string& sourceApplication) {
    // The platform's path carries no annotation, so a null JSON value is passed.
    return applicationOpenURLSourceApplicationAnnotation(application, url, sourceApplication,
                                                         nullptr);
}
