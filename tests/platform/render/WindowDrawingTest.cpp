/*
 * Draws table views, single cells and whole windows through render::Renderer and checks sampled
 * pixels: separator lines, scrolled rows, accessory marks and their tint, a navigation bar over a
 * pushed screen, an alert over a dimmed screen, and a progress overlay whose spinner changes with
 * time. Each test builds its views and lays them out with layoutIfNeeded before drawing. It then
 * compares single points with near, or counts ink in rectangles with inkWithin. The fixture
 * installs the Pango text measurer after the base setup so that labels have measured text to draw.
 */
#include "RenderTestSupport.h"
#include "render/PangoTextMeasurer.h"
#include "ui/AlertView.h"
#include "ui/Label.h"
#include "ui/NavigationBar.h"
#include "ui/NavigationController.h"
#include "ui/ProgressHUD.h"
#include "ui/TableView.h"
#include "ui/TableViewCell.h"
#include "ui/ViewController.h"
#include "ui/Window.h"

using render::Pixel;
using ui::Color;
using ui::Rect;

namespace {

const Pixel kWhite = rgba(Color::white());
const Color kSeparator = Color::rgb(200, 30, 30);

// Data source with a fixed row count whose cells are reused under the identifier "row". accessory
// is public so a test can change the mark, call reloadData and see it on the next cell handed out.
class RowsSource : public ui::TableViewDataSource, public ui::ScopedDelegate {
public:
    explicit RowsSource(int rows) : rows_(rows) {}
    int numberOfRows(ui::TableView&, int) override { return rows_; }
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table,
                                                  ui::IndexPath path) override {
        // Reuses a queued cell when the table has one and only makes a new Default-style cell
        // otherwise. Both paths get their text and accessory set, so a reused cell never keeps an
        // old mark.
        auto cell = table.dequeueReusableCell("row");
        if (!cell)
            cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, "row");
        cell->textLabel()->setText("第 " + std::to_string(path.row) + " 行");
        cell->setAccessoryType(accessory);
        return cell;
    }
    ui::TableViewCellAccessoryType accessory = ui::TableViewCellAccessoryType::None;

private:
    int rows_;
};

// Screen whose view is white, so anything drawn over it shows against a known background.
class PlainScreen : public ui::ViewController {
protected:
    void viewDidLoad() override { view()->setBackgroundColor(Color::white()); }
};

}  // namespace

class WindowDrawingTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        render::PangoTextMeasurer::install();
    }
};

// Rows are 44 points tall, so in a 200-point table the boundaries fall at 44, 88, 132 and 176.
// Each boundary is sampled a quarter point above it: the separator colour at x 200, white at x 5
// where the line is inset, and white 3 points up because the line is thin.
TEST_F(WindowDrawingTest, ATableDrawsSeparatorsUnderItsRowsInsetOnTheLeft) {
    RowsSource source(10);
    auto table = std::make_shared<ui::TableView>(Rect(0, 0, 320, 200));
    table->setDataSource(&source);
    table->setSeparatorColor(kSeparator);
    table->setBackgroundColor(Color::white());
    table->layoutIfNeeded();
    auto snapshot = render::Renderer().draw(*table);
    for (double y : {44.0, 88.0, 132.0, 176.0}) {
        EXPECT_TRUE(near(snapshot.pixelAtPoint({200, y - 0.25}), rgba(kSeparator))) << y;
        EXPECT_TRUE(near(snapshot.pixelAtPoint({5, y - 0.25}), kWhite)) << y;
        EXPECT_TRUE(near(snapshot.pixelAtPoint({200, y - 3}), kWhite)) << y;
    }
    EXPECT_GT(inkWithin(snapshot, {0, 0, 320, 44}, kWhite), 50);  // the row's text

    // With the separator style set to None, the same point just above the first boundary turns
    // white.
    table->setSeparatorStyle(ui::TableViewSeparatorStyle::None);
    EXPECT_TRUE(near(render::Renderer().draw(*table).pixelAtPoint({200, 43.75}), kWhite));
}

TEST_F(WindowDrawingTest, AScrolledTableDrawsTheRowsAtTheirOffset) {
    RowsSource source(20);
    auto table = std::make_shared<ui::TableView>(Rect(0, 0, 320, 200));
    table->setDataSource(&source);
    table->setSeparatorColor(kSeparator);
    table->layoutIfNeeded();
    // Scrolling by 22 moves every boundary up by 22, so separators are drawn at 22 and 66 and
    // nothing remains at the old 44.
    table->setContentOffset({0, 22});
    table->layoutIfNeeded();
    auto snapshot = render::Renderer().draw(*table);
    EXPECT_TRUE(near(snapshot.pixelAtPoint({200, 22 - 0.25}), rgba(kSeparator)));
    EXPECT_TRUE(near(snapshot.pixelAtPoint({200, 66 - 0.25}), rgba(kSeparator)));
    EXPECT_TRUE(near(snapshot.pixelAtPoint({200, 43.75}), kWhite));
}

// The rectangle from x 287 to 320 and y 5 to 39 is the right end of the 44-point cell. Each of the
// three marks must put more than 10 ink samples there, and None must put none after a reload.
TEST_F(WindowDrawingTest, ACellsAccessoryMarkIsDrawnAtItsRightEdge) {
    RowsSource source(1);
    auto table = std::make_shared<ui::TableView>(Rect(0, 0, 320, 44));
    table->setDataSource(&source);
    for (auto type : {ui::TableViewCellAccessoryType::DisclosureIndicator,
                      ui::TableViewCellAccessoryType::Checkmark,
                      ui::TableViewCellAccessoryType::DetailDisclosureButton}) {
        source.accessory = type;
        table->reloadData();
        table->layoutIfNeeded();
        auto snapshot = render::Renderer().draw(*table);
        EXPECT_GT(inkWithin(snapshot, {287, 5, 33, 34}, kWhite), 10) << int(type);
    }
    source.accessory = ui::TableViewCellAccessoryType::None;
    table->reloadData();
    table->layoutIfNeeded();
    EXPECT_EQ(inkWithin(render::Renderer().draw(*table), {287, 5, 33, 34}, kWhite), 0);
}

TEST_F(WindowDrawingTest, ACheckMarkTakesTheCellsTint) {
    auto cell = std::make_shared<ui::TableViewCell>();
    cell->setFrame({0, 0, 320, 44});
    cell->setAccessoryType(ui::TableViewCellAccessoryType::Checkmark);
    // Lays out and redraws the cell on each call, then counts the half-point samples in the
    // accessory area that lie within 8 of the given colour.
    auto inkOf = [&](Color colour) {
        cell->layoutIfNeeded();
        auto snapshot = render::Renderer().draw(*cell);
        int count = 0;
        for (double x = 287; x < 320; x += 0.5) {
            for (double y = 5; y < 39; y += 0.5) {
                if (near(snapshot.pixelAtPoint({x, y}), rgba(colour), 8)) ++count;
            }
        }
        return count;
    };
    // Without a tint the check mark is drawn in the blue 0, 122, 255. After setTintColor it takes
    // the grey, and no blue sample is left.
    EXPECT_GT(inkOf(Color::rgb(0, 122, 255)), 5) << "the system's blue";
    const Color lightGrey = Color::gray(2.0 / 3);
    cell->setTintColor(lightGrey);
    EXPECT_GT(inkOf(lightGrey), 5);
    EXPECT_EQ(inkOf(Color::rgb(0, 122, 255)), 0);
}

TEST_F(WindowDrawingTest, AWindowShowsTheNavigationBarTitleAndBackArrowOverABlackScreen) {
    auto first = std::make_shared<PlainScreen>();
    first->setTitle("城市");
    auto second = std::make_shared<PlainScreen>();
    second->setTitle("会员");
    auto nav = ui::NavigationController::make(first);
    ui::NavigationBarAppearance look = nav->navigationBar().appearance();
    look.barTintColor = Color::rgb(236, 105, 65);
    look.tintColor = Color::white();
    nav->navigationBar().setAppearance(look);
    auto window = ui::Window::make();
    window->setRootViewController(nav);
    window->makeKeyAndVisible();
    // Pushed without animation, so after one layout the second screen is shown with a back button
    // for the first.
    nav->pushViewController(second, false);
    window->layoutIfNeeded();

    auto snapshot = render::Renderer().drawWindow(*window);
    // The window is 320 by 568 points. y 5 lies in the bar's tinted area at the top, and y 300
    // lies in the white screen below it.
    EXPECT_EQ(snapshot.size(), (ui::Size{320, 568}));
    EXPECT_TRUE(near(snapshot.pixelAtPoint({300, 5}), rgba(look.barTintColor)));
    EXPECT_TRUE(near(snapshot.pixelAtPoint({300, 300}), kWhite));
    // The title in the middle of the bar, the back button's arrow and title on the left.
    EXPECT_GT(inkWithin(snapshot, {120, 20, 80, 44}, rgba(look.barTintColor)), 50);
    EXPECT_GT(inkWithin(snapshot, {0, 20, 30, 44}, rgba(look.barTintColor)), 20);
    EXPECT_GT(inkWithin(snapshot, {30, 20, 60, 44}, rgba(look.barTintColor)), 20);
    // The bar's right part from x 200 holds no button, so it shows no ink against the bar tint.
    EXPECT_EQ(inkWithin(snapshot, {200, 20, 120, 43}, rgba(look.barTintColor)), 0);

    // A window with nothing in it is a black screen.
    auto empty = render::Renderer().drawWindow(*ui::Window::make());
    EXPECT_TRUE(near(empty.pixelAtPoint({160, 300}), rgba(Color::black())));
}

TEST_F(WindowDrawingTest, AnAlertIsACentredBoxOverADimmedScreen) {
    auto screen = std::make_shared<PlainScreen>();
    auto window = ui::Window::make();
    window->setRootViewController(screen);
    window->makeKeyAndVisible();
    auto alert = ui::AlertView::make(
        {.title = "提示", .message = "网络连接失败，请稍后再试", .cancelButton = "确定"});
    alert->show();
    window->layoutIfNeeded();
    ASSERT_TRUE(alert->isVisible());

    auto snapshot = render::Renderer().drawWindow(*window);
    // The white screen under the alert's dimming must read as grey 0.6 within 4.
    Pixel dimmed = snapshot.pixelAtPoint({10, 10});
    EXPECT_TRUE(near(dimmed, rgba(Color::gray(0.6)), 4));
    // x 160, y 284 is the middle of the 320 by 568 window, inside the box.
    Pixel centre = snapshot.pixelAtPoint({160, 284});
    EXPECT_GT(centre.red, 200);  // the box is light
    EXPECT_GT(inkWithin(snapshot, {40, 200, 240, 170}, centre), 100);
    // The box's corners are rounded: its top left pixel shows the dimmed screen.
    auto box = alert->view()->subviews().front()->frame();
    // The frame of the alert view's first subview is taken as the box. A quarter point inside its
    // top left corner must still show the dimmed colour within 12.
    EXPECT_TRUE(near(snapshot.pixelAtPoint({box.x() + 0.25, box.y() + 0.25}), dimmed, 12));

    alert->dismissWithButton(0);
    window->layoutIfNeeded();
    // Once the alert is dismissed and the window laid out, the same corner point shows the white
    // screen with no dimming.
    EXPECT_TRUE(near(render::Renderer().drawWindow(*window).pixelAtPoint({10, 10}), kWhite));
}

TEST_F(WindowDrawingTest, TheProgressOverlayShowsItsBoxAndSpinnerAboveTheScreen) {
    auto screen = std::make_shared<PlainScreen>();
    auto window = ui::Window::make();
    window->setRootViewController(screen);
    window->makeKeyAndVisible();
    auto hud = ui::ProgressHUD::show(window, {.text = "加载中"});
    ASSERT_TRUE(hud);
    window->layoutIfNeeded();
    auto snapshot = render::Renderer().drawWindow(*window);
    // x 118 lies inside the overlay's box, left of the centre, and the box must be dark there.
    EXPECT_LT(snapshot.pixelAtPoint({118, 284}).red, 100);  // the dark box
    // Spinner and text are light ink on the box.
    EXPECT_GT(inkWithin(snapshot, {110, 234, 100, 100}, rgba(Color::gray(0.2))), 50);
    // Unlike the alert, the overlay leaves the rest of the screen undimmed.
    EXPECT_TRUE(near(snapshot.pixelAtPoint({5, 5}), kWhite));
    // The spinner turns with the clock.
    auto later = render::Renderer().drawWindow(*window, loop().now() + 0.1);
    EXPECT_FALSE(sameWithin(snapshot, later, {110, 234, 100, 100}));

    hud->hide(false);
    // hide(false) followed by settling the loop removes the overlay, so the centre is white again.
    loop().settle(5);
    window->layoutIfNeeded();
    EXPECT_TRUE(near(render::Renderer().drawWindow(*window).pixelAtPoint({160, 284}), kWhite));
}
