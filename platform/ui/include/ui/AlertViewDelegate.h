#pragma once

#include "ui/WeakDelegate.h"

namespace ui {

class AlertView;

// What an alert tells its owner about the button that closed it. Held weakly by the alert: an
// alert still queued when its screen goes away reports to no one.
class AlertViewDelegate : public virtual Delegate {
public:
    virtual ~AlertViewDelegate() = default;
    virtual void clickedButtonAtIndex(AlertView& alert, int buttonIndex) = 0;
    // After the alert has left the screen (the next queued alert shows after this).
    virtual void didDismissWithButtonIndex(AlertView&, int /*buttonIndex*/) {}
};

}  // namespace ui
