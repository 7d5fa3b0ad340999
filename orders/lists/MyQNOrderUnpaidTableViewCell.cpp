/*
 * Builds the row for an unfinished order. A white card, full screen width and 10 shorter than the
 * tall row, is laid on the grey row. The base class adds the shared elements to the card, and this
 * class adds a pay button to the right of the cancel button. Taps on either button go to the weak
 * button delegate with the row's index path. The cancel button hides when the record says the
 * order cannot be cancelled.
 */
#include "orders/lists/MyQNOrderUnpaidTableViewCell.h"

#include "ui/Screen.h"

std::shared_ptr<MyQNOrderUnpaidTableViewCell> MyQNOrderUnpaidTableViewCell::create() {
    return std::make_shared<MyQNOrderUnpaidTableViewCell>();
}

MyQNOrderUnpaidTableViewCell::MyQNOrderUnpaidTableViewCell()
    : OrderRowCell(kReuseIdentifier, false) {
    double w = ui::Screen::main().width();
    cardView = std::make_shared<ui::View>(ui::Rect(0, 0, w, kTallHeight - 10));
    cardView->setBackgroundColor(ui::Color::white());
    contentView()->addSubview(cardView);
    initSubViews(*cardView);
    // On unfinished rows the base puts the cancel button at w - 220. With w 375, cancel spans 155
    // to 255 and pay spans 265 to 365.
    payButton =
        makeButton({w - 110, 143.5, 100, 30}, kPayTag, "立即支付", ui::Color::rgb(228, 82, 50));
    payButton->setName("payButton");
    cardView->addSubview(payButton);
}

void MyQNOrderUnpaidTableViewCell::applyCancelPermission(bool cancellable) {
    cancelButton->setHidden(!cancellable);
}

void MyQNOrderUnpaidTableViewCell::buttonAction(ui::Button& button) {
    if (auto delegate = buttonDelegate_.lock()) delegate->customButtonAction(button, indexPath());
}
