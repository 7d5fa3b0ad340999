/*
 * Tests Button: the control events a touch sends, the highlight as the finger moves, and per-state
 * titles, colours and images with fallback to Normal. It also covers the pressed look when no
 * pressed values are set, title and image layout within insets, and actions when the button is
 * removed or its target is gone. The fixture adds a 100 by 40 button at 100, 100 to a root view
 * and records every TouchDown, TouchUpInside, TouchUpOutside and TouchCancel in events. Touches go
 * either through the fixture's touch helper, with its own TouchDispatcher, or through
 * TouchSimulation::tap.
 */
#include <functional>

#include "ControlsTestSupport.h"
#include "ui/Button.h"
#include "ui/TapGestureRecognizer.h"
#include "ui/TouchDispatcher.h"
#include "ui/TouchSimulation.h"

using namespace ui;

class ButtonTest : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        root = makeRoot();
        button = add<Button>(root, {100, 100, 100, 40}, "button");
        for (auto event : {ControlEvent::TouchDown, ControlEvent::TouchUpInside,
                           ControlEvent::TouchUpOutside, ControlEvent::TouchCancel}) {
            // Each action captures its own event, so events lists them in the order they were
            // sent.
            button->addAction(event, [this, event](Control&) { events.push_back(event); });
        }
    }
    // One touch along `path` (window coordinates): began at the first point, moved through
    // the middle ones, ended at the last.
    void touch(const std::vector<Point>& path) {
        // Uses a fresh dispatcher on each call so no touch state carries over between paths. Each
        // point is stamped with the loop time, which moves on 0.02 s per point.
        TouchDispatcher dispatcher;
        for (size_t i = 0; i < path.size(); ++i) {
            // A one-point path is marked only Began. Two points give Began and then Ended.
            TouchPhase phase = i == 0                 ? TouchPhase::Began
                               : i + 1 == path.size() ? TouchPhase::Ended
                                                      : TouchPhase::Moved;
            dispatcher.dispatch(root, {path[i], phase, loop().now()});
            loop().advance(0.02);
        }
    }
    int count(ControlEvent event) const {
        return static_cast<int>(std::count(events.begin(), events.end(), event));
    }

    ViewPtr root;
    ButtonPtr button;
    std::vector<ControlEvent> events;
};

TEST_F(ButtonTest, TouchUpInsideFiresOnlyWhenTheTouchEndsInside) {
    struct Case {
        std::string name;
        std::vector<Point> path;
        int upInside, upOutside;
    };
    // The button covers x 100 to 200 and y 100 to 140, with the right and bottom edges outside it:
    // 199.5, 139.5 counts as inside and x 200 as outside. Only the point where the touch ends
    // decides inside or outside, so leaving and coming back still fires TouchUpInside.
    const std::vector<Case> cases = {
        {"tap in the middle", {{150, 120}, {150, 120}}, 1, 0},
        {"small wobble inside", {{150, 120}, {160, 125}, {155, 122}}, 1, 0},
        {"ends outside", {{150, 120}, {250, 120}, {250, 120}}, 0, 1},
        {"leaves and comes back", {{150, 120}, {150, 300}, {150, 125}}, 1, 0},
        {"ends on the last point inside", {{150, 120}, {199.5, 139.5}}, 1, 0},
        {"ends just past the edge", {{150, 120}, {200, 120}}, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        touch(c.path);
        EXPECT_EQ(count(ControlEvent::TouchDown), 1);
        EXPECT_EQ(count(ControlEvent::TouchUpInside), c.upInside);
        EXPECT_EQ(count(ControlEvent::TouchUpOutside), c.upOutside);
        // Every path ends with the highlight cleared.
        EXPECT_FALSE(button->isHighlighted());
    }
}

TEST_F(ButtonTest, HighlightFollowsTheFinger) {
    TouchDispatcher dispatcher;
    dispatcher.dispatch(root, {{150, 120}, TouchPhase::Began, 0});
    EXPECT_TRUE(button->isHighlighted());
    EXPECT_EQ(button->state(), ControlState::Highlighted);
    // Moving off the button clears the highlight and moving back sets it again. A cancelled touch
    // then sends TouchCancel and no TouchUpInside.
    dispatcher.dispatch(root, {{150, 300}, TouchPhase::Moved, 0});
    EXPECT_FALSE(button->isHighlighted());
    dispatcher.dispatch(root, {{150, 120}, TouchPhase::Moved, 0});
    EXPECT_TRUE(button->isHighlighted());
    dispatcher.dispatch(root, {{150, 120}, TouchPhase::Cancelled, 0});
    EXPECT_FALSE(button->isHighlighted());
    EXPECT_EQ(count(ControlEvent::TouchCancel), 1);
    EXPECT_EQ(count(ControlEvent::TouchUpInside), 0);
}

TEST_F(ButtonTest, DisabledButtonSendsNothing) {
    button->setEnabled(false);
    EXPECT_EQ(button->state(), ControlState::Disabled);
    // A disabled button is still the view the tap hits, yet it sends no events.
    EXPECT_EQ(TouchSimulation::tap(root, {150, 120}), button);
    EXPECT_TRUE(events.empty());
    button->setEnabled(true);
    TouchSimulation::tap(root, {150, 120});
    EXPECT_EQ(count(ControlEvent::TouchUpInside), 1);
}

TEST_F(ButtonTest, ButtonDisabledByItsOwnTouchDownDoesNotFire) {
    // Added after the fixture's actions, so TouchDown is recorded first and then the button is
    // disabled before the touch ends. This must stop TouchUpInside.
    button->addAction(ControlEvent::TouchDown, [](Control& c) { c.setEnabled(false); });
    TouchSimulation::tap(root, {150, 120});
    EXPECT_EQ(count(ControlEvent::TouchUpInside), 0);
}

TEST_F(ButtonTest, PerStateValuesFallBackToNormal) {
    auto normal = Image::blank({10, 10}, "n");
    auto pressed = Image::blank({10, 10}, "p");
    button->setTitle("Log in");
    button->setTitle("Wait", ControlState::Disabled);
    button->setTitleColor(Color::white());
    button->setTitleColor(Color::gray(0.5), ControlState::Highlighted);
    button->setBackgroundImage(normal);
    button->setBackgroundImage(pressed, ControlState::Highlighted);
    const Color main = Color::rgb(236, 105, 65), off = Color::gray(0.5);
    button->setBackgroundColor(main, ControlState::Normal);
    button->setBackgroundColor(off, ControlState::Disabled);

    struct Case {
        bool enabled, highlighted, selected;
        std::string title;
        Color color;
        ImagePtr background;
        Color backgroundColor;
    };
    // Selected has no values of its own, so a selected button shows the Normal title, colours and
    // image. A disabled button takes its own title and background colour, but the Normal title
    // colour and image. The last case repeats the first to show the values come back.
    const std::vector<Case> cases = {
        {true, false, false, "Log in", Color::white(), normal, main},
        {true, true, false, "Log in", Color::gray(0.5), pressed, main},
        {true, false, true, "Log in", Color::white(), normal, main},
        {false, false, false, "Wait", Color::white(), normal, off},
        {true, false, false, "Log in", Color::white(), normal, main},
    };
    for (const auto& c : cases) {
        button->setEnabled(c.enabled);
        button->setHighlighted(c.highlighted);
        button->setSelected(c.selected);
        EXPECT_EQ(button->currentTitle(), c.title);
        EXPECT_EQ(button->currentTitleColor(), c.color);
        EXPECT_EQ(button->currentBackgroundImage(), c.background);
        EXPECT_EQ(button->backgroundColor(), c.backgroundColor);
        EXPECT_EQ(button->titleLabel()->text(), c.title);
        EXPECT_EQ(button->titleLabel()->textColor(), c.color);
    }
    // titleForState answers only for a state whose title was set, with no fallback.
    EXPECT_FALSE(button->titleForState(ControlState::Selected).has_value());
}

TEST_F(ButtonTest, AButtonWithoutBackgroundColoursPerStateKeepsItsOwnInEveryState) {
    // With no colours given per state, the colour from setBackgroundColor is kept through
    // disabling and highlighting.
    button->setBackgroundColor(Color::white());
    button->setEnabled(false);
    EXPECT_EQ(button->backgroundColor(), Color::white());
    button->setEnabled(true);
    button->setBackgroundColor(Color::black());
    button->setHighlighted(true);
    EXPECT_EQ(button->backgroundColor(), Color::black());
}

TEST_F(ButtonTest, APressedButtonWithoutAPressedLookOfItsOwnStillShowsThePress) {
    struct Case {
        std::string name;
        ButtonType type;
        std::function<void(Button&)> configure;
        Color pressedTitle;
        double pressedImageAlpha;
        bool darkened;
    };
    const Color blue = Color::rgb(0, 122, 255);
    // A system button fades its title and image to alpha 0.2, using the default blue when no
    // colour was set. A custom button keeps its colours and is drawn darkened instead, unless it
    // has a highlighted colour of its own or adjustsImageWhenHighlighted is off.
    const std::vector<Case> cases = {
        {"system button fades its own colour", ButtonType::System,
         [](Button& b) { b.setTitleColor(Color::white()); }, Color::white().withAlpha(0.2), 0.2,
         false},
        {"system button fades the default tint", ButtonType::System, [](Button&) {},
         blue.withAlpha(0.2), 0.2, false},
        {"custom button is drawn darkened", ButtonType::Custom,
         [](Button& b) { b.setTitleColor(Color::white()); }, Color::white(), 1, true},
        {"a pressed colour of its own wins", ButtonType::Custom,
         [](Button& b) { b.setTitleColor(Color::gray(0.5), ControlState::Highlighted); },
         Color::gray(0.5), 1, false},
        {"darkening turned off", ButtonType::Custom,
         [](Button& b) {
             b.setTitleColor(Color::white());
             b.setAdjustsImageWhenHighlighted(false);
         },
         Color::white(), 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto b = std::make_shared<Button>(Rect(0, 0, 100, 40), c.type);
        root->addSubview(b);
        b->setTitle("OK");
        b->setImage(Image::blank({10, 10}));
        c.configure(*b);
        b->setHighlighted(true);
        EXPECT_EQ(b->titleLabel()->textColor(), c.pressedTitle);
        EXPECT_DOUBLE_EQ(b->imageView()->alpha(), c.pressedImageAlpha);
        EXPECT_EQ(b->drawsDarkenedHighlight(), c.darkened);
        // Unhighlighting restores the image's full alpha and ends the darkened drawing in every
        // case.
        b->setHighlighted(false);
        EXPECT_DOUBLE_EQ(b->imageView()->alpha(), 1);
        EXPECT_FALSE(b->drawsDarkenedHighlight());
    }
}

TEST_F(ButtonTest, TitleAndImageAreLaidOutCentredWithinTheInsets) {
    // Fixed measurer: 15 pt font, 7.5 pt per character, 15 pt lines.
    button->setTitle("OK");
    button->setImage(Image::blank({20, 20}));
    button->setContentEdgeInsets({0, 10, 0, 0});
    button->layoutIfNeeded();
    // Content 90 wide from x 10; image 20 + title 15 = 35, starting at 10 + (90 - 35) / 2.
    EXPECT_EQ(button->imageView()->frame(), Rect(37.5, 10, 20, 20));
    // The image sits at y (40 - 20) / 2 = 10. The title "OK" is 2 × 7.5 = 15 wide, starts right
    // after the 20-point image at 57.5, and sits at y (40 - 15) / 2 = 12.5.
    EXPECT_EQ(button->titleLabel()->frame(), Rect(57.5, 12.5, 15, 15));
    EXPECT_EQ(button->titleLabel()->superview(), button);
    // The fitting size is the 35-point content plus the 10-point left inset, with the height of
    // the taller of image and title.
    EXPECT_EQ(button->sizeThatFits({}), (Size{45, 20}));
}

TEST_F(ButtonTest, ImageInsetsMoveThePictureAndShrinkItOnlyToFit) {
    struct Case {
        std::string name;
        EdgeInsets insets;
        Rect expected;
    };
    // A 320 x 30 button with a 20 x 12 picture and no title.
    const std::vector<Case> cases = {
        {"none: centred", {}, {150, 9, 20, 12}},
        {"left 250: centred in the room right of 250", {0, 250, 0, 0}, {275, 9, 20, 12}},
        {"top 10: moved down by half", {10, 0, 0, 0}, {150, 14, 20, 12}},
        {"left 310: room 10 wide, the picture shrinks to it", {0, 310, 0, 0}, {310, 9, 10, 12}},
    };
    // Centred, the picture sits at x (320 - 20) / 2 = 150 and y (30 - 12) / 2 = 9. A left inset of
    // 250 leaves 70 points, so x = 250 + (70 - 20) / 2 = 275. A top inset of 10 leaves 20, so y =
    // 10 + (20 - 12) / 2 = 14. A left inset of 310 leaves 10, less than the picture's width, so
    // the width becomes 10 at x 310 while the height stays 12.
    button->setFrame({0, 0, 320, 30});
    button->setImage(Image::blank({20, 12}));
    for (const auto& c : cases) {
        button->setImageEdgeInsets(c.insets);
        button->layoutIfNeeded();
        EXPECT_EQ(button->imageView()->frame(), c.expected) << c.name;
    }
}

TEST_F(ButtonTest, TapOnTheTitleWorksTheButton) {
    // The title is long enough to cover the tapped point, which checks that the label does not
    // take the tap from the button.
    button->setTitle("A long enough title");
    button->layoutIfNeeded();
    EXPECT_EQ(TouchSimulation::tap(root, {150, 120}), button);
    EXPECT_EQ(count(ControlEvent::TouchUpInside), 1);
}

TEST_F(ButtonTest, ButtonWinsOverAnAncestorsTapRecognizer) {
    int taps = 0;
    // The root's tap recognizer gets only the tap outside the button. On the button, the control's
    // action wins.
    root->addGestureRecognizer(
        std::make_shared<TapGestureRecognizer>([&](GestureRecognizer&) { ++taps; }));
    TouchSimulation::tap(root, {150, 120});
    EXPECT_EQ(count(ControlEvent::TouchUpInside), 1);
    EXPECT_EQ(taps, 0);
    TouchSimulation::tap(root, {20, 20});
    EXPECT_EQ(taps, 1);
}

TEST_F(ButtonTest, ActionThatRemovesTheButtonCompletes) {
    int later = 0;
    // Removing the button from its superview inside the first action must not stop the second
    // action from running.
    button->addAction(ControlEvent::TouchUpInside, [](Control& c) { c.removeFromSuperview(); });
    button->addAction(ControlEvent::TouchUpInside, [&](Control&) { ++later; });
    std::weak_ptr<Button> weak = button;
    // Drops the fixture's reference so that root holds the last one, and the button is freed by
    // its removal.
    button.reset();
    TouchSimulation::tap(root, {150, 120});
    EXPECT_EQ(later, 1);
    EXPECT_TRUE(weak.expired());
    EXPECT_TRUE(root->subviews().empty());
}

TEST_F(ButtonTest, TargetHeldWeaklyIsSkippedOnceGone) {
    struct Screen {
        int clicks = 0;
        void onClick(Control&) { ++clicks; }
    };
    auto screen = std::make_shared<Screen>();
    // The target is given as a shared_ptr and a method. After the screen is reset the method is
    // skipped, while the other actions still run, so the count reaches 2.
    button->addTarget(screen, &Screen::onClick, ControlEvent::TouchUpInside);
    TouchSimulation::tap(root, {150, 120});
    EXPECT_EQ(screen->clicks, 1);
    screen.reset();
    TouchSimulation::tap(root, {150, 120});
    EXPECT_EQ(count(ControlEvent::TouchUpInside), 2);
}
