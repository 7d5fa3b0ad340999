/*
 * Draws wheel pickers and an image view and checks their pixels. In a picker the selected row is
 * dark inside the selection band while its neighbour is grey, nothing is drawn outside the picker,
 * and a frame taken halfway through a turn differs from the settled one. A date picker shows dark
 * text in each of its three wheels, and a bitmap-backed image draws its own colour. Cities is both
 * data source and delegate for a one-column wheel, and the test detaches it before it goes out of
 * scope. SetUp installs the Pango measurer so titles are drawn with real glyphs.
 */
#include "RenderTestSupport.h"
#include "render/PangoTextMeasurer.h"
#include "ui/DatePicker.h"
#include "ui/ImageView.h"
#include "ui/PickerView.h"

using render::Pixel;
using ui::Color;
using ui::Rect;
using ui::View;

namespace {

// The roots here are white, so ink is counted against white.
const Pixel kWhite = rgba(Color::white());

// One component of seven rows, where the picker's row index picks a name directly.
struct Cities : ui::PickerViewDataSource, ui::PickerViewDelegate, ui::ScopedDelegate {
    std::vector<std::string> names{"北京", "上海", "广州", "深圳", "杭州", "成都", "武汉"};
    int numberOfComponents(ui::PickerView&) override { return 1; }
    int numberOfRows(ui::PickerView&, int) override { return static_cast<int>(names.size()); }
    std::string titleForRow(ui::PickerView&, int row, int) override {
        return names[static_cast<size_t>(row)];
    }
};

// Pixels within `area` darker than mid grey: black text, not the grey of the other rows.
int darkWithin(const render::Snapshot& snapshot, Rect area) {
    int count = 0;
    double s = snapshot.scale();
    // Point edges are scaled to pixels and truncated: at scale 2, y from 10 to 46 covers pixel
    // rows 20 to 91.
    for (int y = int(area.y() * s); y < int(area.maxY() * s); ++y) {
        for (int x = int(area.x() * s); x < int(area.maxX() * s); ++x) {
            Pixel p = snapshot.pixel(x, y);
            // Only pixels under 60 in all three colour channels count as dark, and alpha is not
            // looked at.
            if (p.red < 60 && p.green < 60 && p.blue < 60) ++count;
        }
    }
    return count;
}

}  // namespace

class PickerDrawingTest : public RenderTest {
protected:
    // The base SetUp runs first to make the scratch folder, and then every test in this fixture
    // measures with Pango.
    void SetUp() override {
        RenderTest::SetUp();
        render::PangoTextMeasurer::install();
    }
};

TEST_F(PickerDrawingTest, TheSelectedRowIsDarkInTheBandAndTheOthersGreyAroundIt) {
    auto root = std::make_shared<View>(Rect(0, 0, 320, 300));
    root->setBackgroundColor(Color::white());
    auto picker = std::make_shared<ui::PickerView>(Rect(0, 40, 320, 216));
    Cities cities;
    picker->setDataSource(&cities);
    picker->setDelegate(&cities);
    picker->setShowsSelectionIndicator(true);
    root->addSubview(picker);
    // Row 3 is selected without animation, so the first snapshot shows the wheel at rest.
    picker->selectRow(3, 0, false);
    root->layoutIfNeeded();
    auto snapshot = render::Renderer().draw(*root);
    // selectionBand is in the picker's coordinates, and the picker sits 40 points down in the
    // root, hence the offset.
    Rect band = picker->selectionBand().offsetBy(0, 40);
    // A 36-point strip just above the band holds the neighbouring row: it has grey ink but nothing
    // dark.
    Rect above(0, band.y() - 36, 320, 36);
    EXPECT_GT(darkWithin(snapshot, band), 30);
    EXPECT_EQ(darkWithin(snapshot, above), 0);
    EXPECT_GT(inkWithin(snapshot, above, kWhite), 30);  // the grey neighbour
    // Nothing spills above or below the picker.
    EXPECT_EQ(inkWithin(snapshot, {0, 0, 320, 40}, kWhite), 0);
    // The picker ends at 40 + 216 = 256, which leaves 44 points of the 300-point root below it.
    EXPECT_EQ(inkWithin(snapshot, {0, 256, 320, 44}, kWhite), 0);
    // The indicator's hairline runs the whole width, clear of the text.
    EXPECT_FALSE(close(snapshot.pixelAtPoint({2, band.y()}), kWhite, 10));

    // Half way through a turn the wheel stands between rows.
    picker->selectRow(0, 0, true);
    // The frame is drawn at half the settle time on the loop's clock, while the wheel turns from
    // row 3 to row 0, so the band must differ from the settled frame.
    auto turning =
        render::Renderer().draw(*root, loop().now() + ui::PickerView::kSettleDuration / 2);
    EXPECT_FALSE(sameWithin(turning, snapshot, band));
    // Both links are cleared before Cities is destroyed at the end of the test.
    picker->setDataSource(nullptr);
    picker->setDelegate(nullptr);
}

TEST_F(PickerDrawingTest, ADatePickerDrawsItsThreeWheels) {
    auto root = std::make_shared<View>(Rect(0, 0, 320, 216));
    root->setBackgroundColor(Color::white());
    auto picker = std::make_shared<ui::DatePicker>(Rect(0, 0, 320, 216));
    root->addSubview(picker);
    root->layoutIfNeeded();
    auto snapshot = render::Renderer().draw(*root);
    // The band comes from the inner wheel view. Each column is cut to the band's height, so dark
    // text is looked for only in the selected row.
    Rect band = picker->wheels()->selectionBand();
    for (int c = 0; c < 3; ++c) {
        Rect column = picker->wheels()->rectForComponent(c);
        EXPECT_GT(darkWithin(snapshot, {column.x(), band.y(), column.width(), band.height()}), 20)
            << "wheel " << c;
    }
}

TEST_F(PickerDrawingTest, ADecodedBitmapIsDrawnFromItsOwnPixels) {
    auto bitmap = std::make_shared<ui::Image::Bitmap>();
    bitmap->width = 3;
    bitmap->height = 2;
    bitmap->pixels.assign(6, 0xFF1E3CDC);  // opaque: alpha 0xFF, then red 30, green 60, blue 220
    auto image = ui::Image::fromBitmap(bitmap, 1);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->size(), (ui::Size{3, 2}));
    // A default-made bitmap gives no image.
    EXPECT_FALSE(ui::Image::fromBitmap(std::make_shared<ui::Image::Bitmap>()));
    auto root = std::make_shared<View>(Rect(0, 0, 30, 20));
    auto view = std::make_shared<ui::ImageView>(Rect(0, 0, 30, 20));
    view->setImage(image);
    root->addSubview(view);
    bitmap.reset();  // the image keeps its pixels
    // Every source pixel is the same colour, so the centre point matches it however the 3 x 2
    // bitmap is scaled onto 30 x 20.
    EXPECT_TRUE(
        near(render::Renderer().draw(*root).pixelAtPoint({15, 10}), rgba(Color::rgb(30, 60, 220))));
}
