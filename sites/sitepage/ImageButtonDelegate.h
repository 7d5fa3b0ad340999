#pragma once

#include "ui/WeakDelegate.h"

namespace ui {
class Button;
}

// Hears the fold button of the site page's map row.
class ImageButtonDelegate : public virtual ui::Delegate {
public:
    virtual ~ImageButtonDelegate() = default;
    virtual void imageButtonAction(ui::Button& sender) = 0;
};
