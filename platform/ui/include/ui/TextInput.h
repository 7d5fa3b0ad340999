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
//
// An input method composes text before it types it (pinyin before the member picks the
// characters): that marked text shows after the text, underlined, but is no part of text() and
// no delegate is asked about it; the view's change notification still follows it, as a phone's
// does. Typing commits: the marked text goes and what was typed takes its place. While text is
// marked, the delete key deletes from it and the return key types it as it stands. Editing
// that ends drops it.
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

    virtual const std::string& markedText() const = 0;
    // Shows `composed` as the marked text in place of what was marked (empty: none). A view
    // that is not editing is focused first; answers whether the view shows it.
    virtual bool setMarkedText(const std::string& composed) = 0;
};

}  // namespace ui
