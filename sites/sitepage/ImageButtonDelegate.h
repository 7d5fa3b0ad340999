#pragma once

namespace ui {
class Button;
}

// Hears the fold button of the site page's map row.
class ImageButtonDelegate {
public:
    virtual ~ImageButtonDelegate() = default;
    virtual void imageButtonAction(ui::Button& sender) = 0;
};
