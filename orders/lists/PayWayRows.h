#pragma once

#include <memory>

#include <nlohmann/json.hpp>

#include "ui/Label.h"
#include "ui/TableViewCell.h"

// The place and lease of the order on the pay-way page (120 high).
class MyQNPayDetailAddressTableViewCell : public ui::TableViewCell {
public:
    static constexpr double kHeight = 120;
    MyQNPayDetailAddressTableViewCell();
    // The name line is the site name before the first "." (empty without one); the place is
    // the whole "order_name".
    void setDataWithDictionary(const nlohmann::json& order);

    std::shared_ptr<ui::Label> nameLable, startLable, endLable, addressLable;
};

// The sums of the pay-way page (80 high): total and payable, both the order's amount, or the
// instalment's bill amount from the list row when the order is paid by instalments.
class MyQNPayDetailSumTableViewCell : public ui::TableViewCell {
public:
    static constexpr double kHeight = 80;
    MyQNPayDetailSumTableViewCell();
    void setIsInstalled(bool installed) { isInstalled_ = installed; }
    bool isInstalled() const { return isInstalled_; }
    // `listRow` may be null (a page opened without its list row).
    void setDataWithDictionary(const nlohmann::json& order, const nlohmann::json* listRow);

    std::shared_ptr<ui::Label> totalLable, payLable;

private:
    bool isInstalled_ = false;
};
