/*
 * Builds the settings row without an arrow: the shared icon and title, plus a smaller grey value
 * label aligned right.
 */
#include "core/settings/MyQNSettingVersionTableViewCell.h"

#include "core/settings/MyQNSettingTableViewCell.h"
#include "ui/Screen.h"

std::shared_ptr<MyQNSettingVersionTableViewCell> MyQNSettingVersionTableViewCell::create() {
    auto cell = std::make_shared<MyQNSettingVersionTableViewCell>();
    MyQNSettingTableViewCell::addIconAndTitle(*cell, cell->headImageView, cell->titleLable);
    cell->contentLable = std::make_shared<ui::Label>(
        ui::Rect(ui::Screen::main().width() - 115, 0, 80, MyQNSettingTableViewCell::kRowHeight));
    cell->contentLable->setFont(ui::Font::system(13));
    cell->contentLable->setTextColor(ui::Color::gray(0.5));
    cell->contentLable->setTextAlignment(ui::TextAlignment::Right);
    cell->contentView()->addSubview(cell->contentLable);
    return cell;
}
