#pragma once

#include <string>

#include "ui/Button.h"

// A button whose words are labels laid inside it (a check box and its caption, a consent line in
// two colours) rather than its title. It reads as one button with those words, and the picture
// of the first image view inside it, so that a tap can find it by any of them.
class CaptionedButton : public ui::Button {
public:
    using ui::Button::Button;
    ui::ViewDescription describe() const override;
};
