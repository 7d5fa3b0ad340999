#pragma once

#include <array>
#include <string>
#include <vector>

#include "orders/BookedOrderData.h"
#include "ui/ViewController.h"

// Order submission: where a finished booking becomes an order. The booking screens make it with
// a plain initialiser, hand it their booking with loadOrderTableViewWithOrderData and push it.
// For now it holds what it was handed and shows its title; the contact, invoice and payment
// rows, the contract and the order itself come with its own work.
class SubmitOrderViewController : public ui::ViewController {
public:
    static constexpr const char* kTitleKey = "orderpage.title";

    // Keeps the booking and writes both amounts as "¥" and the total with two places. Touches
    // no view: the screen builds them when it is shown.
    void loadOrderTableViewWithOrderData(BookedOrderData data);

    const std::vector<nlohmann::json>& orderListArray() const { return data_.orderRows; }
    int64_t totalPriceCents() const { return data_.totalPriceCents; }
    const CheckDateDictionary& checkDateDictionary() const { return data_.checkDateDictionary; }
    // The total amount and the amount payable, as shown.
    const std::array<std::string, 2>& amountPriceArray() const { return amountPriceArray_; }

protected:
    void viewDidLoad() override;

private:
    BookedOrderData data_;
    std::array<std::string, 2> amountPriceArray_;
};
