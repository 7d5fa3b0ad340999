#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/widgets/CustomPickerView.h"
#include "orders/submit/PaymentTypeCellDelegate.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"

// The payment-plan row of order submission: its caption and a drop-down of the plans; for
// monthly payment, 120 pt high, the monthly rent and the number of payments below. It keeps no
// state of the order: it shows what the screen gives it and reports the plan picked.
class OrderTablePaymentTypeCell : public ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "orderPaymentTypeCellId";
    static constexpr int kButtonTag = 101;

    explicit OrderTablePaymentTypeCell(std::string reuseIdentifier = kReuseIdentifier);

    // What the plan's details show: the rent of one month and the number of months.
    struct Monthly {
        std::string rent;   // "¥3333.33"
        std::string count;  // "3 期"
    };
    void setPaymentCellWithCellTitle(const std::string& title,
                                     const std::vector<std::string>& paymentTypeArray,
                                     const std::shared_ptr<CustomPickerView>& picker,
                                     bool installments, const Monthly& monthly);
    void hiddenPaymentCell();
    // The drop-down's action: the picker with the plans.
    void changePaymentType();

    // Also connects the drop-down (the cell must be held by a shared_ptr).
    void setDelegate(PaymentTypeCellDelegate* delegate);

    const std::shared_ptr<ui::Label>& paymentTitleLabel() const { return paymentTitleLabel_; }
    const std::shared_ptr<ui::Button>& paymentTypeButton() const { return paymentTypeButton_; }
    const std::shared_ptr<ui::View>& paymentTypeDetailView() const {
        return paymentTypeDetailView_;
    }
    const std::shared_ptr<ui::Label>& everyMonthPayPriceLabel() const {
        return everyMonthPayPriceLabel_;
    }
    const std::shared_ptr<ui::Label>& installmentsNumLabel() const { return installmentsNumLabel_; }

private:
    void didPick(int row);

    ui::WeakDelegate<PaymentTypeCellDelegate> delegate_;
    std::shared_ptr<ui::Label> paymentTitleLabel_;
    std::shared_ptr<ui::Button> paymentTypeButton_;
    std::shared_ptr<ui::View> paymentTypeDetailView_;
    std::shared_ptr<ui::Label> everyMonthPayPriceLabel_;
    std::shared_ptr<ui::Label> installmentsNumLabel_;
    std::vector<std::string> paymentTypeArray_;
    std::weak_ptr<CustomPickerView> myPickerView_;
};
