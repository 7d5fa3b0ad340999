#pragma once

#include "ui/WeakDelegate.h"

// Hears the length-of-stay row: it was opened, or a number of weeks was chosen.
class StayDateCellDelegate : public virtual ui::Delegate {
public:
    virtual ~StayDateCellDelegate() = default;
    virtual void openStayDateCell() = 0;
    virtual void changeStayWeek(int weeks) = 0;
};
