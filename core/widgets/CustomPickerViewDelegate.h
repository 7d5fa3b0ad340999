#pragma once

#include "ui/WeakDelegate.h"

// Hears the row a member confirmed with OK on a CustomPickerView.
class CustomPickerViewDelegate : public virtual ui::Delegate {
public:
    virtual void selectOKButtonToRow(int row) = 0;
};
