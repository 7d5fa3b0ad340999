#pragma once

#include <string>

namespace ui {

enum class FontWeight { Regular, Bold };

// A font by family, size in points and weight. "System" is the platform's UI face (the CJK
// face in the program); the renderer maps families to real faces.
struct Font {
    std::string family = "System";
    double size = 17;
    FontWeight weight = FontWeight::Regular;

    static Font system(double size) { return {"System", size, FontWeight::Regular}; }
    static Font bold(double size) { return {"System", size, FontWeight::Bold}; }
    Font withSize(double newSize) const { return {family, newSize, weight}; }
    bool isBold() const { return weight == FontWeight::Bold; }
    bool operator==(const Font&) const = default;
};

}  // namespace ui
