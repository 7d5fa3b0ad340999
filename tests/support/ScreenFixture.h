#pragma once

#include "CoreFixture.h"
#include "DriverSteps.h"
#include "driver/UiDriver.h"
#include "ui/AlertQueue.h"
#include "ui/FirstResponder.h"
#include "ui/NavigationController.h"
#include "ui/Screen.h"
#include "ui/Window.h"

// A cold start with a window on a 320 x 568 screen whose root is a navigation stack over
// `root`, and a driver that acts on it as a person would. Tests push the screen under test.
class ScreenFixture : public CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        root = std::make_shared<ui::ViewController>();
        navigation = ui::NavigationController::make(root);
        window = ui::Window::make();
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        driver = std::make_unique<driver::UiDriver>(window);
        settle();
    }

    // Pushes `screen` without animation and settles.
    template <class T>
    std::shared_ptr<T> push(std::shared_ptr<T> screen) {
        navigation->pushViewController(screen, false);
        settle();
        return screen;
    }

    // Steps through the driver, each settled (DriverSteps.h).
    void tap(const std::string& text) { testsupport::tapAndSettle(*driver, text); }
    void tapNamed(const std::string& name) { testsupport::tapNamedAndSettle(*driver, name); }
    void tapView(const std::shared_ptr<ui::View>& view) {
        testsupport::tapViewAndSettle(*driver, view);
    }
    void tapRow(const std::string& text) { testsupport::tapRowAndSettle(*driver, text); }
    void pick(const std::string& row) { testsupport::pickAndConfirm(*driver, row); }
    void pickDate(const std::string& date) { testsupport::pickDateAndConfirm(*driver, date); }

    std::shared_ptr<ui::ViewController> topScreen() const {
        return navigation->topViewController();
    }
    std::optional<driver::AlertInfo> alert() const { return driver->topAlert(); }

    // Every plain message alert shown from now on, each answered through the driver as a
    // person would.
    std::vector<std::string> drainAlerts() {
        std::vector<std::string> messages;
        settle();
        while (auto shown = alert()) {
            EXPECT_EQ(shown->title, "");
            EXPECT_EQ(shown->buttons, std::vector<std::string>{"OK"});
            messages.push_back(shown->message);
            EXPECT_TRUE(driver->answerAlert("OK").ok());
            settle();
        }
        return messages;
    }

    std::shared_ptr<ui::ViewController> root;
    std::shared_ptr<ui::NavigationController> navigation;
    std::shared_ptr<ui::Window> window;
    std::unique_ptr<driver::UiDriver> driver;
};
