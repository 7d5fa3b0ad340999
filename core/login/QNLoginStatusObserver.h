#pragma once

#include "ui/WeakDelegate.h"

// Told when the member signs in or out, or their record is replaced, so that what a shown
// screen says of the sign-in follows at once, not only at its next appearance. Always called on
// the main thread.
class QNLoginStatusObserver : public virtual ui::Delegate {
public:
    virtual ~QNLoginStatusObserver() = default;
    virtual void loginStatusDidChange() = 0;
};
