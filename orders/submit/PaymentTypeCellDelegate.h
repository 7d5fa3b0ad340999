#pragma once

#include "ui/WeakDelegate.h"

// What the payment-plan row of order submission tells its screen: the plan picked (0 pays at
// once, any other index month by month).
class PaymentTypeCellDelegate : public virtual ui::Delegate {
public:
    virtual ~PaymentTypeCellDelegate() = default;
    virtual void changePaymentTypeWithSelectedTypeNum(int index) = 0;
};
