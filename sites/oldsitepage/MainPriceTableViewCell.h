#pragma once

#include <memory>

#include <nlohmann/json.hpp>

#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"

// A floor's weekly prices: a desk block ("办公桌") over a private-office block ("独立办公室"),
// each a caption with its icon and a box with "1人" and the price. Laid out by the first row
// it shows; later rows only change the prices.
class MainPriceTableViewCell : public ui::TableViewCell {
public:
    static constexpr double kRowHeight = 160;
    explicit MainPriceTableViewCell(const std::string& reuseIdentifier)
        : ui::TableViewCell(ui::TableViewCellStyle::Default, reuseIdentifier) {}

    std::shared_ptr<ui::ImageView> deskImageview, deskContentImageview;
    std::shared_ptr<ui::Label> deskLable, deskNumberLable, deskPriceLable;
    std::shared_ptr<ui::ImageView> officeImageview, officeContentImageview;
    std::shared_ptr<ui::Label> officeLable, officeNumberLable, officePriceLable;

    void setDataWithDictionary(const nlohmann::json& row);

private:
    void layOut();
};
