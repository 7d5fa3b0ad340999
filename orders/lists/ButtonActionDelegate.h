#pragma once

#include "ui/Button.h"
#include "ui/IndexPath.h"
#include "ui/WeakDelegate.h"

// What an unfinished order row reports: its cancel button (tag 1) or pay button (tag 2) was
// tapped, with the row's index path.
class ButtonActionDelegate : public virtual ui::Delegate {
public:
    virtual ~ButtonActionDelegate() = default;
    virtual void customButtonAction(ui::Button& button, ui::IndexPath indexPath) = 0;
};

// What a finished order row reports: its cancel button (tag 1) was tapped.
class CompletedButtonActionDelegate : public virtual ui::Delegate {
public:
    virtual ~CompletedButtonActionDelegate() = default;
    virtual void completedCustomButtonAction(ui::Button& button, ui::IndexPath indexPath) = 0;
};
