// The older site page and the screens it opens, drawn as a person sees them on a small and a
// large phone (nothing in the app opens them, so no script reaches them). SnapshotFixture.h says
// where the pictures go.
#include "ScreenFixture.h"
#include "SnapshotFixture.h"
#include "sites/oldsitepage/MainFiveTFacilitiesViewController.h"
#include "sites/oldsitepage/MainPriceViewController.h"
#include "sites/oldsitepage/MainTopViewPicsController.h"
#include "sites/oldsitepage/OfficeLocationDetailViewController.h"

using nlohmann::json;
using testsupport::imageBytes;
using testsupport::near;
using testsupport::Reply;

// Each test runs once per phone from testsupport::phones() (see the instantiation at the end) and
// draws through the screen fixture's window.
class OlderSitePagesSnapshotTest : public SnapshotFixture<ScreenFixture> {
protected:
    void SetUp() override {
        SnapshotFixture::SetUp();
        // Every picture path in these tests is /img/p.png, so this one reply supplies the bytes
        // for each thumbnail, strip photo and amenity icon that gets loaded.
        gateway.onPath("/img/p.png", Reply::text(imageBytes("img-picture-1@2x.png"), "image/png"));
        json photos = json::array();
        for (int i = 0; i < 3; ++i) photos.push_back({{"img_path", "/img/p.png"}});
        // Pages that ask for their site get this answer: three photos for the strip, plus the name
        // and coordinate used for the pin.
        gateway.onService("QN_APP_WHERE_TOGO",
                          Reply::envelope({{"project_id", "P1101"},
                                           {"project_name", "Quorin 望京中心"},
                                           {"local_coordinate", "116.480881,39.996054"},
                                           {"project_small_imgs", photos}}));
    }
    // Draws the whole window rather than only the screen, so the navigation bar is in the picture;
    // tests sample pixels from the returned snapshot.
    render::Snapshot show(const std::shared_ptr<ui::ViewController>& screen,
                          const std::string& scene) {
        push(screen);
        return draw(*window, scene);
    }
};

TEST_P(OlderSitePagesSnapshotTest, TheOlderPageShowsItsButtonsMapAndBookingButtons) {
    auto page = std::make_shared<OfficeLocationDetailViewController>();
    page->project_id = "P1101";
    auto frame = show(page, "older-site-page");
    // The booking buttons' orange, 20 pt into the first one; the map's ground under them.
    double y = height() - 64 - 60 + 20;
    // On a phone 568 high, 568 − 64 − 60 + 20 = 464, which is 20 pt below the booking buttons' top
    // at 444 in the small-phone layout test; x 20 is inside the first button, which spans 10 to
    // 145 there.
    EXPECT_TRUE(near(frame.pixelAtPoint(onScreen(20, y)), ui::Color::rgb(228, 82, 50)));
    // A quarter of 568 is 142, the top view's height in that layout test, so 142 + 80 + 10 = 232
    // lands 10 pt below the map's top at 222.
    EXPECT_TRUE(near(frame.pixelAtPoint(onScreen(5, height() / 4 + 80 + 10)),
                     ui::Color::rgb(238, 234, 226)));
}

TEST_P(OlderSitePagesSnapshotTest, TheGalleryShowsItsThumbnailsAndCaptionBar) {
    auto gallery = std::make_shared<MainTopViewPicsController>();
    json photos = json::array();
    for (int i = 0; i < 5; ++i) photos.push_back({{"img_path", "/img/p.png"}});
    gallery->picsArray = photos;
    // The sample below is at x = width / 2, which is 160 on a 320-wide phone. That is left of the
    // second column, which starts at 170 in the gallery layout test, and y 50 is inside the first
    // row's band from 5 to 110.
    auto frame = show(gallery, "older-gallery");
    // The grid's grey between the thumbnails.
    EXPECT_TRUE(near(frame.pixelAtPoint(onScreen(width() / 2, 50)), ui::Color::gray(219.0 / 255)));
}

TEST_P(OlderSitePagesSnapshotTest, ThePriceListAndTheAmenitiesGrid) {
    // In the first row the desk has a price and the office list is null; the second row is the
    // reverse, so each row draws one price and one empty label.
    gateway.onService(
        "QN_APP_PRICE_TYPE",
        Reply::envelope(json::array(
            {{{"product_type_list",
               json::array({{{"product_list", json::array({{{"price", "228.00"}}})}},
                            {{"product_list", nullptr}}})}},
             {{"product_type_list",
               json::array({{{"product_list", nullptr}},
                            {{"product_list", json::array({{{"price", "1569.23"}}})}}})}}})));
    // The list is only requested when project_id is set (see the no-site case in
    // OlderSitePagesTest).
    auto prices = std::make_shared<MainPriceViewController>();
    prices->project_id = "P1101";
    prices->titleString = "价格";
    show(prices, "older-prices");

    json records = json::array();
    for (const char* name : {"高速无线网络", "打印复印", "免费咖啡", "会议室", "休息区"}) {
        records.push_back({{"service_facility_name", name}, {"service_img_path", "/img/p.png"}});
    }
    // Five records give three rows of two tiles.
    gateway.onService("QN_APP_5T_FACILITIES", Reply::envelope(records));
    auto amenities = std::make_shared<MainFiveTFacilitiesViewController>();
    amenities->titleString = "配套设施";
    auto frame = show(amenities, "older-amenities");
    // The vertical grid line between the two columns, three tiles high.
    double side = width() / 2;
    EXPECT_FALSE(near(frame.pixelAtPoint(onScreen(side + 0.25, side / 2)), ui::Color::white()));
    // With side 160, y 80 is in the middle of the first row, where the line shows, and 3 × 160 +
    // 20 = 500 is 20 pt below the line's end after three rows.
    EXPECT_TRUE(near(frame.pixelAtPoint(onScreen(side + 0.25, 3 * side + 20)), ui::Color::white()));
}

INSTANTIATE_TEST_SUITE_P(Phones, OlderSitePagesSnapshotTest, testsupport::phones(),
                         testsupport::PhoneName());
