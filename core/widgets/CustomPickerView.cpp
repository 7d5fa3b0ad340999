/*
 * Runs a bottom sheet made of a button bar over a one-column picker. initSubViews builds both and
 * leaves the sheet hidden. setPickerViewDataItems stores the rows, resets the selection to row 0,
 * reloads, unhides and slides the sheet up. The picker's callbacks read the rows and keep number_
 * on the chosen one, and toolViewButton reports that row on OK before sliding the sheet down.
 */
#include "core/widgets/CustomPickerView.h"

#include "ui/Screen.h"
#include "ui/WeakCallback.h"

void CustomPickerView::initSubViews() {
    number_ = 0;
    double width = frame().width();
    double height = frame().height();

    toolview_ = ToolView::create(ui::Rect(0, 0, width, kBarHeight));
    toolview_->setBackgroundColor(ui::Color::black());
    toolview_->setAlpha(0.9);
    // Weak, so that the sheet and its bar do not keep each other alive.
    toolview_->setButtonBlock(ui::weakCallback(this, &CustomPickerView::toolViewButton));
    addSubview(toolview_);

    // The picker fills the frame below the bar; a frame 480 high gives a picker at y 40, 440 high.
    pickerview_ =
        std::make_shared<ui::PickerView>(ui::Rect(0, kBarHeight, width, height - kBarHeight));
    setBackgroundColor(ui::Color::white());
    pickerview_->setDataSource(this);
    pickerview_->setDelegate(this);
    pickerview_->setShowsSelectionIndicator(true);
    pickerview_->setBackgroundColor(ui::Color::white());
    addSubview(pickerview_);

    // Nothing to choose from yet.
    setHidden(true);
}

void CustomPickerView::setPickerViewDataItems(const std::vector<std::string>& items) {
    // An empty list returns before anything changes, so the old rows, selection and position stay.
    if (items.empty()) return;
    number_ = 0;
    yourItems_ = items;
    pickerview_->selectRow(0, 0, false);
    pickerview_->reloadAllComponents();
    setHidden(false);
    double h = ui::Screen::main().height();
    // With a screen 800 high the top lands at 320 minus kTopBarsHeight, so the 480-high frame set
    // by slideTo ends kTopBarsHeight above the bottom.
    slideTo(h - h * 3 / 5 - ui::Screen::kTopBarsHeight);
}

void CustomPickerView::setPickerViewDataItemsAfterSelectOKButtonBlock(
    const std::vector<std::string>& items, RowBlock block) {
    // The block is stored before the empty check, so it is kept even when the list is refused.
    customBlock_ = std::move(block);
    setPickerViewDataItems(items);
}

void CustomPickerView::toolViewButton(ui::Button& button) {
    // The delegate or block may close the screen that holds the sheet.
    auto keep = shared_from_this();
    if (button.tag() == ToolView::kOkTag) {
        if (delegate_) {
            delegate_->selectOKButtonToRow(number_);
        } else if (customBlock_) {
            // The block is copied before the call, so it outlives a replacement of customBlock_
            // made while it runs.
            auto block = customBlock_;
            block(number_);
        }
    }
    // Cancel, or any tag other than OK, only closes.
    hiddenCustomPickerView();
}

void CustomPickerView::hiddenCustomPickerView() {
    slideTo(ui::Screen::main().height() - ui::Screen::kTopBarsHeight);
}

void CustomPickerView::slideTo(double y) {
    double w = ui::Screen::main().width();
    double h = ui::Screen::main().height() * 3 / 5;
    ui::View::animate(kSlideDuration, [&] { setFrame(ui::Rect(0, y, w, h)); });
}

int CustomPickerView::numberOfComponents(ui::PickerView&) {
    return 1;
}

int CustomPickerView::numberOfRows(ui::PickerView&, int) {
    return static_cast<int>(yourItems_.size());
}

std::string CustomPickerView::titleForRow(ui::PickerView&, int row, int) {
    // Rows outside the list get an empty title instead of reading past the vector.
    if (row < 0 || row >= static_cast<int>(yourItems_.size())) return {};
    return yourItems_[static_cast<size_t>(row)];
}

void CustomPickerView::didSelectRow(ui::PickerView&, int row, int) {
    number_ = row;
}
