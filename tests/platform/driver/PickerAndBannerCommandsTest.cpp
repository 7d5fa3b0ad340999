// The script commands for pickers and banners, on a screen of the tests' own: a picker of
// cities, a date picker with bounds and a three-page pager with its page indicator.
#include <gtest/gtest.h>

#include <sstream>

#include "ScriptedScreenFixture.h"
#include "driver/ScriptParser.h"
#include "driver/ScriptRunner.h"
#include "driver/UiDriver.h"
#include "foundation/DateFormatter.h"
#include "ui/DatePicker.h"
#include "ui/FixedTextMeasurer.h"
#include "ui/ImageView.h"
#include "ui/PageControl.h"
#include "ui/PickerView.h"
#include "ui/ScrollView.h"
#include "ui/TapGestureRecognizer.h"
#include "ui/TextMeasurer.h"
#include "ui/Window.h"

using namespace ui;

namespace {

// A screen with a one-column city picker, a bounded date picker, a three-page paging scroll view
// and a page indicator that the scroll delegate updates.
class ChoicesScreen : public ViewController,
                      public PickerViewDataSource,
                      public PickerViewDelegate,
                      public ScrollViewDelegate {
public:
    // The vector's order is the picker's row order, so row 2 is "广州".
    std::vector<std::string> cities{"北京", "上海", "广州"};
    std::vector<std::string> events;
    std::shared_ptr<PickerView> picker;
    std::shared_ptr<DatePicker> date;
    std::shared_ptr<ScrollView> pager;
    std::shared_ptr<PageControl> dots;

    ~ChoicesScreen() override {
        if (picker) {
            picker->setDataSource(nullptr);
            picker->setDelegate(nullptr);
        }
        if (pager) pager->setDelegate(nullptr);
    }

    int numberOfComponents(PickerView&) override { return 1; }
    int numberOfRows(PickerView&, int) override { return static_cast<int>(cities.size()); }
    // The component index is ignored because there is only one component.
    std::string titleForRow(PickerView&, int row, int) override {
        return cities[static_cast<size_t>(row)];
    }
    void didSelectRow(PickerView&, int row, int) override {
        events.push_back("row " + cities[static_cast<size_t>(row)]);
    }
    // The page is the horizontal offset divided by the page width, truncated. An offset of 640
    // over a width of 320 gives page 2, which the screen shows as "3 of 3".
    void didEndDecelerating(ScrollView& scroll) override {
        dots->setCurrentPage(static_cast<int>(scroll.contentOffset().x / scroll.bounds().width()));
    }

protected:
    void viewDidLoad() override {
        auto& root = *view();
        root.setBackgroundColor(Color::white());
        picker = std::make_shared<PickerView>(Rect{0, 0, 320, 180});
        picker->setDataSource(this);
        picker->setDelegate(this);
        // Row 1 is selected without animation before showing, so "上海" starts out marked with ▸.
        picker->selectRow(1, 0, false);
        root.addSubview(picker);

        // The dates allowed run from 2030-05-01 to 2030-06-30, starting on 2030-05-10.
        foundation::DateFormatter day("yyyy-MM-dd");
        date = std::make_shared<DatePicker>(Rect{0, 190, 320, 150});
        date->setMinimumDate(day.parse("2030-05-01"));
        date->setMaximumDate(day.parse("2030-06-30"));
        date->setDate(*day.parse("2030-05-10"));
        std::weak_ptr<ChoicesScreen> weak =
            std::static_pointer_cast<ChoicesScreen>(shared_from_this());
        // Each value change records the picker's date formatted as "yyyy-MM-dd".
        date->addAction(ControlEvent::ValueChanged, [weak](Control& sender) {
            if (auto self = weak.lock()) {
                self->events.push_back("date " +
                                       foundation::DateFormatter("yyyy-MM-dd")
                                           .format(static_cast<DatePicker&>(sender).date()));
            }
        });
        root.addSubview(date);

        pager = std::make_shared<ScrollView>(Rect{0, 350, 320, 120});
        pager->setPagingEnabled(true);
        // The content is 960 wide, three 320-point pages, so paging stops at x = 0, 320 and 640.
        pager->setContentSize({960, 0});
        pager->setDelegate(this);
        for (int i = 0; i < 3; ++i) {
            auto page = std::make_shared<ImageView>(Rect{320.0 * i, 0, 320, 120});
            // The pages' images are named "p1" to "p3" from left to right; the screen text shows
            // these names.
            page->setImage(Image::blank({320, 120}, "p" + std::to_string(i + 1)));
            pager->addSubview(page);
        }
        // The tap reports the indicator's page plus one, so it is right only after
        // didEndDecelerating has updated the indicator.
        pager->addGestureRecognizer(std::make_shared<TapGestureRecognizer>([weak](
                                                                               GestureRecognizer&) {
            if (auto self = weak.lock()) {
                self->events.push_back("tap page " + std::to_string(self->dots->currentPage() + 1));
            }
        }));
        root.addSubview(pager);
        dots = std::make_shared<PageControl>(Rect{132, 430, 55, 37});
        dots->setNumberOfPages(3);
        root.addSubview(dots);
    }
};

}  // namespace

class PickerAndBannerCommandsTest : public ScriptedScreenFixture<ChoicesScreen> {};

TEST_F(PickerAndBannerCommandsTest, TheScreenReadsPickerRowsTheDateAndTheBannersPage) {
    runOk("screen\n");
    // The selected picker row is marked with ▸, and the date line shows its bounds.
    EXPECT_EQ(out.str(),
              "[picker] 北京 | \u25B8上海 | 广州\n"
              "[date] 2030-05-10 (from 2030-05-01 to 2030-06-30)\n"
              "[pager] <p1>\n"
              "[pages] 1 of 3\n");
    // Rows and the date are words a person reads; a tap on a row is no way to choose it.
    auto texts = driver->visibleTexts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "广州"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "2030-05-10"), texts.end());
    // A text shown only by a picker is refused as a tap target.
    EXPECT_EQ(reasonOf("tap \"广州\"\n"),
              "\"广州\" is shown only by a picker, which is not worked by taps");
}

TEST_F(PickerAndBannerCommandsTest, PickTurnsTheWheelToTheRowAndItsDelegateHears) {
    runOk("pick \"广州\"\nexpect \"广州\"\n");
    EXPECT_EQ(screen->events, std::vector<std::string>{"row 广州"});
    EXPECT_EQ(screen->picker->selectedRow(0), 2);
    EXPECT_TRUE(showsLine("[picker] 北京 | 上海 | \u25B8广州"));

    EXPECT_EQ(reasonOf("pick \"成都\"\n"),
              "no visible picker has a row \"成都\" (the pickers shown: \"北京 | 上海 | "
              "\u25B8广州\")");
    screen->picker->setHidden(true);
    EXPECT_EQ(reasonOf("pick \"北京\"\n"), "no picker is shown");
    EXPECT_EQ(reasonOf("pick 北京\n"), "pick takes \"ROW\"");
}

TEST_F(PickerAndBannerCommandsTest, PickDateTurnsTheDayWheelsWithinTheBounds) {
    runOk("pick-date \"2030-06-02\"\nexpect \"2030-06-02\"\n");
    EXPECT_EQ(screen->events, std::vector<std::string>{"date 2030-06-02"});

    EXPECT_EQ(reasonOf("pick-date \"2030-07-01\"\n"),
              "the date picker cannot reach 2030-07-01: it shows 2030-06-30, from 2030-05-01, to "
              "2030-06-30");
    EXPECT_EQ(reasonOf("pick-date \"2030-02-30\"\n"),
              "pick-date takes a day that exists, written \"yyyy-MM-dd\", not \"2030-02-30\"");
    EXPECT_EQ(reasonOf("pick-date tomorrow\n"), "pick-date takes \"yyyy-MM-dd\" or +DAYS");
    EXPECT_EQ(reasonOf("pick-date +\n"), "pick-date takes \"yyyy-MM-dd\" or +DAYS");
    EXPECT_EQ(reasonOf("pick-date +1x\n"), "pick-date takes \"yyyy-MM-dd\" or +DAYS");

    // Days counted from today on the run loop's clock, whatever day the script is played.
    state.clock()->setWall(*foundation::DateFormatter("yyyy-MM-dd").parse("2030-05-20"));
    // With the wall clock set to 2030-05-20, +3 reaches 2030-05-23.
    runOk("pick-date +3\nexpect \"2030-05-23\"\n");
    // 60 days from 2030-05-20 is 2030-07-19, which is past the maximum, so the picker stays at
    // 2030-06-30.
    EXPECT_EQ(reasonOf("pick-date +60\n"),
              "the date picker cannot reach 2030-07-19: it shows 2030-06-30, from 2030-05-01, to "
              "2030-06-30");
    screen->date->setHidden(true);
    EXPECT_EQ(reasonOf("pick-date \"2030-05-20\"\n"), "no date picker is shown");
}

TEST_F(PickerAndBannerCommandsTest, TapBannerPagesToThePageOrPictureAndTapsIt) {
    runOk("tap-banner 3\n");
    EXPECT_EQ(screen->events, std::vector<std::string>{"tap page 3"});
    EXPECT_TRUE(showsLine("[pager] <p3>"));
    EXPECT_TRUE(showsLine("[pages] 3 of 3"));

    // The picture name "p2" and the number 2 reach the same page, so each records "tap page 2".
    runOk("tap-banner \"p2\"\ntap-banner 2\n");
    EXPECT_EQ(screen->events, (std::vector<std::string>{"tap page 3", "tap page 2", "tap page 2"}));

    // Page numbers start at 1, so with three pages, both 4 and 0 are refused, each with its own
    // message.
    EXPECT_EQ(reasonOf("tap-banner 4\n"), "the banner has 3 page(s), no page 4");
    EXPECT_EQ(reasonOf("tap-banner \"p9\"\n"),
              "the banner does not show the picture \"p9\" (its pages show \"p2\", \"p3\", "
              "\"p1\")");
    EXPECT_EQ(reasonOf("tap-banner 0\n"),
              "tap-banner takes a page number (1 is the first) or \"PICTURE\"");
}
