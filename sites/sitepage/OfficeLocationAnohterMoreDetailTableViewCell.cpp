/*
 * Lays out the booking row once, in its constructor. The caption starts at x 40, and the arrow
 * sits 40 points from the right edge, centred in the 50-point row height.
 */
#include "sites/sitepage/OfficeLocationAnohterMoreDetailTableViewCell.h"

#include "ui/Screen.h"

OfficeLocationAnohterMoreDetailTableViewCell::OfficeLocationAnohterMoreDetailTableViewCell(
    const std::string& reuseIdentifier)
    : ui::TableViewCell(ui::TableViewCellStyle::Default, reuseIdentifier) {
    double w = ui::Screen::main().width();
    titleLable = std::make_shared<ui::Label>(ui::Rect(40, 0, w - 90, 50));
    contentView()->addSubview(titleLable);
    auto arrow = ui::Image::named("btn_next_icon");
    // A missing arrow picture gives a zero size, so the image view is empty and sits at y 25,
    // which is (50 - 0) / 2.
    ui::Size size = arrow ? arrow->size() : ui::Size{};
    arrowImageView = std::make_shared<ui::ImageView>(
        ui::Rect(w - 40, (50 - size.height) / 2, size.width, size.height));
    arrowImageView->setImage(arrow);
    contentView()->addSubview(arrowImageView);
}
