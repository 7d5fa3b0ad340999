#pragma once

#include <memory>

#include "ui/Label.h"
#include "ui/Switch.h"
#include "ui/TableViewCell.h"

// The last row of the add-member form: whether the new member administers the company. The
// form reads the switch when it sends.
class My5TAddMembersSetAdministratorTableViewCell : public ui::TableViewCell {
public:
    static constexpr int kSwitchTag = 1000;

    My5TAddMembersSetAdministratorTableViewCell();

    std::shared_ptr<ui::Label> titleLable;
    std::shared_ptr<ui::Switch> setAdministratorSwitch;
};
