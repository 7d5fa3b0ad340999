#pragma once

#include <memory>
#include <string>

#include "ui/Label.h"
#include "ui/TableViewCell.h"

// The identity document type row of the add-member form: a caption and a box that shows the
// chosen type beside a drop-down mark; a tap on the row opens the type picker.
class MyQNIdentityCardTypeTableViewCell : public ui::TableViewCell {
public:
    static constexpr int kDetailTag = 110;

    MyQNIdentityCardTypeTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier);

    std::shared_ptr<ui::Label> titleLable;
    std::shared_ptr<ui::Label> textDetailLable;
};
