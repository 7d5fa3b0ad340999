#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "ui/Color.h"
#include "ui/Control.h"
#include "ui/Font.h"
#include "ui/Geometry.h"
#include "ui/Image.h"
#include "ui/TextAttributes.h"
#include "ui/ViewFactory.h"

namespace ui {

// Readers of the values in layout files, for property setters. Each answers none when the
// value is of another kind; none of them throws.
class LayoutValues {
public:
    static std::optional<double> number(const LayoutJson& value);
    static std::optional<int> integer(const LayoutJson& value);
    static std::optional<bool> boolean(const LayoutJson& value);
    static std::optional<std::string> text(const LayoutJson& value);
    static std::optional<Rect> rect(const LayoutJson& value);          // [x, y, w, h]
    static std::optional<Size> size(const LayoutJson& value);          // [w, h]
    static std::optional<Point> point(const LayoutJson& value);        // [x, y]
    static std::optional<EdgeInsets> insets(const LayoutJson& value);  // [t, l, b, r]
    // "#RRGGBB", "#RRGGBBAA" or one of "clear", "white", "black".
    static std::optional<Color> color(const LayoutJson& value);
    // A size alone (system font) or {"size": 14, "bold": true, "family": "..."}.
    static std::optional<Font> font(const LayoutJson& value);
    static std::optional<TextAlignment> alignment(const LayoutJson& value);
    static std::optional<LineBreakMode> lineBreak(const LayoutJson& value);
    // A list of "flexibleLeftMargin", "flexibleWidth", "flexibleRightMargin",
    // "flexibleTopMargin", "flexibleHeight", "flexibleBottomMargin" (each at most once; the
    // empty list is no mask), as AutoresizingMask bits.
    static std::optional<unsigned> autoresizingMask(const LayoutJson& value);
    // "normal", "highlighted", "selected", "disabled".
    static std::optional<ControlState> controlState(const std::string& name);
    // A named image that exists.
    static ImagePtr image(const LayoutJson& value);
    // Why `image` found none: "expected an image name" or "no image named \"x\"".
    static std::string imageProblem(const LayoutJson& value);

    // One of the names given, as its enum value.
    template <class E>
    static std::optional<E> choice(const LayoutJson& value,
                                   std::initializer_list<std::pair<const char*, E>> names) {
        if (!value.is_string()) return std::nullopt;
        const auto& name = value.get_ref<const std::string&>();
        for (const auto& [text, e] : names) {
            if (name == text) return e;
        }
        return std::nullopt;
    }
    // "one of \"a\", \"b\"", for error messages.
    template <class E>
    static std::string describeChoice(std::initializer_list<std::pair<const char*, E>> names) {
        std::string out = "one of";
        const char* separator = " ";
        for (const auto& entry : names) {
            out += separator + std::string("\"") + entry.first + "\"";
            separator = ", ";
        }
        return out;
    }
};

}  // namespace ui
