/*
 * Builds the cash-account panel (a centred caption, the balance label to its right and a top-up
 * button below) and passes a tap on that button to the block the owner set. A tap travels from
 * didTapTopUp to buttonAction and then to the block.
 */
#include "orders/balances/MyQNPersonAccountView.h"

#include "core/util/QNColor.h"
#include "orders/balances/BalancePanelViews.h"
#include "ui/Screen.h"
#include "ui/WeakCallback.h"

void MyQNPersonAccountView::initSubViews() {
    auto caption = BalancePanelViews::label({0, 30, 200, 40}, 13, ui::TextAlignment::Center);
    caption->setText(kCaption);
    addSubview(caption);
    // From the caption's right edge to the screen's.
    personAccountLable_ =
        BalancePanelViews::label({200, 30, ui::Screen::main().width() - 200, 40}, 14);
    personAccountLable_->setName("personAccountLable");
    personAccountLable_->setTextColor(QNColor::deepOrangeColor());
    // Flexible width lets the label keep reaching the right edge when the panel's width changes.
    personAccountLable_->setAutoresizingMask(ui::AutoresizingFlexibleWidth);
    addSubview(personAccountLable_);

    // The button gets the screen's width and the panel's height as they are when initSubViews
    // runs.
    topUpButton_ = BalancePanelViews::topUpButton({ui::Screen::main().width(), frame().height()});
    topUpButton_->addAction(ui::ControlEvent::TouchUpInside,
                            ui::weakCallback(this, &MyQNPersonAccountView::didTapTopUp));
    addSubview(topUpButton_);
}

void MyQNPersonAccountView::didTapTopUp(ui::Control& sender) {
    // Only a ui::Button is passed on; a tap from any other kind of control is dropped.
    if (auto* button = dynamic_cast<ui::Button*>(&sender)) buttonAction(*button);
}

void MyQNPersonAccountView::buttonAction(ui::Button& button) {
    // With no block set, a tap does nothing.
    if (topUpBlock_) topUpBlock_(button);
}
