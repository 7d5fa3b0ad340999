#pragma once

#include "ui/WeakDelegate.h"

// Hears the open/close button of an older booking row, with the section the row stands for.
class OfficeCellDelegate : public virtual ui::Delegate {
public:
    virtual ~OfficeCellDelegate() = default;
    virtual void selectOfficeCellSwitchButtonWithSection(int section) = 0;
};
