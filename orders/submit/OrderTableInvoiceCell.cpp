/*
 * Builds the invoice row: a 40-pt caption and switch on top, and a 120-pt detail view below them
 * at y 40, hidden until loadInvoiceDetailViewWithUserName shows it. setDelegate connects the
 * switch and the drop-down to invoiceSwitchChange and changeInvoiceType through weak callbacks.
 * changeInvoiceType hands the held picker the type labels, and didPick shows the label picked and
 * reports it to the delegate.
 */
#include "orders/submit/OrderTableInvoiceCell.h"

#include "core/util/QNColor.h"
#include "orders/common/OrderRowViews.h"
#include "ui/Screen.h"
#include "ui/WeakCallback.h"

OrderTableInvoiceCell::OrderTableInvoiceCell(std::string reuseIdentifier)
    : ui::TableViewCell(ui::TableViewCellStyle::Default, std::move(reuseIdentifier)) {
    OrderRowViews::sizeToScreen(*this, 40);
    setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    // The standard labels would lie over the row's own views and take their touches.
    textLabel()->setHidden(true);
    // The details lie below y 40, so clipping keeps them out of view while the row is 40 pt high.
    setClipsToBounds(true);
    double width = ui::Screen::main().width();
    // c is the drop-down's x: 150/320 of the width, 150 pt on a 320-pt screen.
    double c = width * 150 / 320;
    auto& content = *contentView();

    invoiceLabel_ = OrderRowViews::caption({15, 10, 60, 20});
    invoiceLabel_->setName("invoiceLabel");
    content.addSubview(invoiceLabel_);
    invoiceSwitch_ = std::make_shared<ui::Switch>(ui::Rect(width * 250 / 320, 5, 50, 30));
    invoiceSwitch_->setName("invoiceSwitch");
    invoiceSwitch_->setOnTintColor(QNColor::themeColor());
    invoiceSwitch_->setAutoresizingMask(ui::AutoresizingFlexibleLeftMargin);
    content.addSubview(invoiceSwitch_);
    content.addSubview(OrderRowViews::line(39, width));

    invoiceDetailView_ = std::make_shared<ui::View>(ui::Rect(0, 40, width, 120));
    invoiceDetailView_->setAutoresizingMask(ui::AutoresizingFlexibleWidth);
    invoiceDetailView_->setHidden(true);
    userTypeLabel_ = OrderRowViews::caption({15, 10, 60, 20}, "个人");
    userTypeLabel_->setName("userTypeLabel");
    invoiceDetailView_->addSubview(userTypeLabel_);
    userNameLabel_ = OrderRowViews::caption({15, 50, 200, 20});
    userNameLabel_->setName("userNameLabel");
    invoiceDetailView_->addSubview(userNameLabel_);
    invoiceDetailView_->addSubview(OrderRowViews::caption({15, 90, 120, 20}, "发票内容"));
    invoiceTypeButton_ = OrderRowViews::dropDown({c, 90, 150, 20}, {150, 6, 12, 7});
    invoiceTypeButton_->setName("invoiceTypeButton");
    invoiceTypeButton_->setTag(kButtonTag);
    invoiceTypeButton_->titleLabel()->setFont(ui::Font::system(17));
    invoiceDetailView_->addSubview(invoiceTypeButton_);
    for (double y : {39.0, 79.0, 119.0}) {
        invoiceDetailView_->addSubview(OrderRowViews::line(y, width));
    }
    content.addSubview(invoiceDetailView_);
}

void OrderTableInvoiceCell::loadInvoiceDetailViewWithUserName(
    const std::string& userName, const std::vector<std::string>& invoiceTypeArray,
    const std::shared_ptr<CustomPickerView>& picker, const std::optional<std::string>& chosenType) {
    // The picker is held weakly; once it is gone, a tap on the drop-down does nothing.
    myPickerView_ = picker;
    invoiceTypeArray_ = invoiceTypeArray;
    userNameLabel_->setText(userName);
    // The type that will be sent, also when the types came after the switch was turned on or
    // the details show again.
    invoiceTypeButton_->setTitle(chosenType.value_or(""));
    invoiceDetailView_->setHidden(false);
}

void OrderTableInvoiceCell::setDelegate(InvoiceCellDelegate* delegate) {
    delegate_ = delegate;
    // Old actions are removed first, so calling setDelegate again does not add a second handler.
    invoiceSwitch_->removeActions(ui::ControlEvent::ValueChanged);
    invoiceSwitch_->addAction(ui::ControlEvent::ValueChanged,
                              ui::weakCallback(this, &OrderTableInvoiceCell::invoiceSwitchChange));
    invoiceTypeButton_->removeActions(ui::ControlEvent::TouchUpInside);
    invoiceTypeButton_->addAction(
        ui::ControlEvent::TouchUpInside,
        ui::weakCallback(this, &OrderTableInvoiceCell::changeInvoiceType));
}

void OrderTableInvoiceCell::invoiceSwitchChange() {
    // Turning the switch off hides the details here; turning it on does not show them, since only
    // loadInvoiceDetailViewWithUserName unhides them.
    if (!invoiceSwitch_->isOn()) invoiceDetailView_->setHidden(true);
    if (auto delegate = delegate_.lock()) delegate->invoiceIsNeed(invoiceSwitch_->isOn());
}

void OrderTableInvoiceCell::changeInvoiceType() {
    auto picker = myPickerView_.lock();
    // Without a live picker the tap is ignored.
    if (!picker) return;
    picker->setPickerViewDataItemsAfterSelectOKButtonBlock(
        invoiceTypeArray_, ui::weakCallback(this, &OrderTableInvoiceCell::didPick));
}

void OrderTableInvoiceCell::didPick(int row) {
    // A row from the picker outside the labels is ignored, so nothing is shown or reported.
    if (row < 0 || static_cast<size_t>(row) >= invoiceTypeArray_.size()) return;
    const std::string& label = invoiceTypeArray_[static_cast<size_t>(row)];
    invoiceTypeButton_->setTitle(label);
    if (auto delegate = delegate_.lock()) delegate->invoiceTypeChanged(label);
}
