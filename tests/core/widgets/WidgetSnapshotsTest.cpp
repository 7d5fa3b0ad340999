// The shared widgets drawn as a person sees them on a small and a large phone: the open picker
// sheet under the banner, the open date sheet and the share panel. The pictures go to the folder
// named by QUORIN_SNAPSHOT_DIR when it is set, to be looked at.
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "CoreFixture.h"
#include "core/util/QNColor.h"
#include "core/widgets/CustomDatePickerView.h"
#include "core/widgets/CustomPickerView.h"
#include "core/widgets/ImageRollingCycleView.h"
#include "core/widgets/ShareView.h"
#include "render/PangoTextMeasurer.h"
#include "render/Renderer.h"
#include "ui/NavigationController.h"
#include "ui/Window.h"

using testsupport::Reply;

namespace {

std::string fileBytes(const std::string& name) {
    std::ifstream in(std::filesystem::path(QUORIN_SOURCE_RESOURCES) / "images" / name,
                     std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

bool near(render::Pixel pixel, ui::Color colour) {
    auto byte = [](double v) { return static_cast<int>(v * 255 + 0.5); };
    return std::abs(pixel.red - byte(colour.red)) < 24 &&
           std::abs(pixel.green - byte(colour.green)) < 24 &&
           std::abs(pixel.blue - byte(colour.blue)) < 24;
}

}  // namespace

class WidgetSnapshotsTest : public CoreFixture, public ::testing::WithParamInterface<ui::Size> {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        render::PangoTextMeasurer::install();
        ui::Screen::main().setSize(GetParam());
        gateway.onPath("/img/a.png", Reply::text(fileBytes("placeholder640@2x.png"), "image/png"));
        gateway.onPath("/img/b.png", Reply::text(fileBytes("haoyou@2x.png"), "image/png"));
        screen = std::make_shared<ui::ViewController>();
        screen->setTitle("控件");
        window = ui::Window::make();
        window->setRootViewController(ui::NavigationController::make(screen));
        window->makeKeyAndVisible();
        settle();
        auto& view = *screen->view();
        view.setBackgroundColor(ui::Color::white());
        banner = ImageRollingCycleView::create({0, 0, width(), height() / 3 - 64});
        view.addSubview(banner);
        banner->loadCycleViewWithImagesUrls({gateway.url("/img/a.png"), gateway.url("/img/b.png")});
        settle();
    }

    double width() const { return GetParam().width; }
    double height() const { return GetParam().height; }
    // The window drawn, kept where asked; checks read its pixels.
    render::Snapshot draw(const std::string& scene) {
        settle();
        auto picture = renderer.drawWindow(*window);
        if (const char* folder = std::getenv("QUORIN_SNAPSHOT_DIR")) {
            auto file =
                std::filesystem::path(folder) / (scene + "-" + std::to_string(int(width())) + "x" +
                                                 std::to_string(int(height())) + ".png");
            std::filesystem::create_directories(file.parent_path());
            EXPECT_TRUE(picture.writePng(file).ok()) << file;
        }
        return picture;
    }
    // A point of the screen's view in the window (the view starts under the bars).
    static ui::Point onScreen(double x, double y) { return {x, y + 64}; }

    std::shared_ptr<ui::ViewController> screen;
    std::shared_ptr<ui::Window> window;
    std::shared_ptr<ImageRollingCycleView> banner;
    render::Renderer renderer;
};

TEST_P(WidgetSnapshotsTest, TheOpenPickerSitsOnTheBottomUnderTheBanner) {
    auto picker = CustomPickerView::create({0, height() - 64, width(), height() * 3 / 5});
    screen->view()->addSubview(picker);
    picker->setPickerViewDataItems({"北京", "上海", "广州", "深圳", "杭州"});
    auto frame = draw("picker");
    double top = height() - height() * 3 / 5 - 64;
    // The bar is black at 0.9 over the white sheet.
    EXPECT_TRUE(near(frame.pixelAtPoint(onScreen(width() / 2, top + 20)), ui::Color::gray(0.1)));
    EXPECT_TRUE(near(frame.pixelAtPoint(onScreen(width() - 10, top + 4)), QNColor::buttonColor()));
    EXPECT_TRUE(near(frame.pixelAtPoint(onScreen(10, top + 4)), QNColor::buttonColor()));
    // The banner's current dot (the first of two) in orange, 20 pt above its bottom.
    double h = height() / 3 - 64;
    EXPECT_TRUE(near(frame.pixelAtPoint(onScreen(width() / 2 - 8, h - 20)),
                     QNColor::pageControlWetherCurrentPageColor(true)));
}

TEST_P(WidgetSnapshotsTest, TheOpenDateSheetSitsOnTheBottom) {
    auto sheet = CustomDatePickerView::initCustomDatePickerViewWithDefaultFrame();
    screen->view()->addSubview(sheet);
    sheet->setBookDatePickerMinimumDate("2030-01-10", "2030-03-20");
    sheet->dispalyDatePickerViewAndSetAfterSelectDateBlock(nullptr);
    auto frame = draw("date");
    double sheetHeight = height() <= 500 ? height() / 1.9 : height() / 2.3;
    double top = height() - sheetHeight - 64;
    EXPECT_TRUE(near(frame.pixelAtPoint(onScreen(width() / 2, top + 20)), ui::Color::black()));
    EXPECT_TRUE(near(frame.pixelAtPoint(onScreen(width() - 10, top + 4)), QNColor::buttonColor()));
    EXPECT_TRUE(near(frame.pixelAtPoint(onScreen(width() / 2, top + 45)), ui::Color::white()));
}

TEST_P(WidgetSnapshotsTest, TheSharePanelSlidUpShowsItsButtonsAndCaptions) {
    double panelHeight = width() / 4 + 135;
    auto panel = ShareView::create({0, height(), width(), panelHeight});
    screen->view()->addSubview(panel);
    ui::View::animate(0.3, [&] {
        panel->setFrame({0, height() - 64 - panelHeight, width(), panelHeight});
    });
    auto frame = draw("share");
    double top = height() - 64 - panelHeight;
    double side = width() / 4 - 20;
    // The timeline picture's ring near the top of its button, the close button's ring.
    EXPECT_TRUE(near(frame.pixelAtPoint(onScreen(10 + side / 2, top + 50 + side * 0.13)),
                     ui::Color::rgb(46, 180, 80)));
    EXPECT_TRUE(near(frame.pixelAtPoint(onScreen(width() / 2 - 22 + 22.5, top + side + 90 + 3)),
                     ui::Color::rgb(110, 110, 110)));
    EXPECT_TRUE(near(frame.pixelAtPoint(onScreen(width() - 5, top + 5)), ui::Color::white()));
}

INSTANTIATE_TEST_SUITE_P(Phones, WidgetSnapshotsTest,
                         ::testing::Values(ui::Size{320, 568}, ui::Size{414, 896}),
                         [](const auto& info) {
                             return std::to_string(int(info.param.width)) + "x" +
                                    std::to_string(int(info.param.height));
                         });
