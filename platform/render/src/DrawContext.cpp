/*
 * Implements the drawing helpers a frame shares: opacity-scaled colours, rounded-rectangle paths
 * and fills, pictures scaled into a rectangle (plain or as a one-colour mask), lines of text and
 * chevrons. Picture drawing first asks DrawnPictures to copy an earlier frame's result and, when
 * that does not happen, draws from the decoded surface and records it for later frames. Helpers
 * that change the clip, transform or line settings wrap them in cairo_save/cairo_restore, while
 * setColor and addRoundedRect leave their source or path on the context for the caller.
 */
#include "DrawContext.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "DrawnPictures.h"
#include "ImageCache.h"
#include "PangoTextEngine.h"
#include "ui/TextLines.h"

namespace render {

void DrawContext::setColor(ui::Color color, double opacity) const {
    cairo_set_source_rgba(cr, color.red, color.green, color.blue, color.alpha * opacity);
}

void DrawContext::addRoundedRect(ui::Rect rect, double radius) const {
    // The radius is kept within half the shorter side: a 10×4 rectangle asked for radius 8 gets r
    // = 2, so its short ends become half circles; zero or less gives a plain rectangle.
    double r = std::min({radius, rect.width() / 2, rect.height() / 2});
    if (r <= 0) {
        cairo_rectangle(cr, rect.x(), rect.y(), rect.width(), rect.height());
        return;
    }
    double x = rect.x(), y = rect.y(), right = rect.maxX(), bottom = rect.maxY();
    // A new sub-path keeps the first arc from being joined by a line to a current point left by
    // earlier drawing; the four arcs then run clockwise from the top-right corner.
    cairo_new_sub_path(cr);
    cairo_arc(cr, right - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, right - r, bottom - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, bottom - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void DrawContext::fillRect(ui::Rect rect, ui::Color color, double opacity, double radius) const {
    // Clear colours and empty rectangles return before the source or path is touched.
    if (color.isClear() || rect.width() <= 0 || rect.height() <= 0) return;
    setColor(color, opacity);
    addRoundedRect(rect, radius);
    cairo_fill(cr);
}

namespace {

// Sets up `cr` so that (0, 0)-(width, height) in pixels of the picture map onto `rect`;
// answers the picture's pattern, or null when it has no pixels.
cairo_pattern_t* placePicture(cairo_t* cr, cairo_surface_t* pixels, ui::Rect rect) {
    int width = cairo_image_surface_get_width(pixels);
    int height = cairo_image_surface_get_height(pixels);
    if (width <= 0 || height <= 0) return nullptr;
    // Clip and transform change here without a save, so each caller wraps the call in
    // cairo_save/cairo_restore and destroys the pattern; a 40×20 picture drawn into a 20×10 rect
    // is scaled by 0.5 both ways.
    cairo_rectangle(cr, rect.x(), rect.y(), rect.width(), rect.height());
    cairo_clip(cr);
    cairo_translate(cr, rect.x(), rect.y());
    cairo_scale(cr, rect.width() / width, rect.height() / height);
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(pixels);
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_GOOD);
    // Padding, so the picture's edge pixels are not blended with the transparency beyond.
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    return pattern;
}

}  // namespace

bool DrawContext::drawImage(const ui::ImagePtr& image, ui::Rect rect, double opacity) const {
    cairo_surface_t* pixels = images.surfaceFor(image);
    // The negated comparisons also turn away NaN sizes.
    if (!pixels || !(rect.width() > 0) || !(rect.height() > 0)) return false;
    std::optional<DrawnPictures::Place> place;
    if (drawnPictures) place = DrawnPictures::placeOf(cr, pixels, rect, opacity);
    // A copy is tried only when the renderer takes shortcuts; a copy with no partly covered edge
    // pixels finishes the draw.
    bool copied = place && drawnPictures->copy(cr, *place, frame);
    if (copied && !place->hasEdges()) return true;
    cairo_save(cr);
    // What the copy leaves, the pixels along the edges that the picture covers in part, is
    // drawn as ever.
    if (copied) DrawnPictures::clipToEdges(cr, *place);
    cairo_pattern_t* pattern = placePicture(cr, pixels, rect);
    if (pattern) {
        cairo_set_source(cr, pattern);
        cairo_paint_with_alpha(cr, opacity);
        cairo_pattern_destroy(pattern);
    }
    cairo_restore(cr);
    // Only a fresh draw is recorded, so a later frame can copy it instead of drawing again.
    if (pattern && place && !copied) drawnPictures->noteDrawn(cr, *place, frame);
    return pattern != nullptr;
}

bool DrawContext::drawImageTinted(const ui::ImagePtr& image, ui::Rect rect, ui::Color tint,
                                  double opacity) const {
    cairo_surface_t* pixels = images.surfaceFor(image);
    if (!pixels || !(rect.width() > 0) || !(rect.height() > 0)) return false;
    cairo_save(cr);
    cairo_pattern_t* pattern = placePicture(cr, pixels, rect);
    if (pattern) {
        setColor(tint, opacity);
        cairo_mask(cr, pattern);
        cairo_pattern_destroy(pattern);
    }
    cairo_restore(cr);
    return pattern != nullptr;
}

void DrawContext::drawTextLines(const std::vector<std::string>& lines, const ui::Font& font,
                                ui::Color color, ui::TextAlignment alignment, ui::Rect box,
                                double opacity) const {
    if (lines.empty() || color.isClear()) return;
    std::vector<double> widths;
    widths.reserve(lines.size());
    // Each line is measured, empty ones too, so placeLines keeps their slots; the colour is set
    // once for every line.
    for (const auto& line : lines) widths.push_back(text.lineWidth(line, font));
    auto placed = ui::placeLines(widths, text.lineHeight(font), alignment, box);
    setColor(color, opacity);
    for (size_t i = 0; i < lines.size(); ++i) {
        if (!lines[i].empty()) text.drawLine(cr, lines[i], font, placed[i].x(), placed[i].y());
    }
}

void DrawContext::strokeChevron(ui::Rect box, bool pointsLeft, ui::Color color, double width,
                                double opacity) const {
    // Both ends sit half a stroke in from the box so round caps stay inside it: x = 0, width 10,
    // stroke 2.5 gives a left chevron from 8.75 to 1.25.
    double tip = pointsLeft ? box.x() + width / 2 : box.maxX() - width / 2;
    double back = pointsLeft ? box.maxX() - width / 2 : box.x() + width / 2;
    cairo_save(cr);
    cairo_move_to(cr, back, box.y() + width / 2);
    cairo_line_to(cr, tip, box.midY());
    cairo_line_to(cr, back, box.maxY() - width / 2);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColor(color, opacity);
    cairo_stroke(cr);
    cairo_restore(cr);
}

}  // namespace render
