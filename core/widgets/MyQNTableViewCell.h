#pragma once

#include <memory>
#include <string>

#include "ui/Label.h"
#include "ui/TableViewCell.h"

// A row with one centred label across the screen, 50 pt high; the screen that fills it sets
// font, colour and text.
class MyQNTableViewCell : public ui::TableViewCell {
public:
    MyQNTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier);

    std::shared_ptr<ui::Label> contentLable;

private:
    void initSubViews();
};
