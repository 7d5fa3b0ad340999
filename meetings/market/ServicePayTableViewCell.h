#pragma once

#include <memory>

#include "meetings/market/PayButtonDelegate.h"
#include "ui/Button.h"
#include "ui/TableViewCell.h"

// A row with one "支付" button, reported to its delegate (not owned). No screen shows it yet.
class ServicePayTableViewCell : public ui::TableViewCell {
public:
    // Make rows with create(): the button reaches the row through a weak callback, which needs
    // the row held by a shared_ptr.
    ServicePayTableViewCell();
    static std::shared_ptr<ServicePayTableViewCell> create();

    ui::WeakDelegate<PayButtonDelegate> payDelegate;
    std::shared_ptr<ui::Button> payButton;

    void buttonAction();
};
