#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "PlatformStateGuard.h"
#include "foundation/Clock.h"
#include "foundation/RunLoop.h"
#include "render/Renderer.h"
#include "render/Snapshot.h"
#include "ui/AlertQueue.h"
#include "ui/Application.h"
#include "ui/Image.h"
#include "ui/Screen.h"
#include "ui/TextMeasurer.h"
#include "ui/View.h"

// Base of the drawing tests: a cold start of the toolkit (PlatformStateGuard: a manual clock,
// the default measurer, a fresh screen and alert queue) and a scratch folder for picture files.
class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        scratch = std::filesystem::temp_directory_path() /
                  ("render-tests-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(scratch);
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(scratch, ignored);
    }
    static foundation::RunLoop& loop() { return foundation::RunLoop::main(); }

    // A square view of one colour, written as a PNG of `pixels` x `pixels` (for pictures).
    std::filesystem::path writeSolidPng(const std::string& name, ui::Color color, int pixels) {
        auto view = std::make_shared<ui::View>(ui::Rect(0, 0, pixels, pixels));
        view->setBackgroundColor(color);
        render::Renderer oneToOne(1);
        auto path = scratch / name;
        auto written = oneToOne.draw(*view).writePng(path);
        EXPECT_TRUE(written.ok()) << written.error().describe();
        return path;
    }

    PlatformStateGuard state;  // first made, last gone
    std::shared_ptr<foundation::ManualClock> clock = state.clock();
    std::filesystem::path scratch;
};

inline render::Pixel rgba(ui::Color c) {
    auto byte = [](double v) { return static_cast<uint8_t>(v * 255 + 0.5); };
    return {byte(c.red), byte(c.green), byte(c.blue), byte(c.alpha)};
}

// Colours equal within `tolerance` per channel (antialiasing and rounding move them a little).
inline bool close(render::Pixel a, render::Pixel b, int tolerance) {
    auto within = [&](uint8_t x, uint8_t y) { return std::abs(int(x) - int(y)) <= tolerance; };
    return within(a.red, b.red) && within(a.green, b.green) && within(a.blue, b.blue) &&
           within(a.alpha, b.alpha);
}

inline ::testing::AssertionResult near(render::Pixel actual, render::Pixel expected,
                                       int tolerance = 6) {
    if (!close(actual, expected, tolerance)) {
        return ::testing::AssertionFailure()
               << "pixel (" << int(actual.red) << "," << int(actual.green) << ","
               << int(actual.blue) << "," << int(actual.alpha) << ") is not near ("
               << int(expected.red) << "," << int(expected.green) << "," << int(expected.blue)
               << "," << int(expected.alpha) << ")";
    }
    return ::testing::AssertionSuccess();
}

// Pixels inside `area` (points) that differ from `background` by more than a little: ink.
inline int inkWithin(const render::Snapshot& snapshot, ui::Rect area, render::Pixel background) {
    int count = 0;
    double s = snapshot.scale();
    for (int y = int(area.y() * s); y < int(area.maxY() * s); ++y) {
        for (int x = int(area.x() * s); x < int(area.maxX() * s); ++x) {
            if (!close(snapshot.pixel(x, y), background, 24)) ++count;
        }
    }
    return count;
}

// Whether two snapshots' pixels within `area` are the same (within a tolerance).
inline bool sameWithin(const render::Snapshot& a, const render::Snapshot& b, ui::Rect area) {
    double s = a.scale();
    for (int y = int(area.y() * s); y < int(area.maxY() * s); ++y) {
        for (int x = int(area.x() * s); x < int(area.maxX() * s); ++x) {
            if (!close(a.pixel(x, y), b.pixel(x, y), 2)) return false;
        }
    }
    return true;
}
