/*
 * Backs each change-of-password row: binds the layout's field and icon by outlet name, frames them
 * in a bordered white box, and makes the return key close the keyboard.
 */
#include "core/account/ChangePasswordCell.h"

#include "core/util/QNColor.h"
#include "ui/Screen.h"

ChangePasswordCell::ChangePasswordCell() {
    // These names must match the outlets in the ChangePasswordCell layout file.
    declareOutlet("changeTextFiled", changeTextFiled);
    declareOutlet("cellImageView", cellImageView);
}

std::shared_ptr<ChangePasswordCell> ChangePasswordCell::load() {
    return loadFromLayout<ChangePasswordCell>(kLayoutName);
}

void ChangePasswordCell::awakeFromLayout() {
    changeTextFiled->setDelegate(this);
    auto box = std::make_shared<ui::View>(ui::Rect(10, 10, ui::Screen::main().width() - 20, 46));
    box->setBackgroundColor(ui::Color::white());
    box->setBorder(1, QNColor::borderColor());
    box->setCornerRadius(5);
    box->setClipsToBounds(true);
    // The box sits behind the other views at index 0 and ignores touches, so taps still reach the
    // field.
    box->setUserInteractionEnabled(false);
    contentView()->insertSubview(box, 0);
}

bool ChangePasswordCell::shouldReturn(ui::TextField& field) {
    field.resignFirstResponder();
    return true;
}
