#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "member/common/StripCard.h"
#include "ui/TableViewCell.h"

// One booked site visit: the site, the visitor, the time and the booking's state.
class MyQNBookTableViewCell : public ui::TableViewCell {
public:
    MyQNBookTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier);

    void setContentWithDictionary(const nlohmann::json& record);

    std::shared_ptr<ui::Label> titleLable;
    std::shared_ptr<ui::Label> nameLable;
    std::shared_ptr<ui::Label> timeLable;
    std::shared_ptr<ui::Label> statuLable;
};
