/*
 * Builds a floor manager's card inside the cell and fills it from a record. The constructor
 * creates the subviews once. setDataWithDictionary rewrites every label and the portrait on each
 * use, so a reused cell keeps nothing from its previous record. The grey content background around
 * the white rounded card gives each row its border.
 */
#include "member/managers/MainFloorManagerTableViewCell.h"

#include "core/gateway/ServerPath.h"
#include "foundation/Json.h"
#include "member/common/RecordText.h"
#include "ui/Image.h"
#include "ui/Screen.h"
#include "web/ImageDownloader.h"

namespace {
// This is the same grey as the list table's background, so the margins around each card blend into
// the list.
const ui::Color kGrey = ui::Color::rgb(234, 234, 234);
}

MainFloorManagerTableViewCell::MainFloorManagerTableViewCell(ui::TableViewCellStyle style,
                                                             std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)) {
    initSubViews();
    contentView()->setBackgroundColor(kGrey);
}

void MainFloorManagerTableViewCell::initSubViews() {
    double w = ui::Screen::main().width();
    // With x 5 and width w - 5, the card reaches the right edge, and 5 + 95 fills a 100-high row
    // to its bottom. The grey therefore shows only at the left and top.
    myView = std::make_shared<ui::View>(ui::Rect(5, 5, w - 5, 95));
    myView->setBackgroundColor(ui::Color::white());
    myView->setCornerRadius(4);
    myView->setClipsToBounds(true);
    contentView()->addSubview(myView);

    headImageView = std::make_shared<ui::ImageView>(ui::Rect(15, 20, 60, 60));
    // A radius of 30 is half the 60 side, so the clipped portrait is a circle.
    headImageView->setCornerRadius(30);
    headImageView->setClipsToBounds(true);
    myView->addSubview(headImageView);

    // Makes a label with the given frame and font size and adds it to the card. It captures by
    // reference and is used only within this call.
    auto label = [&](ui::Rect frame, double size) {
        auto made = std::make_shared<ui::Label>(frame);
        made->setFont(ui::Font::system(size));
        myView->addSubview(made);
        return made;
    };
    nameLable = label({85, 20, 60, 20}, 14);
    nameLable->setTextColor(ui::Color::rgb(228, 82, 50));
    // The name spans 85 to 145, so the floor name starts at 150 and runs to 150 + (w - 155) = w -
    // 5.
    floorManagerLable = label({150, 20, w - 155, 20}, 13);
    telephoneLable = label({85, 50, w - 90, 15}, 12);
    emailLable = label({85, 65, w - 90, 15}, 12);
}

void MainFloorManagerTableViewCell::setDataWithDictionary(const nlohmann::json& record) {
    auto placeholder = ui::Image::named(kPlaceholder);
    std::string path = foundation::Json::labelText(record, "manager_photo");
    if (path.empty()) {
        // No address to load: the placeholder stays, and a reused card forgets its last one.
        headImageView->setImageUrl("", placeholder);
    } else {
        // Every non-empty value is treated as a server path and expanded by
        // ServerPath::urlForPath.
        web::ImageDownloader::shared().setImage(headImageView, ServerPath::urlForPath(path),
                                                placeholder);
    }
    nameLable->setText(foundation::Json::labelText(record, "manager_name"));
    telephoneLable->setText(RecordText::captioned("联系电话：", record, "manager_tel"));
    emailLable->setText(RecordText::captioned("电子邮箱：", record, "manager_email"));
    floorManagerLable->setText(foundation::Json::labelText(record, "floor_name"));
}
