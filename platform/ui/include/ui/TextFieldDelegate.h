#pragma once

#include <string>

#include "ui/TextInput.h"
#include "ui/WeakDelegate.h"

namespace ui {

class TextField;

// What a screen decides about a text field's editing. Every operation is optional: the
// defaults allow everything and ignore the notifications.
class TextFieldDelegate : public virtual Delegate {
public:
    virtual ~TextFieldDelegate() = default;
    virtual bool shouldBeginEditing(TextField&) { return true; }
    virtual void didBeginEditing(TextField&) {}
    virtual bool shouldEndEditing(TextField&) { return true; }
    virtual void didEndEditing(TextField&) {}
    // A key press or a deletion replacing `range` of the current text with `replacement`.
    virtual bool shouldChangeCharactersInRange(TextField&, TextRange, const std::string&) {
        return true;
    }
    virtual bool shouldClear(TextField&) { return true; }
    virtual bool shouldReturn(TextField&) { return true; }
};

}  // namespace ui
