#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/Control.h"
#include "ui/PickerView.h"

namespace ui {

// Which wheels a date picker shows: year, month and day; hours and minutes; or all five.
enum class DatePickerMode { Date, Time, DateAndTime };

// A picker of a moment on the local wall clock (Gregorian calendar, local time zone), shown as
// wheels in year-month-day order with ASCII digits.
//
// The date is always kept within the minimum and maximum dates when they are set: setting it
// (by code or by a person) outside them gives the nearer bound, and a bound set past the date
// pulls the date along. Bounds that cross leave the maximum winning. Turning a wheel keeps the
// other fields and the time of day (a day past the new month's end becomes its last day). A
// person's change sends ValueChanged; a change from code sends nothing. It starts at the run
// loop clock's current wall time.
class DatePicker : public Control, private PickerViewDataSource, private PickerViewDelegate {
public:
    using WallTime = std::chrono::system_clock::time_point;

    DatePicker();
    explicit DatePicker(Rect frame);
    std::string typeName() const override { return "DatePicker"; }
    // The type layout files name it by, with its properties (ui/ViewFactory.h).
    static LayoutType layoutType();
    ViewDescription describe() const override;

    DatePickerMode datePickerMode() const { return mode_; }
    void setDatePickerMode(DatePickerMode mode);

    WallTime date() const { return date_; }
    void setDate(WallTime date, bool animated = false);
    const std::optional<WallTime>& minimumDate() const { return minimum_; }
    void setMinimumDate(std::optional<WallTime> date);
    const std::optional<WallTime>& maximumDate() const { return maximum_; }
    void setMaximumDate(std::optional<WallTime> date);

    // As a person would: turns the wheels to `date` (kept within the bounds) and sends
    // ValueChanged when the date changed. Answers the date now shown.
    WallTime chooseDate(WallTime date);

    // The wheels (for the renderer and for reading them).
    const std::shared_ptr<PickerView>& wheels();

    void layoutSubviews() override;
    Size sizeThatFits(Size size) const override;
    std::shared_ptr<View> hitTest(Point p) override;
    void didMoveToSuperview() override;
    ControlEvent primaryActionEvent() const override { return ControlEvent::ValueChanged; }

private:
    enum class Field { Year, Month, Day, Hour, Minute };

    // PickerViewDataSource, PickerViewDelegate.
    int numberOfComponents(PickerView& picker) override;
    int numberOfRows(PickerView& picker, int component) override;
    std::string titleForRow(PickerView& picker, int row, int component) override;
    void didSelectRow(PickerView& picker, int row, int component) override;

    void attachWheels();
    std::vector<Field> fields() const;
    WallTime clamp(WallTime date) const;
    // Sets the date and turns the wheels to it; answers whether it changed.
    bool apply(WallTime date, bool animated);
    int firstYear() const;
    int lastYear() const;
    int rowFor(Field field) const;

    DatePickerMode mode_ = DatePickerMode::Date;
    WallTime date_;
    std::optional<WallTime> minimum_;
    std::optional<WallTime> maximum_;
    std::shared_ptr<PickerView> wheels_;
};

using DatePickerPtr = std::shared_ptr<DatePicker>;

}  // namespace ui
