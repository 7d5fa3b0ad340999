#pragma once

// The snapshot tests' fixture: the tests of a fixture `Base` run on a small and a large phone
// (the test's parameter), their texts measured with Pango as the program measures them, and the
// window drawn by the renderer for checks that read its pixels. The pictures are kept as
// NAME-WxH.png in $QUORIN_SNAPSHOT_DIR when it is set (to look at them), else in the test's own
// data folder.
//
//   class MySnapshotTest : public SnapshotFixture<ScreenFixture> { ... };
//   INSTANTIATE_TEST_SUITE_P(Phones, MySnapshotTest, testsupport::phones(),
//                            testsupport::PhoneName());

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "render/PangoTextMeasurer.h"
#include "render/Renderer.h"
#include "ui/Color.h"
#include "ui/Geometry.h"
#include "ui/Screen.h"
#include "ui/Window.h"

namespace testsupport {

// The phones every snapshot test runs on.
inline auto phones() {
    return ::testing::Values(ui::Size{320, 568}, ui::Size{414, 896});
}
// "320x568": a phone's size in a test's and a picture's name.
inline std::string phoneName(ui::Size size) {
    return std::to_string(int(size.width)) + "x" + std::to_string(int(size.height));
}
struct PhoneName {
    std::string operator()(const ::testing::TestParamInfo<ui::Size>& info) const {
        return phoneName(info.param);
    }
};

// Whether a drawn pixel shows `colour`, each channel within `tolerance` of it.
inline bool near(render::Pixel pixel, ui::Color colour, int tolerance = 24) {
    auto byte = [](double v) { return static_cast<int>(v * 255 + 0.5); };
    return std::abs(pixel.red - byte(colour.red)) < tolerance &&
           std::abs(pixel.green - byte(colour.green)) < tolerance &&
           std::abs(pixel.blue - byte(colour.blue)) < tolerance;
}

// The bytes of a picture of the app's resources (resources/images), for a fake gateway to serve.
inline std::string imageBytes(const std::string& name) {
    std::ifstream in(std::filesystem::path(QUORIN_SOURCE_RESOURCES) / "images" / name,
                     std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

}  // namespace testsupport

template <class Base>
class SnapshotFixture : public Base, public ::testing::WithParamInterface<ui::Size> {
protected:
    // The screen's size and the measurer come first: the base's window is made to the screen.
    void SetUp() override {
        size = this->GetParam();
        ui::Screen::main().setSize(size);
        render::PangoTextMeasurer::install();
        Base::SetUp();
        const char* folder = std::getenv("QUORIN_SNAPSHOT_DIR");
        pictures = folder && *folder ? std::filesystem::path(folder) : this->dataDir;
        std::filesystem::create_directories(pictures);
    }

    double width() const { return size.width; }
    double height() const { return size.height; }
    // A point of a pushed screen's view in the window: the view starts under the 64 pt of bars.
    static ui::Point onScreen(double x, double y) { return {x, y + 64}; }

    // The window as it is now, drawn and kept as `name`-WxH.png.
    render::Snapshot draw(ui::Window& window, const std::string& name) {
        auto shot = renderer.drawWindow(window);
        auto file = pictures / (name + "-" + testsupport::phoneName(size) + ".png");
        auto written = shot.writePng(file);
        EXPECT_TRUE(written.ok()) << file << ": " << written.error().describe();
        return shot;
    }

    ui::Size size;
    std::filesystem::path pictures;
    render::Renderer renderer;
};
