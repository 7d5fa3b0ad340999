/*
 * Builds the manager page's header and fills it from the manager's record. The header is a
 * full-width background picture that holds a round portrait and a centred name. initSubViews must
 * run before setDataWithDictionary, because the latter writes into the views the former creates.
 */
#include "member/managers/MainFloorManagerDetailTopView.h"

#include "core/gateway/ServerPath.h"
#include "foundation/Json.h"
#include "member/managers/MainFloorManagerTableViewCell.h"
#include "ui/Image.h"
#include "web/ImageDownloader.h"

void MainFloorManagerDetailTopView::initSubViews() {
    double w = frame().width();
    bgImageView = std::make_shared<ui::ImageView>(bounds());
    bgImageView->setImage(ui::Image::named("index_image~iphone"));
    bgImageView->setAutoresizingMask(ui::AutoresizingFlexibleWidth);
    addSubview(bgImageView);

    // The portrait is 80 square and centred: on a 320-wide view, x = 160 - 40 = 120. A radius of
    // 40 is half the side, so with clipping it shows as a circle.
    headImageView = std::make_shared<ui::ImageView>(ui::Rect(w / 2 - 40, 50, 80, 80));
    headImageView->setCornerRadius(40);
    headImageView->setClipsToBounds(true);
    bgImageView->addSubview(headImageView);

    // The name label shares the portrait's x and width, so it sits centred under it, at y 140, 10
    // below the portrait's bottom at 50 + 80 = 130.
    nameLable = std::make_shared<ui::Label>(ui::Rect(w / 2 - 40, 140, 80, 30));
    nameLable->setTextColor(ui::Color::white());
    nameLable->setFont(ui::Font::system(14));
    nameLable->setTextAlignment(ui::TextAlignment::Center);
    bgImageView->addSubview(nameLable);
}

void MainFloorManagerDetailTopView::setDataWithDictionary(const nlohmann::json& record) {
    auto placeholder = ui::Image::named(MainFloorManagerTableViewCell::kPlaceholder);
    std::string photo = foundation::Json::labelText(record, "manager_photo");
    if (photo.empty()) {
        // With no path, any earlier address is dropped and the placeholder is shown.
        headImageView->setImageUrl("", placeholder);
    } else {
        // The record comes from the managers' list, whose pictures are server paths; a full
        // address is taken as it is.
        bool full = photo.rfind("http://", 0) == 0 || photo.rfind("https://", 0) == 0;
        web::ImageDownloader::shared().setImage(
            headImageView, full ? photo : ServerPath::urlForPath(photo), placeholder);
    }
    nameLable->setText(foundation::Json::labelText(record, "manager_name"));
}
