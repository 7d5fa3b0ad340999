#pragma once

#include <memory>
#include <string>

#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"

// A row of the settings list that opens a screen: an icon, the title 20 pt right of it and an
// arrow near the right edge, in a 50 pt row.
class MyQNSettingTableViewCell : public ui::TableViewCell {
public:
    static constexpr double kRowHeight = 50;

    MyQNSettingTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
        : ui::TableViewCell(style, std::move(reuseIdentifier)) {}
    static std::shared_ptr<MyQNSettingTableViewCell> create(ui::TableViewCellStyle style,
                                                            std::string reuseIdentifier);

    // The icon (40, 13, 25, 25) and the title (85, 0, 150, 50) every settings row has.
    static void addIconAndTitle(ui::TableViewCell& cell, std::shared_ptr<ui::ImageView>& icon,
                                std::shared_ptr<ui::Label>& title);

    std::shared_ptr<ui::ImageView> headImageView;
    std::shared_ptr<ui::Label> titleLable;
    std::shared_ptr<ui::ImageView> arrowImageView;
};
