#pragma once

#include "ui/WeakDelegate.h"

// What a row of the change-of-phone screen tells the screen: its button passed the row's
// check.
class ChangePhoneCellDelegate : public virtual ui::Delegate {
public:
    virtual ~ChangePhoneCellDelegate() = default;
    virtual void selectedCellButtonInCellRow(int row) = 0;
};
