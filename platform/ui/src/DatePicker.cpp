/*
 * Shows a date as picker wheels, one per field of the mode, and acts as their data source and
 * delegate. date_ holds the date. apply clamps a date to the bounds, reloads the wheels and turns
 * each wheel to that date's row. Turning a wheel rebuilds the date from its parts and goes through
 * chooseDate, which sends ValueChanged only when the kept date changes. The wheels are attached
 * lazily, from layout, hit testing or moving into a superview, once a shared_ptr owns the picker.
 */
#include "ui/DatePicker.h"

#include <algorithm>
#include <cstdio>

#include "foundation/Calendar.h"
#include "foundation/DateFormatter.h"
#include "foundation/RunLoop.h"
#include "ui/LayoutProperty.h"

namespace ui {

namespace {

using foundation::Calendar;

// Zero-pads to two digits, so 7 becomes "07".
std::string twoDigits(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

// A layout file's date: a day, or a day with hours and minutes.
std::optional<DatePicker::WallTime> readDate(const LayoutJson& value) {
    auto text = LayoutValues::text(value);
    if (!text) return std::nullopt;
    // The date-only pattern is tried first; the first pattern that parses wins.
    for (const char* pattern : {"yyyy-MM-dd", "yyyy-MM-dd HH:mm"}) {
        if (auto date = foundation::DateFormatter(pattern).parse(*text)) return date;
    }
    return std::nullopt;
}

constexpr const char* kDateKind = "a date (\"yyyy-MM-dd\" or \"yyyy-MM-dd HH:mm\")";

}  // namespace

// The default height fits six wheel rows.
DatePicker::DatePicker() : DatePicker(Rect(0, 0, 320, PickerView::kRowHeight * 6)) {}

// Starts at the current wall time of the main run loop's clock; apply runs again once the wheels
// are attached.
DatePicker::DatePicker(Rect frame)
    : Control(frame),
      date_(foundation::RunLoop::main().clock().wallNow()),
      wheels_(std::make_shared<PickerView>(Rect(0, 0, frame.width(), frame.height()))) {
    wheels_->setShowsSelectionIndicator(true);
    apply(date_, false);
}

LayoutType DatePicker::layoutType() {
    using namespace LayoutProperty;
    return {.name = "DatePicker",
            .base = "Control",
            .maker = [] { return std::make_shared<DatePicker>(); },
            .properties = {
                {"datePickerMode",
                 choiceProperty<DatePicker, DatePickerMode>(
                     {{"date", DatePickerMode::Date},
                      {"time", DatePickerMode::Time},
                      {"dateAndTime", DatePickerMode::DateAndTime}},
                     [](DatePicker& p, DatePickerMode m) { p.setDatePickerMode(m); })},
                {"date", property<DatePicker>(readDate, kDateKind,
                                              [](DatePicker& p, WallTime d) { p.setDate(d); })},
                {"minimumDate",
                 property<DatePicker>(readDate, kDateKind,
                                      [](DatePicker& p, WallTime d) { p.setMinimumDate(d); })},
                {"maximumDate",
                 property<DatePicker>(readDate, kDateKind,
                                      [](DatePicker& p, WallTime d) { p.setMaximumDate(d); })},
            }};
}

void DatePicker::attachWheels() {
    // Returns when the wheels already have a superview, or when no shared_ptr owns the picker yet.
    if (wheels_->superview() || weak_from_this().expired()) return;
    // The wheels hold the picker weakly, as they can once a shared_ptr holds it: they read
    // their rows from it from now on, and turn to the date kept meanwhile.
    wheels_->setDataSource(this);
    wheels_->setDelegate(this);
    addSubview(wheels_);
    apply(date_, false);
}

const std::shared_ptr<PickerView>& DatePicker::wheels() {
    attachWheels();
    return wheels_;
}

void DatePicker::layoutSubviews() {
    attachWheels();
    Rect box = bounds();
    // The wheels fill the picker's bounds.
    wheels_->setFrame({box.x(), box.y(), box.width(), box.height()});
    Control::layoutSubviews();
}

Size DatePicker::sizeThatFits(Size size) const {
    return wheels_->sizeThatFits(size);
}

std::shared_ptr<View> DatePicker::hitTest(Point p) {
    attachWheels();
    return Control::hitTest(p);
}

void DatePicker::didMoveToSuperview() {
    attachWheels();
    Control::didMoveToSuperview();
}

// A new mode changes the wheel list, so the wheels are reloaded and then turned to the kept date.
void DatePicker::setDatePickerMode(DatePickerMode mode) {
    mode_ = mode;
    wheels_->reloadAllComponents();
    apply(date_, false);
}

// Setting the date from code sends no ValueChanged; only chooseDate does.
void DatePicker::setDate(WallTime date, bool animated) {
    apply(date, animated);
}

void DatePicker::setMinimumDate(std::optional<WallTime> date) {
    minimum_ = date;
    apply(date_, false);
}

void DatePicker::setMaximumDate(std::optional<WallTime> date) {
    maximum_ = date;
    apply(date_, false);
}

// Returns the date actually kept, which may be a bound rather than the date asked for.
DatePicker::WallTime DatePicker::chooseDate(WallTime date) {
    if (apply(date, true)) sendActions(ControlEvent::ValueChanged);
    return date_;
}

// A date before the minimum becomes the minimum. The maximum is checked last, so it wins when the
// two bounds cross.
DatePicker::WallTime DatePicker::clamp(WallTime date) const {
    if (minimum_ && date < *minimum_) date = *minimum_;
    if (maximum_ && date > *maximum_) date = *maximum_;
    return date;
}

// Returns whether the clamped date differs from the one kept before.
bool DatePicker::apply(WallTime date, bool animated) {
    date = clamp(date);
    bool changed = date != date_;
    date_ = date;
    wheels_->reloadAllComponents();
    auto list = fields();
    for (size_t c = 0; c < list.size(); ++c) {
        // Wheel c shows field c of the mode's list, so rows and components keep the same order.
        wheels_->selectRow(rowFor(list[c]), static_cast<int>(c), animated);
    }
    setNeedsDisplay();
    return changed;
}

std::vector<DatePicker::Field> DatePicker::fields() const {
    switch (mode_) {
        case DatePickerMode::Date:
            return {Field::Year, Field::Month, Field::Day};
        case DatePickerMode::Time:
            return {Field::Hour, Field::Minute};
        case DatePickerMode::DateAndTime:
            return {Field::Year, Field::Month, Field::Day, Field::Hour, Field::Minute};
    }
    return {};
}

// Without a minimum the range starts at 1900, and it is widened to take in the shown year: a shown
// 1850 makes 1850 the first year.
int DatePicker::firstYear() const {
    int shown = Calendar::components(date_).year;
    int first = minimum_ ? Calendar::components(*minimum_).year : 1900;
    return std::min(first, shown);
}

int DatePicker::lastYear() const {
    int shown = Calendar::components(date_).year;
    int last = maximum_ ? Calendar::components(*maximum_).year : 2100;
    return std::max(last, shown);
}

// Month and day are counted from 1, so they are shifted to 0-based rows; the year is an offset
// from firstYear.
int DatePicker::rowFor(Field field) const {
    auto parts = Calendar::components(date_);
    switch (field) {
        case Field::Year:
            return parts.year - firstYear();
        case Field::Month:
            return parts.month - 1;
        case Field::Day:
            return parts.day - 1;
        case Field::Hour:
            return parts.hour;
        case Field::Minute:
            return parts.minute;
    }
    return 0;
}

int DatePicker::numberOfComponents(PickerView&) {
    return static_cast<int>(fields().size());
}

int DatePicker::numberOfRows(PickerView&, int component) {
    auto list = fields();
    if (component < 0 || component >= static_cast<int>(list.size())) return 0;
    switch (list[static_cast<size_t>(component)]) {
        case Field::Year:
            return lastYear() - firstYear() + 1;
        case Field::Month:
            return 12;
        case Field::Day: {
            auto parts = Calendar::components(date_);
            // The day wheel follows the kept month, and apply reloads every wheel, so its length
            // changes with the month.
            return Calendar::daysInMonth(parts.year, parts.month);
        }
        case Field::Hour:
            return 24;
        case Field::Minute:
            return 60;
    }
    return 0;
}

std::string DatePicker::titleForRow(PickerView&, int row, int component) {
    auto list = fields();
    if (component < 0 || component >= static_cast<int>(list.size())) return {};
    switch (list[static_cast<size_t>(component)]) {
        case Field::Year:
            return std::to_string(firstYear() + row);
        case Field::Month:
        case Field::Day:
            return twoDigits(row + 1);
        case Field::Hour:
        case Field::Minute:
            return twoDigits(row);
    }
    return {};
}

void DatePicker::didSelectRow(PickerView&, int row, int component) {
    auto list = fields();
    if (component < 0 || component >= static_cast<int>(list.size())) return;
    auto parts = Calendar::components(date_);
    switch (list[static_cast<size_t>(component)]) {
        case Field::Year:
            parts.year = firstYear() + row;
            break;
        case Field::Month:
            parts.month = row + 1;
            break;
        case Field::Day:
            parts.day = row + 1;
            break;
        case Field::Hour:
            parts.hour = row;
            break;
        case Field::Minute:
            parts.minute = row;
            break;
    }
    // A day past the new month's end is pulled back: day 31 moved to a 30-day month becomes day
    // 30.
    parts.day = std::min(parts.day, Calendar::daysInMonth(parts.year, parts.month));
    auto date =
        Calendar::date(parts.year, parts.month, parts.day, parts.hour, parts.minute, parts.second);
    // When the parts make no valid date, the wheels are left as they are.
    if (!date) return;
    // A wheel turned past a bound springs back to it, as on the phone.
    chooseDate(*date);
}

ViewDescription DatePicker::describe() const {
    // The format pattern follows the mode, so only the fields on the wheels appear in the text.
    const char* pattern = datePickerMode() == DatePickerMode::Date   ? "yyyy-MM-dd"
                          : datePickerMode() == DatePickerMode::Time ? "HH:mm"
                                                                     : "yyyy-MM-dd HH:mm";
    foundation::DateFormatter formatter(pattern);
    std::string shown = formatter.format(date());
    // The bounds say which dates a person can reach.
    std::string text = shown;
    // The text becomes, for example, "yyyy-MM-dd (from yyyy-MM-dd to yyyy-MM-dd)", with one side
    // left out when that bound is unset.
    if (minimumDate() || maximumDate()) {
        text += " (";
        if (minimumDate()) text += "from " + formatter.format(*minimumDate());
        if (minimumDate() && maximumDate()) text += " ";
        if (maximumDate()) text += "to " + formatter.format(*maximumDate());
        text += ")";
    }
    // The wheels are its parts.
    return {.kind = ViewKind::Date,
            .text = text,
            .parts = {shown},
            .readable = {shown},
            .inside = ViewDescription::Inside::Skip,
            .tap = ViewDescription::Tap::Never};
}

}  // namespace ui
