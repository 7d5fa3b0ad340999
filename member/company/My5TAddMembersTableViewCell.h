#pragma once

#include <memory>
#include <string>

#include "ui/Label.h"
#include "ui/TableViewCell.h"
#include "ui/TextField.h"

// A row of the add-member form: a caption and a bordered field.
class My5TAddMembersTableViewCell : public ui::TableViewCell {
public:
    My5TAddMembersTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier);

    std::shared_ptr<ui::Label> titleLable;
    std::shared_ptr<ui::TextField> inputTextField;
};
