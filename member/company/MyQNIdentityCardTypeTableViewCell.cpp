/*
 * Builds the identity document type row once, in the constructor: a caption on the left and a
 * bordered box to its right. The box holds a right-aligned value label and a drop-down mark at its
 * right end. The box takes no touches, so a tap inside it reaches the row. The value label gets a
 * tag and a name so other code can find it and set the chosen type.
 */
#include "member/company/MyQNIdentityCardTypeTableViewCell.h"

#include "core/util/QNColor.h"
#include "ui/ImageView.h"
#include "ui/Screen.h"

MyQNIdentityCardTypeTableViewCell::MyQNIdentityCardTypeTableViewCell(ui::TableViewCellStyle style,
                                                                     std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)) {
    // The row draws its own caption; the standard label would lie over its parts.
    textLabel()->setHidden(true);
    titleLable = std::make_shared<ui::Label>(ui::Rect(10, 5, 80, 30));
    titleLable->setFont(ui::Font::system(14));
    titleLable->setText("证件类型");
    contentView()->addSubview(titleLable);

    // The box starts at x 95 and stops 15 pt short of the screen edge: on a 375 pt screen it is
    // 265 pt wide.
    double boxWidth = ui::Screen::main().width() - 110;
    auto box = std::make_shared<ui::View>(ui::Rect(95, 5, boxWidth, 30));
    box->setCornerRadius(5);
    box->setBorder(1, QNColor::borderColor());
    box->setUserInteractionEnabled(false);
    contentView()->addSubview(box);

    auto arrow = ui::Image::named("btn_dropbox_icon");
    // Without the image the mark has zero size, and the value label grows by the same amount.
    ui::Size arrowSize = arrow ? arrow->size() : ui::Size{0, 0};
    // The mark sits 10 pt inside the box's right edge and is centred on the box's 30 pt height.
    auto mark = std::make_shared<ui::ImageView>(ui::Rect(boxWidth - 10 - arrowSize.width,
                                                         15 - arrowSize.height / 2, arrowSize.width,
                                                         arrowSize.height));
    mark->setImage(arrow);
    box->addSubview(mark);

    // The label ends 5 pt before the mark: with a 265 pt box and a 20 pt mark, the label spans 5
    // to 230 and the mark 235 to 255.
    textDetailLable =
        std::make_shared<ui::Label>(ui::Rect(5, 0, boxWidth - arrowSize.width - 20, 30));
    textDetailLable->setFont(ui::Font::system(14));
    textDetailLable->setTextAlignment(ui::TextAlignment::Right);
    textDetailLable->setTag(kDetailTag);
    textDetailLable->setName("identityTypeLabel");
    box->addSubview(textDetailLable);
}
