#pragma once

// The whole app as the program assembles it, against the demo gateway on loopback, driven from
// the shell by script lines as a person would.

#include <memory>
#include <string>

#include "DemoGateway.h"
#include "Program.h"
#include "ShellFixture.h"
#include "driver/ScriptParser.h"
#include "driver/ScriptRunner.h"
#include "render/PangoTextMeasurer.h"

class DemoGatewayShell : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        auto problem = demo.start();
        ASSERT_FALSE(problem) << *problem;
        installSettings(demo.baseAddress());
        render::PangoTextMeasurer::install();
        launch();
    }
    void registerScreens() override { Program::registerControllers(); }
    void TearDown() override {
        ShellFixture::TearDown();
        demo.stop();
    }

    // Plays script lines; the first failing one fails the test with the screen as it was.
    void play(const std::string& lines) {
        auto script = driver::ScriptParser::parse(lines);
        ASSERT_TRUE(script.ok()) << script.error().describe();
        driver::ScriptRunner runner(*driver);
        auto failure = runner.run(script.value());
        ASSERT_FALSE(failure) << failure->message() << "\n" << failure->screen;
    }

    DemoGateway demo;
};
