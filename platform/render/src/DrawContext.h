#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ui/Color.h"
#include "ui/Font.h"
#include "ui/Geometry.h"
#include "ui/Image.h"
#include "ui/TextAttributes.h"

namespace render {

class DrawnPictures;
class ImageCache;
class PangoTextEngine;

// What the drawing of one frame shares: the cairo context (scaled, so user units are points),
// the clock time animated values are drawn at, the text engine and the decoded images.
// Each view's drawing runs in its bounds' coordinates and multiplies its colours by the
// opacity handed down the tree.
struct DrawContext {
    cairo_t* cr;
    double time;
    double scale;
    PangoTextEngine& text;
    ImageCache& images;
    // Opaque pictures as drawn in the frames before, copied where they are drawn again the
    // same way; none when the renderer takes no shortcuts.
    DrawnPictures* drawnPictures = nullptr;
    uint64_t frame = 0;

    // One device pixel, in points.
    double hairline() const { return 1 / scale; }

    void setColor(ui::Color color, double opacity) const;
    // A rectangle path with rounded corners (the radius kept within half the shorter side).
    void addRoundedRect(ui::Rect rect, double radius) const;
    void fillRect(ui::Rect rect, ui::Color color, double opacity, double radius = 0) const;
    // Draws the picture scaled into `rect`; answers false when it has no pixels.
    bool drawImage(const ui::ImagePtr& image, ui::Rect rect, double opacity) const;
    // The same with the picture's shape filled in one colour (a template image).
    bool drawImageTinted(const ui::ImagePtr& image, ui::Rect rect, ui::Color tint,
                         double opacity) const;
    // Lines of one font centred as a block in `box`, each aligned within its width.
    void drawTextLines(const std::vector<std::string>& lines, const ui::Font& font, ui::Color color,
                       ui::TextAlignment alignment, ui::Rect box, double opacity) const;
    // A chevron stroked through three points of `box` ("<" or ">").
    void strokeChevron(ui::Rect box, bool pointsLeft, ui::Color color, double width,
                       double opacity) const;
};

}  // namespace render
