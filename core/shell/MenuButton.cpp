/*
 * Puts the shell's menu and scan items on a screen's navigation bar, and sends a scan tap through
 * the login check to a scanner made by class name. The menu item finds the side-bar container
 * through the application's delegate only when tapped. The scan item reaches its screen through a
 * weak binding.
 */
#include "core/shell/MenuButton.h"

#include <memory>

#include "core/account/QNLoginViewController.h"
#include "core/login/QNLoginStatus.h"
#include "core/shell/QNScanViewControllerDelegate.h"
#include "core/shell/ScanScreen.h"
#include "core/shell/ScreenNames.h"
#include "core/shell/SideBarHost.h"
#include "core/shell/SideBarViewController.h"
#include "foundation/Log.h"
#include "ui/BarButtonItem.h"
#include "ui/ControllerRegistry.h"
#include "ui/Image.h"
#include "ui/NavigationController.h"
#include "ui/WeakCallback.h"

namespace MenuButton {

void addMenuButton(ui::ViewController& screen) {
    // Tab roots load before start-up has stored the container, so it is looked up at the tap.
    screen.navigationItem().setLeftBarButtonItem(ui::BarButtonItem::make({
        .image = ui::Image::named("btn_menu_icon"),
        .style = ui::BarButtonItemStyle::Plain,
        .action =
            [](ui::BarButtonItem&) {
                // Null when the application's delegate is not a SideBarHost; the tap then does
                // nothing, as it also does while the host has no container yet.
                auto* host = SideBarHost::shared();
                if (!host) return;
                if (auto container = host->mainController()) container->toggleSideBar();
            },
        .tintColor = ui::Color::white(),
    }));
}

void addScanButton(ui::ViewController& screen) {
    // The action is bound weakly to the screen, so a tap that arrives after the screen is gone
    // calls nothing.
    screen.navigationItem().setRightBarButtonItem(ui::BarButtonItem::make({
        .image = ui::Image::named("btn_scan_icon"),
        .style = ui::BarButtonItemStyle::Plain,
        .action = ui::weakCallback(
            &screen, [target = &screen](ui::BarButtonItem&) { onNavBarScan(*target); }),
        .tintColor = ui::Color::white(),
    }));
}

void onNavBarScan(ui::ViewController& screen) {
    foundation::log("onNavBarScan");
    if (!checkIsLogin(screen)) return;
    startScan(screen, "");
}

void startScan(ui::ViewController& screen, const std::string&) {
    foundation::log("startScan");
    // The scanner belongs to community, which registers it by class name.
    auto scanner = ui::ControllerRegistry::shared().make(ScreenNames::kScanner);
    // The delegate is set only when the screen takes scanned products and the made object is a
    // ScanScreen; otherwise the scanner is pushed with no delegate.
    if (auto* delegate = dynamic_cast<QNScanViewControllerDelegate*>(&screen)) {
        if (auto scan = std::dynamic_pointer_cast<ScanScreen>(scanner)) {
            scan->setScanDelegate(delegate);
        }
    }
    // A screen outside a navigation stack pushes nothing, and the scanner made above is dropped.
    if (auto navigation = screen.navigationController()) {
        navigation->pushViewController(scanner, true);
    }
}

bool checkIsLogin(ui::ViewController& screen) {
    if (QNLoginStatus::sharedInstance().isLoggedIn()) return true;
    if (auto navigation = screen.navigationController()) {
        navigation->pushViewController(std::make_shared<QNLoginViewController>(), true);
    }
    return false;
}

}  // namespace MenuButton
