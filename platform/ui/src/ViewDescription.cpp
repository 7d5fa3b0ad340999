// How each control describes itself to the driver. Kept in one file: the driver's view of the
// toolkit reads as one table, and the controls' own files stay about drawing and touch.

#include "ui/ViewDescription.h"

#include <algorithm>
#include <cstdio>

#include "foundation/DateFormatter.h"
#include "ui/Button.h"
#include "ui/CollectionView.h"
#include "ui/DatePicker.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/MapView.h"
#include "ui/NavigationBar.h"
#include "ui/PageControl.h"
#include "ui/PickerView.h"
#include "ui/ProgressHUD.h"
#include "ui/RefreshControl.h"
#include "ui/ScrollView.h"
#include "ui/Switch.h"
#include "ui/TableViewCell.h"
#include "ui/TapGestureRecognizer.h"
#include "ui/TextField.h"
#include "ui/TextView.h"
#include "ui/Utf8.h"

namespace ui {

namespace {

std::string imageNameOf(const ImagePtr& image) {
    return image ? image->name() : "";
}

// A downloaded picture has no name of its own: it goes by the file its address names
// ("http://host/img/banner2.jpg?v=3" is "banner2.jpg").
std::string fileNameOf(const std::string& url) {
    std::string path = url.substr(0, url.find_first_of("?#"));
    auto scheme = path.find("://");
    if (scheme != std::string::npos && path.find('/', scheme + 3) == std::string::npos) return "";
    return path.substr(path.rfind('/') + 1);
}

ViewDescription::Tap tapWhenEnabled(const Control& control) {
    return control.isEnabled() ? ViewDescription::Tap::Acts : ViewDescription::Tap::Disabled;
}

// What an input method is composing, after the text a field reads as.
std::string composing(const std::string& marked) {
    return marked.empty() ? "" : " (composing \"" + marked + "\")";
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
    line += composing(displayMarkedText());
    return {.kind = ViewKind::Field,
            .text = line,
            .parts = {placeholder(), text()},
            .readable = {text().empty() ? placeholder() : value},
            .inside = ViewDescription::Inside::Skip,
            .tap = tapWhenEnabled(*this)};
}

ViewDescription TextView::describe() const {
    // One line for the screen as text; the line breaks a member typed read as blanks.
    std::string line = text();
    std::replace(line.begin(), line.end(), '\n', ' ');
    // What lies on it (a placeholder label) is read on its own.
    return {.kind = ViewKind::Field,
            .text = line + composing(markedText()),
            .parts = {text(), line},
            .readable = {line},
            .inside = ViewDescription::Inside::Walk,
            .tap = isEditable() ? tapWhenEnabled(*this) : ViewDescription::Tap::TakesNone};
}

ViewDescription ImageView::describe() const {
    std::string name = imageNameOf(image());
    if (name.empty() && image()) name = fileNameOf(imageUrl());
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
    return {.kind = mode() == ProgressHUDMode::Text ? ViewKind::Toast : ViewKind::Progress,
            .text = text(),
            .readable = {text()},
            .inside = ViewDescription::Inside::Skip};
}

ViewDescription NavigationBar::describe() const {
    // Read apart, as the screen's first line.
    return {.inside = ViewDescription::Inside::Skip};
}

ViewDescription PickerView::describe() const {
    // "北京 | ▸上海 | 广州": each wheel's rows, the selected one marked; wheels apart by "||".
    ViewDescription picker{.kind = ViewKind::Picker,
                           .inside = ViewDescription::Inside::Skip,
                           .tap = ViewDescription::Tap::Never};
    for (int c = 0; c < numberOfComponents(); ++c) {
        if (c > 0) picker.text += " || ";
        int selected = selectedRow(c);
        for (int r = 0; r < numberOfRows(c); ++r) {
            std::string title = titleForRow(r, c);
            if (r > 0) picker.text += " | ";
            picker.text += (r == selected ? "\u25B8" : "") + title;
            picker.parts.push_back(title);
            picker.readable.push_back(title);
        }
    }
    return picker;
}

ViewDescription DatePicker::describe() const {
    const char* pattern = datePickerMode() == DatePickerMode::Date   ? "yyyy-MM-dd"
                          : datePickerMode() == DatePickerMode::Time ? "HH:mm"
                                                                     : "yyyy-MM-dd HH:mm";
    foundation::DateFormatter formatter(pattern);
    std::string shown = formatter.format(date());
    // The bounds say which dates a person can reach.
    std::string text = shown;
    if (minimumDate() || maximumDate()) {
        text += " (";
        if (minimumDate()) text += "from " + formatter.format(*minimumDate());
        if (minimumDate() && maximumDate()) text += " ";
        if (maximumDate()) text += "to " + formatter.format(*maximumDate());
        text += ")";
    }
    // The wheels are its parts.
    return {.kind = ViewKind::Date,
            .text = text,
            .parts = {shown},
            .readable = {shown},
            .inside = ViewDescription::Inside::Skip,
            .tap = ViewDescription::Tap::Never};
}

ViewDescription PageControl::describe() const {
    if (numberOfPages() == 0 || (hidesForSinglePage() && numberOfPages() == 1)) {
        return {.inside = ViewDescription::Inside::Skip};
    }
    return {.kind = ViewKind::Pages,
            .text = std::to_string(currentPage() + 1) + " of " + std::to_string(numberOfPages()),
            .inside = ViewDescription::Inside::Skip,
            .tap = tapWhenEnabled(*this)};
}

ViewDescription ScrollView::describe() const {
    if (!isPagingEnabled()) return {};
    // The page shown is named by the picture in the middle of it; what else it holds is read
    // on its own.
    ViewDescription pager{.kind = ViewKind::Pager, .tap = tapOfCaption(*this)};
    Rect shown = bounds();
    Point middle{shown.midX(), shown.midY()};
    auto& pages = subviews();
    for (auto page = pages.rbegin(); page != pages.rend(); ++page) {
        const View& view = **page;
        if (view.isHidden() || view.alpha() < 0.01 || !view.frame().contains(middle)) continue;
        std::string picture = view.describe().imageName;
        if (!picture.empty()) {
            pager.imageName = picture;
            break;
        }
    }
    return pager;
}

ViewDescription MapView::describe() const {
    // "39.908658, 116.397627 ±0.020000": the centre and the span of latitude shown; its marks
    // are read on their own.
    auto degrees = [](double value) {
        char text[32];
        std::snprintf(text, sizeof text, "%.6f", value);
        return std::string(text);
    };
    return {.kind = ViewKind::Map,
            .text = degrees(region().center.latitude) + ", " + degrees(region().center.longitude) +
                    " \u00B1" + degrees(region().span.latitudeDelta),
            .inside = ViewDescription::Inside::Walk,
            .tap = isUserInteractionEnabled() ? ViewDescription::Tap::Acts
                                              : ViewDescription::Tap::TakesNone};
}

ViewDescription AnnotationView::describe() const {
    // A mark reads as its title; its call-out, when shown, is read on its own.
    std::string title = annotation() ? annotation()->title() : "";
    std::string subtitle = annotation() ? annotation()->subtitle() : "";
    ViewDescription pin{.kind = ViewKind::Pin,
                        .text = title,
                        .readable = {title},
                        .inside = ViewDescription::Inside::Walk,
                        .tap = ViewDescription::Tap::Acts};
    if (!subtitle.empty()) pin.parts.push_back(subtitle);
    if (isSelected()) pin.parts.push_back("selected");
    return pin;
}

ViewDescription RefreshControl::describe() const {
    // Read only while it shows: pulled into sight, or refreshing.
    std::string title = currentTitle();
    return {.kind = ViewKind::Refresh,
            .text = title,
            .readable = {title},
            .inside = ViewDescription::Inside::Skip,
            .tap = ViewDescription::Tap::Never};
}

ViewDescription CollectionViewCell::describe() const {
    // Read as a row: the texts it holds.
    return {.kind = ViewKind::Row,
            .inside = ViewDescription::Inside::Parts,
            .tap = ViewDescription::Tap::Acts};
}

}  // namespace ui
