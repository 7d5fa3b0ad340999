#pragma once

#include "ui/Button.h"

// A button of the member centre's header whose words are labels laid inside it, some within a
// strip of their own (the member's name, a value under its caption), rather than its title. It
// reads as one button with the words of every shown label inside it, in order, so that a
// reader of the screen finds it by any of them.
class HeaderCardButton : public ui::Button {
public:
    using ui::Button::Button;
    ui::ViewDescription describe() const override;
};
