#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ui/Button.h"
#include "ui/DatePicker.h"
#include "ui/View.h"

// A calendar-date sheet under a Cancel/OK bar that slides up from below the screen. OK hands
// the date shown to the block as "yyyy-MM-dd" (Gregorian, ASCII digits, local time zone); either
// button then slides the sheet back below the screen, where it stays unhidden. The picker keeps
// the last date turned to between showings and starts with today as its earliest date.
class CustomDatePickerView : public ui::View {
public:
    static constexpr double kSlideDuration = 0.3;
    static constexpr double kBarHeight = 40;
    static constexpr int kCancelTag = 100;
    static constexpr int kOkTag = 101;
    static constexpr const char* kCancelKey = "toolbutton.cancel.title";
    static constexpr const char* kOkKey = "toolbutton.ok.title";
    static constexpr const char* kDateFormat = "yyyy-MM-dd";

    using DateBlock = std::function<void(const std::string& date)>;

    CustomDatePickerView(ui::Rect frame, ui::Color background);
    ~CustomDatePickerView() override;

    // What screens use: W wide, H / 1.9 high on a screen up to 500 high (else H / 2.3), white,
    // just below the bottom of the screen.
    static std::shared_ptr<CustomDatePickerView> initCustomDatePickerViewWithDefaultFrame();
    // W wide, H / 2.8 high, clear and hidden below the screen.
    static std::shared_ptr<CustomDatePickerView> init();
    // Clear, of the frame's size.
    static std::shared_ptr<CustomDatePickerView> initWithFrame(ui::Rect frame);

    // The sheet's size, fixed at creation: every later frame uses it.
    double pickerViewWidth() const { return pickerViewWidth_; }
    double pickerViewHeight() const { return pickerViewHeight_; }
    const std::shared_ptr<ui::DatePicker>& bookDatePicker() const { return bookDatePicker_; }
    // Handed the day on OK; replaced by each showing that gives its own.
    const DateBlock& dateBlock() const { return dateBlock_; }
    void setDateBlock(DateBlock block) { dateBlock_ = std::move(block); }

    // Bounds as "yyyy-MM-dd": none leaves that bound as it is; a text that is no date (February
    // 30) removes it.
    void setBookDatePickerMinimumDate(const std::optional<std::string>& minimum,
                                      const std::optional<std::string>& maximum);
    // Keeps the block (replacing the last) and slides the sheet up in 0.3 s.
    void dispalyDatePickerViewAndSetAfterSelectDateBlock(DateBlock block);
    // The bar's buttons: OK hands the date to the block; either closes the sheet.
    void toolButtonsAction(ui::Control& sender);
    // Slides the sheet down below the screen in 0.3 s.
    void hiddenDatePickerView();
    // The date shown, as "yyyy-MM-dd".
    std::string getBookDatePickerDateString() const;

private:
    static std::shared_ptr<CustomDatePickerView> make(ui::Rect frame, ui::Color background);
    void loadDatePickerView();
    void slideTo(double y);

    double pickerViewWidth_ = 0;
    double pickerViewHeight_ = 0;
    std::shared_ptr<ui::DatePicker> bookDatePicker_;
    DateBlock dateBlock_;
};
