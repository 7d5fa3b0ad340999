// The map: where marks stand, which get views and when those are reused, selection with its
// call-out and accessory, the device's own mark, and dragging the region.
#include "ControlsTestSupport.h"
#include "ui/Button.h"
#include "ui/MapView.h"
#include "ui/TouchSimulation.h"

using namespace ui;

namespace {

// An annotation whose coordinate, title and subtitle are fixed when it is made. The subtitle is
// empty unless given.
struct Mark : MapAnnotation {
    Mark(Coordinate at, std::string name, std::string detail = "")
        : at(at), name(std::move(name)), detail(std::move(detail)) {}
    Coordinate coordinate() const override { return at; }
    std::string title() const override { return name; }
    std::string subtitle() const override { return detail; }
    Coordinate at;
    std::string name, detail;
};

// A map delegate that logs each call as a line of text in calls, so a test can compare both which
// calls came and their order.
struct Owner : MapViewDelegate, ScopedDelegate {
    std::vector<std::string> calls;
    // Read only when a new pin is made. A reused view keeps whatever accessory it was made with.
    bool detailButtons = true;
    std::shared_ptr<AnnotationView> viewForAnnotation(
        MapView& map, const std::shared_ptr<MapAnnotation>& annotation) override {
        // Returns nullptr for the device's own mark. TheDevicesMarkShowsWhileShownAndKnown then
        // still finds a UserLocationView for it, which the map supplies itself.
        if (std::dynamic_pointer_cast<UserLocation>(annotation)) return nullptr;
        // The same identifier is given to each new pin below, so views of marks that leave sight
        // come back here.
        auto view = map.dequeueReusableAnnotationView("annotation");
        // The entry is logged before a new pin is built, so "made for" and "reused for" tell the
        // tests whether dequeuing found a view.
        calls.push_back(std::string(view ? "reused for " : "made for ") + annotation->title());
        if (!view) {
            auto pin = std::make_shared<PinAnnotationView>(annotation, "annotation");
            pin->setPinColor(PinColor::Purple);
            pin->setAnimatesDrop(true);
            pin->setCanShowCallout(true);
            if (detailButtons) pin->setRightCalloutAccessoryView(Button::detailDisclosure());
            view = pin;
        }
        // Set on both paths, because a reused view still carries the mark it last showed.
        view->setAnnotation(annotation);
        return view;
    }
    void didSelectAnnotationView(MapView&, AnnotationView& view) override {
        calls.push_back("selected " + view.annotation()->title());
    }
    void didDeselectAnnotationView(MapView&, AnnotationView& view) override {
        calls.push_back("deselected " + view.annotation()->title());
    }
    void calloutAccessoryControlTapped(MapView&, AnnotationView& view, Control&) override {
        calls.push_back("accessory of " + view.annotation()->title());
    }
};

}  // namespace

class MapViewTest : public ControlsTest {
protected:
    // The map lies 40 pt below the root's top and is 320×400. Its region is centred on 39.9, 116.4
    // and spans 0.02 both ways, so each degree of longitude is 16000 pt and each degree of
    // latitude 20000 pt.
    void SetUp() override {
        ControlsTest::SetUp();
        root = makeRoot();
        map = add<MapView>(root, {0, 40, 320, 400}, "map");
        map->setDelegate(&owner);
        map->setRegion({{39.9, 116.4}, {0.02, 0.02}});
    }
    void TearDown() override {
        // The owner is a member of the fixture, so the map drops its pointer before the fixture is
        // torn down.
        map->setDelegate(nullptr);
        ControlsTest::TearDown();
    }
    std::shared_ptr<Mark> addMark(Coordinate at, std::string name, std::string detail = "") {
        auto mark = std::make_shared<Mark>(at, std::move(name), std::move(detail));
        map->addAnnotation(mark);
        return mark;
    }
    // Runs the loop until pending work such as taps and animations is done.
    void settle() { loop().settle(5); }
    // A tap on a mark's view where a finger would put it: on the needle.
    void tapMark(const MapAnnotation& mark) {
        auto view = map->viewForAnnotation(mark);
        ASSERT_TRUE(view);
        // Converts the view's bounds into the root's coordinates, the coordinates tap uses.
        Rect frame = view->convertRectToView(view->bounds(), nullptr);
        // Taps 5 pt below the centre, toward the pin's needle at the bottom of its 36 pt height.
        tap(root, {frame.midX(), frame.midY() + 5});
        settle();
    }

    ViewPtr root;
    std::shared_ptr<MapView> map;
    Owner owner;
};

TEST_F(MapViewTest, TheRegionSpansTheBoundsAndMarksStandOnTheirPoints) {
    struct Case {
        std::string name;
        Coordinate at;
        Point expected;
    };
    // Worked case: 116.405 lies 0.015 east of the west edge at 116.39, which gives x = 0.015 /
    // 0.02 × 320 = 240. 39.905 lies 0.005 south of the top at 39.91, which gives y = 0.005 / 0.02
    // × 400 = 100.
    const std::vector<Case> cases = {
        {"the centre", {39.9, 116.4}, {160, 200}},
        {"a quarter span north-east", {39.905, 116.405}, {240, 100}},
        {"the south-west corner", {39.89, 116.39}, {0, 400}},
    };
    for (const auto& c : cases) {
        Point p = map->pointForCoordinate(c.at);
        EXPECT_NEAR(p.x, c.expected.x, 1e-6) << c.name;
        EXPECT_NEAR(p.y, c.expected.y, 1e-6) << c.name;
        // Mapping the point back must return the coordinate to within 1e-9, so the two conversions
        // invert each other.
        Coordinate back = map->coordinateForPoint(p);
        EXPECT_NEAR(back.latitude, c.at.latitude, 1e-9) << c.name;
        EXPECT_NEAR(back.longitude, c.at.longitude, 1e-9) << c.name;
    }
    // A pin's needle point stands on its mark.
    auto mark = addMark({39.905, 116.405}, "北");
    root->layoutIfNeeded();
    auto view = map->viewForAnnotation(*mark);
    ASSERT_TRUE(view);
    // The pin is 20×36 with its needle at the bottom centre, so its frame is shifted 10 left and
    // 36 up from the mark's point (240, 100).
    EXPECT_NEAR(view->frame().x(), 240 - 10, 1e-6);
    EXPECT_NEAR(view->frame().y(), 100 - 36, 1e-6);
    EXPECT_EQ(view->frame().size, (Size{20, 36}));
}

TEST_F(MapViewTest, OnlyMarksInSightGetViewsAndViewsOfMarksLeavingSightAreReused) {
    auto near = addMark({39.9, 116.4}, "近");
    // This coordinate lies far outside the 0.02 region, so no view is asked for it, and the log
    // stays at one entry.
    auto far = addMark({31.2, 121.5}, "远");
    root->layoutIfNeeded();
    EXPECT_TRUE(map->viewForAnnotation(*near));
    EXPECT_FALSE(map->viewForAnnotation(*far));
    EXPECT_EQ(owner.calls, std::vector<std::string>{"made for 近"});

    map->setRegion({{31.2, 121.5}, {0.02, 0.02}});
    root->layoutIfNeeded();
    EXPECT_FALSE(map->viewForAnnotation(*near));
    EXPECT_TRUE(map->viewForAnnotation(*far));
    // Once the region moves, the view of the near mark goes back to the reuse queue and is handed
    // to the far mark. Both marks stay on the map.
    EXPECT_EQ(owner.calls, (std::vector<std::string>{"made for 近", "reused for 远"}));
    EXPECT_EQ(map->annotations().size(), 2u);
}

TEST_F(MapViewTest, ATapSelectsAMarkAndShowsItsCalloutAndATapOnTheMapLetsGo) {
    auto first = addMark({39.9, 116.4}, "望京中心", "北京市朝阳区");
    auto second = addMark({39.905, 116.405}, "国贸大厦");
    root->layoutIfNeeded();
    tapMark(*first);
    auto view = map->viewForAnnotation(*first);
    // Tapping a titled mark whose pin can show a call-out gives it a call-out view holding the
    // title and subtitle.
    ASSERT_TRUE(view->calloutView());
    EXPECT_EQ(view->calloutView()->titleLabel()->text(), "望京中心");
    EXPECT_EQ(view->calloutView()->subtitleLabel()->text(), "北京市朝阳区");
    EXPECT_EQ(map->selectedAnnotations(), std::vector<std::shared_ptr<MapAnnotation>>{first});
    // The call-out stands above the mark and within the map.
    Rect callout = view->calloutView()->convertRectToView(view->calloutView()->bounds(), map.get());
    // maxY at or above the pin's top puts the whole call-out above the pin.
    EXPECT_LE(callout.maxY(), view->frame().y());
    EXPECT_GE(callout.x(), 0);
    EXPECT_LE(callout.maxX(), 320);

    tapMark(*second);
    // Selecting the second mark deselects the first, whose call-out is removed. The log below
    // shows "deselected" before the next "selected".
    EXPECT_FALSE(view->calloutView());
    // (20, 400) in the root is (20, 360) in the map, ground with no pin under it, so the tap
    // clears the selection.
    tap(root, {20, 400});
    settle();
    EXPECT_TRUE(map->selectedAnnotations().empty());
    EXPECT_EQ(owner.calls, (std::vector<std::string>{"made for 望京中心", "made for 国贸大厦",
                                                     "selected 望京中心", "deselected 望京中心",
                                                     "selected 国贸大厦", "deselected 国贸大厦"}));
}

TEST_F(MapViewTest, TheCalloutsControlRunsItsOwnActionsThenTellsTheDelegate) {
    auto mark = addMark({39.9, 116.4}, "望京中心");
    root->layoutIfNeeded();
    auto view = map->viewForAnnotation(*mark);
    // The owner gave new pins a detail disclosure button as their right accessory.
    auto detail = std::dynamic_pointer_cast<Button>(view->rightCalloutAccessoryView());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->currentImage()->name(), Button::kDetailDisclosureImage);
    detail->addAction(ControlEvent::TouchUpInside,
                      [this](Control&) { owner.calls.push_back("the button's own action"); });
    tapMark(*mark);
    owner.calls.clear();
    // The button is found through the window's coordinates, so it must be laid out inside the
    // shown call-out.
    Rect frame = detail->convertRectToView(detail->bounds(), nullptr);
    tap(root, {frame.midX(), frame.midY()});
    settle();
    // The button's own action runs first, and only then does the map report the tap to the
    // delegate.
    EXPECT_EQ(owner.calls,
              (std::vector<std::string>{"the button's own action", "accessory of 望京中心"}));

    // Let go, the control no longer reaches the delegate through the map.
    map->deselectAnnotation(mark, false);
    owner.calls.clear();
    // Once the mark is deselected, sending the event straight to the button reaches only the
    // button's own action.
    detail->sendActions(ControlEvent::TouchUpInside);
    EXPECT_EQ(owner.calls, std::vector<std::string>{"the button's own action"});
}

TEST_F(MapViewTest, AMarkWithoutTitleOrWithoutCalloutsShowsNoCallout) {
    owner.detailButtons = false;
    auto untitled = addMark({39.9, 116.4}, "");
    root->layoutIfNeeded();
    // Selection is made in code, with no tap. The mark counts as selected even though it shows no
    // call-out.
    map->selectAnnotation(untitled, false);
    EXPECT_EQ(map->selectedAnnotations().size(), 1u);
    EXPECT_FALSE(map->viewForAnnotation(*untitled)->calloutView());
}

TEST_F(MapViewTest, TheDevicesMarkShowsWhileShownAndKnown) {
    map->setShowsUserLocation(true);
    root->layoutIfNeeded();
    // Showing the device's mark is not enough; it gets a view only once a position is known.
    EXPECT_FALSE(map->viewForAnnotation(*map->userLocation())) << "no position known yet";
    map->setUserLocationCoordinate(Coordinate{39.9, 116.4});
    root->layoutIfNeeded();
    auto dot =
        std::dynamic_pointer_cast<UserLocationView>(map->viewForAnnotation(*map->userLocation()));
    ASSERT_TRUE(dot);
    // The dot is 22×22, centred on the map's centre (160, 200): 160 − 11 = 149 and 200 − 11 = 189.
    EXPECT_EQ(dot->frame(), Rect(149, 189, 22, 22));
    EXPECT_TRUE(map->annotations().empty()) << "the device's mark is not one of the marks";
    map->setShowsUserLocation(false);
    root->layoutIfNeeded();
    EXPECT_FALSE(map->viewForAnnotation(*map->userLocation()));
}

TEST_F(MapViewTest, ADragMovesTheRegionOnlyWhileScrollingIsEnabled) {
    // Dragging from (160, 240) to (60, 140) moves the finger 100 pt left and 100 pt up.
    drag(root, {160, 240}, {60, 140});
    settle();
    // The ground followed the finger 100 pt left and up: the map now looks further east and south.
    EXPECT_NEAR(map->region().center.longitude, 116.4 + 100.0 / 320 * 0.02, 1e-9);
    // 100 / 400 × 0.02 = 0.005 degrees of latitude.
    EXPECT_NEAR(map->region().center.latitude, 39.9 - 100.0 / 400 * 0.02, 1e-9);
    map->setRegion({{39.9, 116.4}, {0.02, 0.02}});
    map->setScrollEnabled(false);
    drag(root, {160, 240}, {60, 140});
    settle();
    // With scrolling off, the same drag leaves the centre exactly as it was set.
    EXPECT_EQ(map->region().center, (Coordinate{39.9, 116.4}));
}

TEST_F(MapViewTest, ADroppingPinFallsIntoPlaceOnTheClock) {
    auto mark = addMark({39.9, 116.4}, "落");
    root->layoutIfNeeded();
    auto view = map->viewForAnnotation(*mark);
    // The owner set setAnimatesDrop(true) on new pins, so the view has one drop animation
    // recorded.
    ASSERT_EQ(view->animations().size(), 1u);
    double now = loop().now();
    EXPECT_LT(view->presentationFrame(now).y(), 0) << "starts above the map";
    // (150, 164) is the centre (160, 200) shifted 10 left and 36 up for the pin's needle.
    EXPECT_EQ(view->frame(), Rect(150, 164, 20, 36)) << "the model is where it lands";
    settle();
    // After the loop settles, the drawn frame has caught up with the model frame.
    EXPECT_EQ(view->presentationFrame(loop().now()), view->frame());
}

TEST_F(MapViewTest, ACalloutStaysOnItsMarkWhileTheMapIsDragged) {
    struct Case {
        std::string name;
        Coordinate at;
        Point drag;  // the finger's way
    };
    // At 116.391 the mark lies at x = 16 and at 116.409 at x = 304, close enough to either edge
    // that the call-out has to be shifted to stay within 8 pt of the map's sides.
    const std::vector<Case> cases = {
        {"a mark in the middle, dragged left", {39.9, 116.4}, {-100, 0}},
        {"dragged up and right", {39.9, 116.4}, {90, -60}},
        // Shown near the edge the call-out is kept within the map; dragged, it keeps its
        // place on the mark rather than sticking to the edge.
        {"a mark near the left edge, dragged right", {39.9, 116.391}, {120, 0}},
        {"a mark near the right edge, dragged further right", {39.9, 116.409}, {40, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The region is reset and the mark is removed at the end of each case, so no case inherits
        // the previous case's drag or mark.
        map->setRegion({{39.9, 116.4}, {0.02, 0.02}});
        auto mark = addMark(c.at, "望京中心", "北京市朝阳区望京街道");
        root->layoutIfNeeded();
        map->selectAnnotation(mark, false);
        root->layoutIfNeeded();
        auto view = map->viewForAnnotation(*mark);
        ASSERT_TRUE(view && view->calloutView());
        // Measures the call-out's left edge and bottom relative to the pin's origin. If the
        // call-out moves with the pin, these stay the same however far the map is dragged.
        auto onMark = [&] {
            Rect pin = view->frame();
            Rect callout =
                view->calloutView()->convertRectToView(view->calloutView()->bounds(), map.get());
            return Point{callout.x() - pin.x(), callout.maxY() - pin.y()};
        };
        Point before = onMark();
        Rect shown =
            view->calloutView()->convertRectToView(view->calloutView()->bounds(), map.get());
        EXPECT_GE(shown.x(), 8);
        EXPECT_LE(shown.maxX(), 312);
        Point start{160, 300};
        // The drag starts at (160, 300) in the root, which is (160, 260) in the map.
        drag(root, start, {start.x + c.drag.x, start.y + c.drag.y});
        root->layoutIfNeeded();
        // The mark is still in sight, so it keeps the same view instead of being dequeued anew.
        ASSERT_EQ(map->viewForAnnotation(*mark), view);
        ASSERT_TRUE(view->calloutView()) << "a drag is no tap: the mark stays selected";
        EXPECT_EQ(onMark(), before);
        map->removeAnnotation(mark);
    }
}
