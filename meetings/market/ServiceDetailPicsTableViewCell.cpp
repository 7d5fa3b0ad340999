/*
 * Shows a horizontal scroll strip holding one 100-point placeholder picture, whatever the vendor
 * record contains. Each fill removes the previous picture and resets the scroll to its start. The
 * content width is set to the strip's own width, so the strip does not scroll.
 */
#include "meetings/market/ServiceDetailPicsTableViewCell.h"

#include "ui/Screen.h"

ServiceDetailPicsTableViewCell::ServiceDetailPicsTableViewCell()
    : ui::TableViewCell(ui::TableViewCellStyle::Default, "") {
    // Interaction is enabled on the content view so the scroll view inside it can take touches.
    contentView()->setUserInteractionEnabled(true);
    picsScrolllView =
        std::make_shared<ui::ScrollView>(ui::Rect(15, 0, ui::Screen::main().width() - 25, 100));
    picsScrolllView->setShowsHorizontalScrollIndicator(false);
    picsScrolllView->setName("vendorPictures");
    contentView()->addSubview(picsScrolllView);
}

void ServiceDetailPicsTableViewCell::setDataWithDictionary(const nlohmann::json&) {
    // Filling again replaces the picture instead of stacking a second one on it.
    if (picsImageView) picsImageView->removeFromSuperview();
    picsImageView = std::make_shared<ui::ImageView>(ui::Rect(0, 0, 100, 100));
    picsImageView->setImage(ui::Image::named("quorin_activity_placeholder"));
    picsScrolllView->addSubview(picsImageView);
    picsScrolllView->setContentOffset({0, 0});
    picsScrolllView->setContentSize({picsScrolllView->frame().width(), 0});
}
