// A map draws as a plain grid with its marks on it: pins in their colours on their needles, the
// device's blue dot, and the detail button's round "i".
#include "RenderTestSupport.h"
#include "ui/Button.h"
#include "ui/MapView.h"

using namespace ui;

namespace {

struct Place : MapAnnotation {
    explicit Place(Coordinate at) : at(at) {}
    Coordinate coordinate() const override { return at; }
    Coordinate at;
};

struct PurplePins : MapViewDelegate, ui::ScopedDelegate {
    std::shared_ptr<AnnotationView> viewForAnnotation(
        MapView&, const std::shared_ptr<MapAnnotation>& annotation) override {
        if (std::dynamic_pointer_cast<UserLocation>(annotation)) return nullptr;
        auto pin = std::make_shared<PinAnnotationView>(annotation, "annotation");
        pin->setPinColor(PinColor::Purple);
        return pin;
    }
};

}  // namespace

class MapDrawingTest : public RenderTest {};

TEST_F(MapDrawingTest, TheGroundIsAGridWithThePinsAndTheDevicesDotOnIt) {
    PurplePins pins;
    auto map = std::make_shared<MapView>(Rect(0, 0, 200, 200));
    map->setDelegate(&pins);
    map->setRegion({{39.9, 116.4}, {0.02, 0.02}});
    map->addAnnotation(std::make_shared<Place>(Coordinate{39.9, 116.4}));
    map->setShowsUserLocation(true);
    map->setUserLocationCoordinate(Coordinate{39.895, 116.395});
    render::Renderer renderer(1);
    auto shot = renderer.draw(*map);
    map->setDelegate(nullptr);

    // Lines every 0.005 degrees: one through the centre, white on the ground colour.
    EXPECT_TRUE(near(shot.pixel(100, 5), rgba(Color::white())));
    EXPECT_TRUE(near(shot.pixel(80, 30), rgba(Color::rgb(238, 234, 226))));
    // The pin (20 x 36) stands with its needle's point on the centre: the head at the top.
    EXPECT_TRUE(near(shot.pixel(100, 76), rgba(Color::rgb(142, 68, 173))));
    EXPECT_TRUE(near(shot.pixel(100, 92), rgba(Color::gray(0.35)), 40));
    // The device's dot: blue in its middle, a quarter span south-west.
    EXPECT_TRUE(near(shot.pixel(50, 150), rgba(Color::rgb(0, 122, 255))));
}

TEST_F(MapDrawingTest, TheDetailButtonDrawsItsRoundI) {
    auto button = Button::detailDisclosure();
    button->layoutIfNeeded();
    render::Renderer renderer(4);
    auto shot = renderer.draw(*button);
    render::Pixel clear{0, 0, 0, 0};
    EXPECT_GT(inkWithin(shot, {0, 0, 22, 22}, clear), 50);
    EXPECT_EQ(inkWithin(shot, {0, 0, 2, 2}, clear), 0) << "round: the corners stay clear";
}
