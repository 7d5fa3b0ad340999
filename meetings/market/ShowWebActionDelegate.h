#pragma once

#include "ui/WeakDelegate.h"

// Hears the web-address row. Optional: a delegate that does not take the tap ignores it.
class ShowWebActionDelegate : public virtual ui::Delegate {
public:
    virtual ~ShowWebActionDelegate() = default;
    virtual void showWebAction() {}
};
