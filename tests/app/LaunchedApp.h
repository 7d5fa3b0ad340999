#pragma once

#include <memory>

#include "CoreFixture.h"
#include "Program.h"
#include "core/shell/SideBarViewController.h"
#include "core/startup/AppDelegate.h"
#include "render/PangoTextMeasurer.h"
#include "ui/AlertQueue.h"
#include "ui/Application.h"
#include "ui/NavigationController.h"
#include "ui/Screen.h"

// The whole app launched as the program launches it, on a manual clock against the fake
// gateway, with every layer's screens registered and texts measured as the program does
// (Pango), nobody signed in. The screen is 320 x 568 unless a test gives `launch` another size.
// The fixture's state guard puts back everything a launch changes.
class LaunchedApp : public CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        render::PangoTextMeasurer::install();
        Program::registerControllers();
    }

    // A test may launch again (another screen size): the earlier launch's application goes first.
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
