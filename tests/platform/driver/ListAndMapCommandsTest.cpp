// The script commands for lists that pull and for maps, on a screen of the tests' own: a list
// with a pull-to-refresh header and a load-more footer over a map with two marks.
#include <gtest/gtest.h>

#include <sstream>

#include "ScriptedScreenFixture.h"
#include "driver/ScriptParser.h"
#include "driver/ScriptRunner.h"
#include "driver/UiDriver.h"
#include "ui/Button.h"
#include "ui/FixedTextMeasurer.h"
#include "ui/MapView.h"
#include "ui/RefreshControl.h"
#include "ui/TableView.h"
#include "ui/TableViewCell.h"
#include "ui/TextMeasurer.h"
#include "ui/Window.h"

using namespace ui;

namespace {

// A map mark with a fixed coordinate and title.
struct Site : MapAnnotation {
    Site(Coordinate at, std::string name) : at(at), name(std::move(name)) {}
    Coordinate coordinate() const override { return at; }
    std::string title() const override { return name; }
    Coordinate at;
    std::string name;
};

class SitesScreen : public ViewController,
                    public TableViewDataSource,
                    public TableViewDelegate,
                    public MapViewDelegate {
public:
    std::vector<std::string> events;
    std::shared_ptr<TableView> list;
    std::shared_ptr<MapView> map;
    // Tests change this and then call reloadData to see the new count.
    int rows = 3;

    ~SitesScreen() override {
        if (list) {
            list->setDataSource(nullptr);
            list->setDelegate(nullptr);
        }
        if (map) map->setDelegate(nullptr);
    }
    int numberOfRows(TableView&, int) override { return rows; }
    std::shared_ptr<TableViewCell> cellForRow(TableView&, IndexPath at) override {
        auto cell = std::make_shared<TableViewCell>();
        cell->textLabel()->setText("site " + std::to_string(at.row + 1));
        return cell;
    }
    // Each mark gets a pin with a call-out whose right accessory is a detail button. The title is
    // copied when the view is made, and a tap records "details of " plus that title.
    std::shared_ptr<AnnotationView> viewForAnnotation(
        MapView&, const std::shared_ptr<MapAnnotation>& annotation) override {
        auto pin = std::make_shared<PinAnnotationView>(annotation, "annotation");
        pin->setCanShowCallout(true);
        auto detail = Button::detailDisclosure();
        std::weak_ptr<SitesScreen> weak = std::static_pointer_cast<SitesScreen>(shared_from_this());
        std::string title = annotation->title();
        detail->addAction(ControlEvent::TouchUpInside, [weak, title](Control&) {
            if (auto self = weak.lock()) self->events.push_back("details of " + title);
        });
        pin->setRightCalloutAccessoryView(detail);
        return pin;
    }

protected:
    // The header has titles for Idle and Refreshing, and the footer has one for Refreshing only.
    // Their callbacks record "refresh" and "more" through a weak pointer.
    void viewDidLoad() override {
        auto& root = *view();
        root.setBackgroundColor(Color::white());
        list = std::make_shared<TableView>(Rect{0, 0, 320, 240});
        list->setName("sites");
        list->setDataSource(this);
        list->setDelegate(this);
        std::weak_ptr<SitesScreen> weak = std::static_pointer_cast<SitesScreen>(shared_from_this());
        auto header = RefreshHeader::make([weak] {
            if (auto self = weak.lock()) self->events.push_back("refresh");
        });
        header->setTitle("下拉刷新", RefreshState::Idle);
        header->setTitle("正在刷新", RefreshState::Refreshing);
        list->setRefreshHeader(header);
        auto footer = RefreshFooter::make([weak] {
            if (auto self = weak.lock()) self->events.push_back("more");
        });
        footer->setTitle("加载中", RefreshState::Refreshing);
        list->setRefreshFooter(footer);
        root.addSubview(list);
        map = std::make_shared<MapView>(Rect{0, 250, 320, 230});
        map->setDelegate(this);
        // The centre 39.9, 116.4 with a span of 0.02 is what the screen text shows as "[map]
        // 39.900000, 116.400000 ±0.020000".
        map->setRegion({{39.9, 116.4}, {0.02, 0.02}});
        map->addAnnotation(std::make_shared<Site>(Coordinate{39.9, 116.4}, "望京中心"));
        map->addAnnotation(std::make_shared<Site>(Coordinate{39.905, 116.395}, "国贸大厦"));
        root.addSubview(map);
    }
};

}  // namespace

class ListAndMapCommandsTest : public ScriptedScreenFixture<SitesScreen> {
protected:
    // Runs the script, then lets the loop settle as the next command would.
    void runOk(const std::string& text) {
        // The base runOk plays the script, and the extra settle here waits for work it leaves
        // behind, such as animations.
        ScriptedScreenFixture::runOk(text);
        EXPECT_TRUE(driver->settle(5).ok());
    }
};

TEST_F(ListAndMapCommandsTest, TheScreenReadsTheMapAndItsMarks) {
    EXPECT_TRUE(showsLine("[map] 39.900000, 116.400000 \u00B10.020000")) << driver->screenAsText();
    EXPECT_TRUE(showsLine("[pin] 望京中心"));
    EXPECT_TRUE(showsLine("[pin] 国贸大厦"));
    // The header's idle title does not appear until the list is pulled.
    EXPECT_FALSE(showsLine("[refresh] 下拉刷新")) << "out of sight until pulled";
}

TEST_F(ListAndMapCommandsTest, PullToRefreshRefreshesTheListAndShowsTheHeaderUntilItEnds) {
    runOk("pull-to-refresh");
    EXPECT_EQ(screen->events, std::vector<std::string>{"refresh"});
    EXPECT_TRUE(showsLine("[refresh] 正在刷新")) << driver->screenAsText();
    // Ending the refresh first lets the next pull start a new one, so the events grow to two
    // "refresh" entries.
    screen->list->refreshHeader()->endRefreshing();
    runOk("pull-to-refresh @sites");
    EXPECT_EQ(screen->events, (std::vector<std::string>{"refresh", "refresh"}));
    EXPECT_EQ(reasonOf("pull-to-refresh @nothing"),
              "no visible list \"nothing\" has a pull-to-refresh header");
}

TEST_F(ListAndMapCommandsTest, LoadMorePullsTheListUpPastItsEnd) {
    // More rows than the initial three; the footer is then hidden so load-more has no footer it
    // can use.
    screen->rows = 20;
    screen->list->reloadData();
    runOk("load-more");
    EXPECT_EQ(screen->events, std::vector<std::string>{"more"});
    screen->list->refreshFooter()->setHidden(true);
    EXPECT_EQ(reasonOf("load-more"), "no visible list has a load-more footer");
}

TEST_F(ListAndMapCommandsTest, TapPinSelectsTheMarkAndTapCalloutTapsItsControl) {
    runOk("tap-pin \"国贸大厦\"");
    EXPECT_EQ(screen->map->selectedAnnotations().at(0)->title(), "国贸大厦");
    EXPECT_TRUE(showsLine("[label] 国贸大厦")) << "the call-out's title";
    // The other mark's call-out opens on the way to its control.
    runOk("tap-callout \"望京中心\"");
    EXPECT_EQ(screen->events, std::vector<std::string>{"details of 望京中心"});
    EXPECT_EQ(reasonOf("tap-pin \"静安寺\""),
              "no visible mark on a map is titled \"静安寺\" (the marks shown: \"国贸大厦\", "
              "\"望京中心\")");
    EXPECT_EQ(reasonOf("tap-pin"), "tap-pin takes \"TITLE\"");
}
