#pragma once

// The launched app against the demo gateway on loopback, both on the test's manual clock (a
// Tuesday morning in China), driven by taps on what the member sees.

#include <memory>
#include <string>

#include "DemoGateway.h"
#include "DriverSteps.h"
#include "LaunchedApp.h"
#include "TestFolders.h"
#include "core/account/QNLoginViewController.h"
#include "core/login/QNLoginStatus.h"
#include "driver/UiDriver.h"
#include "foundation/Calendar.h"

class LaunchedOnDemoGateway : public LaunchedApp {
protected:
    void SetUp() override {
        LaunchedApp::SetUp();
        // A Tuesday: 国贸大厦 opens 08:00 to 21:00.
        clock->setWall(*foundation::Calendar::date(2026, 3, 10, 10, 0));
        auto wall = clock;
        auto problem = demo.start([wall] { return wall->wallNow(); });
        ASSERT_FALSE(problem) << *problem;
        installSettings(demo.baseAddress());
        launch();
        driver = std::make_unique<driver::UiDriver>(window);
    }
    void TearDown() override {
        LaunchedApp::TearDown();
        demo.stop();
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

    // Signs in as the demo member on the login screen shown.
    void signInOnTheLoginScreen() {
        ASSERT_EQ(driver->title(), "登录") << driver->screenAsText();
        ASSERT_TRUE(driver->type("textfieldUser", "13800000000").ok());
        ASSERT_TRUE(driver->type("textfieldPassword", "demo1234").ok());
        tapNamed("buttonLogin");
    }
    // Opens the login screen on the shown stack and signs in there.
    void signIn() {
        shown()->pushViewController(std::make_shared<QNLoginViewController>(), false);
        settle();
        signInOnTheLoginScreen();
        ASSERT_TRUE(QNLoginStatus::sharedInstance().isLoggedIn()) << driver->screenAsText();
    }

    ScopedEnvironment zone{"TZ", "CST-8"};
    DemoGateway demo;
    std::unique_ptr<driver::UiDriver> driver;
};
