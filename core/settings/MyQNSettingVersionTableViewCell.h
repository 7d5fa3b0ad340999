#pragma once

#include <memory>

#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"

// The settings row without an arrow ("清除缓存"), with a value label on the right that is never
// given a text.
class MyQNSettingVersionTableViewCell : public ui::TableViewCell {
public:
    MyQNSettingVersionTableViewCell() = default;
    static std::shared_ptr<MyQNSettingVersionTableViewCell> create();

    std::shared_ptr<ui::ImageView> headImageView;
    std::shared_ptr<ui::Label> titleLable;
    std::shared_ptr<ui::Label> contentLable;
};
