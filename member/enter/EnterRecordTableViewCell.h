#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "ui/Label.h"
#include "ui/TableViewCell.h"

// The member's current stay in a framed box: the contact phone, the access card, and when it
// began and ends.
class EnterRecordTableViewCell : public ui::TableViewCell {
public:
    EnterRecordTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier);

    // A null record (none received yet) shows the captions alone.
    void setDataWithDictionary(const nlohmann::json& record);

    std::shared_ptr<ui::Label> telephoneLable;
    std::shared_ptr<ui::Label> entranceCardNumLable;
    std::shared_ptr<ui::Label> startTimeLable;
    std::shared_ptr<ui::Label> endTimeLable;

private:
    void initSubViews();
};
