#pragma once

#include "ui/WeakDelegate.h"

// The sign-out row's button reports to its owner.
class LoginButtonDelegate : public virtual ui::Delegate {
public:
    virtual ~LoginButtonDelegate() = default;
    virtual void login() = 0;
};
