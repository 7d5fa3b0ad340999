#pragma once

#include <string>

#include "ui/TextField.h"

namespace ui {

// An editable text of several lines. It edits as a text field does (the same keyboard, delegate
// and first-responder slot), but the return key types a line break instead of asking the
// delegate, and the text is drawn wrapped to its width from the top, its end kept in sight.
class TextView : public TextField {
public:
    TextView() { setMultiline(true); }
    explicit TextView(Rect frame) : TextField(frame) { setMultiline(true); }
    std::string typeName() const override { return "TextView"; }

    // Makes "TextView" (with the text field's properties) known to layout files. Idempotent.
    static void registerLayoutTypes();
};

using TextViewPtr = std::shared_ptr<TextView>;

}  // namespace ui
