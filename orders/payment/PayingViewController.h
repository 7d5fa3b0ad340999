#pragma once

#include <memory>

#include "orders/payment/PayBill.h"
#include "orders/payment/PayBillDelegate.h"
#include "ui/ProgressHUD.h"
#include "ui/ViewController.h"

// A screen that pays a bill (the payment-method screen, the top-up bill's and the order lists'
// pay-way page). Each tap on a way makes a new PayBill (`pay`, the last tap's), with the screen
// as its delegate, and covers the screen with a progress overlay until the PayBill reports: a
// paid bill returns the member to the root of the stack, anything else takes the overlay away
// and leaves the ways for another try. The screen decides what it pays (the bill, the wallet's
// subject and amount) and which ways it lists (PayWays).
class PayingViewController : public ui::ViewController, public PayBillDelegate {
public:
    void afterPayIsSuccess(bool success) final;

    const std::shared_ptr<PayBill>& pay() const { return pay_; }

protected:
    // Pays the bill the way the member chose, from this screen (the card shows over it).
    void payWithChoice(PayBill::Choice choice);

private:
    std::shared_ptr<PayBill> pay_;
    // The overlay of the payment under way, until the PayBill reports.
    std::shared_ptr<ui::ProgressHUD> payOverlay_;
};
