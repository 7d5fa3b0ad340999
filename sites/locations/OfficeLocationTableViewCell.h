#pragma once

#include <memory>

#include <nlohmann/json.hpp>

#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"

// A site of the office-locations list: its picture on a card with the price badge in the
// corner and the name on a dark strip along the bottom. The strip's air readings are laid out
// but fully transparent.
class OfficeLocationTableViewCell : public ui::TableViewCell {
public:
    static constexpr double kRowHeight = 135;
    static constexpr const char* kPlaceholder = "img-picture-1";

    explicit OfficeLocationTableViewCell(const std::string& reuseIdentifier);

    std::shared_ptr<ui::ImageView> theImageView;
    std::shared_ptr<ui::View> titleView;
    std::shared_ptr<ui::Label> nameLable;
    std::shared_ptr<ui::Label> outdoor_pmLable;
    std::shared_ptr<ui::Label> indoor_pmLable;
    std::shared_ptr<ui::Label> priceLable;

    // Fills the row from a site row and the price-type code table.
    void setDataWithDictionary(const nlohmann::json& site, const nlohmann::json& priceTypes);
    // The card alone, without a row's content (a reused row before the price types are known).
    void clear();

private:
    void initSubViews();
};
