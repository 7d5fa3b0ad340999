/*
 * Builds the settings rows that lead to a screen. The static addIconAndTitle places an icon and a
 * title into any cell, and the other row types share it. create adds that pair plus an arrow
 * image, centred vertically in the 50 pt row.
 */
#include "core/settings/MyQNSettingTableViewCell.h"

#include "ui/Screen.h"

std::shared_ptr<MyQNSettingTableViewCell> MyQNSettingTableViewCell::create(
    ui::TableViewCellStyle style, std::string reuseIdentifier) {
    auto cell = std::make_shared<MyQNSettingTableViewCell>(style, std::move(reuseIdentifier));
    addIconAndTitle(*cell, cell->headImageView, cell->titleLable);
    auto arrow = ui::Image::named("btn_next_icon");
    // When the image cannot be loaded, the arrow keeps an 8 × 13 frame with no picture.
    ui::Size size = arrow ? arrow->size() : ui::Size{8, 13};
    cell->arrowImageView = std::make_shared<ui::ImageView>(ui::Rect(
        ui::Screen::main().width() - 40, (kRowHeight - size.height) / 2, size.width, size.height));
    cell->arrowImageView->setImage(arrow);
    cell->contentView()->addSubview(cell->arrowImageView);
    return cell;
}

void MyQNSettingTableViewCell::addIconAndTitle(ui::TableViewCell& cell,
                                               std::shared_ptr<ui::ImageView>& icon,
                                               std::shared_ptr<ui::Label>& title) {
    icon = std::make_shared<ui::ImageView>(ui::Rect(40, 13, 25, 25));
    icon->setContentMode(ui::ContentMode::ScaleToFill);
    cell.contentView()->addSubview(icon);
    // The title starts 20 pt after the icon's right edge: 40 + 25 + 20 = 85, and it spans the full
    // row height.
    title = std::make_shared<ui::Label>(ui::Rect(icon->frame().maxX() + 20, 0, 150, kRowHeight));
    cell.contentView()->addSubview(title);
}
