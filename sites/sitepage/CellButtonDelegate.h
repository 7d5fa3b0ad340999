#pragma once

#include "ui/WeakDelegate.h"

// Hears the fold button of the site page's title row.
class CellButtonDelegate : public virtual ui::Delegate {
public:
    virtual ~CellButtonDelegate() = default;
    virtual void cellButtonAction() = 0;
};
