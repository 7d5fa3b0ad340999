/*
 * Starts one PayBill per tap and takes its overlay away once the PayBill reports.
 */
#include "orders/payment/PayingViewController.h"

#include "ui/NavigationController.h"

void PayingViewController::payWithChoice(PayBill::Choice choice) {
    // A fresh PayBill each time, so a new tap replaces the previous one in pay_.
    pay_ = PayBill::create();
    pay_->setDelegate(this);
    payOverlay_ = ui::ProgressHUD::show(view());
    choice.from = shared_from_this();
    pay_->payWithChoice(choice);
}

void PayingViewController::afterPayIsSuccess(bool success) {
    if (payOverlay_) payOverlay_->hide(false);
    // Reset, so a later report finds no overlay left to hide.
    payOverlay_.reset();
    if (!success) return;
    if (auto navigation = navigationController()) navigation->popToRootViewController(true);
}
