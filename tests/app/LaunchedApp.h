#pragma once

#include <memory>

#include "CoreFixture.h"
#include "core/login/QNLoginStatus.h"
#include "core/shell/SideBarViewController.h"
#include "core/startup/AppDelegate.h"
#include "Program.h"
#include "render/PangoTextMeasurer.h"
#include "ui/AlertQueue.h"
#include "ui/Application.h"
#include "ui/ControllerRegistry.h"
#include "ui/NavigationBarAppearance.h"
#include "ui/NavigationController.h"
#include "ui/Screen.h"
#include "ui/SystemTexts.h"
#include "ui/TableHeaderFooterAppearance.h"
#include "ui/TextMeasurer.h"

// The whole app launched as the program launches it, on a manual clock against the fake
// gateway, measuring texts as the program does (Pango), nobody signed in. The screen is
// 320 x 568 unless a test gives `launch` another size.
class LaunchedApp : public CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        ui::Screen::main().reset();
        ui::AlertQueue::shared().reset();
        ui::Application::shared().reset();
        QNLoginStatus::sharedInstance().logout();
        render::PangoTextMeasurer::install();
        ui::ControllerRegistry::shared().reset();
        Program::registerControllers();
    }

    void TearDown() override {
        settle();
        ui::Application::shared().reset();
        ui::AlertQueue::shared().reset();
        // Launch changes the looks every new bar and table copies, and the toolkit's language.
        ui::NavigationBarAppearance::defaults() = {};
        ui::TableHeaderFooterAppearance::defaults() = {};
        ui::SystemTexts::setPreferredLanguage("en");
        ui::TextMeasurer::setCurrent(nullptr);
        ui::Screen::main().reset();
        QNLoginStatus::sharedInstance().logout();
        ui::ControllerRegistry::shared().reset();
        CoreFixture::TearDown();
    }

    void launch(ui::Size screen = ui::Screen::kDefaultSize) {
        ui::Application::shared().reset();
        ui::AlertQueue::shared().reset();
        ui::Screen::main().setSize(screen);
        delegate = std::make_shared<AppDelegate>();
        ui::Application::shared().setDelegate(delegate);
        ASSERT_TRUE(ui::Application::shared().launch());
        settle();
        window = delegate->window();
        shell = delegate->mainController();
    }

    std::shared_ptr<ui::NavigationController> shown() const {
        return shell->contentViewController();
    }
    ui::NavigationBar& bar() const { return shown()->navigationBar(); }

    std::shared_ptr<AppDelegate> delegate;
    std::shared_ptr<ui::Window> window;
    std::shared_ptr<SideBarViewController> shell;
};
