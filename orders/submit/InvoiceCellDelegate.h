#pragma once

#include <string>
#include "ui/WeakDelegate.h"

// What the invoice row of order submission tells its screen.
class InvoiceCellDelegate : public virtual ui::Delegate {
public:
    virtual ~InvoiceCellDelegate() = default;
    virtual void invoiceIsNeed(bool need) = 0;
    virtual void invoiceTypeChanged(const std::string& label) = 0;
};
