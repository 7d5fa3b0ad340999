#pragma once

#include <memory>
#include <string>

#include "core/shell/MenuButton.h"
#include "core/shell/ScanScreen.h"
#include "core/shell/ScreenNames.h"
#include "core/startup/HomePageRefreshing.h"
#include "ui/ControllerRegistry.h"
#include "ui/ViewController.h"

// The screens of the layers above core, as core's tests see them: plain screens registered
// under the real class names, so that start-up, the scan button and the launcher run without
// linking the layers that own the real ones. Each carries the menu button as a tab root does
// and remembers the name it was made under.
class StandInScreen : public ui::ViewController {
public:
    explicit StandInScreen(std::string name) : registeredAs(std::move(name)) {}
    const std::string registeredAs;

protected:
    void viewDidLoad() override {
        ui::ViewController::viewDidLoad();
        MenuButton::addMenuButton(*this);
    }
};

// The home page's stand-in carries the scan button too and counts the refreshes start-up asks
// for.
class StandInHomePage : public StandInScreen, public HomePageRefreshing {
public:
    StandInHomePage() : StandInScreen(ScreenNames::kHomePage) {}
    void prepareCityAndProjectList() override { ++refreshes; }
    int refreshes = 0;

protected:
    void viewDidLoad() override {
        StandInScreen::viewDidLoad();
        MenuButton::addScanButton(*this);
    }
};

// The scanner's stand-in keeps the delegate the scan button hands it.
class StandInScanner : public StandInScreen, public ScanScreen {
public:
    StandInScanner() : StandInScreen(ScreenNames::kScanner) {}
    void setScanDelegate(QNScanViewControllerDelegate* taker) override { delegate = taker; }
    ui::WeakDelegate<QNScanViewControllerDelegate> delegate;
};

// Registers a stand-in under every name core opens.
inline void registerStandInScreens() {
    auto& registry = ui::ControllerRegistry::shared();
    for (const char* name : ScreenNames::kAll) {
        registry.registerController(name, [name] { return std::make_shared<StandInScreen>(name); });
    }
    registry.registerController(ScreenNames::kHomePage,
                                [] { return std::make_shared<StandInHomePage>(); });
    registry.registerController(ScreenNames::kScanner,
                                [] { return std::make_shared<StandInScanner>(); });
}
