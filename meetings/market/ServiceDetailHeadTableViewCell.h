#pragma once

#include <memory>

#include <nlohmann/json.hpp>

#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"

// The vendor detail's head: logo, name with the badges after it, and the business line in grey.
class ServiceDetailHeadTableViewCell : public ui::TableViewCell {
public:
    static constexpr double kRowHeight = 130;
    static constexpr const char* kPlaceholder = "quorin_activity_placeholder";

    ServiceDetailHeadTableViewCell();

    std::shared_ptr<ui::ImageView> headImageView;
    std::shared_ptr<ui::Label> titleLable;
    std::shared_ptr<ui::Label> contentLable;
    std::shared_ptr<ui::ImageView> vipImageView;
    std::shared_ptr<ui::ImageView> flagImageView;

    void setDataWithDictionary(const nlohmann::json& vendor);

private:
    void initSubViews();
    // Puts `badge` `gap` points after `after`, centred on the name.
    void placeAfter(ui::ImageView& badge, double after);
};
