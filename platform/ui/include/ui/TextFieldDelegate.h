#pragma once

#include <cstddef>
#include <string>

namespace ui {

class TextField;

// A span of a text in characters (code points), not bytes.
struct TextRange {
    size_t location = 0;
    size_t length = 0;
    bool operator==(const TextRange&) const = default;
};

// What a screen decides about a text field's editing. Every operation is optional: the
// defaults allow everything and ignore the notifications.
class TextFieldDelegate {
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
