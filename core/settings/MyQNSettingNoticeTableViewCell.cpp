/*
 * Builds a settings row with the shared icon and title, plus a button near the right edge. Its tap
 * goes to buttonAction, which calls change on the owner set through setChangeDelegate.
 */
#include "core/settings/MyQNSettingNoticeTableViewCell.h"

#include "core/settings/MyQNSettingTableViewCell.h"
#include "ui/Screen.h"
#include "ui/WeakCallback.h"

std::shared_ptr<MyQNSettingNoticeTableViewCell> MyQNSettingNoticeTableViewCell::create() {
    auto cell = std::make_shared<MyQNSettingNoticeTableViewCell>();
    MyQNSettingTableViewCell::addIconAndTitle(*cell, cell->headImageView, cell->titleLable);
    cell->changeButton =
        std::make_shared<ui::Button>(ui::Rect(ui::Screen::main().width() - 80, 13, 50, 25));
    cell->changeButton->addAction(
        ui::ControlEvent::TouchUpInside,
        ui::weakCallback(cell.get(), &MyQNSettingNoticeTableViewCell::buttonAction));
    cell->contentView()->addSubview(cell->changeButton);
    return cell;
}

void MyQNSettingNoticeTableViewCell::buttonAction() {
    // Only a still-living owner is called.
    if (auto owner = changeDelegate_.lock()) owner->change();
}
