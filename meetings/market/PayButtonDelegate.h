#pragma once

#include "ui/WeakDelegate.h"

// Hears the pay button row. Optional: a delegate that does not take the tap ignores it.
class PayButtonDelegate : public virtual ui::Delegate {
public:
    virtual ~PayButtonDelegate() = default;
    virtual void pay() {}
};
