#include "ui/ViewFactory.h"

#include "ui/TableView.h"

#include "ui/Button.h"
#include "ui/DatePicker.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/LayoutProperty.h"
#include "ui/LayoutValues.h"
#include "ui/PageControl.h"
#include "ui/PickerView.h"
#include "ui/ScrollView.h"
#include "ui/Switch.h"
#include "ui/TextField.h"
#include "ui/TextView.h"

namespace ui {

namespace {

using namespace LayoutProperty;
using Setter = ViewFactory::Setter;
using Problem = std::optional<std::string>;

Problem imageProblem(const LayoutJson& value) {
    if (!value.is_string()) return "expected an image name";
    return "no image named \"" + value.get<std::string>() + "\"";
}

Setter imageProperty(std::function<void(View&, ImagePtr)> apply) {
    return [apply](View& view, const LayoutJson& value) -> Problem {
        auto image = LayoutValues::image(value);
        if (!image) return imageProblem(value);
        apply(view, std::move(image));
        return std::nullopt;
    };
}

// A button value given alone (the Normal state) or per state: {"normal": ..., "selected": ...}.
template <class T>
Setter perState(std::function<std::optional<T>(const LayoutJson&)> read, std::string expected,
                std::function<void(Button&, T, ControlState)> apply) {
    return [read, expected, apply](View& view, const LayoutJson& value) -> Problem {
        auto button = dynamic_cast<Button*>(&view);
        if (!button) return "does not apply to a " + view.typeName();
        if (!value.is_object()) {
            auto parsed = read(value);
            if (!parsed) return "expected " + expected;
            apply(*button, *parsed, ControlState::Normal);
            return std::nullopt;
        }
        for (const auto& [key, item] : value.items()) {
            auto state = LayoutValues::controlState(key);
            if (!state) {
                return "unknown state \"" + key + "\" (normal, highlighted, selected or disabled)";
            }
            auto parsed = read(item);
            if (!parsed) return "state \"" + key + "\": expected " + expected;
            apply(*button, *parsed, *state);
        }
        return std::nullopt;
    };
}

Setter perStateImage(std::function<void(Button&, ImagePtr, ControlState)> apply) {
    return [apply](View& view, const LayoutJson& value) -> Problem {
        auto button = dynamic_cast<Button*>(&view);
        if (!button) return "does not apply to a " + view.typeName();
        if (!value.is_object()) {
            auto image = LayoutValues::image(value);
            if (!image) return imageProblem(value);
            apply(*button, std::move(image), ControlState::Normal);
            return std::nullopt;
        }
        for (const auto& [key, item] : value.items()) {
            auto state = LayoutValues::controlState(key);
            if (!state) return "unknown state \"" + key + "\"";
            auto image = LayoutValues::image(item);
            if (!image) return "state \"" + key + "\": " + *imageProblem(item);
            apply(*button, std::move(image), *state);
        }
        return std::nullopt;
    };
}

void registerView(ViewFactory& f) {
    f.registerType("View", "", [] { return View::make(); });
    f.registerProperty(
        "View", "frame",
        property<View>(kRect, "[x, y, width, height]", [](View& v, Rect r) { v.setFrame(r); }));
    f.registerProperty(
        "View", "backgroundColor",
        property<View>(kColor, kColorKind, [](View& v, Color c) { v.setBackgroundColor(c); }));
    f.registerProperty("View", "alpha", property<View>(kNumber, "a number", [](View& v, double a) {
                           v.setAlpha(a);
                       }));
    f.registerProperty(
        "View", "hidden",
        property<View>(kBool, "true or false", [](View& v, bool b) { v.setHidden(b); }));
    f.registerProperty(
        "View", "tag",
        property<View>(kInteger, "a whole number", [](View& v, int t) { v.setTag(t); }));
    f.registerProperty(
        "View", "clipsToBounds",
        property<View>(kBool, "true or false", [](View& v, bool b) { v.setClipsToBounds(b); }));
    f.registerProperty(
        "View", "cornerRadius",
        property<View>(kNumber, "a number", [](View& v, double r) { v.setCornerRadius(r); }));
    f.registerProperty("View", "borderWidth",
                       property<View>(kNumber, "a number",
                                      [](View& v, double w) { v.setBorder(w, v.borderColor()); }));
    f.registerProperty("View", "borderColor",
                       property<View>(kColor, kColorKind,
                                      [](View& v, Color c) { v.setBorder(v.borderWidth(), c); }));
    f.registerProperty(
        "View", "autoresizingMask",
        property<View>([](const LayoutJson& v) { return LayoutValues::autoresizingMask(v); },
                       "a list of \"flexibleLeftMargin\", \"flexibleWidth\", "
                       "\"flexibleRightMargin\", \"flexibleTopMargin\", \"flexibleHeight\", "
                       "\"flexibleBottomMargin\" (each once)",
                       [](View& v, unsigned m) { v.setAutoresizingMask(m); }));
    f.registerProperty("View", "autoresizesSubviews",
                       property<View>(kBool, "true or false",
                                      [](View& v, bool b) { v.setAutoresizesSubviews(b); }));
    f.registerProperty("View", "userInteractionEnabled",
                       property<View>(kBool, "true or false",
                                      [](View& v, bool b) { v.setUserInteractionEnabled(b); }));
}

void registerLabel(ViewFactory& f) {
    f.registerType("Label", "View", [] { return View::make<Label>(); });
    f.registerProperty(
        "Label", "text",
        property<Label>(kText, "a text", [](Label& v, std::string t) { v.setText(std::move(t)); }));
    f.registerProperty("Label", "font", property<Label>(kFont, kFontKind, [](Label& v, Font t) {
                           v.setFont(std::move(t));
                       }));
    f.registerProperty(
        "Label", "textColor",
        property<Label>(kColor, kColorKind, [](Label& v, Color c) { v.setTextColor(c); }));
    f.registerProperty("Label", "textAlignment",
                       property<Label>(kAlignment, kAlignmentKind,
                                       [](Label& v, TextAlignment a) { v.setTextAlignment(a); }));
    f.registerProperty("Label", "numberOfLines",
                       property<Label>(kInteger, "a whole number",
                                       [](Label& v, int n) { v.setNumberOfLines(n); }));
    f.registerProperty("Label", "lineBreakMode",
                       property<Label>(kLineBreak,
                                       "a line break mode (\"wordWrap\", \"charWrap\", \"clip\", "
                                       "\"truncateHead\", \"truncateTail\", \"truncateMiddle\")",
                                       [](Label& v, LineBreakMode m) { v.setLineBreakMode(m); }));
    f.registerProperty("Label", "adjustsFontSizeToFitWidth",
                       property<Label>(kBool, "true or false", [](Label& v, bool b) {
                           v.setAdjustsFontSizeToFitWidth(b);
                       }));
    f.registerProperty("Label", "minimumScaleFactor",
                       property<Label>(kNumber, "a number",
                                       [](Label& v, double s) { v.setMinimumScaleFactor(s); }));
}

void registerImageView(ViewFactory& f) {
    f.registerType("ImageView", "View", [] { return View::make<ImageView>(); });
    f.registerProperty("ImageView", "image", imageProperty([](View& v, ImagePtr i) {
                           static_cast<ImageView&>(v).setImage(std::move(i));
                       }));
    f.registerProperty("ImageView", "highlightedImage", imageProperty([](View& v, ImagePtr i) {
                           static_cast<ImageView&>(v).setHighlightedImage(std::move(i));
                       }));
    f.registerProperty("ImageView", "contentMode",
                       choiceProperty<ContentMode>({{"scaleToFill", ContentMode::ScaleToFill},
                                                    {"aspectFit", ContentMode::AspectFit},
                                                    {"aspectFill", ContentMode::AspectFill},
                                                    {"center", ContentMode::Center}},
                                                   [](View& v, ContentMode m) {
                                                       static_cast<ImageView&>(v).setContentMode(m);
                                                   }));
}

void registerControls(ViewFactory& f) {
    f.registerType("Control", "View", [] { return View::make<Control>(); });
    f.registerProperty(
        "Control", "enabled",
        property<Control>(kBool, "true or false", [](Control& v, bool b) { v.setEnabled(b); }));
    f.registerProperty(
        "Control", "selected",
        property<Control>(kBool, "true or false", [](Control& v, bool b) { v.setSelected(b); }));

    f.registerType("Button", "Control", [] { return View::make<Button>(); });
    f.registerProperty(
        "Button", "title",
        perState<std::string>(kText, "a text", [](Button& b, std::string t, ControlState s) {
            b.setTitle(std::move(t), s);
        }));
    f.registerProperty("Button", "titleColor",
                       perState<Color>(kColor, kColorKind, [](Button& b, Color c, ControlState s) {
                           b.setTitleColor(c, s);
                       }));
    f.registerProperty("Button", "image", perStateImage([](Button& b, ImagePtr i, ControlState s) {
                           b.setImage(std::move(i), s);
                       }));
    f.registerProperty("Button", "backgroundImage",
                       perStateImage([](Button& b, ImagePtr i, ControlState s) {
                           b.setBackgroundImage(std::move(i), s);
                       }));
    f.registerProperty("Button", "font", property<Button>(kFont, kFontKind, [](Button& b, Font t) {
                           b.titleLabel()->setFont(std::move(t));
                           b.setNeedsLayout();
                       }));
    // A title that may not fit (a countdown, a longer language) shrinks instead of being cut.
    f.registerProperty("Button", "adjustsFontSizeToFitWidth",
                       property<Button>(kBool, "true or false", [](Button& b, bool on) {
                           b.titleLabel()->setAdjustsFontSizeToFitWidth(on);
                       }));
    f.registerProperty("Button", "minimumScaleFactor",
                       property<Button>(kNumber, "a number", [](Button& b, double factor) {
                           b.titleLabel()->setMinimumScaleFactor(factor);
                       }));
    f.registerProperty("Button", "textAlignment",
                       property<Button>(kAlignment, kAlignmentKind, [](Button& b, TextAlignment a) {
                           b.titleLabel()->setTextAlignment(a);
                       }));
    f.registerProperty(
        "Button", "contentEdgeInsets",
        property<Button>(kInsets, "[top, left, bottom, right]",
                         [](Button& b, EdgeInsets e) { b.setContentEdgeInsets(e); }));
    f.registerProperty("Button", "titleEdgeInsets",
                       property<Button>(kInsets, "[top, left, bottom, right]",
                                        [](Button& b, EdgeInsets e) { b.setTitleEdgeInsets(e); }));
    f.registerProperty("Button", "imageEdgeInsets",
                       property<Button>(kInsets, "[top, left, bottom, right]",
                                        [](Button& b, EdgeInsets e) { b.setImageEdgeInsets(e); }));

    f.registerType("TextView", "Control", [] { return View::make<TextView>(); });
    f.registerProperty("TextView", "text",
                       property<TextView>(kText, "a text", [](TextView& v, std::string t) {
                           v.setText(std::move(t));
                       }));
    f.registerProperty("TextView", "font",
                       property<TextView>(kFont, kFontKind,
                                          [](TextView& v, Font t) { v.setFont(std::move(t)); }));
    f.registerProperty(
        "TextView", "textColor",
        property<TextView>(kColor, kColorKind, [](TextView& v, Color c) { v.setTextColor(c); }));
    f.registerProperty(
        "TextView", "textAlignment",
        property<TextView>(kAlignment, kAlignmentKind,
                           [](TextView& v, TextAlignment a) { v.setTextAlignment(a); }));
    f.registerProperty("TextView", "editable",
                       property<TextView>(kBool, "true or false",
                                          [](TextView& v, bool b) { v.setEditable(b); }));

    f.registerType("TextField", "Control", [] { return View::make<TextField>(); });
    f.registerProperty("TextField", "text",
                       property<TextField>(kText, "a text", [](TextField& v, std::string t) {
                           v.setText(std::move(t));
                       }));
    f.registerProperty("TextField", "placeholder",
                       property<TextField>(kText, "a text", [](TextField& v, std::string t) {
                           v.setPlaceholder(std::move(t));
                       }));
    f.registerProperty("TextField", "font",
                       property<TextField>(kFont, kFontKind,
                                           [](TextField& v, Font t) { v.setFont(std::move(t)); }));
    f.registerProperty(
        "TextField", "textColor",
        property<TextField>(kColor, kColorKind, [](TextField& v, Color c) { v.setTextColor(c); }));
    f.registerProperty(
        "TextField", "textAlignment",
        property<TextField>(kAlignment, kAlignmentKind,
                            [](TextField& v, TextAlignment a) { v.setTextAlignment(a); }));
    f.registerProperty("TextField", "secureTextEntry",
                       property<TextField>(kBool, "true or false",
                                           [](TextField& v, bool b) { v.setSecureTextEntry(b); }));
    f.registerProperty(
        "TextField", "keyboardType",
        choiceProperty<KeyboardType>(
            {{"default", KeyboardType::Default},
             {"ascii", KeyboardType::ASCIICapable},
             {"number", KeyboardType::NumberPad},
             {"phone", KeyboardType::PhonePad},
             {"decimal", KeyboardType::DecimalPad},
             {"email", KeyboardType::EmailAddress},
             {"url", KeyboardType::URL}},
            [](View& v, KeyboardType k) { static_cast<TextField&>(v).setKeyboardType(k); }));
    f.registerProperty(
        "TextField", "returnKeyType",
        choiceProperty<ReturnKeyType>(
            {{"default", ReturnKeyType::Default},
             {"go", ReturnKeyType::Go},
             {"next", ReturnKeyType::Next},
             {"done", ReturnKeyType::Done},
             {"search", ReturnKeyType::Search},
             {"send", ReturnKeyType::Send},
             {"join", ReturnKeyType::Join}},
            [](View& v, ReturnKeyType k) { static_cast<TextField&>(v).setReturnKeyType(k); }));
    f.registerProperty(
        "TextField", "clearButtonMode",
        choiceProperty<ViewMode>(
            {{"never", ViewMode::Never},
             {"whileEditing", ViewMode::WhileEditing},
             {"unlessEditing", ViewMode::UnlessEditing},
             {"always", ViewMode::Always}},
            [](View& v, ViewMode m) { static_cast<TextField&>(v).setClearButtonMode(m); }));
    f.registerProperty(
        "TextField", "borderStyle",
        choiceProperty<TextBorderStyle>(
            {{"none", TextBorderStyle::None},
             {"line", TextBorderStyle::Line},
             {"bezel", TextBorderStyle::Bezel},
             {"roundedRect", TextBorderStyle::RoundedRect}},
            [](View& v, TextBorderStyle s) { static_cast<TextField&>(v).setBorderStyle(s); }));

    f.registerType("PageControl", "Control", [] { return View::make<PageControl>(); });
    f.registerProperty("PageControl", "numberOfPages",
                       property<PageControl>(kInteger, "a whole number",
                                             [](PageControl& v, int n) { v.setNumberOfPages(n); }));
    f.registerProperty("PageControl", "currentPage",
                       property<PageControl>(kInteger, "a whole number",
                                             [](PageControl& v, int n) { v.setCurrentPage(n); }));
    f.registerProperty("PageControl", "hidesForSinglePage",
                       property<PageControl>(kBool, "true or false", [](PageControl& v, bool b) {
                           v.setHidesForSinglePage(b);
                       }));
    f.registerProperty("PageControl", "pageIndicatorTintColor",
                       property<PageControl>(kColor, kColorKind, [](PageControl& v, Color c) {
                           v.setPageIndicatorTintColor(c);
                       }));
    f.registerProperty("PageControl", "currentPageIndicatorTintColor",
                       property<PageControl>(kColor, kColorKind, [](PageControl& v, Color c) {
                           v.setCurrentPageIndicatorTintColor(c);
                       }));

    f.registerType("Switch", "Control", [] { return View::make<Switch>(); });
    f.registerProperty(
        "Switch", "on",
        property<Switch>(kBool, "true or false", [](Switch& v, bool b) { v.setOn(b); }));
    f.registerProperty(
        "Switch", "onTintColor",
        property<Switch>(kColor, kColorKind, [](Switch& v, Color c) { v.setOnTintColor(c); }));
}

void registerScrollView(ViewFactory& f) {
    f.registerType("ScrollView", "View", [] { return View::make<ScrollView>(); });
    f.registerProperty("ScrollView", "contentSize",
                       property<ScrollView>(kSize, "[width, height]",
                                            [](ScrollView& v, Size s) { v.setContentSize(s); }));
    f.registerProperty("ScrollView", "contentOffset",
                       property<ScrollView>(kPoint, "[x, y]",
                                            [](ScrollView& v, Point p) { v.setContentOffset(p); }));
    f.registerProperty(
        "ScrollView", "contentInset",
        property<ScrollView>(kInsets, "[top, left, bottom, right]",
                             [](ScrollView& v, EdgeInsets e) { v.setContentInset(e); }));
    f.registerProperty("ScrollView", "pagingEnabled",
                       property<ScrollView>(kBool, "true or false",
                                            [](ScrollView& v, bool b) { v.setPagingEnabled(b); }));
    f.registerProperty("ScrollView", "scrollEnabled",
                       property<ScrollView>(kBool, "true or false",
                                            [](ScrollView& v, bool b) { v.setScrollEnabled(b); }));
    f.registerProperty("ScrollView", "bounces",
                       property<ScrollView>(kBool, "true or false",
                                            [](ScrollView& v, bool b) { v.setBounces(b); }));
    f.registerProperty("ScrollView", "alwaysBounceVertical",
                       property<ScrollView>(kBool, "true or false", [](ScrollView& v, bool b) {
                           v.setAlwaysBounceVertical(b);
                       }));
    f.registerProperty("ScrollView", "alwaysBounceHorizontal",
                       property<ScrollView>(kBool, "true or false", [](ScrollView& v, bool b) {
                           v.setAlwaysBounceHorizontal(b);
                       }));
    f.registerProperty("ScrollView", "showsHorizontalScrollIndicator",
                       property<ScrollView>(kBool, "true or false", [](ScrollView& v, bool b) {
                           v.setShowsHorizontalScrollIndicator(b);
                       }));
    f.registerProperty("ScrollView", "showsVerticalScrollIndicator",
                       property<ScrollView>(kBool, "true or false", [](ScrollView& v, bool b) {
                           v.setShowsVerticalScrollIndicator(b);
                       }));
}

}  // namespace

ViewFactory::ViewFactory() {
    registerView(*this);
    registerLabel(*this);
    registerImageView(*this);
    registerControls(*this);
    registerScrollView(*this);
    TableView::registerLayoutTypes(*this);
    PickerView::registerLayoutTypes(*this);
    DatePicker::registerLayoutTypes(*this);
}

ViewFactory& ViewFactory::shared() {
    static ViewFactory factory;
    return factory;
}

void ViewFactory::registerType(const std::string& type, const std::string& base, Maker maker) {
    auto& entry = types_[type];
    entry.base = base;
    entry.maker = std::move(maker);
}

void ViewFactory::registerProperty(const std::string& type, const std::string& property,
                                   Setter setter) {
    types_[type].properties[property] = std::move(setter);
}

bool ViewFactory::hasType(const std::string& type) const {
    auto it = types_.find(type);
    return it != types_.end() && it->second.maker;
}

std::shared_ptr<View> ViewFactory::make(const std::string& type) const {
    auto it = types_.find(type);
    if (it == types_.end() || !it->second.maker) return nullptr;
    return it->second.maker();
}

const ViewFactory::Setter* ViewFactory::findProperty(const std::string& type,
                                                     const std::string& property) const {
    // Bounded walk: a registration mistake that makes a cycle must not hang the loader.
    std::string current = type;
    for (int depth = 0; depth < 32 && !current.empty(); ++depth) {
        auto it = types_.find(current);
        if (it == types_.end()) return nullptr;
        if (auto p = it->second.properties.find(property); p != it->second.properties.end()) {
            return &p->second;
        }
        current = it->second.base;
    }
    return nullptr;
}

}  // namespace ui
