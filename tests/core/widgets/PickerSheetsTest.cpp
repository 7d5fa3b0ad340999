/*
 * Exercises the picker sheet, the date sheet and the overlay cover that screens use. It checks
 * their frames and 0.3 s slides for two screen heights, and how OK and Cancel on the bar reach a
 * delegate or a block. It also checks date bounds read from text, and date strings that come out
 * the same in any locale. Finally it checks that a screen going away leaves the sheet and the
 * cover with null delegates. Each test adds a sheet to the fixture's root view, settles the run
 * loop and then drives it through the test driver by visible text: it picks rows and taps the OK
 * and Cancel titles. Frames are compared with a tolerance because many heights are fractions of
 * the screen height.
 */
#include <clocale>
#include <cstdlib>
#include <optional>

#include "ScreenFixture.h"
#include "core/util/QNColor.h"
#include "core/widgets/CustomDatePickerView.h"
#include "core/widgets/CustomPickerView.h"
#include "core/widgets/OverLayView.h"
#include "core/widgets/ToolView.h"
#include "foundation/DateFormatter.h"

using ui::Rect;

namespace {

// Five distinct rows, so each picked name maps to one index; the tests turn to indexes 1 to 4 and
// expect those numbers back.
const std::vector<std::string> kCities{"北京", "上海", "广州", "深圳", "杭州"};

// Collects, in call order, each row that the sheet reports to its delegate on OK.
struct RecordingDelegate : CustomPickerViewDelegate, ui::ScopedDelegate {
    std::vector<int> rows;
    void selectOKButtonToRow(int row) override { rows.push_back(row); }
};

// A screen that is a sheet's and a cover's delegate, as the screens that use them are.
class DelegateScreen : public ui::ViewController,
                       public CustomPickerViewDelegate,
                       public OverLayViewDelegate {
public:
    std::vector<int> rows;
    void selectOKButtonToRow(int row) override { rows.push_back(row); }
    // Returning the overlay itself makes the cover catch touches while this screen lives, which
    // the last test checks through hitTest.
    std::shared_ptr<ui::View> overLayViewDidHitPoint(OverLayView& overlay, ui::Point) override {
        return overlay.shared_from_this();
    }
    void overLayViewWasTouched(OverLayView&) override {}
};

::testing::AssertionResult near(Rect actual, Rect expected) {
    // A tolerance of 0.01 absorbs rounding in values such as 568 / 2.3, which equality on doubles
    // would reject.
    auto close = [](double a, double b) { return std::abs(a - b) < 0.01; };
    if (close(actual.x(), expected.x()) && close(actual.y(), expected.y()) &&
        close(actual.width(), expected.width()) && close(actual.height(), expected.height())) {
        return ::testing::AssertionSuccess();
    }
    // The failure message prints both rectangles as (x, y, width, height) so a mismatch shows
    // which side differs.
    return ::testing::AssertionFailure()
           << "(" << actual.x() << ", " << actual.y() << ", " << actual.width() << ", "
           << actual.height() << ") is not (" << expected.x() << ", " << expected.y() << ", "
           << expected.width() << ", " << expected.height() << ")";
}

// The frame a 0.3 s animation last moved `view` to.
std::optional<Rect> slidTo(const ui::View& view) {
    // The walk goes from the newest animation back, so the last frame animation of 0.3 s wins;
    // other properties and durations are skipped, and nullopt means there was no such slide.
    for (auto a = view.animations().rbegin(); a != view.animations().rend(); ++a) {
        if (a->property == "frame" && a->duration == 0.3) return std::get<Rect>(a->to);
    }
    return std::nullopt;
}

// Formatting to yyyy-MM-dd lets the checks compare whole days and ignore the time of day.
std::string day(foundation::DateFormatter::WallTime time) {
    return foundation::DateFormatter("yyyy-MM-dd").format(time);
}

}  // namespace

// The sheets on a screen's view, below the navigation bar of a 320 x 568 window.
class PickerSheetsTest : public ScreenFixture {
protected:
    std::shared_ptr<CustomPickerView> addPicker() {
        double w = ui::Screen::main().width(), h = ui::Screen::main().height();
        // The sheet starts closed just above the bottom of the screen at h - 64 and takes 3/5 of
        // the screen's height; on a 568-high screen that is y 504 and height 340.8.
        auto sheet = CustomPickerView::create(Rect(0, h - 64, w, h * 3 / 5));
        root->view()->addSubview(sheet);
        return sheet;
    }
    std::shared_ptr<CustomDatePickerView> addDateSheet() {
        auto sheet = CustomDatePickerView::initCustomDatePickerViewWithDefaultFrame();
        root->view()->addSubview(sheet);
        return sheet;
    }
    // Turns the shown picker to `row`, leaving the sheet open.
    void turnPicker(const std::string& row) {
        // The pick goes through settleAfter, so the wheel has come to rest before the next tap or
        // check.
        testsupport::settleAfter(*driver, driver->pick(row));
    }
};

TEST_F(PickerSheetsTest, SheetsSitAndSlideWhereTheScreenSizeSays) {
    struct Case {
        ui::Size screen;
        double pickerHeight, pickerShown, pickerClosed;
        double dateHeight, dateShown, dateClosed;
    };
    // Picker heights are 3/5 of the screen height: 288 for 480 and 340.8 for 568. The sheet is
    // shown at h - 64 - height (128 and 163.2) and closed at h - 64 (416 and 504). The date sheet
    // is h / 1.9 or h / 2.3 high, is shown at h - height - 64 and is closed at h.
    const Case cases[] = {
        {{320, 480}, 288, 128, 416, 480 / 1.9, 480 - 480 / 1.9 - 64, 480},
        {{320, 568}, 340.8, 163.2, 504, 568 / 2.3, 568 - 568 / 2.3 - 64, 568},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen.height);
        // The size is set before any sheet is made, because addPicker and the date sheet's default
        // frame read the main screen.
        ui::Screen::main().setSize(c.screen);
        double w = c.screen.width;

        auto picker = addPicker();
        // A new picker sheet stays hidden until it is given a list.
        EXPECT_TRUE(picker->isHidden());
        EXPECT_TRUE(near(picker->frame(), {0, c.pickerClosed, w, c.pickerHeight}));
        EXPECT_TRUE(near(picker->toolview()->frame(), {0, 0, w, 40}));
        EXPECT_EQ(picker->toolview()->backgroundColor(), ui::Color::black());
        EXPECT_EQ(picker->toolview()->alpha(), 0.9);
        EXPECT_TRUE(near(picker->pickerview()->frame(), {0, 40, w, c.pickerHeight - 40}));
        EXPECT_TRUE(picker->pickerview()->showsSelectionIndicator());
        // The bar's buttons are found by their tags and must both be buttons for the title and
        // colour checks.
        auto cancel = std::dynamic_pointer_cast<ui::Button>(
            picker->toolview()->viewWithTag(ToolView::kCancelTag));
        auto ok = std::dynamic_pointer_cast<ui::Button>(
            picker->toolview()->viewWithTag(ToolView::kOkTag));
        ASSERT_TRUE(cancel && ok);
        EXPECT_EQ(cancel->frame(), Rect(5, 2, 60, 36));
        // OK mirrors Cancel's 5-point inset from the other edge: x = w - 5 - 60.
        EXPECT_EQ(ok->frame(), Rect(w - 65, 2, 60, 36));
        EXPECT_EQ(cancel->currentTitle(), "取消");
        EXPECT_EQ(ok->currentTitle(), "确定");
        EXPECT_EQ(ok->currentTitleColor(), ui::Color::white());
        EXPECT_EQ(ok->backgroundColor(), QNColor::buttonColor());
        EXPECT_EQ(ok->cornerRadius(), 5);

        // Giving a list unhides the sheet and moves it up to the shown position.
        picker->setPickerViewDataItems(kCities);
        EXPECT_FALSE(picker->isHidden());
        EXPECT_TRUE(near(picker->frame(), {0, c.pickerShown, w, c.pickerHeight}));
        // slidTo confirms that the move was a 0.3 s frame animation rather than a jump.
        ASSERT_TRUE(slidTo(*picker));
        picker->hiddenCustomPickerView();
        EXPECT_TRUE(near(picker->frame(), {0, c.pickerClosed, w, c.pickerHeight}));
        // Closed sheets stay unhidden below the visible area.
        EXPECT_FALSE(picker->isHidden());

        auto date = addDateSheet();
        // Unlike the picker sheet, the date sheet is not hidden when made; it waits at y = h,
        // below the visible area.
        EXPECT_FALSE(date->isHidden());
        EXPECT_EQ(date->backgroundColor(), ui::Color::white());
        EXPECT_TRUE(near(date->frame(), {0, c.dateClosed, w, c.dateHeight}));
        EXPECT_TRUE(near(date->bookDatePicker()->frame(), {0, 40, w, c.dateHeight - 40}));
        EXPECT_EQ(date->bookDatePicker()->datePickerMode(), ui::DatePickerMode::Date);
        auto dateCancel = date->viewWithTag(CustomDatePickerView::kCancelTag);
        auto dateOk = date->viewWithTag(CustomDatePickerView::kOkTag);
        ASSERT_TRUE(dateCancel && dateOk);
        EXPECT_TRUE(near(dateCancel->frame(), {5, 2, 60, 36}));
        EXPECT_TRUE(near(dateOk->frame(), {w - 65, 2, 60, 36}));
        // Showing with no block still slides the sheet up.
        date->dispalyDatePickerViewAndSetAfterSelectDateBlock(nullptr);
        EXPECT_TRUE(near(date->frame(), {0, c.dateShown, w, c.dateHeight}));
        EXPECT_TRUE(slidTo(*date));
        date->hiddenDatePickerView();
        EXPECT_TRUE(near(date->frame(), {0, c.dateClosed, w, c.dateHeight}));
        EXPECT_FALSE(date->isHidden());

        // Both sheets are removed so that the next case starts with fresh sheets sized for its own
        // screen.
        picker->removeFromSuperview();
        date->removeFromSuperview();
    }
}

TEST_F(PickerSheetsTest, TheUnusedDateSheetMakersKeepTheirSizes) {
    // The plain maker gives a hidden, clear sheet 568 / 2.8 high, parked at the bottom edge of the
    // fixture's 568-high screen.
    auto plain = CustomDatePickerView::init();
    EXPECT_TRUE(plain->isHidden());
    EXPECT_EQ(plain->backgroundColor(), ui::Color::clear());
    EXPECT_TRUE(near(plain->frame(), {0, 568, 320, 568 / 2.8}));
    EXPECT_EQ(plain->pickerViewHeight(), 568 / 2.8);

    // A given frame is kept, width 300 included; showing moves the sheet to 568 - 200 - 64 = 304.
    auto framed = CustomDatePickerView::initWithFrame({0, 100, 300, 200});
    EXPECT_FALSE(framed->isHidden());
    EXPECT_EQ(framed->pickerViewWidth(), 300);
    framed->dispalyDatePickerViewAndSetAfterSelectDateBlock(nullptr);
    EXPECT_TRUE(near(framed->frame(), {0, 568 - 200 - 64, 300, 200}));
}

TEST_F(PickerSheetsTest, OkReportsTheChosenRowToTheDelegateOrElseTheBlockAndCancelToNobody) {
    struct Case {
        const char* name;
        bool delegate, block;
        const char* button;
        std::vector<int> delegateRows, blockRows;
    };
    // With both a delegate and a block, OK goes only to the delegate; a block alone hears it; with
    // neither the sheet only closes; Cancel reports to nobody.
    const Case cases[] = {
        {"OK, both: the delegate wins", true, true, "确定", {3}, {}},
        {"OK, block only", false, true, "确定", {}, {3}},
        {"OK, neither: only closes", false, false, "确定", {}, {}},
        {"Cancel, both", true, true, "取消", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto picker = addPicker();
        RecordingDelegate delegate;
        std::vector<int> blockRows;
        // The delegate and block are set only for the cases that need them; an empty RowBlock
        // stands for no block.
        if (c.delegate) picker->setCustomPickerViewDelegate(&delegate);
        CustomPickerView::RowBlock block;
        if (c.block) block = [&blockRows](int row) { blockRows.push_back(row); };
        picker->setPickerViewDataItemsAfterSelectOKButtonBlock(kCities, block);
        settle();
        turnPicker("深圳");
        // number() holds the index of the row the wheel was turned to, 3 here.
        EXPECT_EQ(picker->number(), 3);
        tap(c.button);
        EXPECT_EQ(delegate.rows, c.delegateRows);
        EXPECT_EQ(blockRows, c.blockRows);
        // After either button the sheet is back at the closed y of 504 for the 568-high screen,
        // and it stays unhidden.
        EXPECT_TRUE(near(picker->frame(), {0, 504, 320, 340.8}));
        EXPECT_FALSE(picker->isHidden());
        // The delegate is a local of this iteration, so it is detached before the sheet is removed
        // and the delegate goes out of scope.
        picker->setCustomPickerViewDelegate(nullptr);
        picker->removeFromSuperview();
    }
}

TEST_F(PickerSheetsTest, AnEmptyListShowsNothingButKeepsTheBlockForTheNextList) {
    auto picker = addPicker();
    std::vector<int> rows;
    picker->setPickerViewDataItemsAfterSelectOKButtonBlock(
        {}, [&rows](int row) { rows.push_back(row); });
    settle();
    // An empty list leaves the sheet hidden, with no items and no row the driver can pick.
    EXPECT_TRUE(picker->isHidden());
    EXPECT_TRUE(picker->yourItems().empty());
    EXPECT_FALSE(driver->pick("北京").ok());

    // The block given with the empty list is still in place, so OK on a later list's first row
    // reports 0.
    picker->setPickerViewDataItems(kCities);
    settle();
    tap("确定");
    EXPECT_EQ(rows, std::vector<int>{0});
}

// The blocks are the sheets' own to set: the row block set on the sheet hears OK as one given
// with a list does, until replaced; the sheet never calls the picker block; the day block set on
// a shown date sheet replaces the one it was shown with.
TEST_F(PickerSheetsTest, BlocksSetOnTheSheetsAreCalledAsTheOnesGivenWithTheirLists) {
    auto picker = addPicker();
    std::vector<std::string> heard;
    auto record = [&heard](const std::string& who) {
        return [&heard, who](int row) { heard.push_back(who + " " + std::to_string(row)); };
    };
    // The block set on the sheet hears OK; the picker block set next is never called.
    picker->setCustomBlock(record("set"));
    picker->setPickerViewBlock(record("picker"));
    picker->setPickerViewDataItems(kCities);
    settle();
    turnPicker("广州");
    tap("确定");
    picker->setPickerViewDataItems(kCities);
    settle();
    turnPicker("杭州");
    // Cancel on the second showing reports nothing, so only row 2 from the first OK is heard.
    tap("取消");
    EXPECT_EQ(heard, std::vector<std::string>{"set 2"});
    ASSERT_TRUE(picker->pickerViewBlock());

    // A list given with its block replaces the one set, and one set replaces that in turn.
    picker->setPickerViewDataItemsAfterSelectOKButtonBlock(kCities, record("given"));
    settle();
    tap("确定");
    // The block set after the list replaces the block that came with the list; because no row is
    // turned after the new list, given reports 0.
    picker->setCustomBlock(record("set again"));
    picker->setPickerViewDataItems(kCities);
    settle();
    turnPicker("上海");
    tap("确定");
    // Clearing the block leaves OK with nothing to call.
    picker->setCustomBlock(nullptr);
    picker->setPickerViewDataItems(kCities);
    settle();
    tap("确定");  // no block: only closes
    EXPECT_EQ(heard, (std::vector<std::string>{"set 2", "given 0", "set again 1"}));

    auto sheet = addDateSheet();
    // The bounds keep the picked day within reach of the driver.
    sheet->setBookDatePickerMinimumDate("2030-01-10", "2030-03-20");
    std::vector<std::string> dates;
    sheet->dispalyDatePickerViewAndSetAfterSelectDateBlock(
        [&dates](const std::string& date) { dates.push_back("shown with " + date); });
    // A block set after showing replaces the one the sheet was shown with, so only the set entry
    // is recorded.
    sheet->setDateBlock([&dates](const std::string& date) { dates.push_back("set " + date); });
    settle();
    ASSERT_TRUE(driver->pickDate("2030-02-14").ok());
    tap("确定");
    EXPECT_EQ(dates, std::vector<std::string>{"set 2030-02-14"});
}

TEST_F(PickerSheetsTest, ASecondListStartsAgainAtTheFirstRow) {
    auto picker = addPicker();
    std::vector<int> rows;
    picker->setPickerViewDataItemsAfterSelectOKButtonBlock(
        kCities, [&rows](int row) { rows.push_back(row); });
    settle();
    turnPicker("杭州");
    EXPECT_EQ(picker->pickerview()->selectedRow(0), 4);

    // On the open sheet, without closing it first.
    const std::vector<std::string> sites{"静安中心", "徐汇中心"};
    // Replacing the list on the open sheet moves the selection and number() back to row 0.
    picker->setPickerViewDataItems(sites);
    EXPECT_EQ(picker->number(), 0);
    EXPECT_EQ(picker->pickerview()->selectedRow(0), 0);
    EXPECT_EQ(picker->pickerview()->numberOfRows(0), 2);
    EXPECT_EQ(picker->pickerview()->titleForRow(1, 0), "徐汇中心");
    settle();
    // The driver's text marks the selected row with a leading arrow, and here that is the first
    // entry.
    EXPECT_NE(driver->screenAsText().find("[picker] \u25B8静安中心 | 徐汇中心"), std::string::npos)
        << driver->screenAsText();
    tap("确定");
    EXPECT_EQ(rows, std::vector<int>{0});
}

TEST_F(PickerSheetsTest, ASheetGoneLeavesItsBarsBlockHarmless) {
    auto picker = addPicker();
    auto bar = picker->toolview();
    // The weak pointer shows whether the bar keeps the sheet alive.
    std::weak_ptr<CustomPickerView> weak = picker;
    picker->removeFromSuperview();
    picker.reset();
    // The bar does not keep its sheet alive; its block finds the sheet gone.
    EXPECT_TRUE(weak.expired());
    auto ok = std::dynamic_pointer_cast<ui::Button>(bar->viewWithTag(ToolView::kOkTag));
    ASSERT_TRUE(ok);
    // The OK action runs with the sheet already destroyed; the test passes if this call returns.
    ok->sendActions(ui::ControlEvent::TouchUpInside);
}

TEST_F(PickerSheetsTest, DateBoundsComeFromTextsAndATextThatIsNoDateClearsItsBound) {
    auto sheet = addDateSheet();
    auto& picker = *sheet->bookDatePicker();
    // Today is the earliest day at first.
    ASSERT_TRUE(picker.minimumDate());
    // At first the minimum is the fixture clock's current wall time and there is no maximum.
    EXPECT_EQ(*picker.minimumDate(), loop().clock().wallNow());
    EXPECT_FALSE(picker.maximumDate());

    sheet->setBookDatePickerMinimumDate("2030-01-10", "2030-03-20");
    ASSERT_TRUE(picker.minimumDate() && picker.maximumDate());
    EXPECT_EQ(day(*picker.minimumDate()), "2030-01-10");
    EXPECT_EQ(day(*picker.maximumDate()), "2030-03-20");

    // 30 February is no date: the minimum goes; none for the maximum leaves it.
    sheet->setBookDatePickerMinimumDate("2030-02-30", std::nullopt);
    // An impossible day clears the minimum; passing nullopt for the maximum leaves it as it was.
    EXPECT_FALSE(picker.minimumDate());
    ASSERT_TRUE(picker.maximumDate());
    EXPECT_EQ(day(*picker.maximumDate()), "2030-03-20");

    // A text without dashes does not parse as a day, so the maximum is cleared; nullopt leaves the
    // minimum, which is already empty.
    sheet->setBookDatePickerMinimumDate(std::nullopt, "20300320");
    EXPECT_FALSE(picker.minimumDate());
    EXPECT_FALSE(picker.maximumDate());
}

TEST_F(PickerSheetsTest, OkHandsTheDayToTheBlockAsAGregorianPosixDate) {
    // Whatever the machine's region says about calendars and digits.
    std::string before = std::setlocale(LC_ALL, nullptr);
    // The first of these locales the machine accepts is kept; if none is available, the test runs
    // under the current locale.
    for (const char* region : {"th_TH.UTF-8", "ar_SA.UTF-8", "fa_IR.UTF-8"}) {
        if (std::setlocale(LC_ALL, region)) break;
    }

    auto sheet = addDateSheet();
    sheet->setBookDatePickerMinimumDate("2030-01-10", "2030-03-20");
    std::vector<std::string> dates;
    sheet->dispalyDatePickerViewAndSetAfterSelectDateBlock(
        [&dates](const std::string& date) { dates.push_back(date); });
    settle();
    auto picked = driver->pickDate("2030-02-28");
    ASSERT_TRUE(picked.ok()) << picked.error().reason;
    // The string stays yyyy-MM-dd, with Western digits and the Gregorian calendar, whatever the
    // locale.
    EXPECT_EQ(sheet->getBookDatePickerDateString(), "2030-02-28");
    tap("确定");
    EXPECT_EQ(dates, std::vector<std::string>{"2030-02-28"});
    // After OK the date sheet is closed at y = 568.
    EXPECT_TRUE(near(sheet->frame(), {0, 568, 320, 568 / 2.3}));

    // Cancel tells the block nothing; the picker keeps its day for the next showing.
    sheet->dispalyDatePickerViewAndSetAfterSelectDateBlock(
        [&dates](const std::string& date) { dates.push_back(date); });
    settle();
    ASSERT_TRUE(driver->pickDate("2030-03-01").ok());
    tap("取消");
    EXPECT_EQ(dates.size(), 1u);
    // Cancel leaves the picked day in the picker for the next showing.
    EXPECT_EQ(sheet->getBookDatePickerDateString(), "2030-03-01");

    // A day past the bound is out of reach.
    sheet->dispalyDatePickerViewAndSetAfterSelectDateBlock(nullptr);
    settle();
    // The maximum of 20 March puts 1 April out of reach; the driver's reason names the shown day
    // and both bounds.
    auto beyond = driver->pickDate("2030-04-01");
    ASSERT_FALSE(beyond.ok());
    EXPECT_EQ(beyond.error().reason,
              "the date picker cannot reach 2030-04-01: it shows 2030-03-20, from 2030-01-10, to "
              "2030-03-20");
    tap("确定");  // no block: only closes
    EXPECT_EQ(dates.size(), 1u);
    std::setlocale(LC_ALL, before.c_str());
}

// The sheet and the cover hold their screen weakly: once it has gone the sheet reports to its
// block and the cover lets every touch through, with nobody clearing them by hand.
TEST_F(PickerSheetsTest, AScreenThatGoesIsHeardNoMore) {
    auto picker = addPicker();
    auto overlay = std::make_shared<OverLayView>(Rect(0, 0, 320, 200));
    auto screen = std::make_shared<DelegateScreen>();
    picker->setCustomPickerViewDelegate(screen.get());
    overlay->setDelegate(screen.get());
    EXPECT_EQ(overlay->hitTest({10, 10}), overlay) << "kept while the screen lives";
    std::vector<int> blockRows;
    picker->setPickerViewDataItemsAfterSelectOKButtonBlock(
        kCities, [&blockRows](int row) { blockRows.push_back(row); });
    settle();
    // Dropping the only strong reference ends the screen, and both objects then report a null
    // delegate without being cleared.
    screen.reset();
    EXPECT_EQ(picker->customPickerViewDelegate(), nullptr);
    EXPECT_EQ(overlay->delegate(), nullptr);
    // With no delegate the cover lets the touch through.
    EXPECT_EQ(overlay->hitTest({10, 10}), nullptr);
    turnPicker("深圳");
    tap("确定");
    // With the delegate gone, OK goes to the block with row 3.
    EXPECT_EQ(blockRows, std::vector<int>{3});
}
