#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>

#include <pango/pangocairo.h>

#include "ui/Font.h"

namespace render {

// Pango and the CJK face behind both the text measurer and the renderer, so that a text is
// measured and drawn by the same shaping.
//
// Sizes are in points and drawn one point to one user unit: the renderer scales the cairo
// context, and hinted metrics are off so a width measured here holds at any scale. Shaped
// lines and widths are cached (the same labels are drawn frame after frame); each cache is
// dropped whole when it grows past its bound. Main thread only.
class PangoTextEngine {
public:
    // The process-wide engine, made on first use.
    static PangoTextEngine& shared();

    PangoTextEngine();
    ~PangoTextEngine();
    PangoTextEngine(const PangoTextEngine&) = delete;
    PangoTextEngine& operator=(const PangoTextEngine&) = delete;

    // Advance width of `text` set on one line.
    double lineWidth(const std::string& text, const ui::Font& font);
    // The height of one line: 1.2 em, as the screens' frames were drawn for.
    double lineHeight(const ui::Font& font);
    // Draws `text` on one line in the current source, its line box's top left at (x, top).
    void drawLine(cairo_t* cr, const std::string& text, const ui::Font& font, double x, double top);

private:
    struct FontKey {
        std::string family;
        double size;
        bool bold;
        bool operator==(const FontKey&) const = default;
    };
    struct FontKeyHash {
        size_t operator()(const FontKey& key) const;
    };
    struct TextKey {
        std::string text;
        FontKey font;
        bool operator==(const TextKey&) const = default;
    };
    struct TextKeyHash {
        size_t operator()(const TextKey& key) const;
    };
    struct FontEntry {
        PangoFontDescription* description = nullptr;
        double ascent = 0;  // in points
        double descent = 0;
    };
    struct LineEntry {
        PangoLayout* layout = nullptr;
        double baseline = 0;  // from the layout's top, in points
    };

    static FontKey keyFor(const ui::Font& font);
    const FontEntry& fontFor(const FontKey& key);
    const LineEntry& lineFor(const std::string& text, const FontKey& key);
    void clearLines();

    PangoFontMap* fontMap_ = nullptr;
    PangoContext* context_ = nullptr;
    PangoLayout* scratch_ = nullptr;  // for measuring without keeping the shaping
    std::unordered_map<FontKey, FontEntry, FontKeyHash> fonts_;
    std::unordered_map<TextKey, double, TextKeyHash> widths_;
    std::unordered_map<TextKey, LineEntry, TextKeyHash> lines_;
};

}  // namespace render
