#pragma once

// The launched app against the demo gateway on loopback, both on the test's manual clock (a
// Tuesday morning in China), driven by taps on what the member sees.

#include <memory>
#include <string>

#include "GatewayServer.h"
#include "LaunchedApp.h"
#include "TestFolders.h"
#include "driver/UiDriver.h"
#include "foundation/Calendar.h"

class LaunchedOnDemoGateway : public LaunchedApp {
protected:
    void SetUp() override {
        LaunchedApp::SetUp();
        // A Tuesday: 国贸大厦 opens 08:00 to 21:00.
        clock->setWall(*foundation::Calendar::date(2026, 3, 10, 10, 0));
        auto config = gateway::GatewayConfig::withShippedData();
        config.log = [](const std::string&) {};
        auto wall = clock;
        config.clock = [wall] { return wall->wallNow(); };
        auto made = gateway::GatewayServer::create(config);
        ASSERT_TRUE(made.ok()) << made.error();
        demo = std::move(made.value());
        auto problem = demo->start();
        ASSERT_FALSE(problem) << *problem;
        installSettings(demo->baseAddress());
        launch();
        driver = std::make_unique<driver::UiDriver>(window);
    }
    void TearDown() override {
        LaunchedApp::TearDown();
        if (demo) demo->stop();
    }

    void tap(const std::string& text) {
        auto tapped = driver->tapText(text);
        ASSERT_TRUE(tapped.ok()) << tapped.error().reason << "\n" << driver->screenAsText();
        settle();
    }
    // Picks a row of the open picker sheet and confirms it.
    void pick(const std::string& row) {
        auto picked = driver->pick(row);
        ASSERT_TRUE(picked.ok()) << picked.error().reason << "\n" << driver->screenAsText();
        settle();
        tap("确定");
    }

    ScopedEnvironment zone{"TZ", "CST-8"};
    std::unique_ptr<gateway::GatewayServer> demo;
    std::unique_ptr<driver::UiDriver> driver;
};
