/*
 * Draws plain view trees and checks pixels at chosen points. The tests cover picture size and
 * scale, backgrounds and transparency, hidden and nearly invisible views, alpha through the tree
 * and as a group, corner rounding and clipping, and scrolling by bounds origin. They also cover
 * borders, shadows, animations drawn at a given time while the model keeps its final values, reuse
 * of a target snapshot, and frames with no drawable area. box makes a view with a frame and a
 * colour. Most tests build a tree, draw it once with a fresh Renderer and sample points in root
 * coordinates.
 */
#include <cmath>

#include "RenderTestSupport.h"

using render::Pixel;
using ui::Color;
using ui::Rect;
using ui::View;

namespace {

// Makes a view filled with one colour, the building block of most trees below.
std::shared_ptr<View> box(Rect frame, Color color) {
    auto view = std::make_shared<View>(frame);
    view->setBackgroundColor(color);
    return view;
}

const Color kRed = Color::rgb(220, 30, 30);
const Color kBlue = Color::rgb(30, 60, 200);

}  // namespace

class ViewDrawingTest : public RenderTest {};

TEST_F(ViewDrawingTest, PictureIsTheRootsSizeAtTheScaleWithItsOriginIgnored) {
    // The origin 50,70 does not move the picture: only the 100 x 60 size counts, times the default
    // scale 2, which gives 200 x 120 pixels.
    auto root = box({50, 70, 100, 60}, Color::white());
    render::Renderer renderer;
    auto snapshot = renderer.draw(*root);
    EXPECT_EQ(snapshot.pixelWidth(), 200);
    EXPECT_EQ(snapshot.pixelHeight(), 120);
    EXPECT_EQ(snapshot.size(), (ui::Size{100, 60}));
    EXPECT_TRUE(near(snapshot.pixelAtPoint({1, 1}), rgba(Color::white())));

    render::Renderer threeX(3);
    // An explicit scale of 3 gives 100 x 3 = 300 pixels.
    EXPECT_EQ(threeX.draw(*root).pixelWidth(), 300);
}

TEST_F(ViewDrawingTest, BackgroundsFillTheirFramesAndClearViewsLeaveTransparency) {
    auto root = std::make_shared<View>(Rect(0, 0, 100, 100));
    root->addSubview(box({10, 10, 30, 30}, kRed));
    auto nested = box({50, 50, 40, 40}, kBlue);
    nested->addSubview(box({10, 10, 10, 10}, kRed));
    // The inner red box at 10,10 within nested, itself at 50,50, covers 60 to 70 in the root, so
    // 65,65 is red.
    root->addSubview(nested);
    auto snapshot = render::Renderer().draw(*root);

    EXPECT_TRUE(near(snapshot.pixelAtPoint({20, 20}), rgba(kRed)));
    EXPECT_TRUE(near(snapshot.pixelAtPoint({55, 55}), rgba(kBlue)));
    // A subview's frame is in its superview's coordinates.
    EXPECT_TRUE(near(snapshot.pixelAtPoint({65, 65}), rgba(kRed)));
    // The root has no background, so a point nothing covers keeps alpha 0.
    EXPECT_EQ(snapshot.pixelAtPoint({5, 5}).alpha, 0);
}

TEST_F(ViewDrawingTest, HiddenViewsAndTheirSubviewsAreNotDrawn) {
    auto root = box({0, 0, 100, 100}, Color::white());
    auto hidden = box({10, 10, 50, 50}, kRed);
    hidden->addSubview(box({0, 0, 20, 20}, kBlue));
    hidden->setHidden(true);
    root->addSubview(hidden);
    auto invisible = box({60, 60, 30, 30}, kRed);
    // At alpha 0.005 the red view must leave the white below within the default tolerance of near.
    invisible->setAlpha(0.005);
    root->addSubview(invisible);
    auto snapshot = render::Renderer().draw(*root);
    EXPECT_TRUE(near(snapshot.pixelAtPoint({30, 30}), rgba(Color::white())));
    EXPECT_TRUE(near(snapshot.pixelAtPoint({5, 5}), rgba(Color::white())));
    EXPECT_TRUE(near(snapshot.pixelAtPoint({75, 75}), rgba(Color::white())));
}

TEST_F(ViewDrawingTest, AlphaMultipliesDownTheTree) {
    struct Case {
        double parentAlpha, childAlpha, expectedGrey;
    };
    // White at an effective alpha a over black gives grey a, and alphas multiply: 0.5 x 0.5 gives
    // 0.25.
    for (auto c : {Case{0.5, 1, 0.5}, Case{1, 0.5, 0.5}, Case{0.5, 0.5, 0.25}, Case{1, 1, 1}}) {
        auto root = box({0, 0, 40, 40}, Color::black());
        auto parent = std::make_shared<View>(Rect(0, 0, 40, 40));
        parent->setAlpha(c.parentAlpha);
        auto child = box({0, 0, 40, 40}, Color::white());
        child->setAlpha(c.childAlpha);
        parent->addSubview(child);
        root->addSubview(parent);
        auto snapshot = render::Renderer().draw(*root);
        EXPECT_TRUE(near(snapshot.pixelAtPoint({20, 20}), rgba(Color::gray(c.expectedGrey)), 3))
            << c.parentAlpha << " x " << c.childAlpha;
    }
}

TEST_F(ViewDrawingTest, AColoursOwnAlphaBlendsOverWhatIsBehind) {
    auto root = box({0, 0, 40, 40}, Color::white());
    root->addSubview(box({0, 0, 40, 40}, Color::black().withAlpha(0.4)));
    auto snapshot = render::Renderer().draw(*root);
    // Black at 0.4 over white leaves 1 - 0.4 = 0.6 grey.
    EXPECT_TRUE(near(snapshot.pixelAtPoint({20, 20}), rgba(Color::gray(0.6)), 3));
}

TEST_F(ViewDrawingTest, ARoundedClippingViewLeavesItsCornersTransparent) {
    auto root = std::make_shared<View>(Rect(0, 0, 100, 100));
    auto rounded = box({0, 0, 60, 60}, kBlue);
    rounded->setCornerRadius(20);
    rounded->setClipsToBounds(true);
    rounded->addSubview(box({0, 0, 60, 60}, kRed));  // would fill the corner unclipped
    root->addSubview(rounded);
    auto snapshot = render::Renderer().draw(*root);
    // The point 1,1 lies outside the 20-point corner arc, so neither the blue nor the clipped red
    // child paints it.
    EXPECT_EQ(snapshot.pixelAtPoint({1, 1}).alpha, 0);
    // 58.5,58.5 is about 26 points from the corner arc's centre at 40,40, beyond its 20-point
    // radius.
    EXPECT_EQ(snapshot.pixelAtPoint({58.5, 58.5}).alpha, 0);
    EXPECT_TRUE(near(snapshot.pixelAtPoint({30, 30}), rgba(kRed)));
    // 30,1 lies on the straight top edge between the two arcs, so the child shows there.
    EXPECT_TRUE(near(snapshot.pixelAtPoint({30, 1}), rgba(kRed)));
}

TEST_F(ViewDrawingTest, CornerRadiusWithoutClippingRoundsOnlyTheBackground) {
    auto root = std::make_shared<View>(Rect(0, 0, 100, 100));
    auto rounded = box({0, 0, 60, 60}, kBlue);
    rounded->setCornerRadius(20);
    auto child = box({0, 0, 10, 10}, kRed);
    rounded->addSubview(child);
    root->addSubview(rounded);
    auto snapshot = render::Renderer().draw(*root);
    // The red child fills the top-left corner even though the blue background is cut there.
    EXPECT_TRUE(near(snapshot.pixelAtPoint({1, 1}), rgba(kRed)));  // the subview is not clipped
    EXPECT_EQ(snapshot.pixelAtPoint({58.5, 58.5}).alpha, 0);       // the background is rounded
    EXPECT_TRUE(near(snapshot.pixelAtPoint({30, 30}), rgba(kBlue)));
}

TEST_F(ViewDrawingTest, ClippingCutsSubviewsAtTheBoundsAndWithoutItTheySpillOver) {
    for (bool clips : {true, false}) {
        auto root = std::make_shared<View>(Rect(0, 0, 100, 100));
        auto parent = box({10, 10, 30, 30}, kBlue);
        parent->setClipsToBounds(clips);
        parent->addSubview(box({20, 20, 40, 40}, kRed));
        root->addSubview(parent);
        auto snapshot = render::Renderer().draw(*root);
        // The child at 20,20 in the parent starts at 30,30 in the root. 35,35 lies inside the
        // parent's 10 to 40, and 55,55 lies outside it.
        EXPECT_TRUE(near(snapshot.pixelAtPoint({35, 35}), rgba(kRed)));
        Pixel outside = snapshot.pixelAtPoint({55, 55});
        if (clips) {
            EXPECT_EQ(outside.alpha, 0);
        } else {
            EXPECT_TRUE(near(outside, rgba(kRed)));
        }
    }
}

TEST_F(ViewDrawingTest, TheBoundsOriginScrollsTheSubviewsButNotTheBackground) {
    auto root = box({0, 0, 100, 100}, Color::white());
    auto scroller = box({0, 0, 100, 50}, kBlue);
    scroller->setClipsToBounds(true);
    scroller->addSubview(box({0, 30, 100, 10}, kRed));
    // With the origin at y 20, the bar at y 30 to 40 is drawn at 10 to 20 in the scroller.
    scroller->setBoundsOrigin({0, 20});
    root->addSubview(scroller);
    auto snapshot = render::Renderer().draw(*root);
    EXPECT_TRUE(near(snapshot.pixelAtPoint({50, 15}), rgba(kRed)));   // 30 - 20
    EXPECT_TRUE(near(snapshot.pixelAtPoint({50, 35}), rgba(kBlue)));  // where it was
    EXPECT_TRUE(near(snapshot.pixelAtPoint({50, 45}), rgba(kBlue)));
}

TEST_F(ViewDrawingTest, BordersAreDrawnInsideTheBoundsOverTheSubviews) {
    auto root = box({0, 0, 100, 100}, Color::white());
    auto framed = box({10, 10, 50, 50}, kBlue);
    framed->setBorder(4, kRed);
    framed->addSubview(box({0, 0, 50, 50}, Color::white()));
    root->addSubview(framed);
    auto snapshot = render::Renderer().draw(*root);
    // A 4-point border covers x 10 to 14 and 56 to 60 in the root. It is drawn above the white
    // subview that fills the whole box.
    EXPECT_TRUE(near(snapshot.pixelAtPoint({12, 30}), rgba(kRed)));
    EXPECT_TRUE(near(snapshot.pixelAtPoint({57.5, 30}), rgba(kRed)));
    EXPECT_TRUE(near(snapshot.pixelAtPoint({30, 30}), rgba(Color::white())));
    // x 8 is left of the frame, so the border stays inside it.
    EXPECT_TRUE(near(snapshot.pixelAtPoint({8, 30}), rgba(Color::white())));
}

TEST_F(ViewDrawingTest, AShadowDarkensBesideTheViewOnTheSideOfItsOffset) {
    auto root = box({0, 0, 100, 100}, Color::white());
    auto card = box({20, 20, 40, 40}, Color::white());
    // With the offset 0,6 the shadow moves down: y 63 is 3 points below the card's bottom at 60,
    // and y 17 is above its top at 20.
    card->setShadow({Color::black(), {0, 6}, 2, 0.8});
    root->addSubview(card);
    auto snapshot = render::Renderer().draw(*root);
    Pixel below = snapshot.pixelAtPoint({40, 63});
    Pixel above = snapshot.pixelAtPoint({40, 17});
    EXPECT_LT(below.red, 200);
    EXPECT_TRUE(near(above, rgba(Color::white())));
    EXPECT_TRUE(near(snapshot.pixelAtPoint({40, 40}), rgba(Color::white())));

    card->setShadow({});  // opacity 0: none
    EXPECT_TRUE(near(render::Renderer().draw(*root).pixelAtPoint({40, 63}), rgba(Color::white())));
}

TEST_F(ViewDrawingTest, ATranslucentViewFadesAsOnePicture) {
    auto root = box({0, 0, 100, 100}, Color::rgb(0, 0, 255));
    auto page = box({0, 0, 100, 100}, Color::white());
    auto bar = box({0, 0, 100, 20}, kRed);
    page->addSubview(bar);
    root->addSubview(page);
    page->setAlpha(0.5);
    auto snapshot = render::Renderer().draw(*root);
    // Half the bar over half the blue below: the page's white does not show through the bar.
    EXPECT_TRUE(near(snapshot.pixelAtPoint({50, 10}), {110, 15, 143, 255}, 4));
    // The bar is 220/2 = 110 red, 30/2 = 15 green and (30 + 255)/2 = 142.5 blue. Below it, the
    // page's half white over blue gives 255/2, which rounds to 128.
    EXPECT_TRUE(near(snapshot.pixelAtPoint({50, 60}), {128, 128, 255, 255}, 4));
}

TEST_F(ViewDrawingTest, AClearViewCastsAShadowOnlyThroughAnExplicitPath) {
    auto root = box({0, 0, 100, 100}, Color::white());
    auto container = box({20, 20, 40, 40}, Color::clear());
    root->addSubview(container);
    // The view is clear, so with no path there is nothing to cast from, and the point right of the
    // box stays white.
    container->setShadow({Color::black(), {0.5, 0.5}, 3, 0.5});
    auto pathless = render::Renderer().draw(*root);
    EXPECT_TRUE(near(pathless.pixelAtPoint({61, 40}), rgba(Color::white())));

    ui::Shadow shadow = container->shadow();
    // The shadow is copied so colour, offset, blur and opacity are kept, and only the path is
    // added.
    shadow.path = container->bounds();
    container->setShadow(shadow);
    auto snapshot = render::Renderer().draw(*root);
    // x 61 and y 61 are one point past the 60 edges, within reach of the 3-point blur and the
    // half-point offset.
    EXPECT_LT(snapshot.pixelAtPoint({61, 40}).red, 240) << "beside the right edge";
    EXPECT_LT(snapshot.pixelAtPoint({40, 61}).red, 240) << "below the bottom edge";
    EXPECT_TRUE(near(snapshot.pixelAtPoint({40, 10}), rgba(Color::white())));
}

TEST_F(ViewDrawingTest, AnimationsAreDrawnAtTheirValueOnTheClockAndTheModelIsLeftAlone) {
    auto root = box({0, 0, 200, 40}, Color::white());
    auto mover = box({0, 0, 20, 40}, kRed);
    root->addSubview(mover);
    // Both changes are recorded as one-second animations, while the model takes the final frame
    // and colour at once, as checked at the end.
    View::animate(1.0, [&] {
        mover->setFrame({100, 0, 20, 40});
        mover->setBackgroundColor(kBlue);
    });
    double start = loop().now();
    render::Renderer renderer;

    auto halfway = renderer.draw(*root, start + 0.5);
    // At 0.5 the 20-wide box has moved from x 0 to 50 and covers 50 to 70, so 60 is inside it, and
    // the colour is halfway between red and blue.
    EXPECT_TRUE(near(halfway.pixelAtPoint({60, 20}),
                     rgba(Color{(kRed.red + kBlue.red) / 2, (kRed.green + kBlue.green) / 2,
                                (kRed.blue + kBlue.blue) / 2, 1}),
                     4));
    // 110 is inside the final frame but past the box at halfway, so the drawing time decides what
    // is drawn, not the model.
    EXPECT_TRUE(near(halfway.pixelAtPoint({110, 20}), rgba(Color::white())));
    EXPECT_TRUE(near(renderer.draw(*root, start).pixelAtPoint({10, 20}), rgba(kRed)));
    // Two seconds is past the one-second end, so the final frame and colour hold.
    EXPECT_TRUE(near(renderer.draw(*root, start + 2).pixelAtPoint({110, 20}), rgba(kBlue)));
    // The default time is the run loop's clock.
    loop().advance(0.5);
    // Once the loop's clock has moved 0.5, drawing with no time matches the explicit halfway
    // frame.
    EXPECT_TRUE(sameWithin(renderer.draw(*root), halfway, {0, 0, 200, 40}));

    EXPECT_EQ(mover->frame(), Rect(100, 0, 20, 40));
    EXPECT_EQ(mover->backgroundColor(), kBlue);
    // Drawing at later times left both animations, frame and background colour, in place.
    EXPECT_EQ(mover->animations().size(), 2u);
}

TEST_F(ViewDrawingTest, AnAlphaFadeAndAnAnimatedScrollAreDrawnPartWay) {
    auto root = box({0, 0, 100, 100}, Color::black());
    auto fading = box({0, 0, 50, 50}, Color::white());
    root->addSubview(fading);
    auto scroller = std::make_shared<View>(Rect(50, 0, 50, 100));
    scroller->setClipsToBounds(true);
    scroller->addSubview(box({0, 40, 50, 10}, kRed));
    root->addSubview(scroller);
    View::animate(1.0, [&] {
        fading->setAlpha(0);
        scroller->setBoundsOrigin({0, 40});
    });
    // At half time, white at alpha 0.5 over black gives grey 0.5, and the origin has reached y 20,
    // so the bar at y 40 is drawn at 20 to 30.
    auto snapshot = render::Renderer().draw(*root, loop().now() + 0.5);
    EXPECT_TRUE(near(snapshot.pixelAtPoint({25, 25}), rgba(Color::gray(0.5)), 4));
    EXPECT_TRUE(near(snapshot.pixelAtPoint({75, 25}), rgba(kRed)));  // 40 - 20
    // The model already holds the final origin.
    EXPECT_EQ(scroller->bounds().origin, (ui::Point{0, 40}));
}

TEST_F(ViewDrawingTest, DrawingIntoATargetReusesItsPixelsAndClearsThem) {
    auto root = box({0, 0, 40, 40}, kRed);
    render::Renderer renderer;
    render::Snapshot target;
    // Time 0 is passed explicitly, and the empty target is sized to the root and filled.
    renderer.draw(*root, 0, target);
    const unsigned char* pixels = target.data();
    root->setBackgroundColor(Color::clear());
    renderer.draw(*root, 0, target);
    // At the same size the buffer is reused and cleared first, so the clear background leaves
    // alpha 0 instead of the old red.
    EXPECT_EQ(target.data(), pixels);
    EXPECT_EQ(target.pixelAtPoint({20, 20}).alpha, 0);

    root->setFrame({0, 0, 80, 40});
    renderer.draw(*root, 0, target);
    // A wider root makes the target grow to 80 x 2 = 160 pixels.
    EXPECT_EQ(target.pixelWidth(), 160);
}

TEST_F(ViewDrawingTest, AViewWithNoDrawableAreaGivesAnEmptyPicture) {
    // Widths that are zero, negative, huge (1e9 points, 2e9 pixels at scale 2) or NaN give an
    // empty snapshot, a zero pixel and a failed PNG write.
    for (Rect frame : {Rect(0, 0, 0, 50), Rect(0, 0, -10, 50), Rect(0, 0, 1e9, 10),
                       Rect(0, 0, std::nan(""), 10)}) {
        auto root = box(frame, kRed);
        auto snapshot = render::Renderer().draw(*root);
        EXPECT_TRUE(snapshot.isEmpty()) << frame.width();
        EXPECT_EQ(snapshot.pixelAtPoint({0, 0}), Pixel{});
        EXPECT_FALSE(snapshot.writePng(scratch / "empty.png").ok());
    }
}
