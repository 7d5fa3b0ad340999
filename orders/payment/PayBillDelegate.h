#pragma once

#include "ui/WeakDelegate.h"

// The pay screen's side of a payment: told once, when the member closes the payment's result
// alert, whether the bill was paid.
class PayBillDelegate : public virtual ui::Delegate {
public:
    virtual ~PayBillDelegate() = default;
    virtual void afterPayIsSuccess(bool success) = 0;
};
