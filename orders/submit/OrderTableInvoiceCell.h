#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/widgets/CustomPickerView.h"
#include "orders/submit/InvoiceCellDelegate.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/Switch.h"
#include "ui/TableViewCell.h"

// The invoice row of order submission: its caption and a switch; while the switch is on (160
// pt high) the invoice's title (the booker's name or company) and a drop-down of the invoice
// types below. It keeps no state of the order: it shows what the screen gives it and reports
// the switch and the type picked.
class OrderTableInvoiceCell : public ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "InvoiceCell";
    static constexpr int kButtonTag = 101;

    explicit OrderTableInvoiceCell(std::string reuseIdentifier = kReuseIdentifier);

    // Fills the details: the invoice's title, the types to pick from and the type chosen (the one
    // that will be sent), shown on the drop-down whenever the details show.
    void loadInvoiceDetailViewWithUserName(const std::string& userName,
                                           const std::vector<std::string>& invoiceTypeArray,
                                           const std::shared_ptr<CustomPickerView>& picker,
                                           const std::optional<std::string>& chosenType);
    void invoiceSwitchChange();
    void changeInvoiceType();

    // Also connects the switch and the drop-down (the cell must be held by a shared_ptr).
    void setDelegate(InvoiceCellDelegate* delegate);

    const std::shared_ptr<ui::Label>& invoiceLabel() const { return invoiceLabel_; }
    const std::shared_ptr<ui::Switch>& invoiceSwitch() const { return invoiceSwitch_; }
    const std::shared_ptr<ui::View>& invoiceDetailView() const { return invoiceDetailView_; }
    const std::shared_ptr<ui::Label>& userTypeLabel() const { return userTypeLabel_; }
    const std::shared_ptr<ui::Label>& userNameLabel() const { return userNameLabel_; }
    const std::shared_ptr<ui::Button>& invoiceTypeButton() const { return invoiceTypeButton_; }

private:
    void didPick(int row);

    ui::WeakDelegate<InvoiceCellDelegate> delegate_;
    std::shared_ptr<ui::Label> invoiceLabel_;
    std::shared_ptr<ui::Switch> invoiceSwitch_;
    std::shared_ptr<ui::View> invoiceDetailView_;
    std::shared_ptr<ui::Label> userTypeLabel_;
    std::shared_ptr<ui::Label> userNameLabel_;
    std::shared_ptr<ui::Button> invoiceTypeButton_;
    std::vector<std::string> invoiceTypeArray_;
    std::weak_ptr<CustomPickerView> myPickerView_;
};
