#pragma once

#include <memory>
#include <string>
#include <vector>

#include "CoreFixture.h"
#include "DriverSteps.h"
#include "RecordingWalletApi.h"
#include "RecordingWeChatApi.h"
#include "StandInScreens.h"
#include "core/login/QNLoginStatus.h"
#include "core/platformlibs/WalletApi.h"
#include "core/platformlibs/WeChatApi.h"
#include "core/shell/SideBarViewController.h"
#include "core/startup/AppDelegate.h"
#include "core/widgets/NullDataView.h"
#include "driver/UiDriver.h"
#include "ui/AlertQueue.h"
#include "ui/Application.h"
#include "ui/ControllerRegistry.h"
#include "ui/NavigationBarAppearance.h"
#include "ui/NavigationController.h"
#include "ui/Screen.h"
#include "ui/TableHeaderFooterAppearance.h"

// A cold start of the whole app on a 320 x 568 screen with the manual clock: WeChat and the
// wallet are recording doubles that share one journal, nobody is signed in. `launch()` starts
// the application with a new AppDelegate as a person's tap on the app icon would. The screens of
// the layers above core are stand-ins (StandInScreens.h); a fixture that links those layers
// registers the real ones instead (registerScreens).
class ShellFixture : public CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        journal = std::make_shared<std::vector<std::string>>();
        wechat = std::make_shared<testsupport::RecordingWeChatApi>(journal);
        wallet = std::make_shared<testsupport::RecordingWalletApi>(journal);
        WeChatApi::setCurrent(wechat);
        WalletApi::setCurrent(wallet);
        registerScreens();
    }

    // The screens core opens by name: stand-ins here; a fixture that links the layers above
    // registers the real ones instead.
    virtual void registerScreens() { registerStandInScreens(); }

    void launch() {
        delegate = std::make_shared<AppDelegate>();
        ui::Application::shared().setDelegate(delegate);
        ASSERT_TRUE(ui::Application::shared().launch());
        settle();
        shell = delegate->mainController();
        ASSERT_TRUE(shell);
        driver = std::make_unique<driver::UiDriver>(delegate->window());
    }

    // The menu stack at `row`.
    std::shared_ptr<ui::NavigationController> stack(int row) const {
        return shell->viewControllers().at(static_cast<size_t>(row));
    }

    // The texts of the menu's rows, top to bottom.
    std::vector<std::string> menuRows() const {
        std::vector<std::string> rows;
        for (const auto& cell : shell->sideBarTableView->visibleCells()) {
            rows.push_back(cell->textLabel()->text());
        }
        return rows;
    }

    // The menu button of the shown stack's top screen, as a finger taps it.
    void tapMenuButton() {
        auto top = shell->contentViewController()->topViewController();
        auto item = top->navigationItem().leftBarButtonItem();
        ASSERT_TRUE(item) << top->className() << " has no menu button";
        item->perform();
    }

    // Steps through the driver, each settled (DriverSteps.h).
    void tap(const std::string& text) { testsupport::tapAndSettle(*driver, text); }
    void tapNamed(const std::string& name) { testsupport::tapNamedAndSettle(*driver, name); }

    // Opens the menu and lets it finish sliding in.
    void openMenu() {
        shell->toggleSideBar();
        loop().advance(SideBarViewController::kSlideDuration);
        ASSERT_TRUE(shell->isShowingSideBar());
    }

    std::shared_ptr<std::vector<std::string>> journal;
    std::shared_ptr<testsupport::RecordingWeChatApi> wechat;
    std::shared_ptr<testsupport::RecordingWalletApi> wallet;
    std::shared_ptr<AppDelegate> delegate;
    std::shared_ptr<SideBarViewController> shell;
    std::unique_ptr<driver::UiDriver> driver;
};
