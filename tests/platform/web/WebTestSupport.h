#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <memory>
#include <string>

#include "FakeGateway.h"
#include "foundation/BackgroundQueue.h"
#include "foundation/Clock.h"
#include "foundation/RunLoop.h"
#include "net/HttpClient.h"
#include "ui/FixedTextMeasurer.h"
#include "ui/TextMeasurer.h"

// A manual clock on the main loop, the fixed text measurer (a 16 pt font: 8 pt a character,
// 16 pt a line), an HTTP client answering on the main loop and a fake gateway that counts the
// requests it gets.
class WebTest : public ::testing::Test {
protected:
    void SetUp() override {
        loop().setClock(std::make_shared<foundation::ManualClock>());
        loop().adoptCurrentThread();
        ui::TextMeasurer::setCurrent(std::make_shared<ui::FixedTextMeasurer>());
        client = std::make_unique<net::HttpClient>(loop());
    }
    void TearDown() override {
        std::string pending;
        EXPECT_TRUE(loop().settle(kUntilSettled, &pending)) << pending;
        client.reset();
        loop().settle(kUntilSettled);
        ui::TextMeasurer::setCurrent(nullptr);
    }
    static foundation::RunLoop& loop() { return foundation::RunLoop::main(); }
    // Loads are real loopback requests, each ended by its answer or by the client's own
    // time-out, and the work on the background queue ends by itself: settling waits for those
    // events however long a busy machine takes, with no budget of wall-clock time of its own.
    // (Settling moves a manual clock only to animation ends, so it never runs away.)
    static constexpr double kUntilSettled = std::numeric_limits<double>::infinity();
    void settle() {
        std::string pending;
        ASSERT_TRUE(loop().settle(kUntilSettled, &pending)) << pending;
    }

    testsupport::FakeGateway gateway;
    std::unique_ptr<net::HttpClient> client;
};
