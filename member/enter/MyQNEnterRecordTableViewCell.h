#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "ui/Label.h"
#include "ui/TableViewCell.h"

// One spending of the member: when, what and how much. Nothing fills it yet.
class MyQNEnterRecordTableViewCell : public ui::TableViewCell {
public:
    MyQNEnterRecordTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier);

    void setDataWithDictionary(const nlohmann::json& record);

    std::shared_ptr<ui::Label> timeLable;
    std::shared_ptr<ui::Label> contentLable;
    std::shared_ptr<ui::Label> priceLable;
};
