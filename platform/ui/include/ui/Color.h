#pragma once

#include <optional>
#include <string>

namespace ui {

// An RGBA colour with components from 0 to 1.
struct Color {
    double red = 0, green = 0, blue = 0, alpha = 0;

    static Color rgb(int r, int g, int b, double a = 1.0) {
        return {r / 255.0, g / 255.0, b / 255.0, a};
    }
    static Color white() { return {1, 1, 1, 1}; }
    static Color black() { return {0, 0, 0, 1}; }
    static Color clear() { return {0, 0, 0, 0}; }
    static Color gray(double white, double a = 1.0) { return {white, white, white, a}; }
    // "#RRGGBB" or "#RRGGBBAA"; none for anything else.
    static std::optional<Color> fromHex(const std::string& hex);
    Color withAlpha(double a) const { return {red, green, blue, a}; }
    bool isClear() const { return alpha <= 0; }
    bool operator==(const Color&) const = default;
};

}  // namespace ui
