#pragma once

#include <memory>

#include "core/settings/ChangeButtonDelegate.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"

// A settings row with a small button on the right that reports to its owner. The settings
// screen answers it but makes no such row.
class MyQNSettingNoticeTableViewCell : public ui::TableViewCell {
public:
    MyQNSettingNoticeTableViewCell() = default;
    static std::shared_ptr<MyQNSettingNoticeTableViewCell> create();

    std::shared_ptr<ui::ImageView> headImageView;
    std::shared_ptr<ui::Label> titleLable;
    std::shared_ptr<ui::Button> changeButton;

    void setChangeDelegate(ChangeButtonDelegate* delegate) { changeDelegate_ = delegate; }
    void buttonAction();

private:
    ui::WeakDelegate<ChangeButtonDelegate> changeDelegate_;
};
