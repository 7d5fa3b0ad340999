/*
 * Builds the payment-plan row in code. A caption and a drop-down button sit in the top 40 pt, and
 * a hidden 120 pt detail panel below holds the monthly rent and the number of payments.
 * setPaymentCellWithCellTitle fills the row and shows the panel only for installments. setDelegate
 * wires the button to changePaymentType, which hands the plans to the shared picker. didPick then
 * retitles the button and reports the chosen index to the delegate. Both the picker and the
 * delegate are held weakly, so once either is gone the matching step does nothing.
 */
#include "orders/submit/OrderTablePaymentTypeCell.h"

#include "core/util/QNColor.h"
#include "orders/common/OrderRowViews.h"
#include "ui/Screen.h"
#include "ui/WeakCallback.h"

OrderTablePaymentTypeCell::OrderTablePaymentTypeCell(std::string reuseIdentifier)
    : ui::TableViewCell(ui::TableViewCellStyle::Default, std::move(reuseIdentifier)) {
    // The row itself is 40 pt high; the detail panel at y = 40 lies outside it.
    OrderRowViews::sizeToScreen(*this, 40);
    setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    // The standard labels would lie over the row's own views and take their touches.
    textLabel()->setHidden(true);
    // Clipping hides the detail panel unless the table gives the row more than 40 pt of height.
    setClipsToBounds(true);
    double width = ui::Screen::main().width();
    // The value column is 150/320 of the screen width: 150 pt on a 320-pt screen, about 175.8 pt
    // on a 375-pt screen. It sits flush right.
    double c = width * 150 / 320;
    auto& content = *contentView();

    paymentTitleLabel_ = OrderRowViews::caption({15, 10, 60, 20});
    paymentTitleLabel_->setName("paymentTitleLabel");
    content.addSubview(paymentTitleLabel_);
    // The second frame places the arrow 32 pt before the button's right edge, inside the button.
    paymentTypeButton_ = OrderRowViews::dropDown({width - c, 10, c, 20}, {c - 32, 6, 12, 7});
    paymentTypeButton_->setName("paymentTypeButton");
    paymentTypeButton_->setTag(kButtonTag);
    paymentTypeButton_->setAutoresizingMask(ui::AutoresizingFlexibleLeftMargin);
    content.addSubview(paymentTypeButton_);
    content.addSubview(OrderRowViews::line(39, width));

    // The panel starts at y = 40, just under the row's separator at y = 39.
    paymentTypeDetailView_ = std::make_shared<ui::View>(ui::Rect(0, 40, width, 120));
    paymentTypeDetailView_->setAutoresizingMask(ui::AutoresizingFlexibleWidth);
    paymentTypeDetailView_->setHidden(true);
    paymentTypeDetailView_->addSubview(OrderRowViews::caption({15, 10, 120, 20}, "每月租金"));
    paymentTypeDetailView_->addSubview(OrderRowViews::caption({15, 50, 120, 20}, "支付期数"));
    // Captures width and c by reference; the lambda is only called within this constructor.
    auto value = [&](double y, const char* name) {
        auto label = std::make_shared<ui::Label>(ui::Rect(width - c, y, c, 20));
        label->setName(name);
        label->setFont(ui::Font::system(15));
        label->setTextColor(QNColor::labelTextColor());
        label->setTextAlignment(ui::TextAlignment::Center);
        label->setAutoresizingMask(ui::AutoresizingFlexibleLeftMargin);
        paymentTypeDetailView_->addSubview(label);
        return label;
    };
    everyMonthPayPriceLabel_ = value(10, "everyMonthPayPriceLabel");
    installmentsNumLabel_ = value(50, "installmentsNumLabel");
    paymentTypeDetailView_->addSubview(OrderRowViews::line(39, width));
    paymentTypeDetailView_->addSubview(OrderRowViews::line(79, width));
    content.addSubview(paymentTypeDetailView_);
}

void OrderTablePaymentTypeCell::setPaymentCellWithCellTitle(
    const std::string& title, const std::vector<std::string>& paymentTypeArray,
    const std::shared_ptr<CustomPickerView>& picker, bool installments, const Monthly& monthly) {
    myPickerView_ = picker;
    paymentTypeArray_ = paymentTypeArray;
    paymentTitleLabel_->setHidden(false);
    paymentTypeButton_->setHidden(false);
    paymentTitleLabel_->setText(title);
    // Installments show the plan at index 1 and single payment shows index 0. For {"A","B"} with
    // installments the button reads "B"; a shorter list leaves the title empty.
    size_t shown = installments ? 1 : 0;
    paymentTypeButton_->setTitle(shown < paymentTypeArray_.size() ? paymentTypeArray_[shown] : "");
    paymentTypeDetailView_->setHidden(!installments);
    everyMonthPayPriceLabel_->setText(monthly.rent);
    installmentsNumLabel_->setText(monthly.count);
}

void OrderTablePaymentTypeCell::setDelegate(PaymentTypeCellDelegate* delegate) {
    delegate_ = delegate;
    // Clears earlier actions so that calling setDelegate again adds no second handler.
    paymentTypeButton_->removeActions(ui::ControlEvent::TouchUpInside);
    paymentTypeButton_->addAction(
        ui::ControlEvent::TouchUpInside,
        ui::weakCallback(this, &OrderTablePaymentTypeCell::changePaymentType));
}

void OrderTablePaymentTypeCell::hiddenPaymentCell() {
    paymentTitleLabel_->setHidden(true);
    paymentTypeButton_->setHidden(true);
    paymentTypeDetailView_->setHidden(true);
}

void OrderTablePaymentTypeCell::changePaymentType() {
    auto picker = myPickerView_.lock();
    if (!picker) return;
    // A weak callback, so a picker still open after the cell is freed calls nothing.
    picker->setPickerViewDataItemsAfterSelectOKButtonBlock(
        paymentTypeArray_, ui::weakCallback(this, &OrderTablePaymentTypeCell::didPick));
}

void OrderTablePaymentTypeCell::didPick(int row) {
    // Indices outside the list are ignored.
    if (row < 0 || static_cast<size_t>(row) >= paymentTypeArray_.size()) return;
    // Picking the plan shown changes nothing.
    if (paymentTypeArray_[static_cast<size_t>(row)] == paymentTypeButton_->currentTitle()) return;
    paymentTypeButton_->setTitle(paymentTypeArray_[static_cast<size_t>(row)]);
    if (auto delegate = delegate_.lock()) delegate->changePaymentTypeWithSelectedTypeNum(row);
}
