#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "core/widgets/LayoutTableViewCell.h"
#include "core/widgets/TwoToneLabel.h"
#include "orders/submit/BookedOrderData.h"
#include "orders/submit/BookingSnapshot.h"
#include "ui/Label.h"

// One booked row of an order, 110 pt high, loaded from its layout file: the site, what was
// booked, the check-in and check-out, the rent and the deposit, each figure after its grey
// caption. A workplace shows its people, class, floor and code with the rent and deposit in "￥";
// a meeting room its capacity and name with what is paid in "¥" and no deposit.
class OrderTableOrderCell : public LayoutTableViewCell {
public:
    static constexpr const char* kLayoutName = "OrderTableOrderCell";
    static constexpr const char* kReuseIdentifier = "orderCell";
    static constexpr double kHeight = 110;

    OrderTableOrderCell();
    static std::shared_ptr<OrderTableOrderCell> load();

    // Fills the row; `booking` says what kind of booking it is and which site it is at.
    void setOrderCellDictionary(const nlohmann::json& row, const CheckDateDictionary& dates,
                                const BookingSnapshot& booking);

    const nlohmann::json& orderCellDictionary() const { return orderCellDictionary_; }

    std::shared_ptr<ui::Label> projectLabel;
    std::shared_ptr<ui::Label> productTypeLabel;
    std::shared_ptr<TwoToneLabel> checkInLabel;
    std::shared_ptr<TwoToneLabel> checkOutLabel;
    std::shared_ptr<TwoToneLabel> rentLabel;
    std::shared_ptr<TwoToneLabel> depositLabel;

    // The caption in grey, then the value in the theme colour, both in the system font of 14.
    static void labelAttributedWithTitle(const std::string& title, const std::string& value,
                                         TwoToneLabel& label);

protected:
    void awakeFromLayout() override;

private:
    void setCaptions(const std::string& gap);

    nlohmann::json orderCellDictionary_;
    std::string checkInTitle_;
    std::string checkOutTitle_;
    std::string rentPriceTitle_;
    std::string depositPriceTitle_;
};
