// How each control describes itself to the driver. Kept in one file: the driver's view of the
// toolkit reads as one table, and the controls' own files stay about drawing and touch.

#include "ui/ViewDescription.h"

#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/NavigationBar.h"
#include "ui/ProgressHUD.h"
#include "ui/Switch.h"
#include "ui/TableViewCell.h"
#include "ui/TapGestureRecognizer.h"
#include "ui/TextField.h"
#include "ui/Utf8.h"

namespace ui {

namespace {

std::string imageNameOf(const ImagePtr& image) {
    return image ? image->name() : "";
}

ViewDescription::Tap tapWhenEnabled(const Control& control) {
    return control.isEnabled() ? ViewDescription::Tap::Acts : ViewDescription::Tap::Disabled;
}

}  // namespace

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
        case ViewKind::Page:
            return "page";
    }
    return "view";
}

ViewDescription::Tap tapOfCaption(const View& view) {
    for (auto& recognizer : view.gestureRecognizers()) {
        if (recognizer->isEnabled() && dynamic_cast<TapGestureRecognizer*>(recognizer.get())) {
            return ViewDescription::Tap::Acts;
        }
    }
    return ViewDescription::Tap::TakesNone;
}

ViewDescription View::describe() const {
    return {};
}

ViewDescription Label::describe() const {
    if (text().empty()) return {.inside = ViewDescription::Inside::Skip};
    return {.kind = ViewKind::Label,
            .text = text(),
            .readable = {text()},
            .inside = ViewDescription::Inside::Skip,
            .tap = tapOfCaption(*this)};
}

ViewDescription Button::describe() const {
    std::string image = imageNameOf(currentImage());
    if (image.empty()) image = imageNameOf(currentBackgroundImage());
    return {.kind = ViewKind::Button,
            .text = currentTitle(),
            .imageName = image,
            .readable = {currentTitle()},
            .inside = ViewDescription::Inside::Skip,
            .tap = tapWhenEnabled(*this)};
}

ViewDescription TextField::describe() const {
    // What the field shows of its text: dots for secure entry.
    std::string value = text();
    if (isSecureTextEntry()) {
        value.clear();
        for (size_t i = Utf8::length(text()); i > 0; --i) value += "\u2022";
    }
    std::string line = placeholder().empty() ? value : placeholder() + ": " + value;
    if (!line.empty() && line.back() == ' ') line.pop_back();
    return {.kind = ViewKind::Field,
            .text = line,
            .parts = {placeholder(), text()},
            .readable = {text().empty() ? placeholder() : value},
            .inside = ViewDescription::Inside::Skip,
            .tap = tapWhenEnabled(*this)};
}

ViewDescription ImageView::describe() const {
    std::string name = imageNameOf(image());
    if (name.empty()) return {};
    // Views laid over a picture are read on their own.
    return {.kind = ViewKind::Image,
            .imageName = name,
            .inside = ViewDescription::Inside::Walk,
            .tap = tapOfCaption(*this)};
}

ViewDescription TableViewCell::describe() const {
    ViewDescription row{.kind = ViewKind::Row,
                        .inside = ViewDescription::Inside::Parts,
                        .tap = ViewDescription::Tap::Acts};
    if (accessoryType() == TableViewCellAccessoryType::Checkmark) row.parts.push_back("\u2713");
    return row;
}

ViewDescription Switch::describe() const {
    std::string state = isOn() ? "on" : "off";
    return {.kind = ViewKind::Switch,
            .text = name().empty() ? state : name() + ": " + state,
            .inside = ViewDescription::Inside::Skip};
}

ViewDescription ProgressHUD::describe() const {
    if (!isShowing()) return {.inside = ViewDescription::Inside::Skip};
    return {.kind = ViewKind::Progress,
            .text = text(),
            .readable = {text()},
            .inside = ViewDescription::Inside::Skip};
}

ViewDescription NavigationBar::describe() const {
    // Read apart, as the screen's first line.
    return {.inside = ViewDescription::Inside::Skip};
}

}  // namespace ui
