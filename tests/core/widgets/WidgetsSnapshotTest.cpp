// The list with a row open and the web pages, drawn on a small and a large phone. The pictures
// go to $QUORIN_SNAPSHOT_DIR when it is set (to look at them), else to the test's own folder.
#include <cstdlib>

#include "CoreFixture.h"
#include "SwipeMenuTestSupport.h"
#include "core/util/QNColor.h"
#include "core/widgets/BaseWebWiewController.h"
#include "driver/UiDriver.h"
#include "render/PangoTextMeasurer.h"
#include "render/Renderer.h"
#include "ui/NavigationController.h"
#include "ui/Window.h"

using testsupport::Reply;

namespace {

render::Pixel rgb(ui::Color c) {
    auto byte = [](double v) { return static_cast<uint8_t>(v * 255 + 0.5); };
    return {byte(c.red), byte(c.green), byte(c.blue), 255};
}

bool near(render::Pixel a, render::Pixel b) {
    auto within = [](int x, int y) { return std::abs(x - y) <= 8; };
    return within(a.red, b.red) && within(a.green, b.green) && within(a.blue, b.blue);
}

}  // namespace

class WidgetsSnapshotTest : public CoreFixture, public ::testing::WithParamInterface<ui::Size> {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        render::PangoTextMeasurer::install();
        size = GetParam();
        ui::Screen::main().setSize(size);
        root = std::make_shared<ui::ViewController>();
        navigation = ui::NavigationController::make(root);
        window = ui::Window::make();
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        settle();
        const char* folder = std::getenv("QUORIN_SNAPSHOT_DIR");
        pictures = folder && *folder ? std::filesystem::path(folder) : dataDir;
    }

    template <class T>
    std::shared_ptr<T> push(std::shared_ptr<T> screen) {
        navigation->pushViewController(screen, false);
        settle();
        return screen;
    }

    // After the loop settled, or (Moment::Now) as things are, a load part way.
    enum class Moment { Settled, Now };
    render::Snapshot snapshot(const std::string& name, Moment moment = Moment::Settled) {
        if (moment == Moment::Settled) settle();
        auto shot = render::Renderer().drawWindow(*window);
        std::string file = name + "-" + std::to_string(int(size.width)) + "x" +
                           std::to_string(int(size.height)) + ".png";
        auto written = shot.writePng(pictures / file);
        EXPECT_TRUE(written.ok()) << written.error().describe();
        return shot;
    }

    ui::Size size;
    std::shared_ptr<ui::ViewController> root;
    std::shared_ptr<ui::NavigationController> navigation;
    std::shared_ptr<ui::Window> window;
    std::filesystem::path pictures;
};

TEST_P(WidgetsSnapshotTest, AListWithARowOpenShowsItsButtonsBesideTheSlidCard) {
    auto list = push(std::make_shared<MembersList>());
    list->setTitle("公司成员");
    list->members = MembersList::someMembers(6);
    list->members[1] = {{"member_name", "王小明"},
                        {"phone", "13912345678"},
                        {"email", "xiaoming.wang@example.com"}};
    list->tableView()->reloadData();
    driver::UiDriver driver(window);
    ASSERT_TRUE(driver.dragRow("王小明", -100).ok());
    auto shot = snapshot("swipe-menu");

    // Row 1 spans y 174 to 284 in the window; its buttons fill the last 160 pt of it.
    double y = 64 + 110 + 55;
    EXPECT_TRUE(near(shot.pixelAtPoint({size.width - 150, y + 30}), rgb(QNColor::deepOrangeColor())));
    EXPECT_TRUE(near(shot.pixelAtPoint({size.width - 10, y + 30}), rgb(ui::Color::rgb(255, 0, 0))));
    // The other rows keep their cards where they were: the strip's colour at their left.
    EXPECT_TRUE(near(shot.pixelAtPoint({13, 64 + 55}), rgb(QNColor::deepOrangeColor())));
}

TEST_P(WidgetsSnapshotTest, AWebPageFillsTheScreenAndAFailedOneShowsThePicture) {
    gateway.onPath("/about",
                   Reply::text("<title>关于</title><h1>关于我们</h1>"
                               "<p>我们为团队和自由职业者提供灵活的办公空间，遍布十个城市。</p>"
                               "<h2>服务</h2><ul><li>独立办公室</li><li>开放工位</li>"
                               "<li>会议室</li></ul><p>Open every day from 8:00 to 22:00.</p>",
                               "text/html"));
    auto screen = push(std::make_shared<BaseWebWiewController>());
    screen->setTitle("关于");
    screen->loadWebViewWithUrlString(gateway.url("/about"));
    auto shot = snapshot("web-page");
    EXPECT_TRUE(screen->myBGImageView->isHidden());
    EXPECT_FALSE(screen->hud());
    // Ink of the heading near the top left of the page, white paper at the right.
    int ink = 0;
    for (int x = 10; x < 100; ++x) {
        if (!near(shot.pixelAtPoint({double(x), 64 + 20}), rgb(ui::Color::white()))) ++ink;
    }
    EXPECT_GT(ink, 10);

    screen->loadWebViewWithUrlString(gateway.url("/missing"));
    snapshot("web-page-failed");
    EXPECT_FALSE(screen->myBGImageView->isHidden());

    // Loading again: the failure picture goes and the overlay covers the old page.
    screen->loadWebViewWithUrlString(gateway.url("/about"));
    loop().runPending();
    snapshot("web-page-loading", Moment::Now);
    EXPECT_TRUE(screen->myBGImageView->isHidden());
    EXPECT_TRUE(screen->hud());
}

INSTANTIATE_TEST_SUITE_P(Phones, WidgetsSnapshotTest,
                         ::testing::Values(ui::Size{320, 568}, ui::Size{414, 896}),
                         [](const auto& info) {
                             return std::to_string(int(info.param.width)) + "x" +
                                    std::to_string(int(info.param.height));
                         });
