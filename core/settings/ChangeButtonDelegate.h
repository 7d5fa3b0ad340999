#pragma once

#include "ui/WeakDelegate.h"

// The switch row's button reports to its owner.
class ChangeButtonDelegate : public virtual ui::Delegate {
public:
    virtual ~ChangeButtonDelegate() = default;
    virtual void change() = 0;
};
