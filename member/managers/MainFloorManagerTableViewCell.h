#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"

// One floor manager as a white card on grey: round portrait, name, floor, phone and e-mail.
class MainFloorManagerTableViewCell : public ui::TableViewCell {
public:
    static constexpr const char* kPlaceholder = "img-title-bg";

    MainFloorManagerTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier);

    void setDataWithDictionary(const nlohmann::json& record);

    std::shared_ptr<ui::View> myView;
    std::shared_ptr<ui::ImageView> headImageView;
    std::shared_ptr<ui::Label> nameLable;
    std::shared_ptr<ui::Label> floorManagerLable;
    std::shared_ptr<ui::Label> telephoneLable;
    std::shared_ptr<ui::Label> emailLable;

private:
    void initSubViews();
};
