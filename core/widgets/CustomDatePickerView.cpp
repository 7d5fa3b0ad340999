/*
 * Builds the date sheet and moves it. Every factory goes through make, which constructs the view
 * and then adds the bar, both buttons and the picker. Showing the sheet stores the block and
 * slides it up, and the buttons slide it back down. The size taken from the first frame sizes
 * every later frame and subview, and dates go in and out as "yyyy-MM-dd" through a fresh formatter
 * each time.
 */
#include "core/widgets/CustomDatePickerView.h"

#include "core/language/Language.h"
#include "core/util/DateFormatterFactory.h"
#include "core/widgets/PrimaryButton.h"
#include "foundation/RunLoop.h"
#include "ui/Screen.h"
#include "ui/WeakCallback.h"

CustomDatePickerView::CustomDatePickerView(ui::Rect frame, ui::Color background)
    : ui::View(frame), pickerViewWidth_(frame.width()), pickerViewHeight_(frame.height()) {
    setBackgroundColor(background);
}

CustomDatePickerView::~CustomDatePickerView() = default;

std::shared_ptr<CustomDatePickerView> CustomDatePickerView::make(ui::Rect frame,
                                                                 ui::Color background) {
    auto sheet = std::make_shared<CustomDatePickerView>(frame, background);
    // The buttons' actions hold the sheet weakly, which needs it shared first.
    sheet->loadDatePickerView();
    return sheet;
}

std::shared_ptr<CustomDatePickerView>
CustomDatePickerView::initCustomDatePickerViewWithDefaultFrame() {
    auto& screen = ui::Screen::main();
    // A 480 pt screen gives about 252.6 pt, and an 812 pt screen about 353 pt.
    double h = screen.height() <= 500 ? screen.height() / 1.9 : screen.height() / 2.3;
    return make(ui::Rect(0, screen.height(), screen.width(), h), ui::Color::white());
}

std::shared_ptr<CustomDatePickerView> CustomDatePickerView::init() {
    auto& screen = ui::Screen::main();
    auto sheet = make(ui::Rect(0, screen.height(), screen.width(), screen.height() / 2.8),
                      ui::Color::clear());
    sheet->setHidden(true);
    return sheet;
}

std::shared_ptr<CustomDatePickerView> CustomDatePickerView::initWithFrame(ui::Rect frame) {
    return make(frame, ui::Color::clear());
}

void CustomDatePickerView::loadDatePickerView() {
    auto bar = std::make_shared<ui::View>(ui::Rect(0, 0, pickerViewWidth_, kBarHeight));
    bar->setBackgroundColor(ui::Color::black());
    addSubview(bar);

    const std::string titles[] = {Language::text(kCancelKey, "Cancel"),
                                  Language::text(kOkKey, "OK")};
    for (int i = 0; i < 2; ++i) {
        auto button =
            PrimaryButton::make(ui::Rect(5 + i * (pickerViewWidth_ - 70), 2, 60, 36), titles[i]);
        button->setTag(kCancelTag + i);
        button->addAction(ui::ControlEvent::TouchUpInside,
                          ui::weakCallback(this, &CustomDatePickerView::toolButtonsAction));
        bar->addSubview(button);
    }

    bookDatePicker_ = std::make_shared<ui::DatePicker>(
        ui::Rect(0, kBarHeight, pickerViewWidth_, pickerViewHeight_ - kBarHeight));
    bookDatePicker_->setBackgroundColor(ui::Color::white());
    bookDatePicker_->setDatePickerMode(ui::DatePickerMode::Date);
    // The minimum is the moment the picker was built, so a sheet kept across days keeps that older
    // bound until setBookDatePickerMinimumDate changes it.
    bookDatePicker_->setMinimumDate(foundation::RunLoop::main().clock().wallNow());
    addSubview(bookDatePicker_);
}

void CustomDatePickerView::setBookDatePickerMinimumDate(const std::optional<std::string>& minimum,
                                                        const std::optional<std::string>& maximum) {
    auto formatter = DateFormatterFactory::dateFormatterFromFormat(kDateFormat);
    // Bounds are read with the same pattern the sheet writes, so a date handed to the block can be
    // passed back as a bound.
    if (minimum) bookDatePicker_->setMinimumDate(formatter.parse(*minimum));
    if (maximum) bookDatePicker_->setMaximumDate(formatter.parse(*maximum));
}

void CustomDatePickerView::dispalyDatePickerViewAndSetAfterSelectDateBlock(DateBlock block) {
    dateBlock_ = std::move(block);
    // With an 812 pt screen, a 353 pt sheet and, for example, 88 pt of top bars, the sheet ends at
    // y 371.
    slideTo(ui::Screen::main().height() - pickerViewHeight_ - ui::Screen::kTopBarsHeight);
}

void CustomDatePickerView::toolButtonsAction(ui::Control& sender) {
    // The block may close the screen that holds the sheet.
    auto keep = shared_from_this();
    if (sender.tag() == kOkTag) {
        slideTo(ui::Screen::main().height());
        std::string date = getBookDatePickerDateString();
        if (dateBlock_) {
            // The block is called through a copy, so it may replace dateBlock_ while it runs.
            auto block = dateBlock_;
            block(date);
        }
    }
    hiddenDatePickerView();
}

void CustomDatePickerView::hiddenDatePickerView() {
    slideTo(ui::Screen::main().height());
}

std::string CustomDatePickerView::getBookDatePickerDateString() const {
    return DateFormatterFactory::dateFormatterFromFormat(kDateFormat)
        .format(bookDatePicker_->date());
}

void CustomDatePickerView::slideTo(double y) {
    // Only y changes; x stays 0 and the size is the one fixed at creation.
    ui::View::animate(kSlideDuration,
                      [&] { setFrame(ui::Rect(0, y, pickerViewWidth_, pickerViewHeight_)); });
}
