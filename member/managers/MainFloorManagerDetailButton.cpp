/*
 * Builds a two-row contact panel with the telephone above the e-mail. initSubViews makes each row
 * through makeRow and draws separators, and setDataWithDictionary fills the value labels from a
 * manager record. Every row's tap goes through buttonAction to buttonBlock. The frame has to have
 * its width before initSubViews runs, since every row and line is sized from it.
 */
#include "member/managers/MainFloorManagerDetailButton.h"

#include "member/common/RecordText.h"
#include "ui/Image.h"
#include "ui/WeakCallback.h"

void MainFloorManagerDetailButton::initSubViews() {
    // makeRow fills the icon and value fields through its reference arguments, so these members
    // are set as a side effect.
    telePhoneButton = makeRow(0, kTelephone, "icon_kehujingli_phone~iphone", "联系电话",
                              telePhoneImageView, telePhoneLable);
    telePhoneButton->setName("telephoneButton");
    emailButton = makeRow(40, kEmail, "icon_kehujingli_e-mail~iphone", "电子邮箱", emailImageView,
                          emailLable);
    emailButton->setName("emailButton");
    double w = frame().width();
    // Lines at 40 and 80 fall under each of the two 40-point rows.
    for (double y : {40.0, 80.0}) {
        auto line = std::make_shared<ui::View>(ui::Rect(0, y, w, 0.5));
        line->setBackgroundColor(ui::Color::black().withAlpha(0.3));
        line->setAutoresizingMask(ui::AutoresizingFlexibleWidth);
        addSubview(line);
    }
}

std::shared_ptr<ui::Button> MainFloorManagerDetailButton::makeRow(
    double y, int tag, const char* icon, const char* caption,
    std::shared_ptr<ui::ImageView>& iconView, std::shared_ptr<ui::Label>& value) {
    double w = frame().width();
    auto button = std::make_shared<ui::Button>(ui::Rect(0, y, w, 40), ui::ButtonType::Custom);
    // The tag is what tells buttonBlock which row was tapped.
    button->setTag(tag);
    button->setAutoresizingMask(ui::AutoresizingFlexibleWidth);
    button->addAction(ui::ControlEvent::TouchUpInside,
                      ui::weakCallback(this, &MainFloorManagerDetailButton::buttonAction));
    addSubview(button);

    // A 20-point icon at y 10 sits centred in the 40-point row.
    iconView = std::make_shared<ui::ImageView>(ui::Rect(5, 10, 20, 20));
    iconView->setImage(ui::Image::named(icon));
    button->addSubview(iconView);
    auto captionLabel = std::make_shared<ui::Label>(ui::Rect(35, 5, 60, 30));
    captionLabel->setTextAlignment(ui::TextAlignment::Center);
    captionLabel->setFont(ui::Font::system(13));
    captionLabel->setTextColor(ui::Color::gray(0.5));
    captionLabel->setText(caption);
    button->addSubview(captionLabel);
    // The value takes the rest of the row after the 60-wide caption, from 95 to the right edge,
    // and stretches with it.
    value = std::make_shared<ui::Label>(ui::Rect(95, 5, w - 95, 30));
    value->setFont(ui::Font::system(13));
    value->setAutoresizingMask(ui::AutoresizingFlexibleWidth);
    button->addSubview(value);
    return button;
}

void MainFloorManagerDetailButton::setDataWithDictionary(const nlohmann::json& record) {
    telePhoneLable->setText(RecordText::captioned(":", record, "manager_tel"));
    emailLable->setText(RecordText::captioned(":", record, "manager_email"));
}

void MainFloorManagerDetailButton::buttonAction(ui::Control& button) {
    // If no block is set, a tap does nothing.
    if (buttonBlock) buttonBlock(button);
}
