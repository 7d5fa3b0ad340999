// The shared widgets drawn as a person sees them on a small and a large phone (SnapshotFixture.h
// says where the pictures go): the open picker sheet under the banner, the open date sheet, the
// form's filled button, enabled and disabled, and the share panel; a list with a row slid
// open; the web page, loaded, failed and loading again.
#include <algorithm>

#include "CoreFixture.h"
#include "ScreenFixture.h"
#include "SnapshotFixture.h"
#include "SwipeMenuTestSupport.h"
#include "core/util/QNColor.h"
#include "core/widgets/BaseWebWiewController.h"
#include "core/widgets/CustomDatePickerView.h"
#include "core/widgets/CustomPickerView.h"
#include "core/widgets/ImageRollingCycleView.h"
#include "core/widgets/PrimaryButton.h"
#include "core/widgets/ShareView.h"
#include "ui/NavigationController.h"
#include "ui/Window.h"

using testsupport::imageBytes;
using testsupport::near;
using testsupport::Reply;

// A screen of the tests' own under its bar, a banner of two pictures at its top.
class WidgetSnapshotsTest : public SnapshotFixture<CoreFixture> {
protected:
    void SetUp() override {
        SnapshotFixture::SetUp();
        gateway.onPath("/img/a.png", Reply::text(imageBytes("placeholder640@2x.png"), "image/png"));
        gateway.onPath("/img/b.png", Reply::text(imageBytes("haoyou@2x.png"), "image/png"));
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

    render::Snapshot draw(const std::string& scene) {
        settle();
        return SnapshotFixture::draw(*window, scene);
    }

    std::shared_ptr<ui::ViewController> screen;
    std::shared_ptr<ui::Window> window;
    std::shared_ptr<ImageRollingCycleView> banner;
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

// Grey while disabled, from the button itself: no screen colours it.
TEST_P(WidgetSnapshotsTest,
       ThePrimaryButtonIsTheMainColourRoundedWithAWhiteTitleGreyWhileDisabled) {
    ui::Rect at{20, height() / 2, width() - 40, 44};
    auto button = PrimaryButton::make(at, "提交");
    screen->view()->addSubview(button);
    struct Case {
        bool enabled;
        const char* picture;
        ui::Color background;
    };
    const Case cases[] = {
        {true, "primary-button", QNColor::buttonColor()},
        {false, "primary-button-disabled", PrimaryButton::disabledColor()},
        {true, "primary-button", QNColor::buttonColor()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.enabled ? "enabled" : "disabled");
        button->setEnabled(c.enabled);
        auto frame = draw(c.picture);
        EXPECT_TRUE(near(frame.pixelAtPoint(onScreen(at.x(), at.y())), ui::Color::white()))
            << "the corner is rounded off";
        EXPECT_TRUE(near(frame.pixelAtPoint(onScreen(at.x() + 6, at.y() + 22)), c.background));
        // Both backgrounds keep blue under 200: the title's white strokes are where it runs high.
        ui::Rect title = button->titleLabel()->frame();
        ASSERT_GT(title.width(), 0);
        int brightest = 0;
        for (double y = title.y(); y < title.maxY(); y += 0.5) {
            for (double x = title.x(); x < title.maxX(); x += 0.5) {
                brightest = std::max<int>(
                    brightest, frame.pixelAtPoint(onScreen(at.x() + x, at.y() + y)).blue);
            }
        }
        EXPECT_GT(brightest, 200);
    }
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

INSTANTIATE_TEST_SUITE_P(Phones, WidgetSnapshotsTest, testsupport::phones(),
                         testsupport::PhoneName());

// The screens under test pushed on the fixture's stack.
class ListAndPageSnapshotsTest : public SnapshotFixture<ScreenFixture> {
protected:
    // After the loop settled, or (Moment::Now) as things are, a load part way.
    enum class Moment { Settled, Now };
    render::Snapshot snapshot(const std::string& name, Moment moment = Moment::Settled) {
        if (moment == Moment::Settled) settle();
        return draw(*window, name);
    }
    // Close to the colour by 8 levels of each channel at most.
    static bool nearly(render::Pixel pixel, ui::Color colour) { return near(pixel, colour, 9); }
};

TEST_P(ListAndPageSnapshotsTest, AListWithARowOpenShowsItsButtonsBesideTheSlidCard) {
    auto list = push(std::make_shared<MembersList>());
    list->setTitle("公司成员");
    list->members = MembersList::someMembers(6);
    list->members[1] = {{"member_name", "王小明"},
                        {"phone", "13912345678"},
                        {"email", "xiaoming.wang@example.com"}};
    list->tableView()->reloadData();
    ASSERT_TRUE(driver->dragRow("王小明", -100).ok());
    auto shot = snapshot("swipe-menu");

    // Row 1 spans y 174 to 284 in the window; its buttons fill the last 160 pt of it.
    double y = 64 + 110 + 55;
    EXPECT_TRUE(nearly(shot.pixelAtPoint({width() - 150, y + 30}), QNColor::deepOrangeColor()));
    EXPECT_TRUE(nearly(shot.pixelAtPoint({width() - 10, y + 30}), ui::Color::rgb(255, 0, 0)));
    // The other rows keep their cards where they were: the strip's colour at their left.
    EXPECT_TRUE(nearly(shot.pixelAtPoint({13, 64 + 55}), QNColor::deepOrangeColor()));
}

TEST_P(ListAndPageSnapshotsTest, AWebPageFillsTheScreenAndAFailedOneShowsThePicture) {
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
        if (!nearly(shot.pixelAtPoint({double(x), 64 + 20}), ui::Color::white())) ++ink;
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

INSTANTIATE_TEST_SUITE_P(Phones, ListAndPageSnapshotsTest, testsupport::phones(),
                         testsupport::PhoneName());
