/*
 * Converts single JSON values from layout files into the UI's value types. Each converter returns
 * an empty result when the value has the wrong shape, rather than guessing. Geometry comes from
 * fixed-length arrays of numbers, and colours from three names or Color::fromHex. Fonts come from
 * a size or an object, and enumerations from fixed name tables. image() looks an image up by name,
 * and imageProblem() words the message when that fails.
 */
#include "ui/LayoutValues.h"

#include <cmath>

namespace ui {

namespace {

// Only an array of exactly `count` numbers passes. For example, [0, 0, 320] is refused for a rect,
// not padded.
std::optional<std::vector<double>> numbers(const LayoutJson& value, size_t count) {
    if (!value.is_array() || value.size() != count) return std::nullopt;
    std::vector<double> out;
    for (const auto& item : value) {
        if (!item.is_number()) return std::nullopt;
        out.push_back(item.get<double>());
    }
    return out;
}

}  // namespace

std::optional<double> LayoutValues::number(const LayoutJson& value) {
    if (!value.is_number()) return std::nullopt;
    return value.get<double>();
}

std::optional<int> LayoutValues::integer(const LayoutJson& value) {
    // A float with no fraction counts as an integer: 3.0 gives 3, while 3.5 is refused. The 2e9
    // bound keeps the cast within int range.
    if (value.is_number_integer()) return value.get<int>();
    if (value.is_number_float()) {
        double d = value.get<double>();
        if (std::floor(d) == d && std::abs(d) < 2e9) return static_cast<int>(d);
    }
    return std::nullopt;
}

std::optional<bool> LayoutValues::boolean(const LayoutJson& value) {
    if (!value.is_boolean()) return std::nullopt;
    return value.get<bool>();
}

std::optional<std::string> LayoutValues::text(const LayoutJson& value) {
    if (!value.is_string()) return std::nullopt;
    return value.get<std::string>();
}

std::optional<Rect> LayoutValues::rect(const LayoutJson& value) {
    auto n = numbers(value, 4);
    if (!n) return std::nullopt;
    return Rect((*n)[0], (*n)[1], (*n)[2], (*n)[3]);
}

std::optional<Size> LayoutValues::size(const LayoutJson& value) {
    auto n = numbers(value, 2);
    if (!n) return std::nullopt;
    return Size{(*n)[0], (*n)[1]};
}

std::optional<Point> LayoutValues::point(const LayoutJson& value) {
    auto n = numbers(value, 2);
    if (!n) return std::nullopt;
    return Point{(*n)[0], (*n)[1]};
}

std::optional<EdgeInsets> LayoutValues::insets(const LayoutJson& value) {
    auto n = numbers(value, 4);
    if (!n) return std::nullopt;
    return EdgeInsets{(*n)[0], (*n)[1], (*n)[2], (*n)[3]};
}

std::optional<Color> LayoutValues::color(const LayoutJson& value) {
    if (!value.is_string()) return std::nullopt;
    const auto& name = value.get_ref<const std::string&>();
    if (name == "clear") return Color::clear();
    if (name == "white") return Color::white();
    if (name == "black") return Color::black();
    // Any other text goes to Color::fromHex, and its result is returned as it is.
    return Color::fromHex(name);
}

std::optional<Font> LayoutValues::font(const LayoutJson& value) {
    if (value.is_number()) {
        double size = value.get<double>();
        // A bare number must be a positive size; it gives the system font at that size.
        if (size <= 0) return std::nullopt;
        return Font::system(size);
    }
    if (!value.is_object()) return std::nullopt;
    // An object starts from the 17-point system font and overrides only the keys it has, so
    // {"bold": true} gives bold 17. Any other key, or a bad value for a known key, refuses the
    // whole font.
    Font font = Font::system(17);
    for (const auto& [key, item] : value.items()) {
        if (key == "size" && item.is_number() && item.get<double>() > 0) {
            font.size = item.get<double>();
        } else if (key == "bold" && item.is_boolean()) {
            font.weight = item.get<bool>() ? FontWeight::Bold : FontWeight::Regular;
        } else if (key == "family" && item.is_string()) {
            font.family = item.get<std::string>();
        } else {
            return std::nullopt;
        }
    }
    return font;
}

std::optional<TextAlignment> LayoutValues::alignment(const LayoutJson& value) {
    return choice<TextAlignment>(value, {{"left", TextAlignment::Left},
                                         {"center", TextAlignment::Center},
                                         {"right", TextAlignment::Right}});
}

std::optional<LineBreakMode> LayoutValues::lineBreak(const LayoutJson& value) {
    return choice<LineBreakMode>(value, {{"wordWrap", LineBreakMode::WordWrap},
                                         {"charWrap", LineBreakMode::CharWrap},
                                         {"clip", LineBreakMode::Clip},
                                         {"truncateHead", LineBreakMode::TruncateHead},
                                         {"truncateTail", LineBreakMode::TruncateTail},
                                         {"truncateMiddle", LineBreakMode::TruncateMiddle}});
}

std::optional<unsigned> LayoutValues::autoresizingMask(const LayoutJson& value) {
    if (!value.is_array()) return std::nullopt;
    // The names are OR-ed together, so ["flexibleWidth", "flexibleHeight"] sets both bits. An
    // empty array gives AutoresizingNone.
    unsigned mask = AutoresizingNone;
    for (const auto& item : value) {
        auto bit = choice<AutoresizingMask>(
            item, {{"flexibleLeftMargin", AutoresizingFlexibleLeftMargin},
                   {"flexibleWidth", AutoresizingFlexibleWidth},
                   {"flexibleRightMargin", AutoresizingFlexibleRightMargin},
                   {"flexibleTopMargin", AutoresizingFlexibleTopMargin},
                   {"flexibleHeight", AutoresizingFlexibleHeight},
                   {"flexibleBottomMargin", AutoresizingFlexibleBottomMargin}});
        // A name given twice is a slip in the file, not a stronger wish.
        if (!bit || (mask & *bit)) return std::nullopt;
        mask |= *bit;
    }
    return mask;
}

// Unlike the others, this takes a plain string. An unknown name gives nothing.
std::optional<ControlState> LayoutValues::controlState(const std::string& name) {
    if (name == "normal") return ControlState::Normal;
    if (name == "highlighted") return ControlState::Highlighted;
    if (name == "selected") return ControlState::Selected;
    if (name == "disabled") return ControlState::Disabled;
    return std::nullopt;
}

ImagePtr LayoutValues::image(const LayoutJson& value) {
    if (!value.is_string()) return nullptr;
    // A null result means either a value that is not a string or no image by that name.
    // imageProblem tells the two apart for the message.
    return Image::named(value.get<std::string>());
}

std::string LayoutValues::imageProblem(const LayoutJson& value) {
    if (!value.is_string()) return "expected an image name";
    return "no image named \"" + value.get<std::string>() + "\"";
}

}  // namespace ui
