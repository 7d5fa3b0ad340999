#pragma once

#include "ui/WeakDelegate.h"

// Hears the sign-up row's button.
class SignUpButtonDelegate : public virtual ui::Delegate {
public:
    virtual void signUp() = 0;
};
