#pragma once

#include "ui/WeakDelegate.h"

class TableMenuCell;

// What a row with a slide-open menu tells the list that holds it: its menu opening (on every
// step of a drag that uncovers it) and shown, closing and hidden, a delete button pressed, and
// every menu button pressed (the row, the button's index).
class MenuActionDelegate : public virtual ui::Delegate {
public:
    virtual ~MenuActionDelegate() = default;
    virtual void tableMenuWillShowInCell(TableMenuCell* cell) = 0;
    virtual void tableMenuDidShowInCell(TableMenuCell* cell) = 0;
    // `cell` may be null: whatever row was open is closed.
    virtual void tableMenuWillHideInCell(TableMenuCell* cell) = 0;
    virtual void tableMenuDidHideInCell(TableMenuCell* cell) = 0;
    virtual void deleteCell(TableMenuCell* cell) = 0;
    virtual void menuChooseIndex(int row, int menuIndexNum) = 0;
};
