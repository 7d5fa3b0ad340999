#pragma once

#include <string>

// What the invoice row of order submission tells its screen.
class InvoiceCellDelegate {
public:
    virtual ~InvoiceCellDelegate() = default;
    virtual void invoiceIsNeed(bool need) = 0;
    virtual void invoiceTypeChanged(const std::string& label) = 0;
};
