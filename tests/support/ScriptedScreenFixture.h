#pragma once

// A screen of a test's own alone in a window, its texts measured by the fixed measurer, with a
// driver over it and scripts played on it: for the tests of script commands.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "PlatformStateGuard.h"
#include "driver/ScriptParser.h"
#include "driver/ScriptRunner.h"
#include "driver/UiDriver.h"
#include "ui/FixedTextMeasurer.h"
#include "ui/TextMeasurer.h"
#include "ui/Window.h"

template <class Screen>
class ScriptedScreenFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ui::TextMeasurer::setCurrent(std::make_shared<ui::FixedTextMeasurer>());
        screen = std::make_shared<Screen>();
        window = ui::Window::make();
        window->setRootViewController(screen);
        window->makeKeyAndVisible();
        driver = std::make_unique<driver::UiDriver>(window);
        ASSERT_TRUE(driver->settle(5).ok());
    }

    // Commands of the caller's own, added to every runner (a program's, say).
    virtual void addCommands(driver::ScriptRunner&) {}

    // Plays the script's lines; none when every one went well.
    std::optional<driver::ScriptFailure> run(const std::string& text) {
        auto script = driver::ScriptParser::parse(text);
        EXPECT_TRUE(script.ok());
        driver::ScriptRunner runner(*driver, {.settleLimit = 5, .out = &out});
        addCommands(runner);
        return runner.run(script.value());
    }
    void runOk(const std::string& text) {
        auto failure = run(text);
        EXPECT_FALSE(failure) << failure->message() << "\n" << failure->screen;
    }
    // Why the script stopped, or "(it went well)".
    std::string reasonOf(const std::string& text) {
        auto failure = run(text);
        return failure ? failure->reason : "(it went well)";
    }
    // Whether the screen as text has that whole line.
    bool showsLine(const std::string& line) const {
        return driver->screenAsText().find(line + "\n") != std::string::npos;
    }

    PlatformStateGuard state;  // first made, last gone
    std::shared_ptr<Screen> screen;
    std::shared_ptr<ui::Window> window;
    std::unique_ptr<driver::UiDriver> driver;
    std::ostringstream out;
};
