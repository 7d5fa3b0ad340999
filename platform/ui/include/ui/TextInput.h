#pragma once

#include <cstddef>
#include <string>

namespace ui {

// A span of a text in characters (code points), not bytes.
struct TextRange {
    size_t location = 0;
    size_t length = 0;
    bool operator==(const TextRange&) const = default;
};

// What a keyboard types into: a one-line field or a text view. A window's keys and the test
// driver reach whichever has the keyboard (FirstResponder) through this. Each press asks the
// view's delegate first; the cursor is always at the end of the text.
class TextInput {
public:
    virtual ~TextInput() = default;
    virtual const std::string& text() const = 0;
    // A key press typing `characters`; a view that is not editing is focused first. Answers
    // whether the text changed.
    virtual bool insertText(const std::string& characters) = 0;
    // Types `characters` one key press at a time; answers how many were accepted.
    virtual size_t typeText(const std::string& characters) = 0;
    virtual bool deleteBackward() = 0;
    // The return key: a one-line field asks its delegate whether to end, a text view types a
    // line break.
    virtual void pressReturn() = 0;
    virtual bool isFirstResponder() const = 0;
};

}  // namespace ui
