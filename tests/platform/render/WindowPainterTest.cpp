/*
 * Drives render::WindowPainter at 2x over a window holding a navigation controller with a labelled
 * screen. After every painted frame, its kept picture is compared with a Renderer that draws every
 * view with no shortcuts at the same time. Tests change the label, push and pop screens, slide a
 * shadowed panel, turn a picker wheel, fade a stack and animate a covered view, advancing the loop
 * clock in frame steps. paintAndCheck returns the pixel rectangles the painter redrew. The tests
 * use them to require a whole first frame, exactly the damaged rectangle, or nothing when the
 * window is still.
 */
#include "RenderTestSupport.h"
#include "SnapshotCompare.h"
#include "render/PangoTextMeasurer.h"
#include "render/WindowPainter.h"
#include "ui/Label.h"
#include "ui/NavigationController.h"
#include "ui/PickerView.h"
#include "ui/ViewController.h"
#include "ui/Window.h"

using ui::Color;
using ui::Rect;

namespace {

// Screen with a white view and one label at 20, 100, 200 by 30 points. The label is kept in a
// field so tests can change its text.
class LabelScreen : public ui::ViewController {
public:
    std::shared_ptr<ui::Label> label;

protected:
    void viewDidLoad() override {
        view()->setBackgroundColor(Color::white());
        label = std::make_shared<ui::Label>(Rect(20, 100, 200, 30));
        label->setText("第一行");
        view()->addSubview(label);
    }
};

// One wheel of 20 rows, each titled by its number.
class Wheels : public ui::PickerViewDataSource,
               public ui::PickerViewDelegate,
               public ui::ScopedDelegate {
public:
    int numberOfComponents(ui::PickerView&) override { return 1; }
    int numberOfRows(ui::PickerView&, int) override { return 20; }
    std::string titleForRow(ui::PickerView&, int row, int) override {
        return std::to_string(row) + " 号";
    }
};

}  // namespace

// A window painted frame after frame as a desktop window paints it, each frame checked against
// the whole window drawn afresh at the same time with every view's paint: whatever was left
// out of the damage, or skipped as covered when it was not, shows as a difference.
class WindowPainterTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        render::PangoTextMeasurer::install();
        screen = std::make_shared<LabelScreen>();
        nav = ui::NavigationController::make(screen);
        window = ui::Window::make();
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        // Settles the loop so that nothing is still pending when the first frame is painted.
        loop().settle(5);
    }
    // Paints a frame now and checks it; answers the pixels drawn.
    std::vector<render::PixelRect> paintAndCheck(const std::string& when) {
        double now = loop().now();
        auto drawn = painter.paint(*window, now);
        // Every view's paint, covered or not: the picture must be the same.
        render::Renderer everything(2, render::Renderer::Shortcuts::None);
        auto whole = everything.drawWindow(*window, now);
        EXPECT_EQ(firstDifferentRow(painter.picture(), whole), -1) << when;
        return drawn;
    }
    // Sums width times height over the rectangles, widening both to 64 bits before multiplying.
    static uint64_t pixels(const std::vector<render::PixelRect>& parts) {
        uint64_t total = 0;
        for (const auto& part : parts) total += uint64_t(part.width) * uint64_t(part.height);
        return total;
    }

    std::shared_ptr<LabelScreen> screen;
    std::shared_ptr<ui::NavigationController> nav;
    std::shared_ptr<ui::Window> window;
    // Painter at scale 2, matching the Renderer in paintAndCheck, so the 320 by 568 window gives
    // 640 by 1136 pixels.
    render::WindowPainter painter{2};
};

TEST_F(WindowPainterTest, OnlyWhatChangedIsDrawnAndAStillWindowCostsNothing) {
    auto first = paintAndCheck("first frame");
    EXPECT_EQ(pixels(first), 640u * 1136u) << "the first frame is whole";
    EXPECT_TRUE(paintAndCheck("nothing changed").empty());
    loop().advance(30);
    EXPECT_TRUE(paintAndCheck("still, 30 s later").empty());
    // Only the first paint drew anything, so the frame count stays at 1 after the two empty
    // paints.
    EXPECT_EQ(painter.counts().frames, 1u);

    screen->label->setText("第二行，更长一些");
    auto drawn = paintAndCheck("the label changed");
    ASSERT_EQ(drawn.size(), 1u);
    // The label's 200 x 30 points at (20, 100) in a screen below the 64-point bar, at 2x.
    EXPECT_EQ(drawn.front(), (render::PixelRect{40, 328, 400, 60}));

    // drawAllNext makes the next paint whole again, as when the painter's picture is lost.
    painter.drawAllNext();
    EXPECT_EQ(pixels(paintAndCheck("after the picture was lost")), 640u * 1136u);
}

TEST_F(WindowPainterTest, APushAndAPopAreRightInEveryFrameAndThenStop) {
    paintAndCheck("before");
    auto next = std::make_shared<LabelScreen>();
    for (bool push : {true, false}) {
        SCOPED_TRACE(push ? "push" : "pop");
        if (push) {
            nav->pushViewController(next, true);
        } else {
            nav->popViewController(true);
        }
        int frames = 0;
        // Paints while the window wants a frame now, at 60 frames a second, and stops at 60
        // frames. A slide must need more than 10 and fewer than 60 of them.
        while (window->nextFrameTime(loop().now()) <= loop().now() && frames < 60) {
            EXPECT_FALSE(paintAndCheck("frame " + std::to_string(frames)).empty());
            loop().advance(1.0 / 60);
            ++frames;
        }
        EXPECT_GT(frames, 10) << "a slide lasts a fraction of a second";
        EXPECT_LT(frames, 60);
        loop().settle(5);
        // After settling, one paint may still draw the final state, and the next one must draw
        // nothing.
        paintAndCheck("settled");
        EXPECT_TRUE(paintAndCheck("still").empty());
    }
}

TEST_F(WindowPainterTest, APanelWithAShadowSlidingInAndATurningWheelLeaveNothingBehind) {
    // Starts wholly left of the window at x -200 and slides to x 0 in 0.2 s. Its shadow, offset 3
    // points right with radius 6, reaches past the panel's frame, so damage taken from the frame
    // alone would leave marks.
    auto panel = std::make_shared<ui::View>(Rect(-200, 64, 200, 504));
    panel->setBackgroundColor(Color::rgb(240, 240, 240));
    panel->setShadow({.offset = {3, 0}, .radius = 6, .opacity = 0.6});
    Wheels wheels;
    auto picker = std::make_shared<ui::PickerView>(Rect(0, 300, 320, 216));
    picker->setDataSource(&wheels);
    picker->setDelegate(&wheels);
    screen->view()->addSubview(picker);
    window->addSubview(panel);
    loop().settle(5);
    paintAndCheck("before");

    ui::View::animate(0.2, [&] { panel->setFrame({0, 64, 200, 504}); });
    picker->selectRow(12, 0, true);
    // 40 frames of 1/60 s span about 0.67 s, longer than the 0.2 s slide. The final paint must
    // then draw nothing.
    for (int frame = 0; frame < 40; ++frame) {
        paintAndCheck("frame " + std::to_string(frame));
        loop().advance(1.0 / 60);
    }
    EXPECT_TRUE(paintAndCheck("ended").empty());
    // Detaches the stack-local wheels from the picker, which stays in the fixture's screen after
    // the test body ends.
    picker->setDataSource(nullptr);
    picker->setDelegate(nullptr);
}

TEST_F(WindowPainterTest, AStackFadingInIsRightInEveryFrameAlsoWhenItChangesHalfWay) {
    auto stack = std::make_shared<ui::View>(Rect(0, 64, 320, 504));
    stack->setBackgroundColor(Color::rgb(250, 240, 230));
    auto label = std::make_shared<ui::Label>(Rect(20, 40, 280, 30));
    label->setText("淡入的一页");
    stack->addSubview(label);
    auto moving = std::make_shared<ui::View>(Rect(20, 100, 40, 40));
    moving->setBackgroundColor(Color::rgb(0, 120, 0));
    stack->addSubview(moving);
    stack->setAlpha(0);
    window->addSubview(stack);
    loop().settle(5);
    paintAndCheck("before");

    ui::View::animate(0.5, [&] { stack->setAlpha(1); });
    // 36 frames cover the 0.5 s fade. The label's text changes at frame 10 and a 0.1 s move starts
    // at frame 15, both while the fade is still running.
    for (int frame = 0; frame < 36; ++frame) {
        if (frame == 10) label->setText("换了字");
        if (frame == 15) ui::View::animate(0.1, [&] { moving->setFrame({200, 100, 40, 40}); });
        paintAndCheck("frame " + std::to_string(frame));
        loop().advance(1.0 / 60);
    }
}

TEST_F(WindowPainterTest, AnAnimationOnACoveredScreenDrawsNothing) {
    auto moving = std::make_shared<ui::View>(Rect(0, 200, 40, 40));
    moving->setBackgroundColor(Color::black());
    screen->view()->addSubview(moving);
    // The pushed screen covers the one holding the moving view. A 2 s slide of that view, checked
    // every 0.2 s, must therefore redraw nothing.
    nav->pushViewController(std::make_shared<LabelScreen>(), false);
    loop().settle(5);
    paintAndCheck("covered");
    ui::View::animate(2.0, [&] { moving->setFrame({280, 200, 40, 40}); });
    for (int frame = 0; frame < 10; ++frame) {
        EXPECT_TRUE(paintAndCheck("frame " + std::to_string(frame)).empty());
        loop().advance(0.2);
    }
}
