/*
 * Tests the view layout pass and autoresizing. CountingView counts its layoutSubviews calls and
 * runs an optional hook in each one. This lets the tests see which views a layoutIfNeeded from the
 * root reaches, and lets them write layouts that mark or resize other views. A pass must catch
 * views marked or added since the last pass, settle a layout that resizes an ancestor within the
 * same call, and stop a layout that never settles. The resize cases trace how each autoresizing
 * mask moves and sizes a subview when its 320 x 480 superview becomes 414 x 600.
 */
#include <functional>

#include "ControlsTestSupport.h"
#include "ui/Window.h"

using namespace ui;

namespace {

// Counts its layouts and runs `onLayout` in each.
class CountingView : public View {
public:
    using View::View;
    // Counting comes before the hook, so a hook that marks the view again still adds exactly one
    // per pass.
    void layoutSubviews() override {
        ++layouts;
        if (onLayout) onLayout(*this);
    }
    int layouts = 0;
    std::function<void(CountingView&)> onLayout;
};

struct ResizeCase {
    std::string name;
    unsigned mask;
    Rect frame;     // in a 320 x 480 superview
    Rect expected;  // once the superview is 414 x 600
};

}  // namespace

class ViewLayoutTest : public ControlsTest {};

TEST_F(ViewLayoutTest, OnePassFromTheRootLaysOutWhateverAskedSinceTheLastOne) {
    auto window = std::make_shared<Window>(Rect(0, 0, 320, 480));
    auto outer = add(window, {0, 0, 320, 200});
    auto inner = add<CountingView>(outer, {0, 0, 100, 100});
    // The first pass reaches the freshly added inner view, and afterwards the window reports
    // nothing left to do.
    window->layoutIfNeeded();
    ASSERT_EQ(inner->layouts, 1);
    EXPECT_FALSE(window->needsLayout());

    // Nothing asked: nothing is laid out again.
    window->layoutIfNeeded();
    EXPECT_EQ(inner->layouts, 1);

    // Asked deep down, after the last pass.
    inner->setNeedsLayout();
    EXPECT_TRUE(window->needsLayout());
    window->layoutIfNeeded();
    EXPECT_EQ(inner->layouts, 2);

    // Added (with a subtree of its own) after the last pass.
    auto late = View::make(Rect(0, 0, 50, 50));
    auto lateChild = add<CountingView>(late, {0, 0, 10, 10});
    outer->addSubview(late);
    window->layoutIfNeeded();
    EXPECT_EQ(lateChild->layouts, 1);
}

TEST_F(ViewLayoutTest, AddingASubviewLaysOutItsNewSuperview) {
    auto root = makeRoot();
    auto box = add<CountingView>(root, {0, 0, 100, 100});
    root->layoutIfNeeded();
    ASSERT_EQ(box->layouts, 1);
    // Adding a subview marks box, its new superview, so the next pass takes box's count from 1 to
    // 2.
    box->addSubview(View::make(Rect(0, 0, 10, 10)));
    root->layoutIfNeeded();
    EXPECT_EQ(box->layouts, 2);
}

TEST_F(ViewLayoutTest, ALayoutThatResizesAnAncestorSettlesInTheSameCall) {
    auto root = makeRoot();
    auto parent = add<CountingView>(root, {0, 0, 100, 100});
    auto child = add<CountingView>(parent, {0, 0, 10, 10});
    // The child grows its parent, whose own layout then places the child again.
    child->onLayout = [&](CountingView&) { parent->setFrame({0, 0, 200, 100}); };
    parent->onLayout = [&](CountingView&) { child->setFrame({0, 0, parent->frame().width(), 10}); };
    root->layoutIfNeeded();
    EXPECT_FALSE(root->needsLayout());
    EXPECT_EQ(child->frame().width(), 200);
}

TEST_F(ViewLayoutTest, ALayoutThatNeverSettlesStopsAfterAFewPasses) {
    auto root = makeRoot();
    auto restless = add<CountingView>(root, {0, 0, 10, 10});
    // Every layout marks the view again, so each pass leaves work behind; the bounds below require
    // more than one pass and no more than 8.
    restless->onLayout = [](CountingView& v) { v.setNeedsLayout(); };
    root->layoutIfNeeded();
    EXPECT_GT(restless->layouts, 1);
    EXPECT_LE(restless->layouts, 8);
}

TEST_F(ViewLayoutTest, SubviewsFollowTheirSuperviewsSizeByTheirMasks) {
    // The superview grows by 94 in width and 120 in height, and flexible parts share the growth in
    // proportion to their sizes. Margins of 60 and 60 get 47 each, giving x 107. A width of 100
    // and a right margin of 200 split 94 as 100/300 and 200/300, giving a width of about 131.33.
    // Two zero margins share evenly, 47 each.
    const std::vector<ResizeCase> cases = {
        {"no mask stays", AutoresizingNone, {20, 30, 280, 40}, {20, 30, 280, 40}},
        {"flexible width keeps both margins",
         AutoresizingFlexibleWidth,
         {20, 30, 280, 40},
         {20, 30, 374, 40}},
        {"flexible left margin keeps the right one",
         AutoresizingFlexibleLeftMargin,
         {200, 80, 100, 40},
         {294, 80, 100, 40}},
        {"flexible margins keep it centred",
         AutoresizingFlexibleLeftMargin | AutoresizingFlexibleRightMargin,
         {60, 0, 200, 20},
         {107, 0, 200, 20}},
        {"flexible width and right margin share by size",
         AutoresizingFlexibleWidth | AutoresizingFlexibleRightMargin,
         {20, 0, 100, 10},
         {20, 0, 100 + 94 * 100.0 / 300, 10}},
        {"flexible height keeps the top",
         AutoresizingFlexibleHeight,
         {0, 64, 320, 416},
         {0, 64, 320, 536}},
        {"flexible top margin keeps the bottom",
         AutoresizingFlexibleTopMargin,
         {0, 440, 320, 40},
         {0, 560, 320, 40}},
        {"flexible margins of zero share evenly",
         AutoresizingFlexibleLeftMargin | AutoresizingFlexibleRightMargin,
         {0, 0, 320, 10},
         {47, 0, 320, 10}},
    };
    for (const auto& c : cases) {
        // Names the case in any failure reported from this iteration.
        SCOPED_TRACE(c.name);
        auto root = makeRoot();
        auto view = add(root, c.frame);
        view->setAutoresizingMask(c.mask);
        // Resizing the root is enough to apply the mask; no layout call comes between this and the
        // checks.
        root->setFrame({0, 0, 414, 600});
        // Compared within a tolerance because the shared-by-size case gives a fractional width.
        EXPECT_NEAR(view->frame().x(), c.expected.x(), 1e-9);
        EXPECT_NEAR(view->frame().y(), c.expected.y(), 1e-9);
        EXPECT_NEAR(view->frame().width(), c.expected.width(), 1e-9);
        EXPECT_NEAR(view->frame().height(), c.expected.height(), 1e-9);
    }
}

TEST_F(ViewLayoutTest, ResizingCascadesDownAndCanBeTurnedOff) {
    auto root = makeRoot();
    auto panel = add(root, {0, 0, 320, 100});
    // With flexible width on both views, the panel grows from 320 to 414, and the field, 20 in
    // from each side, grows by the same 94 to 374.
    panel->setAutoresizingMask(AutoresizingFlexibleWidth);
    auto field = add(panel, {20, 10, 280, 40});
    field->setAutoresizingMask(AutoresizingFlexibleWidth);
    root->setFrame({0, 0, 414, 480});
    EXPECT_EQ(field->frame(), Rect(20, 10, 374, 40));

    // Only the panel stops passing size changes on. The root still shrinks the panel back to 320,
    // but the field keeps the 374 it had.
    panel->setAutoresizesSubviews(false);
    root->setFrame({0, 0, 320, 480});
    EXPECT_EQ(panel->frame().width(), 320);
    EXPECT_EQ(field->frame(), Rect(20, 10, 374, 40));
}
