/*
 * Runs one row of the change-of-phone screen. The layout supplies the field and icon, and
 * awakeFromLayout adds a framed box and the right-hand button. A press checks the row through
 * PhoneChangeCheck, starts the code countdown on row 0, and then tells the screen through the weak
 * delegate. The countdown's display callbacks, set in the constructor, disable the button, put the
 * remaining seconds on its disabled title and enable it again at the end.
 */
#include "core/account/ChangePhoneTableCell.h"

#include "core/account/PhoneChangeCheck.h"
#include "core/alerts/MessageAlert.h"
#include "core/util/QNColor.h"
#include "core/widgets/PrimaryButton.h"
#include "ui/Screen.h"
#include "ui/WeakCallback.h"

ChangePhoneTableCell::ChangePhoneTableCell()
    : countdown_({
          .started = [this] { cellButton->setEnabled(false); },
          .count =
              [this](int count) {
                  // Set only for the disabled state, e.g. "重新获取 59" right after the press; the
                  // enabled title stays as cellForRow set it.
                  cellButton->setTitle("重新获取 " + std::to_string(count),
                                       ui::ControlState::Disabled);
              },
          .finished =
              [this] {
                  cellButton->setEnabled(true);
                  // Restores the font the title was given when the button was made.
                  cellButton->titleLabel()->setFont(ui::Font::system(14));
              },
      }) {
    declareOutlet("changeTextFiled", changeTextFiled);
    declareOutlet("cellImageView", cellImageView);
}

std::shared_ptr<ChangePhoneTableCell> ChangePhoneTableCell::load() {
    return loadFromLayout<ChangePhoneTableCell>(kLayoutName);
}

void ChangePhoneTableCell::awakeFromLayout() {
    double width = ui::Screen::main().width();
    changeTextFiled->setDelegate(this);
    auto box = std::make_shared<ui::View>(ui::Rect(10, 10, width - 20, 46));
    box->setBackgroundColor(ui::Color::white());
    box->setBorder(1, QNColor::borderColor());
    box->setCornerRadius(5);
    box->setClipsToBounds(true);
    box->setUserInteractionEnabled(false);
    contentView()->insertSubview(box, 0);

    // 90 wide and placed at width - 100, so its right edge sits 10 from the screen's edge, level
    // with the box's right end.
    cellButton = PrimaryButton::make(ui::Rect(width - 100, 10, 90, 46));
    cellButton->setName("cellButton");
    cellButton->titleLabel()->setFont(ui::Font::system(14));
    cellButton->addAction(ui::ControlEvent::TouchUpInside,
                          ui::weakCallback(this, &ChangePhoneTableCell::cellButtonAction));
    contentView()->addSubview(cellButton);
    // Brought to the front so that none of the layout's views cover it.
    contentView()->bringSubviewToFront(cellButton);
}

void ChangePhoneTableCell::cellButtonAction() {
    // cellRow comes from the screen's cellForRow, which sets it again on every reuse.
    if (auto problem = PhoneChangeCheck::buttonProblem(cellRow, changeTextFiled->text())) {
        MessageAlert::show(*problem);
        return;
    }
    // The countdown starts before the code is asked for and runs whatever the answer.
    if (cellRow == 0) getNextCodeNeedTime();
    // The delegate is weak, so a screen that is gone gets no call, though the countdown has
    // already started.
    if (auto owner = delegate_.lock()) owner->selectedCellButtonInCellRow(cellRow);
}

void ChangePhoneTableCell::getNextCodeNeedTime() {
    // The timer's action comes back here through a weak callback, so the timer does not keep a
    // released row alive.
    countdown_.step(ui::weakCallback(this, &ChangePhoneTableCell::getNextCodeNeedTime));
}

bool ChangePhoneTableCell::shouldReturn(ui::TextField& field) {
    field.resignFirstResponder();
    return true;
}
