// The vendor pay-amount page drawn as a person sees it on a small and a large phone (it lies
// behind a button nothing shows, so no script reaches it). The pictures go to the folder named
// by QUORIN_SNAPSHOT_DIR when it is set, to be looked at.
#include <cstdlib>

#include "CoreFixture.h"
#include "meetings/market/ServiceDetailPayViewController.h"
#include "meetings/market/ServiceDetailViewController.h"
#include "render/PangoTextMeasurer.h"
#include "render/Renderer.h"
#include "ui/NavigationController.h"
#include "ui/Window.h"

namespace {

bool near(render::Pixel pixel, ui::Color colour) {
    auto byte = [](double v) { return static_cast<int>(v * 255 + 0.5); };
    return std::abs(pixel.red - byte(colour.red)) < 24 &&
           std::abs(pixel.green - byte(colour.green)) < 24 &&
           std::abs(pixel.blue - byte(colour.blue)) < 24;
}

}  // namespace

class ServicePayPageSnapshotTest : public CoreFixture,
                                   public ::testing::WithParamInterface<ui::Size> {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        render::PangoTextMeasurer::install();
        ui::Screen::main().setSize(GetParam());
        gateway.onService("QN_APP_SERVICE_VENDOR_DETAIL",
                          testsupport::Reply::envelope(nlohmann::json::object()));
        auto detail = std::make_shared<ServiceDetailViewController>();
        detail->myDict = {{"navigation_id", "V001"}, {"navigation_name", "明德律师事务所"}};
        navigation = ui::NavigationController::make(detail);
        window = ui::Window::make();
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        settle();
    }

    std::shared_ptr<ui::NavigationController> navigation;
    std::shared_ptr<ui::Window> window;
    render::Renderer renderer;
};

TEST_P(ServicePayPageSnapshotTest, TheAmountBoxAndThePayButton) {
    auto detail =
        std::dynamic_pointer_cast<ServiceDetailViewController>(navigation->topViewController());
    detail->payButtonAction();
    settle();
    auto page =
        std::dynamic_pointer_cast<ServiceDetailPayViewController>(navigation->topViewController());
    ASSERT_TRUE(page);
    page->payTextField->setText("128.50");
    auto picture = renderer.drawWindow(*window);
    double width = GetParam().width, height = GetParam().height;
    if (const char* folder = std::getenv("QUORIN_SNAPSHOT_DIR")) {
        auto file =
            std::filesystem::path(folder) / ("vendor-pay-amount-" + std::to_string(int(width)) +
                                             "x" + std::to_string(int(height)) + ".png");
        std::filesystem::create_directories(file.parent_path());
        EXPECT_TRUE(picture.writePng(file).ok()) << file;
    }
    // The pay button's theme colour near its left end, under the bar (64 pt).
    EXPECT_TRUE(near(picture.pixelAtPoint({50, 64 + 95}), ui::Color::rgb(236, 105, 65)));
    // The white page between the box and the button.
    EXPECT_TRUE(near(picture.pixelAtPoint({width / 2, 64 + 80}), ui::Color::white()));
}

INSTANTIATE_TEST_SUITE_P(Phones, ServicePayPageSnapshotTest,
                         ::testing::Values(ui::Size{320, 568}, ui::Size{414, 896}),
                         [](const auto& info) {
                             return std::to_string(int(info.param.width)) + "x" +
                                    std::to_string(int(info.param.height));
                         });
