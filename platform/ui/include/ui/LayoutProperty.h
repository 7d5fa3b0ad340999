#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ui/LayoutValues.h"
#include "ui/ViewFactory.h"

namespace ui {

// Property setters for layout types, each made in one line: a reader of the JSON value, what
// the file should have written, and what to do with the value read. A type's properties are
// then one row each in its class's `layoutType()`:
//
//     {"rowHeight", property<TableView>(kNonNegative, "a height of 0 or more",
//                                       [](TableView& t, double h) { t.setRowHeight(h); })},
//
// Each setter refuses a view of another class ("does not apply to a Label") before it reads
// the value.
namespace LayoutProperty {

// A setter reading its value with `read` and handing it to `apply` on a view of class V.
template <class V, class Read, class Apply>
ViewFactory::Setter property(Read read, std::string expected, Apply apply) {
    return
        [read, expected, apply](View& view, const LayoutJson& value) -> std::optional<std::string> {
            auto typed = dynamic_cast<V*>(&view);
            if (!typed) return "does not apply to a " + view.typeName();
            auto parsed = read(value);
            if (!parsed) return "expected " + expected;
            apply(*typed, *parsed);
            return std::nullopt;
        };
}

// One of the names given, as its enum value, handed to `apply` on a view of class V.
template <class V, class E>
ViewFactory::Setter choiceProperty(std::initializer_list<std::pair<const char*, E>> names,
                                   std::function<void(V&, E)> apply) {
    std::vector<std::pair<const char*, E>> list(names);
    std::string expected = LayoutValues::describeChoice(names);
    return
        [list, expected, apply](View& view, const LayoutJson& value) -> std::optional<std::string> {
            auto typed = dynamic_cast<V*>(&view);
            if (!typed) return "does not apply to a " + view.typeName();
            if (value.is_string()) {
                for (const auto& [name, e] : list) {
                    if (value.get_ref<const std::string&>() == name) {
                        apply(*typed, e);
                        return std::nullopt;
                    }
                }
            }
            return "expected " + expected;
        };
}

// A named picture (ui::Image::named), handed to `apply` on a view of class V.
template <class V>
ViewFactory::Setter imageProperty(std::function<void(V&, ImagePtr)> apply) {
    return [apply](View& view, const LayoutJson& value) -> std::optional<std::string> {
        auto typed = dynamic_cast<V*>(&view);
        if (!typed) return "does not apply to a " + view.typeName();
        auto image = LayoutValues::image(value);
        if (!image) return LayoutValues::imageProblem(value);
        apply(*typed, std::move(image));
        return std::nullopt;
    };
}

inline const auto kNumber = [](const LayoutJson& v) { return LayoutValues::number(v); };
inline const auto kNonNegative = [](const LayoutJson& v) {
    auto n = LayoutValues::number(v);
    return n && *n >= 0 ? n : std::nullopt;
};
inline const auto kInteger = [](const LayoutJson& v) { return LayoutValues::integer(v); };
inline const auto kBool = [](const LayoutJson& v) { return LayoutValues::boolean(v); };
inline const auto kText = [](const LayoutJson& v) { return LayoutValues::text(v); };
inline const auto kColor = [](const LayoutJson& v) { return LayoutValues::color(v); };
inline const auto kFont = [](const LayoutJson& v) { return LayoutValues::font(v); };
inline const auto kRect = [](const LayoutJson& v) { return LayoutValues::rect(v); };
inline const auto kSize = [](const LayoutJson& v) { return LayoutValues::size(v); };
inline const auto kPoint = [](const LayoutJson& v) { return LayoutValues::point(v); };
inline const auto kInsets = [](const LayoutJson& v) { return LayoutValues::insets(v); };
inline const auto kAlignment = [](const LayoutJson& v) { return LayoutValues::alignment(v); };
inline const auto kLineBreak = [](const LayoutJson& v) { return LayoutValues::lineBreak(v); };

inline constexpr const char* kColorKind =
    "a colour (\"#RRGGBB\", \"#RRGGBBAA\", \"clear\", \"white\", \"black\")";
inline constexpr const char* kFontKind = "a font (a size, or {\"size\": n, \"bold\": true/false})";
inline constexpr const char* kAlignmentKind = "one of \"left\", \"center\", \"right\"";

}  // namespace LayoutProperty

}  // namespace ui
