#pragma once

#include <string>
#include "ui/WeakDelegate.h"

namespace ui {
class TextField;
}

// What a contact row of order submission tells its screen about its field.
class OrderTableUserInfoCellDelegate : public virtual ui::Delegate {
public:
    virtual ~OrderTableUserInfoCellDelegate() = default;
    virtual void beginChangeTextField(ui::TextField& field) = 0;
    // The field's text when its editing ended, with the row the screen gave the cell.
    virtual void changeInsertTextFiledText(const std::string& text, int row) = 0;
};
