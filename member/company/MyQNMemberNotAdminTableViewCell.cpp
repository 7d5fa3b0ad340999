/*
 * Draws a member's card once, in the constructor: a rounded background image inset 10 pt from each
 * screen edge, and an orange strip down its left side carrying the title image. To the right of
 * the strip are three stacked labels. setDataWithDictionary only writes values into those labels;
 * they hold no captions of their own.
 */
#include "member/company/MyQNMemberNotAdminTableViewCell.h"

#include "core/util/QNColor.h"
#include "foundation/Json.h"
#include "ui/ImageView.h"
#include "ui/Screen.h"

MyQNMemberNotAdminTableViewCell::MyQNMemberNotAdminTableViewCell(ui::TableViewCellStyle style,
                                                                 std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)) {
    // The row draws its own caption; the standard label would lie over its parts.
    textLabel()->setHidden(true);
    double width = ui::Screen::main().width();
    auto card = std::make_shared<ui::ImageView>(ui::Rect(10, 5, width - 20, kCardHeight));
    card->setCornerRadius(5);
    card->setClipsToBounds(true);
    card->setImage(ui::Image::named("bg_informationbox"));
    contentView()->addSubview(card);

    // A missing title image leaves a strip only 10 pt wide and moves the labels left to match.
    auto titleImage = ui::Image::named("img_membership_management_title@2x");
    ui::Size titleSize = titleImage ? titleImage->size() : ui::Size{0, 0};
    // The strip runs the full card height and is 10 pt wider than the image, so the image has a 5
    // pt margin on each side.
    auto strip = std::make_shared<ui::View>(ui::Rect(0, 0, titleSize.width + 10, kCardHeight));
    strip->setBackgroundColor(QNColor::deepOrangeColor());
    card->addSubview(strip);
    auto title = std::make_shared<ui::ImageView>(ui::Rect(5, 5, titleSize.width, titleSize.height));
    title->setImage(titleImage);
    strip->addSubview(title);

    // The labels start 5 pt past the strip's right edge and leave 30 pt at the card's right. On a
    // 375 pt screen with a 30 pt title image, x is 45 and the labels are 355 - 45 - 30 = 280 pt
    // wide.
    double x = 5 + titleSize.width + 10;
    double labelWidth = card->frame().width() - x - 30;
    auto makeLabel = [&](double y) {
        auto label = std::make_shared<ui::Label>(ui::Rect(x, y, labelWidth, 30));
        label->setFont(ui::Font::system(13));
        card->addSubview(label);
        return label;
    };
    // The rows are 30 pt apart from y 10, so the last one ends exactly at the 100 pt card height.
    nameLable = makeLabel(10);
    telePhoneLable = makeLabel(40);
    emailLable = makeLabel(70);
}

void MyQNMemberNotAdminTableViewCell::setDataWithDictionary(const nlohmann::json& member) {
    nameLable->setText(foundation::Json::labelText(member, "member_name"));
    telePhoneLable->setText(foundation::Json::labelText(member, "phone"));
    emailLable->setText(foundation::Json::labelText(member, "email"));
}
