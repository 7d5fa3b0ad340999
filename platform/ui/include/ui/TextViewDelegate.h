#pragma once

#include <string>

#include "ui/TextInput.h"
#include "ui/WeakDelegate.h"

namespace ui {

class TextView;

// What a screen decides about a text view's editing and hears of its changes. Every operation
// is optional: the defaults allow everything and ignore the notifications.
class TextViewDelegate : public virtual Delegate {
public:
    virtual ~TextViewDelegate() = default;
    virtual bool shouldBeginEditing(TextView&) { return true; }
    virtual void didBeginEditing(TextView&) {}
    virtual bool shouldEndEditing(TextView&) { return true; }
    virtual void didEndEditing(TextView&) {}
    // A key press, a deletion or a line break replacing `range` of the text with `replacement`.
    virtual bool shouldChangeTextInRange(TextView&, TextRange, const std::string&) { return true; }
    // The member changed the text (not when code sets it).
    virtual void didChange(TextView&) {}
};

}  // namespace ui
