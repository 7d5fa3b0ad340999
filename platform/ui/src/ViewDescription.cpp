/*
 * Helpers that turn a view's state into parts of its description. A null image reads as an empty
 * name, and a view kind maps to a lowercase word. A control's tap state follows whether it is
 * enabled, while any other view's tap state follows its gesture recognizers.
 */
#include "ui/ViewDescription.h"

#include "ui/Control.h"
#include "ui/Image.h"
#include "ui/TapGestureRecognizer.h"

namespace ui {

std::string imageNameOf(const ImagePtr& image) {
    return image ? image->name() : "";
}

ViewDescription::Tap tapWhenEnabled(const Control& control) {
    return control.isEnabled() ? ViewDescription::Tap::Acts : ViewDescription::Tap::Disabled;
}

std::string composingSuffix(const std::string& marked) {
    // A marked "ab" gives ` (composing "ab")`, and an empty one gives nothing, so a field that is
    // not composing adds no text.
    return marked.empty() ? "" : " (composing \"" + marked + "\")";
}

const char* kindName(ViewKind kind) {
    switch (kind) {
        case ViewKind::None:
            return "view";
        case ViewKind::Label:
            return "label";
        case ViewKind::Button:
            return "button";
        case ViewKind::Field:
            return "field";
        case ViewKind::Row:
            return "row";
        case ViewKind::Image:
            return "image";
        case ViewKind::Switch:
            return "switch";
        case ViewKind::Progress:
            return "progress";
        case ViewKind::Toast:
            return "toast";
        case ViewKind::Picker:
            return "picker";
        case ViewKind::Date:
            return "date";
        case ViewKind::Pages:
            return "pages";
        case ViewKind::Pager:
            return "pager";
        case ViewKind::Page:
            return "page";
        case ViewKind::Map:
            return "map";
        case ViewKind::Pin:
            return "pin";
        case ViewKind::Refresh:
            return "refresh";
    }
    // Reached for a kind the switch does not list, which is then named like None.
    return "view";
}

ViewDescription::Tap tapOfCaption(const View& view) {
    for (auto& recognizer : view.gestureRecognizers()) {
        // The first enabled tap recognizer decides. A view whose tap recognizers are all disabled
        // reports TakesNone, the same as a view with none.
        if (recognizer->isEnabled() && dynamic_cast<TapGestureRecognizer*>(recognizer.get())) {
            return ViewDescription::Tap::Acts;
        }
    }
    return ViewDescription::Tap::TakesNone;
}

}  // namespace ui
