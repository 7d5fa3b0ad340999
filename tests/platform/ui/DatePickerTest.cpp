/*
 * Tests the date picker: which wheels each mode shows, clamping the date to its minimum and
 * maximum, turning a wheel, and the ValueChanged action. It also covers layout-file properties and
 * the wheels' weak hold on their picker. The fixture pins TZ to UTC+8 and sets the manual clock's
 * wall time before building the picker, so every test starts from 2024-01-31 09:30 local time.
 * ValueChanged is counted in changes, which lets each test tell a date set by code from one a
 * person chose.
 */
#include <chrono>
#include <cstdlib>
#include <ctime>

#include "ControlsTestSupport.h"
#include "ui/DatePicker.h"
#include "ui/TouchSimulation.h"
#include "ui/ViewFactory.h"

using namespace ui;
using Time = std::chrono::system_clock::time_point;

namespace {

// A local time in UTC+8, the zone the fixture sets.
Time local(int y, unsigned m, unsigned d, int h = 0, int min = 0) {
    using namespace std::chrono;
    // Takes 8 hours off the local time to get UTC, for example local(2024,1,31,9,30) is 01:30 UTC.
    // With h below 8 the hour offset is negative, so local(2024,2,1) falls on the previous UTC day
    // at 16:00.
    return sys_days{year{y} / month{m} / day{d}} + hours{h - 8} + minutes{min};
}

}  // namespace

class DatePickerTest : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        // The previous TZ is saved so TearDown can restore it, or unset it if none was set. In
        // POSIX form "CST-8" is 8 hours east of UTC, and tzset makes the C library read it again.
        if (const char* tz = std::getenv("TZ")) oldZone = tz;
        ::setenv("TZ", "CST-8", 1);
        ::tzset();
        // The clock is set before the picker is made, because the picker takes its first date from
        // the wall time.
        clock->setWall(local(2024, 1, 31, 9, 30));
        root = makeRoot();
        picker = add<DatePicker>(root, {0, 200, 320, 216}, "datePicker");
        picker->addAction(ControlEvent::ValueChanged, [this](Control&) { ++changes; });
        root->layoutIfNeeded();
    }
    void TearDown() override {
        if (oldZone) {
            ::setenv("TZ", oldZone->c_str(), 1);
        } else {
            ::unsetenv("TZ");
        }
        ::tzset();
        ControlsTest::TearDown();
    }
    // The titles of the rows the wheels stand on.
    std::vector<std::string> shown() {
        auto& wheels = picker->wheels();
        std::vector<std::string> out;
        // Gives one title per component, that of the row it has selected. Date mode shows year,
        // month and day, Time mode shows hour and minute, and DateAndTime shows all five.
        for (int c = 0; c < wheels->numberOfComponents(); ++c) {
            out.push_back(wheels->titleForRow(wheels->selectedRow(c), c));
        }
        return out;
    }
    std::optional<std::string> oldZone;
    ViewPtr root;
    DatePickerPtr picker;
    int changes = 0;
};

TEST_F(DatePickerTest, StartsAtTheClocksWallTimeWithYearMonthAndDayWheels) {
    EXPECT_EQ(picker->date(), local(2024, 1, 31, 9, 30));
    EXPECT_EQ(shown(), (std::vector<std::string>{"2024", "01", "31"}));
    EXPECT_EQ(picker->wheels()->numberOfRows(1), 12);
    // The day wheel has as many rows as the selected month has days: 31 in January.
    EXPECT_EQ(picker->wheels()->numberOfRows(2), 31);
    picker->setDatePickerMode(DatePickerMode::Time);
    EXPECT_EQ(shown(), (std::vector<std::string>{"09", "30"}));
    picker->setDatePickerMode(DatePickerMode::DateAndTime);
    EXPECT_EQ(shown(), (std::vector<std::string>{"2024", "01", "31", "09", "30"}));
}

TEST_F(DatePickerTest, TheDateStaysWithinItsBounds) {
    struct Case {
        std::string name;
        std::optional<Time> minimum, maximum;
        Time set;
        Time expected;
    };
    const Time lo = local(2024, 3, 1, 12);
    const Time hi = local(2024, 6, 30, 12);
    const std::vector<Case> cases = {
        {"inside", lo, hi, local(2024, 4, 2, 8), local(2024, 4, 2, 8)},
        {"before the minimum", lo, hi, local(2023, 12, 1), lo},
        {"after the maximum", lo, hi, local(2025, 1, 1), hi},
        {"no bounds", std::nullopt, std::nullopt, local(1999, 1, 1), local(1999, 1, 1)},
        {"minimum only", lo, std::nullopt, local(2030, 1, 1), local(2030, 1, 1)},
        {"crossed bounds: the maximum wins", hi, lo, local(2024, 5, 1), lo},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both bounds are cleared first, so the previous case's bounds cannot clamp the new ones
        // as they are set. In the crossed case the minimum is June 30 and the maximum March 1. May
        // 1 lies above the maximum and ends on it.
        picker->setMinimumDate(std::nullopt);
        picker->setMaximumDate(std::nullopt);
        picker->setMinimumDate(c.minimum);
        picker->setMaximumDate(c.maximum);
        picker->setDate(c.set);
        EXPECT_EQ(picker->date(), c.expected);
    }
    // setDate and the bound setters are code-driven changes, so none of them fire ValueChanged.
    EXPECT_EQ(changes, 0);  // code tells no one
}

TEST_F(DatePickerTest, ABoundSetPastTheDatePullsItAlong) {
    // A minimum later than the date moves the date up to exactly that bound: midnight of February
    // 10, so the 09:30 is lost.
    picker->setMinimumDate(local(2024, 2, 10));
    EXPECT_EQ(picker->date(), local(2024, 2, 10));
    picker->setMinimumDate(std::nullopt);
    // With the minimum cleared, a maximum before the current February 10 pulls the date down to
    // February 1.
    picker->setMaximumDate(local(2024, 2, 1));
    EXPECT_EQ(picker->date(), local(2024, 2, 1));
    EXPECT_EQ(shown(), (std::vector<std::string>{"2024", "02", "01"}));
    EXPECT_EQ(changes, 0);
}

TEST_F(DatePickerTest, TurningAWheelChangesOneFieldAndTellsTheOwner) {
    auto& wheels = picker->wheels();
    struct Case {
        std::string name;
        int component, row;
        Time expected;
        int changes;
    };
    // From 2024-01-31 09:30, one after another.
    const std::vector<Case> cases = {
        {"to February: the 31st becomes the 29th", 1, 1, local(2024, 2, 29, 9, 30), 1},
        {"the day", 2, 9, local(2024, 2, 10, 9, 30), 2},
        {"the same day again", 2, 9, local(2024, 2, 10, 9, 30), 2},
        {"the year", 0, wheels->selectedRow(0) - 1, local(2023, 2, 10, 9, 30), 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        wheels->chooseRow(c.row, c.component);
        loop().settle();
        EXPECT_EQ(picker->date(), c.expected);
        EXPECT_EQ(changes, c.changes);
    }
    EXPECT_EQ(wheels->numberOfRows(2), 28);  // February 2023
}

TEST_F(DatePickerTest, AWheelTurnedPastABoundSpringsBack) {
    picker->setMinimumDate(local(2024, 1, 20, 9, 30));
    picker->setMaximumDate(local(2024, 2, 5, 18));
    auto& wheels = picker->wheels();
    // Month row 1 gives February 29 09:30, past the maximum, so the date becomes the maximum,
    // February 5 18:00. Month row 0 then gives January 5 18:00, before the minimum, so the date
    // becomes January 20 09:30. Each turn still fires once, making 2.
    wheels->chooseRow(1, 1);  // February 29th is past the maximum
    loop().settle();
    EXPECT_EQ(picker->date(), local(2024, 2, 5, 18));
    EXPECT_EQ(shown(), (std::vector<std::string>{"2024", "02", "05"}));
    wheels->chooseRow(0, 1);  // January 5th is before the minimum
    loop().settle();
    EXPECT_EQ(picker->date(), local(2024, 1, 20, 9, 30));
    EXPECT_EQ(changes, 2);
}

TEST_F(DatePickerTest, APersonDragsTheDayWheel) {
    // The middle of the day column on the selection band is turned into root coordinates, nullptr
    // standing for no view. Dragging down two row heights moves the day from 31 to 29, two rows
    // earlier.
    Rect column = picker->wheels()->rectForComponent(2);
    Point centre = picker->wheels()->convertToView(
        {column.midX(), picker->wheels()->selectionBand().midY()}, nullptr);
    // Two rows down: the 29th.
    TouchSimulation::drag(root, centre, {centre.x, centre.y + 2 * PickerView::kRowHeight});
    loop().settle();
    EXPECT_EQ(picker->date(), local(2024, 1, 29, 9, 30));
    EXPECT_EQ(changes, 1);
}

TEST_F(DatePickerTest, ChoosingADateAsAPersonTellsTheOwnerOnlyOfAChange) {
    picker->setMaximumDate(local(2024, 12, 31));
    // chooseDate returns the date after clamping. It fires only when that date differs from the
    // current one, so the repeat adds nothing and the clamped 2025 date adds one.
    EXPECT_EQ(picker->chooseDate(local(2024, 5, 1)), local(2024, 5, 1));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(picker->chooseDate(local(2024, 5, 1)), local(2024, 5, 1));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(picker->chooseDate(local(2025, 5, 1)), local(2024, 12, 31));
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(shown(), (std::vector<std::string>{"2024", "12", "31"}));
}

TEST_F(DatePickerTest, LayoutFilesGiveDatesAsDays) {
    auto& factory = ViewFactory::shared();
    auto made = std::dynamic_pointer_cast<DatePicker>(factory.make("DatePicker"));
    ASSERT_TRUE(made);
    struct Case {
        std::string property;
        LayoutJson value;
        bool accepted;
    };
    // A setter returns a value only when it rejects its input. February 30 is no real day, a
    // number is no date string, and "week" is no mode. Rejected values leave the earlier ones in
    // place, as the checks after the loop show.
    const std::vector<Case> cases = {
        {"minimumDate", "2024-02-01", true},       {"maximumDate", "2024-02-30", false},
        {"maximumDate", "2024-03-01 18:00", true}, {"date", 20240201, false},
        {"datePickerMode", "dateAndTime", true},   {"datePickerMode", "week", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.property + " " + c.value.dump());
        auto setter = factory.findProperty("DatePicker", c.property);
        ASSERT_TRUE(setter);
        EXPECT_EQ(!(*setter)(*made, c.value).has_value(), c.accepted);
    }
    EXPECT_EQ(made->minimumDate(), local(2024, 2, 1));
    EXPECT_EQ(made->maximumDate(), local(2024, 3, 1, 18));
    EXPECT_EQ(made->datePickerMode(), DatePickerMode::DateAndTime);
    // The DatePicker's properties include those it has as a control.
    EXPECT_TRUE(factory.findProperty("DatePicker", "enabled"));  // a control's too
}

// The wheels take their rows from the picker only once a shared_ptr holds it, and hold it
// weakly: wheels kept after their picker has gone ask nobody.
TEST_F(DatePickerTest, TheWheelsHoldThePickerWeakly) {
    auto made = std::make_shared<DatePicker>(Rect(0, 0, 320, 216));
    // Set before anything asks the wheels, so the day wheel turns to the 5th.
    made->setDate(local(2024, 3, 5), false);
    std::shared_ptr<PickerView> wheels = made->wheels();
    EXPECT_EQ(wheels->numberOfComponents(), 3);
    EXPECT_EQ(wheels->titleForRow(wheels->selectedRow(2), 2), "05") << "turned to the date kept";
    // Dropping the only shared_ptr destroys the picker. The wheels' data source and delegate then
    // read null, and a reload finds no components.
    made.reset();
    EXPECT_EQ(wheels->dataSource(), nullptr);
    EXPECT_EQ(wheels->delegate(), nullptr);
    wheels->reloadAllComponents();
    EXPECT_EQ(wheels->numberOfComponents(), 0);
}
