#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "ui/Label.h"
#include "ui/TableViewCell.h"

// One event the member signed up for: its name, place, start and the tag "已报名".
class MyQNActivityTableViewCell : public ui::TableViewCell {
public:
    MyQNActivityTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier);

    void setContentWithDictionary(const nlohmann::json& event);

    std::shared_ptr<ui::Label> titleLable;
    std::shared_ptr<ui::Label> locationLable;
    std::shared_ptr<ui::Label> timeLable;
};
