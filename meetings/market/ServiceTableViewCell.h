#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"

// A vendor of the marketplace's list: logo, name with the VIP badge after it, the wallet badge
// in the corner and two lines of summary on a card. The name is narrowed for the badges the
// vendor shows, each time a vendor is shown, so a reused row never keeps another vendor's room.
class ServiceTableViewCell : public ui::TableViewCell {
public:
    static constexpr double kRowHeight = 76;
    static constexpr const char* kPlaceholder = "img-title-bg";

    explicit ServiceTableViewCell(const std::string& reuseIdentifier);

    std::shared_ptr<ui::ImageView> cardImageView;
    std::shared_ptr<ui::ImageView> logoImageView;
    std::shared_ptr<ui::Label> titleLable;
    std::shared_ptr<ui::ImageView> vipImageView;
    std::shared_ptr<ui::ImageView> flagImageView;
    std::shared_ptr<ui::Label> contentLable;

    void setDataWithDictionary(const nlohmann::json& vendor);

private:
    void initSubViews();
    void placeVipAfterTitle();
};
